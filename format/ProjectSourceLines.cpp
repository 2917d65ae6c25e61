/*
 * Turns plain lines into file bytes and back. When a run scrambles, each line is reversed and put
 * through xorByte, and a running sum over the plain bytes guards the whole. The constructor must
 * come first with the opening lines; writeLine then adds to bytes_ and sum_ together, and finish
 * appends the sum and closes the run. readProjectSource goes the opposite way in one pass: it
 * restores a line, sums it, looks for the two checksum lines and judges the total only after the
 * last line.
 */
#include "format/ProjectSourceLines.h"

#include <algorithm>
#include <charconv>

#include "format/ScrambleRule.h"

namespace format {

std::int32_t lineCodeSum(std::string_view plainLine) {
  std::uint32_t sum = 0;
  // The cast keeps bytes from 0x80 up positive: 0xF6 adds 246, where a signed char would take away
  // 10. "QUENTA" gives 462.
  for (char ch : plainLine) sum += static_cast<unsigned char>(ch);
  return static_cast<std::int32_t>(sum);
}

ProjectSourceWriter::ProjectSourceWriter(bool scramble, HeaderRandom& random, unsigned char key)
    : scramble_(scramble), key_(key) {
  if (scramble_) {
    writeRaw(random.header(key_, kProjectFillers));
  } else {
    writeRaw(kPlainFirstLine);
  }
  // The header stays outside the sum, but the two lines after it count: a scrambled run goes on
  // from 462 + 220 = 682.
  sum_ = 0;
  writeLine(kProjectWord);
  if (scramble_) writeLine(kChecksumMark);
}

void ProjectSourceWriter::writeRaw(std::string_view text) {
  bytes_.append(text);
  bytes_.append(kLineEnd);
}

bool ProjectSourceWriter::writeLine(std::string_view text) {
  if (finished_ || !isStorableLine(text)) return false;
  if (!scramble_) {
    writeRaw(text);
    return true;
  }
  std::string line(text.rbegin(), text.rend());
  for (char& ch : line) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Summed before xorByte changes the code, so the reader finds the same total in the restored
    // bytes. The reversed order does not matter to a sum.
    sum_ += c;
    ch = static_cast<char>(xorByte(c, key_));
  }
  writeRaw(line);
  return true;
}

bool ProjectSourceWriter::writeBoolKey(std::string_view key, bool value) {
  std::string line(key);
  line += value ? "=TRUE" : "=FALSE";
  return writeLine(line);
}

const std::string& ProjectSourceWriter::finish() {
  if (!finished_ && scramble_) {
    std::string line(kChecksumPrefix);
    line += std::to_string(runningSum());
    // The checksum line itself is scrambled; its codes come after the sum.
    writeRaw(scrambleLine(line, key_));
  }
  // A second call adds no second checksum line, and writeLine refuses every line from here on.
  finished_ = true;
  return bytes_;
}

std::int32_t checksumLineValue(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  // A minus sign is accepted, a plus sign or leading blank is not. "12x", an empty text and a
  // number beyond 32 bits all give 0.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec != std::errc() || ptr != end ? 0 : value;
}

ProjectSourceText readProjectSource(std::string_view bytes, ProjectSourceReading reading) {
  ProjectSourceText result;
  std::vector<TextLine> lines = splitTextLines(bytes);
  // A line of fewer than 2 bytes: empty, a lone carriage return, or one
  // byte at the end of a file without a last line feed.
  const bool unterminated = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  auto isShort = [&](std::size_t i) {
    const std::string& t = lines[i].text;
    return t.empty() || (t.size() == 1 && i + 1 == lines.size() && unterminated);
  };
  std::size_t head = 0;
  if (reading.compiler)
    while (head < lines.size() && isShort(head)) ++head;
  if (head >= lines.size()) return result;
  const std::string& first = lines[head].text;
  bool checksumAllowed = true;
  if (reading.compiler) {
    if (hasHeaderMagic(first)) {
      result.scrambled = true;
      result.key = keyFromHeader(first).value_or(0);  // the magic holds enough characters
      // A header found behind leading short lines still sets the key, but "#CS#" is then not
      // heeded.
      checksumAllowed = lines[head].number == 1 && hasProjectHeader(first);
    }
  } else if (!first.empty() && first[0] == '@') {
    if (!hasProjectHeader(first)) {
      result.status = ProjectSourceText::Status::WrongVersion;
      return result;
    }
    auto key = keyFromHeader(first, KeyPlace::SecondToLast);
    result.scrambled = true;
    result.key = key.value_or(0);  // "@KVR317 -" always holds two characters
  }
  const bool keepFirst = reading.compiler && !result.scrambled;
  std::uint32_t sum = 0;
  std::uint32_t sumBeforeChecksum = 0;
  result.lines.reserve(lines.size() - head);
  for (std::size_t i = keepFirst ? head : head + 1; i < lines.size(); ++i) {
    // A short line of a scrambled source is left out of the result, yet it still counts as a line
    // behind the checksum.
    const bool skip = reading.compiler && isShort(i);
    TextLine& line = lines[i];
    if (result.scrambled) {
      // The total without this line, because a checksum line does not include itself.
      std::uint32_t previous = sum;
      for (char& ch : line.text) {
        ch = static_cast<char>(xorByte(static_cast<unsigned char>(ch), result.key));
        sum += static_cast<unsigned char>(ch);
      }
      std::reverse(line.text.begin(), line.text.end());
      if (checksumAllowed && !result.checksumTested && (line.number == 3 || line.number == 4) &&
          line.text == kChecksumMark)
        result.checksumTested = true;
      if (result.checksumLineSeen) result.linesAfterChecksum = true;
      if (line.text.starts_with(kChecksumPrefix)) {
        // With several "@CS=" lines the first one fixes the sum and the last one supplies the
        // expected number.
        if (!result.checksumLineSeen) sumBeforeChecksum = previous;
        result.checksumLineSeen = true;
        result.expectedSum = checksumLineValue(std::string_view(line.text).substr(kChecksumPrefix.size()));
      }
      // The compiler takes the lines by the line rule, where key 0 leaves a
      // line as it is; the checksum test above reads them reversed.
      if (reading.compiler && result.key == 0) std::reverse(line.text.begin(), line.text.end());
    }
    if (!skip) result.lines.push_back(std::move(line));
  }
  result.computedSum = static_cast<std::int32_t>(result.checksumLineSeen ? sumBeforeChecksum : sum);
  // Without a heeded "#CS#" a wrong or absent sum leaves the status at Ok.
  bool damaged = result.checksumTested && (!result.checksumLineSeen || result.linesAfterChecksum ||
                                           result.expectedSum != result.computedSum);
  result.status = damaged ? ProjectSourceText::Status::Damaged : ProjectSourceText::Status::Ok;
  return result;
}

}  // namespace format
