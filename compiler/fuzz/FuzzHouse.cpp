/*
 * Reads the language files under ORV_LANG_DIR once per process and parses the kept bytes into each
 * state it is given.
 */
#include "compiler/fuzz/FuzzHouse.h"

#include <fstream>
#include <sstream>
#include <string>

#include "compiler/LanguageFiles.h"

namespace compiler::fuzz {

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readBytes(const std::string& name) {
  std::ifstream in(std::string(ORV_LANG_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LanguageBytes {
  std::string lang1 = readBytes(std::string(kCompLang1));
  std::string lang2 = readBytes(std::string(kCompLang2));
  std::string lang3 = readBytes(std::string(kCompLang3));
  std::string keys = readBytes(std::string(kCompLangKeys));
};

}  // namespace

void loadLanguage(CompilerState& state) {
  // Built on the first call, so later inputs cost parsing but no disk access.
  static const LanguageBytes bytes;
  readCompLang1Bytes(state, bytes.lang1);
  readCompLang2Bytes(state, bytes.lang2);
  readCompLang3Bytes(state, bytes.lang3);
  readCompLangKeysBytes(state, bytes.keys);
}

}  // namespace compiler::fuzz
