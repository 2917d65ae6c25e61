/*
 * Turns file bytes into plain lines and plain lines into file bytes. The reader splits the bytes,
 * tests the first kept line for the magic and uses the key found there to descramble the lines
 * after it; without the magic the lines pass through untouched, or are refused when a header is
 * required. The writer gathers finished bytes in memory, and only save goes to the disk.
 */
#include "format/ScrambledFile.h"

#include "format/ScrambleRule.h"

namespace format {

ScrambledText readScrambledText(std::string_view bytes, const ScrambledReadOptions& options) {
  ScrambledText result;
  std::vector<TextLine> lines = splitTextLines(bytes, options.minLineLength);
  if (lines.empty()) {
    if (options.requireHeader) {
      result.error = "empty file, no header line";
      return result;
    }
    result.ok = true;
    return result;
  }
  const std::string& first = lines.front().text;
  if (!hasHeaderMagic(first)) {
    if (options.requireHeader) {
      result.error = "no scrambled-file header in row " + std::to_string(lines.front().number) + ": " + first;
      return result;
    }
    result.ok = true;
    result.lines = std::move(lines);
    return result;
  }
  auto key = keyFromHeader(first, options.keyPlace);
  if (!key) {
    result.error = "header line too short to carry a key: " + first;
    return result;
  }
  result.scrambled = true;
  result.key = *key;
  result.header = first;
  result.lines.reserve(lines.size() - 1);
  // Index 0 is the header, copied already. Entries keep their physical line numbers, so the first
  // one stored here has number 2 or higher.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    descrambleLineInPlace(lines[i].text, result.key);
    result.lines.push_back(std::move(lines[i]));
  }
  result.ok = true;
  return result;
}

ScrambledText readScrambledFile(const std::string& path, const ScrambledReadOptions& options) {
  std::string bytes;
  ScrambledText result;
  if (!readFileBytes(path, bytes, &result.error)) return result;
  return readScrambledText(bytes, options);
}

// The header is appended as given and a reader takes the key from it alone, so it must carry this
// same key.
ScrambledTextWriter::ScrambledTextWriter(unsigned char key, std::string_view headerLine)
    : scrambled_(true), key_(key) {
  bytes_.append(headerLine);
  bytes_.append(kLineEnd);
}

ScrambledTextWriter ScrambledTextWriter::plain(std::string_view firstLine) {
  ScrambledTextWriter writer;
  if (!firstLine.empty()) {
    writer.bytes_.append(firstLine);
    writer.bytes_.append(kLineEnd);
  }
  return writer;
}

bool ScrambledTextWriter::addLine(std::string_view plainLine) {
  if (!isStorableLine(plainLine)) return false;
  // A plain file whose first line had the magic would read as scrambled.
  if (!scrambled_ && bytes_.empty() && hasHeaderMagic(plainLine)) return false;
  if (scrambled_) {
    // The XOR never turns a byte of 32 or above into one below 32, so scrambling adds no CR or LF.
    bytes_.append(scrambleLine(plainLine, key_));
  } else {
    bytes_.append(plainLine);
  }
  bytes_.append(kLineEnd);
  return true;
}

bool ScrambledTextWriter::save(const std::string& path, std::string* error, unsigned mode) const {
  return writeFileAtomically(path, bytes_, error, mode);
}

}  // namespace format
