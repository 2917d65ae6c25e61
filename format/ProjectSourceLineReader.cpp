#include "format/ProjectSourceLineReader.h"

#include <algorithm>
#include <cstdint>

#include "format/ProjectSourceLines.h"
#include "format/ScrambleRule.h"
#include "format/ScrambledHeader.h"

namespace format {

ProjectSourceLineReader::ProjectSourceLineReader(std::string& bytes) : bytes_(bytes), data_(bytes.data()) {
  unterminated_ = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  // The first line that is not short decides.
  std::size_t pos = 0;
  std::size_t number = 0;
  Raw head;
  for (;;) {
    const std::size_t before = pos;
    const std::size_t numberBefore = number;
    if (!nextRaw(pos, number, head)) return;
    if (isShort(head)) continue;
    pos_ = before;
    number_ = numberBefore;
    break;
  }
  done_ = false;
  if (!hasHeaderMagic(head.text)) return;  // plain: the first line is a line too
  scrambled_ = true;
  key_ = keyFromHeader(head.text).value_or(0);  // the magic holds enough characters
  for (unsigned c = 0; c < 256; ++c)
    restored_[c] = static_cast<char>(xorByte(static_cast<unsigned char>(c), key_));
  pos_ = pos;
  number_ = number;
  if (head.number == 1 && hasProjectHeader(head.text)) {
    // "#CS#" in line 3 or 4 announces the checksum line.
    Raw raw;
    std::string text;
    for (std::size_t p = pos, n = number; nextRaw(p, n, raw) && raw.number <= 4;) {
      if (raw.number < 3) continue;
      restore(raw.text, text);
      if (text == kChecksumMark) {
        checksumTested_ = true;
        break;
      }
    }
  }
  // Key 0 leaves a line as it is, unreversed.
  if (checksumTested_ || key_ != 0) restoreLines(pos, number, checksumTested_, key_ != 0);
}

bool ProjectSourceLineReader::next(std::string_view& line) {
  Raw raw;
  while (!done_ && nextRaw(pos_, number_, raw)) {
    if (nextOwnReturn_ < ownReturns_.size()) {
      const auto at = static_cast<std::size_t>(raw.text.data() - bytes_.data());
      while (nextOwnReturn_ < ownReturns_.size() && ownReturns_[nextOwnReturn_] < at) ++nextOwnReturn_;
      if (nextOwnReturn_ < ownReturns_.size() && ownReturns_[nextOwnReturn_] == at) {
        raw.text = bytes_.substr(at, raw.text.size() + 1);
        ++nextOwnReturn_;
      }
    }
    if (isShort(raw)) continue;
    line = raw.text;
    return true;
  }
  done_ = true;
  return false;
}

bool ProjectSourceLineReader::nextRaw(std::size_t& pos, std::size_t& number, Raw& raw) const {
  if (pos >= bytes_.size()) return false;
  std::size_t end = bytes_.find('\n', pos);
  const std::size_t next = end == std::string_view::npos ? bytes_.size() : end + 1;
  if (end == std::string_view::npos) end = bytes_.size();
  std::string_view text = bytes_.substr(pos, end - pos);
  ++number;
  pos = next;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  raw = Raw{number, text, pos >= bytes_.size()};
  return true;
}

// Empty, or one byte at the end of a file without a last line feed.
bool ProjectSourceLineReader::isShort(const Raw& raw) const {
  return raw.text.empty() || (raw.text.size() == 1 && raw.last && unterminated_);
}

void ProjectSourceLineReader::restore(std::string_view text, std::string& out) const {
  out.resize(text.size());
  reverseUnderKey(text, key_, out.data());
}

// The sum of every restored byte behind the header up to the first
// checksum line, which must be the last line and carry that sum.
void ProjectSourceLineReader::restoreLines(std::size_t pos, std::size_t number, bool sum, bool inPlace) {
  std::uint32_t total = 0;
  std::uint32_t sumBeforeChecksum = 0;
  bool checksumLineSeen = false;
  bool linesAfterChecksum = false;
  std::int32_t expected = 0;
  const std::string_view prefix = kChecksumPrefix;
  Raw raw;
  std::string text;
  while (nextRaw(pos, number, raw)) {
    const std::uint32_t previous = total;
    const std::string_view t = raw.text;
    bool checksumLine = false;
    if (inPlace) {
      const auto at = static_cast<std::size_t>(t.data() - bytes_.data());
      total += reverseInPlaceUnderKey(data_ + at, t.size(), key_);
      // t now shows the restored line.
      const std::size_t end = at + t.size();
      if (!t.empty() && t.back() == '\r' && (end == bytes_.size() || bytes_[end] != '\r'))
        ownReturns_.push_back(at);
      checksumLine = sum && t.starts_with(prefix);
      if (checksumLine) text.assign(t);
    } else {
      total += sumUnderKey(t, key_);
      // Restored, the line begins with what its last bytes hold.
      checksumLine = t.size() >= prefix.size();
      for (std::size_t k = 0; checksumLine && k < prefix.size(); ++k)
        checksumLine = restored_[static_cast<unsigned char>(t[t.size() - 1 - k])] == prefix[k];
      if (checksumLine) restore(t, text);
    }
    if (!sum) continue;
    if (checksumLineSeen) linesAfterChecksum = true;
    if (checksumLine) {
      if (!checksumLineSeen) sumBeforeChecksum = previous;
      checksumLineSeen = true;
      expected = checksumLineValue(std::string_view(text).substr(prefix.size()));
    }
  }
  if (!sum) return;
  const auto computed = static_cast<std::int32_t>(checksumLineSeen ? sumBeforeChecksum : total);
  damaged_ = !checksumLineSeen || linesAfterChecksum || expected != computed;
}

}  // namespace format
