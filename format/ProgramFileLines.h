#pragma once
// Line level of the program file: a writer that scrambles every line after
// the header and a reader that gives back the plain lines and the version
// line. Neither knows the objects behind the lines.
#include <array>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/ScrambledHeader.h"
#include "format/TextLines.h"
#include "platform/AtomicFile.h"

namespace format {

// "; 2.1 R201026  / dd.mm.yyyy-hh:mm:ss" with the time broken down as UTC.
std::string makeVersionLine(std::time_t when);

class ProgramFileWriter {
 public:
  // Draws the key, then the two fillers ('0'..'z'), and writes line 1.
  explicit ProgramFileWriter(HeaderRandom& random);
  // Fixed key and header line (tests, tools).
  ProgramFileWriter(unsigned char key, std::string_view headerLine);

  unsigned char key() const { return key_; }

  // Every writer below appends one scrambled line. A line holding CR or LF
  // is not written and makes failed() true.
  void line(std::string_view text);
  void versionLine(std::time_t when);
  void section(std::string_view word);                         // "@SUN"
  void section(std::string_view word, long long number);       // "@VAR=3"
  void section(std::string_view word, std::string_view name);  // "@MOD=Zentrale"
  void key(std::string_view key, std::string_view value);      // key with its "="
  void key(std::string_view key, long long value);
  void allValue(double value);                       // "AV=%014.4f "
  void degrees(std::string_view key, double value);  // "LE=10.00"
  // "&CODE=" n and the hexadecimal lines; nothing for empty code.
  void codeBlock(std::span<const std::uint8_t> code);

  // Room for that many bytes of the file, taken before the lines.
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  bool failed() const { return failed_; }
  // The bytes not yet handed to a file (all of them without streamTo).
  const std::string& bytes() const { return bytes_; }
  bool save(const std::string& path, std::string* error = nullptr) const;

  // From here the bytes go to `file` in parts as the lines come, instead of
  // being kept whole; finish() hands over the rest and commits the file.
  // A failed writer commits nothing: the old file stays.
  void streamTo(platform::AtomicFileWriter& file);
  bool finish(std::string* error = nullptr);

 private:
  // One line made of the parts in their order.
  void appendLine(std::initializer_list<std::string_view> parts);
  void handOver();

  unsigned char key_;
  bool failed_ = false;
  std::string bytes_;
  platform::AtomicFileWriter* file_ = nullptr;
  std::string fileError_;  // the first failed hand-over
  std::string codeLine_;   // room for one line of a code block
};

struct ProgramFileText {
  bool ok = false;
  std::string error;
  bool scrambled = false;
  unsigned char key = 0;
  std::string versionLine;         // line 2 of a scrambled file, line 1 of a plain one
  bool absoluteIfTargets = false;  // fifth character of the version line is '1'
  std::vector<TextLine> lines;     // every line after the version line, plain
};

// Lines of fewer than 2 characters are skipped; the key is the character at
// index 11 less the key offset. A file without a version line is an error.
ProgramFileText readProgramFileText(std::string_view bytes);
ProgramFileText readProgramFile(const std::string& path);

// A section header line: "@" word ["=" value]; the "=" counts from index 1.
struct SectionHeader {
  std::string_view word;
  std::string_view value;
};
std::optional<SectionHeader> parseSectionHeader(std::string_view line);

// Value behind key (given with its "=") when the line begins with it.
std::optional<std::string_view> keyValue(std::string_view line, std::string_view key);

}  // namespace format
