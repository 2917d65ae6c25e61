// Statement lines (the input split at line feeds) as the program of a
// macro in a small house, compiled with the shipped language files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/Numbering.h"
#include "compiler/ObjectBlockReader.h"
#include "compiler/fuzz/FuzzHouse.h"
#include "compiler/statements/ObjectCompiler.h"

namespace {

// Feeds the readers the header, the kind and "#CREATE" in the order of a source block. The
// caller's pointer moves on to the new object with each call.
void addObject(compiler::CompilerState& state, std::string_view name, std::string_view kind,
               compiler::TOVObject*& object) {
  compiler::readObjectHeader(state, name, object);
  bool statementMode = false;
  compiler::readObjectAttribute(state, *object, kind, statementMode);
  compiler::readObjectAttribute(state, *object, "#CREATE", statementMode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  compiler::CompilerState state;
  compiler::fuzz::loadLanguage(state);
  compiler::TOVObject* object = nullptr;
  addObject(state, "Flurlicht", "OK=U", object);
  addObject(state, "Temperatur", "OK=N", object);
  addObject(state, "Laufschrift", "OK=S", object);
  addObject(state, "Heizung", "ODC=10010", object);
  // Has to be the last object added: the variable and all statement lines below go to whatever
  // object points to.
  addObject(state, "Makro", "OK=M", object);
  compiler::readObjectLine(state, *object, "*V=Zaehler;Zahl;0;-1");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The <= lets empty input, or input ending in a line feed, add one last empty statement line.
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    compiler::readObjectLine(state, *object, "*P=" + std::string(input.substr(start, end - start)));
    start = end + 1;
  }
  // Numbering waits until all objects and variables are read, and compiling waits for the numbers
  // and owners.
  compiler::numberObjects(state);
  state.lastVariableIndex = compiler::numberVariables(state) - 1;
  compiler::resolveVariableOwners(state);
  state.codePosition = 0;
  compiler::fuzz::lastResult = compiler::statements::compileObject(state, *object);
  return 0;
}
