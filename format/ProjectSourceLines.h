#pragma once
// Line level of the project source: the header, the word "QUENTA", the
// checksum announcement "#CS#" and the closing "@CS=" line with the running
// sum of the plain codes. Knows nothing of the sections.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/ScrambleRule.h"
#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace format {

inline constexpr std::string_view kPlainFirstLine = ".";
inline constexpr std::string_view kProjectWord = "QUENTA";
inline constexpr std::string_view kChecksumMark = "#CS#";
inline constexpr std::string_view kChecksumPrefix = "@CS=";

inline constexpr std::string_view kWrongVersionMessage =
    "Falsche Programmversion, Datei kann nicht ge\xF6"
    "ffnet werden";
inline constexpr std::string_view kDamagedFileMessage =
    "Fehler beim Lesen der Datei, die gelesenen Daten sind nicht ok. Sie sollten diese keinesfalls "
    "speichern. Die letzte Datei-Version steht in der SPB-Datei.";

// One save run. The constructor writes line 1 (header, or "." when plain),
// "QUENTA" and, when scrambling, "#CS#".
class ProjectSourceWriter {
 public:
  ProjectSourceWriter(bool scramble, HeaderRandom& random, unsigned char key = kProjectKey);

  // WriteProjectLine: scrambles and sums when the run scrambles. false
  // (nothing written) for a line holding CR or LF.
  bool writeLine(std::string_view text);
  // WriteBoolKey: key + "=TRUE" / "=FALSE".
  bool writeBoolKey(std::string_view key, bool value);
  // Closes the run: the "@CS=" line when scrambling. Returns the file bytes.
  const std::string& finish();

  std::int32_t runningSum() const { return static_cast<std::int32_t>(sum_); }
  bool scrambles() const { return scramble_; }
  const std::string& bytes() const { return bytes_; }

 private:
  void writeRaw(std::string_view text);
  bool scramble_;
  unsigned char key_;
  std::uint32_t sum_ = 0;  // wraps like the signed 32-bit sum
  bool finished_ = false;
  std::string bytes_;
};

struct ProjectSourceText {
  enum class Status {
    Ok,
    WrongVersion,  // line 1 begins with "@" but not with "@KVR317 -"
    Damaged,       // checksum test on and failed
    Empty,         // no line at all
  };
  Status status = Status::Empty;
  bool scrambled = false;
  unsigned char key = 0;
  // Every line behind the header, plain (line 2 is "QUENTA" in files the
  // system writes). For a plain file line 1 (".") is not included, except
  // in the compiler's reading.
  std::vector<TextLine> lines;
  // Checksum state at the end of the file.
  bool checksumTested = false;  // "#CS#" in line 3 or 4
  bool checksumLineSeen = false;
  bool linesAfterChecksum = false;
  std::int32_t expectedSum = 0;
  std::int32_t computedSum = 0;  // sum of the lines before the first "@CS="

  bool usable() const { return status == Status::Ok || status == Status::Damaged; }
};

// How a reader takes the file apart.
struct ProjectSourceReading {
  // The compiler's reading: lines of fewer than 2 bytes (counted with their
  // carriage return) are left out; the first line left decides: one that
  // begins with "@KVR317" marks a scrambled source, any other is plain text
  // and stays among the lines. The configuration program's reading keeps
  // every line, wants "@KVR317 -" and refuses another first "@" line.
  bool compiler = false;
};

// The reading side (DescrambleProjectLine with the checksum test), the
// decoder of the project source (ProjectSourceLineReader gives the
// compiler's reading of it one line at a time). A damaged file keeps its lines: the
// caller loads them and shows the message.
ProjectSourceText readProjectSource(std::string_view bytes, ProjectSourceReading reading = {});
// The number of a checksum line (the text after its prefix); 0 when it is
// not a whole number.
std::int32_t checksumLineValue(std::string_view text);

// Sum of the plain codes of one line.
std::int32_t lineCodeSum(std::string_view plainLine);

}  // namespace format
