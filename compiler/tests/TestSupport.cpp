/*
 * Prepares inputs for the compiler's tests and reads results back: line lists become byte texts,
 * files pass through unchanged, and object blocks go straight into a CompilerState. Scrambling is
 * handed on to format::testing, while addObjectBlock drives the object block reader itself.
 */
#include "compiler/tests/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "compiler/CompilerState.h"
#include "compiler/ObjectBlockReader.h"
#include "format/testing/SourceSamples.h"

namespace compiler::testing {

std::string crlfText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string scrambledText(unsigned char key, const std::vector<std::string>& lines) {
  return format::testing::scrambledText(key, lines);
}

std::string scrambledProjectSource(const std::vector<std::string>& lines) {
  return format::testing::scrambledProjectSource(lines);
}

void writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps each CR LF as exactly these two bytes on platforms that translate line ends.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // A stream that failed to open stays failed, so this check also reports a missing folder.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty text; fileExists tells it from an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool fileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

TOVObject& addObjectBlock(CompilerState& state, const std::string& name,
                          const std::vector<std::string>& attributes, const std::vector<std::string>& lines) {
  // readObjectHeader has to set this pointer, since the calls after it dereference it.
  TOVObject* object = nullptr;
  readObjectHeader(state, name, object);
  bool statementMode = false;
  for (const std::string& a : attributes) readObjectAttribute(state, *object, a, statementMode);
  readObjectAttribute(state, *object, "#CREATE", statementMode);
  for (const std::string& l : lines) readObjectLine(state, *object, l);
  return *object;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::uint8_t b : bytes) {
    if (!s.empty()) s += ' ';
    // High half first: 0x0A gives "0A".
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

}  // namespace compiler::testing
