/*
 * Sets up an in-memory project for the statement compiler's tests and translates readable patterns
 * into the bytes they expect. The constructor loads the language files, adds the objects and
 * numbers everything; compile() then runs lines against that one state, and bytes() resolves names
 * through the same numbering. The state lives as long as the TestProject, and compile() itself
 * resets only the code position and the report.
 */
#include "compiler/statements/tests/StatementFixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "compiler/LanguageFiles.h"
#include "compiler/Numbering.h"
#include "compiler/ObjectBlockReader.h"
#include "compiler/statements/ObjectCompiler.h"
#include "format/ByteCode.h"

namespace compiler::statements::testing {

TestProject::TestProject() {
  readCompLang1Bytes(state, compiler::testing::readFile(kFixtures + "lang/CompLang1.KVR"));
  readCompLang2Bytes(state, compiler::testing::readFile(kFixtures + "lang/CompLang2.KVR"));
  readCompLang3Bytes(state, compiler::testing::readFile(kFixtures + "lang/CompLang3.KVR"));
  compiler::testing::addObjectBlock(state, "X", {"OK=N", "SV=0"}, {});
  compiler::testing::addObjectBlock(state, "Y", {"OK=N", "SV=0"}, {});
  compiler::testing::addObjectBlock(state, "LICHT", {"OK=U"}, {});
  compiler::testing::addObjectBlock(state, "HEIZUNG", {"OK=U", "ODC=10010"}, {});
  compiler::testing::addObjectBlock(state, "SCHALTER", {"OK=U", "ODC=20"}, {});
  compiler::testing::addObjectBlock(state, "MAKRO", {"OK=M"},
                                    {"*V=Zaehler;Zahl;7;-1", "*V=Notiz;Zeichen;Hallo;-3"});
  compiler::testing::addObjectBlock(state,
                                    "K\xDC"
                                    "che",
                                    {"OK=U"}, {});
  numberObjects(state);
  state.lastVariableIndex = numberVariables(state) - 1;
  resolveVariableOwners(state);
  state.codeBuffer.assign(4000, 0);
  // Taken before any compile, so {#0} keeps meaning the first index behind the project's own
  // variables.
  firstHidden_ = state.lastVariableIndex + 1;
}

CompileResult TestProject::compile(const std::vector<std::string>& lines, const std::string& object) {
  TOVObject& o = *state.objects.at(static_cast<std::size_t>(obj(object)));
  o.programLines = lines;
  // Output starts at the front of the shared buffer again, and the result holds the report lines
  // of this run only.
  state.codePosition = 0;
  state.reportLines.clear();
  CompileResult r;
  r.code = compileObject(state, o);
  r.bytes = o.byteCode;
  r.report = state.reportLines;
  return r;
}

std::int32_t TestProject::var(const std::string& name) const {
  // The search gives a position in state.variables; a pattern needs the number stored in the
  // variable itself.
  int i = findVariable(state, name);
  if (i < 0) throw std::runtime_error("no variable " + name);
  return state.variables[static_cast<std::size_t>(i)]->index;
}

std::int32_t TestProject::obj(const std::string& name) const {
  int i = findObject(state, name);
  if (i < 0) throw std::runtime_error("no object " + name);
  return i;
}

std::vector<std::uint8_t> TestProject::bytes(const std::string& pattern) const {
  std::vector<std::uint8_t> out;
  std::istringstream in(pattern);
  std::string item;
  while (in >> item) {
    if (item.front() != '{') {
      out.push_back(static_cast<std::uint8_t>(std::stoul(item, nullptr, 16)));
      continue;
    }
    // "{V:X.CT}" becomes "V:X.CT". Items are split at white space, so a name containing a blank
    // cannot be used here.
    const std::string inner = item.substr(1, item.size() - 2);
    std::int32_t value = 0;
    if (inner.rfind("V:", 0) == 0)
      value = var(inner.substr(2));
    else if (inner.rfind("O:", 0) == 0)
      value = obj(inner.substr(2));
    else if (inner[0] == '#')
      value = hidden(std::stoi(inner.substr(1)));
    else if (inner[0] == '=')
      value = std::stoi(inner.substr(1));
    else
      throw std::runtime_error("bad placeholder " + item);
    // {=258} appends 02 01 00 00.
    format::bc::appendInt32(out, value);
  }
  return out;
}

}  // namespace compiler::statements::testing
