#pragma once
// Reading and writing whole scrambled or plain text files. The reader takes
// the key from the header line, so it reads every file kind alike.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace format {

struct ScrambledReadOptions {
  KeyPlace keyPlace = KeyPlace::SecondToLast;
  // Lines shorter than this are skipped (2 for the program file and the
  // compiler's sources, 0 for the configuration program's files).
  std::size_t minLineLength = 0;
  // A file without the "@KVR317" magic is an error instead of plain text
  // (device definition files, module lists).
  bool requireHeader = false;
};

struct ScrambledText {
  bool ok = false;
  std::string error;       // why the file cannot be used (ok false)
  bool scrambled = false;  // line 1 carried the magic
  unsigned char key = 0;
  std::string header;           // line 1 of a scrambled file
  std::vector<TextLine> lines;  // plain text of every later line; all lines of a plain file
};

// First line (after short lines are skipped) with the magic marks a
// scrambled file; a magic line too short to hold the key is an error.
ScrambledText readScrambledText(std::string_view bytes, const ScrambledReadOptions& options = {});
ScrambledText readScrambledFile(const std::string& path, const ScrambledReadOptions& options = {});

// Builds a file in memory: header (or a plain first line) and lines, each
// ended by CR LF.
class ScrambledTextWriter {
 public:
  // Scrambled file with this key and this header line (makeHeaderLine or
  // HeaderRandom::header).
  ScrambledTextWriter(unsigned char key, std::string_view headerLine);
  // Plain file; firstLine, when not empty, is written as line 1 (".").
  static ScrambledTextWriter plain(std::string_view firstLine = {});

  // Scrambles and appends one line. false (nothing appended) when the line
  // holds a carriage return or a line feed, which no line can carry, or
  // when it is the first line of a plain file and begins with "@KVR317".
  bool addLine(std::string_view plainLine);

  bool scrambled() const { return scrambled_; }
  unsigned char key() const { return key_; }
  const std::string& bytes() const { return bytes_; }
  bool save(const std::string& path, std::string* error = nullptr, unsigned mode = 0644) const;

 private:
  ScrambledTextWriter() = default;
  bool scrambled_ = false;
  unsigned char key_ = 0;
  std::string bytes_;
};

}  // namespace format
