#include "format/ScrambleRule.h"

#include <algorithm>

namespace format {

namespace {
void xorAll(std::string& line, unsigned char key) {
  for (char& ch : line) ch = static_cast<char>(xorByte(static_cast<unsigned char>(ch), key));
}
}  // namespace

void scrambleLineInPlace(std::string& line, unsigned char key) {
  if (key == 0) return;
  std::reverse(line.begin(), line.end());
  xorAll(line, key);
}

void descrambleLineInPlace(std::string& line, unsigned char key) {
  if (key == 0) return;
  xorAll(line, key);
  std::reverse(line.begin(), line.end());
}

std::string scrambleLine(std::string_view line, unsigned char key) {
  std::string out(line);
  scrambleLineInPlace(out, key);
  return out;
}

std::string DescrambleLine(std::string_view line, unsigned char key) {
  std::string out(line);
  descrambleLineInPlace(out, key);
  return out;
}

}  // namespace format
