/*
 * Builds the program file line by line in a byte buffer and turns such bytes back into plain
 * lines. The text, number and code writers all end in appendLine, which scrambles under the key; a
 * line break or a failed hand-over is only remembered there and reported by save or finish. The
 * buffer stays whole for save or, after streamTo, drains in parts into a file that finish commits
 * or abandons. The reader takes the key from the header, restores the lines and sets the version
 * line apart.
 */
#include "format/ProgramFileLines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "format/CodeLines.h"
#include "format/ProgramFileNames.h"
#include "format/ScrambleRule.h"

namespace format {

std::string makeVersionLine(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%d%c%02d:%02d:%02d", utc.tm_mday, utc.tm_mon + 1,
                utc.tm_year + 1900, pf::kVersionTimeSeparator, utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::string line = "; ";
  line += pf::kVersionText;
  // kVersionText ends in a blank itself, so two blanks stand before the slash.
  line += " / ";
  line += stamp;
  return line;
}

ProgramFileWriter::ProgramFileWriter(HeaderRandom& random) : key_(random.key()) {
  // The header bypasses appendLine: it must stay unscrambled, as the reader takes the key from it.
  bytes_ = random.header(key_, kProgramFillers);
  bytes_.append(kLineEnd);
}

ProgramFileWriter::ProgramFileWriter(unsigned char key, std::string_view headerLine) : key_(key) {
  bytes_.assign(headerLine);
  bytes_.append(kLineEnd);
}

namespace {

// Bytes handed to the file at a time while streaming: the file's bytes
// never stand whole in memory.
constexpr std::size_t kStreamPart = std::size_t{256} << 10;

}  // namespace

void ProgramFileWriter::appendLine(std::initializer_list<std::string_view> parts) {
  std::size_t n = 0;
  for (const std::string_view part : parts) n += part.size();
  const std::size_t at = bytes_.size();
  bytes_.resize(at + n + kLineEnd.size());
  char* out = bytes_.data() + at;
  std::uint64_t breaks = 0;
  // Key 0 copies the parts in order. Any other key takes them last to first, so "@VAR", "=", "3"
  // come out as the reverse of "@VAR=3".
  if (key_ == 0) {
    for (const std::string_view part : parts) {
      for (const char c : part) breaks |= (c == '\r' || c == '\n') ? 1 : 0;
      out = std::copy(part.begin(), part.end(), out);
    }
  } else {
    // Scrambled straight into the file's bytes: the whole line reversed,
    // each byte under the key.
    for (auto part = std::rbegin(parts); part != std::rend(parts); ++part)
      out = reverseUnderKey(*part, key_, out, &breaks);
  }
  // The breaks are counted while copying, so the rejected line is already in the buffer and is cut
  // off again. Later lines are still appended, but failed_ stays set and save and finish refuse.
  if (breaks != 0) {
    bytes_.resize(at);
    failed_ = true;
    return;
  }
  std::copy(kLineEnd.begin(), kLineEnd.end(), out);
  if (file_ && bytes_.size() >= kStreamPart) handOver();
}

// After a first error nothing more is appended to the file and its message is kept; the buffer is
// emptied all the same, so it does not grow.
void ProgramFileWriter::handOver() {
  if (fileError_.empty() && !file_->append(bytes_, &fileError_) && fileError_.empty())
    fileError_ = "cannot write the program file";
  bytes_.clear();
}

void ProgramFileWriter::streamTo(platform::AtomicFileWriter& file) {
  file_ = &file;
  // Only whole lines are handed over, so the buffer can pass kStreamPart by part of a line; the
  // extra bytes leave room for that.
  bytes_.reserve(kStreamPart + 4096);
  if (bytes_.size() >= kStreamPart) handOver();
}

bool ProgramFileWriter::finish(std::string* error) {
  if (!file_) {
    if (error) *error = "no file to finish";
    return false;
  }
  if (failed_) {
    file_->abandon();
    if (error) *error = "a line of the program file held a line break";
    return false;
  }
  // This last part can fail too, so fileError_ is checked only afterwards.
  handOver();
  if (!fileError_.empty()) {
    file_->abandon();
    if (error) *error = fileError_;
    return false;
  }
  return file_->commit(error);
}

void ProgramFileWriter::line(std::string_view text) {
  appendLine({text});
}

void ProgramFileWriter::versionLine(std::time_t when) {
  line(makeVersionLine(when));
}

void ProgramFileWriter::section(std::string_view word) {
  line(word);
}

void ProgramFileWriter::section(std::string_view word, long long number) {
  // A long long takes at most 20 characters with its sign, so to_chars cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  appendLine({word, "=", std::string_view(digits, static_cast<std::size_t>(end - digits))});
}

void ProgramFileWriter::section(std::string_view word, std::string_view name) {
  appendLine({word, "=", name});
}

void ProgramFileWriter::key(std::string_view key, std::string_view value) {
  appendLine({key, value});
}

void ProgramFileWriter::key(std::string_view key, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  appendLine({key, std::string_view(digits, static_cast<std::size_t>(end - digits))});
}

void ProgramFileWriter::allValue(double value) {
  char buf[128];
  // The width of 14 includes the point and the decimals: 21.5 gives "AV=000000021.5000 ", with the
  // blank at the end.
  std::snprintf(buf, sizeof buf, "AV=%014.4f ", value);
  line(buf);
}

void ProgramFileWriter::degrees(std::string_view key, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);  // C locale: "." separator
  this->key(key, buf);
}

void ProgramFileWriter::codeBlock(std::span<const std::uint8_t> code) {
  if (code.empty()) return;
  // The number counts code bytes, not the lines that follow.
  section(pf::kCodeBlock, static_cast<long long>(code.size()));
  for (std::size_t i = 0; encodeCodeLine(code, i, codeLine_); ++i) line(codeLine_);
}

bool ProgramFileWriter::save(const std::string& path, std::string* error) const {
  if (failed_) {
    if (error) *error = "a line of the program file held a line break";
    return false;
  }
  return writeFileAtomically(path, bytes_, error);
}

ProgramFileText readProgramFileText(std::string_view bytes) {
  ProgramFileText result;
  std::vector<TextLine> lines = splitTextLines(bytes, 2);
  std::size_t next = 0;
  if (!lines.empty() && hasHeaderMagic(lines.front().text)) {
    auto key = keyFromHeader(lines.front().text, KeyPlace::Index11);
    if (!key) {
      result.error = "header line too short to carry a key: " + lines.front().text;
      return result;
    }
    result.scrambled = true;
    result.key = *key;
    next = 1;
  }
  if (next >= lines.size()) {
    result.error = "no version line";
    return result;
  }
  // Starts behind the header, if there is one. A plain file runs through with key 0.
  for (std::size_t i = next; i < lines.size(); ++i) descrambleLineInPlace(lines[i].text, result.key);
  result.versionLine = std::move(lines[next].text);
  result.absoluteIfTargets =
      result.versionLine.size() > pf::kVersionFlagIndex && result.versionLine[pf::kVersionFlagIndex] == '1';
  result.lines.reserve(lines.size() - next - 1);
  for (std::size_t i = next + 1; i < lines.size(); ++i) result.lines.push_back(std::move(lines[i]));
  result.ok = true;
  return result;
}

ProgramFileText readProgramFile(const std::string& path) {
  std::string bytes;
  ProgramFileText result;
  if (!readFileBytes(path, bytes, &result.error)) return result;
  return readProgramFileText(bytes);
}

std::optional<SectionHeader> parseSectionHeader(std::string_view line) {
  if (line.empty() || line[0] != '@') return std::nullopt;
  // Only the first "=" splits: "@MOD=a=b" gives "@MOD" and "a=b". Both views point into line and
  // must not outlive it.
  std::size_t eq = line.find('=', 1);
  if (eq == std::string_view::npos) return SectionHeader{line, {}};
  return SectionHeader{line.substr(0, eq), line.substr(eq + 1)};
}

std::optional<std::string_view> keyValue(std::string_view line, std::string_view key) {
  // A key with nothing behind it gives an empty view, not nullopt.
  if (!line.starts_with(key)) return std::nullopt;
  return line.substr(key.size());
}

}  // namespace format
