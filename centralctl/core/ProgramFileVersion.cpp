#include "centralctl/core/ProgramFileVersion.h"

#include "format/ScrambledFile.h"
#include "platform/AtomicFile.h"

namespace centralctl {

std::string ReadProgramFileVersion(const std::string& path) {
  std::string bytes;
  if (platform::readWholeFile(path, bytes) != platform::ReadStatus::Read) return "Error1";
  // The key is taken from the header as the engine takes it.
  format::ScrambledReadOptions options;
  options.keyPlace = format::KeyPlace::Index11;
  options.minLineLength = 2;
  const format::ScrambledText text = format::readScrambledText(bytes, options);
  if (!text.ok) return "Error";
  for (const format::TextLine& line : text.lines)
    if (line.text.rfind("VER=", 0) == 0) return line.text.substr(4, 255);
  return "Error";
}

}  // namespace centralctl
