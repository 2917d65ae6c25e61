/*
 * Converts byte code to lines of hexadecimal pairs and back. Encoding cuts the code into runs of
 * kCodePairsPerLine bytes and puts the end mark on the last line. Decoding feeds the lines in
 * order to a CodeLineDecoder, which gathers bytes across them and is done only when the mark
 * arrives at exactly the declared length.
 */
#include "format/CodeLines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "format/ProgramFileNames.h"

namespace format {

namespace {

// Each byte's "%02X " text.
constexpr std::array<std::array<char, 3>, 256> kPairTexts = [] {
  // Built at compile time: 0x2F gives '2', 'F' and a space. The entries have no terminating zero,
  // so exactly three characters must be copied.
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<std::array<char, 3>, 256> texts{};
  for (std::size_t b = 0; b < 256; ++b) texts[b] = {kDigits[b >> 4], kDigits[b & 15], ' '};
  return texts;
}();

}  // namespace

bool encodeCodeLine(std::span<const std::uint8_t> code, std::size_t index, std::string& line) {
  const std::size_t pos = index * kCodePairsPerLine;
  // Ends the loop in encodeCodeLines(); empty code therefore yields no lines at all.
  if (pos >= code.size()) return false;
  const std::size_t end = std::min(code.size(), pos + kCodePairsPerLine);
  // Sets the exact length before the copy, so text left from an earlier call is overwritten or cut
  // off.
  line.resize((end - pos) * 3);
  char* out = line.data();
  for (std::size_t i = pos; i < end; ++i, out += 3) std::memcpy(out, kPairTexts[code[i]].data(), 3);
  if (end == code.size()) line += pf::kCodeEnd;
  return true;
}

std::vector<std::string> encodeCodeLines(std::span<const std::uint8_t> code) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; encodeCodeLine(code, i, line); ++i) lines.push_back(line);
  return lines;
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

CodeLineDecoder::CodeLineDecoder(std::size_t declaredLength) : declared_(declaredLength) {
  // The capacity reserved up front stops at 65536 bytes, so a huge declared length alone claims no
  // memory; longer code still grows as its bytes arrive.
  bytes_.reserve(std::min<std::size_t>(declaredLength, 1 << 16));
}

CodeLineDecoder::State CodeLineDecoder::fail(std::string text) {
  error_ = std::move(text);
  state_ = State::Error;
  return state_;
}

CodeLineDecoder::State CodeLineDecoder::addLine(std::string_view line) {
  // Even an empty line is an error here, while after an error further lines keep the first
  // message.
  if (state_ == State::Done) return fail("code line after the end mark");
  if (state_ == State::Error) return state_;
  std::size_t pos = 0;
  while (pos < line.size()) {
    // Tested before the pair, and against the whole rest of the line, so nothing may follow the
    // mark.
    if (line.substr(pos) == pf::kCodeEnd) {
      if (bytes_.size() != declared_)
        return fail("code ends after " + std::to_string(bytes_.size()) + " of " + std::to_string(declared_) +
                    " bytes");
      state_ = State::Done;
      return state_;
    }
    // The space belongs to each pair, also the last one before the mark or the line's end.
    if (pos + 3 > line.size() || line[pos + 2] != ' ') return fail("malformed code pair");
    int hi = hexDigit(line[pos]);
    int lo = hexDigit(line[pos + 1]);
    if (hi < 0 || lo < 0) return fail("malformed code pair");
    if (bytes_.size() >= declared_) return fail("more code bytes than declared");
    bytes_.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    pos += 3;
  }
  return state_;
}

bool decodeCodeLines(std::span<const std::string> lines, std::size_t declaredLength,
                     std::vector<std::uint8_t>& code, std::string* error) {
  CodeLineDecoder decoder(declaredLength);
  for (const std::string& line : lines) {
    // Only an error stops the loop; after the mark it goes on so that surplus lines are noticed.
    if (decoder.addLine(line) == CodeLineDecoder::State::Error) break;
  }
  if (decoder.state() != CodeLineDecoder::State::Done) {
    if (error)
      *error =
          decoder.state() == CodeLineDecoder::State::Error ? decoder.error() : "code block without end mark";
    return false;
  }
  // Reached only on success, so a failed decode leaves the caller's code as it was.
  code = decoder.bytes();
  return true;
}

}  // namespace format
