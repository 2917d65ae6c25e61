#pragma once
// The version of a local program file: the text after "VER=" of its first
// such line (descrambled when the file is scrambled), at most 255 bytes.
#include <string>

namespace centralctl {

// "Error" when the file has no version line, "Error1" when it cannot be read.
std::string ReadProgramFileVersion(const std::string& path);

}  // namespace centralctl
