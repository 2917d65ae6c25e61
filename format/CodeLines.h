#pragma once
// The "&CODE" line form: byte code as "%02X " pairs, 32 per line, the last
// line closed by "*E".
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace format {

inline constexpr std::size_t kCodePairsPerLine = 32;

std::vector<std::string> encodeCodeLines(std::span<const std::uint8_t> code);
// Line `index` of that form into `line` (replaced); false past the last.
bool encodeCodeLine(std::span<const std::uint8_t> code, std::size_t index, std::string& line);

// Collects the lines of one "&CODE=" n block.
class CodeLineDecoder {
 public:
  enum class State { More, Done, Error };
  explicit CodeLineDecoder(std::size_t declaredLength);

  // Takes the next line. Error on a malformed pair, on more bytes than
  // declared, on a line after "*E", or when "*E" comes before n bytes.
  State addLine(std::string_view line);
  State state() const { return state_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::string& error() const { return error_; }

 private:
  State fail(std::string text);
  std::size_t declared_;
  State state_ = State::More;
  std::vector<std::uint8_t> bytes_;
  std::string error_;
};

// Convenience: decodes a whole block; false with *error on any fault.
bool decodeCodeLines(std::span<const std::string> lines, std::size_t declaredLength,
                     std::vector<std::uint8_t>& code, std::string* error = nullptr);

}  // namespace format
