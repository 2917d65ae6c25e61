#pragma once
// Helpers shared by the compiler's tests: temporary folders and text files.
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/TempHome.h"

namespace compiler {
struct CompilerState;
struct TOVObject;
}  // namespace compiler

namespace compiler::testing {

// A fresh folder under the system's temporary folder, removed at the end.
using TempDir = testsupport::TempDir;

// The lines joined, each ended by CR LF.
std::string crlfText(const std::vector<std::string>& lines);
// A scrambled file with this key: header, then every line scrambled.
std::string scrambledText(unsigned char key, const std::vector<std::string>& lines);
// A project source as the configuration program writes it, scrambled with
// its checksum lines, holding the given lines after "QUENTA".
std::string scrambledProjectSource(const std::vector<std::string>& lines);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// What compiling one object's statements gave: the result code, its byte
// code and the report lines.
struct CompileResult {
  int code = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> report;
};

// An object block read as the source reader reads it: its header, its
// attributes, "#CREATE" and then its statement lines.
TOVObject& addObjectBlock(CompilerState& state, const std::string& name,
                          const std::vector<std::string>& attributes,
                          const std::vector<std::string>& lines = {});

// Bytes as upper-case hex pairs separated by blanks ("24 0A FF").
std::string hex(const std::vector<std::uint8_t>& bytes);

}  // namespace compiler::testing
