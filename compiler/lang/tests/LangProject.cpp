/*
 * Sets up a small project in memory and runs macro programs through the statement compiler. The
 * constructor reads the language files, adds the object blocks, numbers objects and then
 * variables, and sizes the code buffer. After that, compile swaps in new program lines for one
 * macro and returns code, bytes and report. expectSameBytes runs one program in each of two such
 * projects and compares the bytes.
 */
#include "compiler/lang/tests/LangProject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "compiler/LanguageFiles.h"
#include "compiler/Numbering.h"
#include "compiler/ObjectBlockReader.h"
#include "compiler/statements/ObjectCompiler.h"

namespace compiler::lang::testing {

LangProject::LangProject(Language language) {
  state.languagePrefix = kLangDir;
  readCompLang1(state);
  if (language == Language::German) {
    readCompLang2(state);
    readCompLang3(state);
    readCompLangKeys(state);
  }
  const std::vector<std::string> sw = {"OK=U", "OTI=Schalter;1Z:aus;2Z:an", "OT=Schalter"};
  compiler::testing::addObjectBlock(state, "Flurlicht", sw);
  compiler::testing::addObjectBlock(state, "Dielenlicht", sw);
  compiler::testing::addObjectBlock(state, "Licht2", sw);
  compiler::testing::addObjectBlock(state, "Licht_Kueche", sw);
  compiler::testing::addObjectBlock(state, "Tuer",
                                    {"OK=U", "OTI=TuerFenster;1Z:geschlossen;2Z:offen", "OT=TuerFenster"});
  compiler::testing::addObjectBlock(
      state, "Rollo", {"OK=U", "OTI=Rolllade;1Z:oben;2Z:viertel;3Z:halb;4Z:dreiviertel;5Z:unten"});
  // The last literal is split after \xF6 because a hex escape takes in every hex digit that
  // follows; joined up, the two f of "ffnet" would become part of the escape.
  compiler::testing::addObjectBlock(state, "Haustuer",
                                    {"OK=U",
                                     "OTI=Keymatic;1Z:entriegelt;2Z:verriegelt;3Z:T\xFCr ge\xF6"
                                     "ffnet"});
  compiler::testing::addObjectBlock(state, "Sollwert", {"OK=N", "SV=21,5"});
  compiler::testing::addObjectBlock(state, "Temperatur", {"OK=N", "SV=20,0"});
  compiler::testing::addObjectBlock(state, "Meldung", {"OK=N", "SV=1"});
  compiler::testing::addObjectBlock(state, "Laufschrift", {"OK=S"});
  compiler::testing::addObjectBlock(state, "AnzeigeSA", {"OK=S"});
  compiler::testing::addObjectBlock(state, "Display", {"OK=U"});
  compiler::testing::addObjectBlock(state, "Heizung", {"OK=U", "ODC=10010"},
                                    {"*V=Solltemperatur;Zahl;21,0;-2;21.0"});
  compiler::testing::addObjectBlock(state, "Makro1", {"OK=M"});
  // Named like a clock word and like the first word of a phrase.
  compiler::testing::addObjectBlock(state, "Monat", {"OK=N"});
  compiler::testing::addObjectBlock(state, "Makro", {"OK=M"});
  compiler::testing::addObjectBlock(state, "Testmakro", {"OK=M"},
                                    {"*V=Uhr;Zeit;;-4", "*V=Zaehler;Zahl;0;-1"});
  numberObjects(state);
  // The stored value is the last index, one less than what numberVariables returns: a result of 8
  // is kept as 7.
  state.lastVariableIndex = numberVariables(state) - 1;
  resolveVariableOwners(state);
  state.codeBuffer.assign(4000, 0);
}

// Clears the old program lines, report and code position first, so a second call on the same
// project does not append to the first. Other state, such as the labels, is not reset here. A
// negative index from findObject becomes a huge one in the cast, and at() then throws.
CompileResult LangProject::compile(const std::vector<std::string>& lines) {
  TOVObject& o = *state.objects.at(static_cast<std::size_t>(findObject(state, "TESTMAKRO")));
  o.programLines.clear();
  for (const std::string& l : lines) readObjectLine(state, o, "*P=" + l);
  state.codePosition = 0;
  state.reportLines.clear();
  CompileResult r;
  r.code = statements::compileObject(state, o);
  r.bytes = o.byteCode;
  r.report = state.reportLines;
  return r;
}

void expectSameBytes(const std::vector<std::string>& german, const std::vector<std::string>& keywords) {
  LangProject de(Language::German);
  LangProject kw(Language::Keywords);
  const CompileResult a = de.compile(german);
  const CompileResult b = kw.compile(keywords);
  ASSERT_EQ(a.code, 1) << (a.report.empty() ? "" : a.report.back());
  ASSERT_EQ(b.code, 1) << (b.report.empty() ? "" : b.report.back());
  // Two empty results would compare equal, so empty output has to fail before the comparison.
  ASSERT_FALSE(b.bytes.empty());
  EXPECT_EQ(hex(a.bytes), hex(b.bytes));
}

}  // namespace compiler::lang::testing
