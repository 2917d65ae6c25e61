#pragma once
// Scrambled texts and project sources for tests.
#include <string>
#include <vector>

#include "format/ProjectSourceLines.h"
#include "format/ScrambledFile.h"
#include "format/ScrambledHeader.h"

namespace format::testing {

// A scrambled text file under key with a fixed header.
inline std::string scrambledText(unsigned char key, const std::vector<std::string>& lines) {
  ScrambledTextWriter writer(key, makeHeaderLine(key, 'q', 'z'));
  for (const std::string& l : lines) writer.addLine(l);
  return writer.bytes();
}

// A scrambled project source with its checksum, as the configuration
// program saves it.
inline std::string scrambledProjectSource(const std::vector<std::string>& lines) {
  HeaderRandom random(7);
  ProjectSourceWriter writer(true, random);
  for (const std::string& l : lines) writer.writeLine(l);
  return writer.finish();
}

}  // namespace format::testing
