#pragma once
// A small house for the language tests: the shipped language files and
// the objects the statements name, numbered as the compile pass numbers
// them. Each instance is a fresh compiler run.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/CompilerState.h"
#include "compiler/tests/TestSupport.h"

namespace compiler::lang::testing {

// Folder of the scrambled language files the build writes.
inline const std::string kLangDir = std::string(ORV_LANG_DIR) + "/";
inline const std::string kSourceLangDir = std::string(ORV_SOURCE_DIR) + "/compiler/lang/";

enum class Language {
  German,    // all four language files
  Keywords,  // only CompLang1 (decimal separator and time-unit words)
};

using compiler::testing::CompileResult;

class LangProject {
 public:
  explicit LangProject(Language language);

  CompilerState state;

  // Compiles the lines as the program of the macro TESTMAKRO. Each line
  // is a statement line of the project source without its "*P=": menu
  // and generated statements keep their mark character.
  CompileResult compile(const std::vector<std::string>& lines);
};

// Compiles the German lines with the shipped language files and the "$"
// lines with the keywords only, each in a fresh project; both must compile
// to the same bytes.
void expectSameBytes(const std::vector<std::string>& german, const std::vector<std::string>& keywords);

using compiler::testing::hex;
// The whole file, as bytes.
inline std::string readBytes(const std::string& path) {
  return compiler::testing::readFile(path);
}

}  // namespace compiler::lang::testing
