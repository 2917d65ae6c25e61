#pragma once
// Key lookup and number reading of program-file lines.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::keytext {

// The value of key (given with its "=") found at the start of the line or
// directly behind a separator, up to the next separator; nothing when the
// key is missing or the value is empty.
std::optional<std::string_view> keyValue(std::string_view line, std::string_view key, char sep);
// The rest of the line behind key when the line begins with it and the rest
// is not empty.
std::optional<std::string_view> wholeRest(std::string_view line, std::string_view key);

// The key lookup of one line of a keyed section. A line that begins with
// one of the section's keys holds that key alone: a text value that carries
// a separator and another key ("OD=Flur;NA=X") sets nothing else. Other
// lines are searched as keyValue does.
class KeyLine {
 public:
  KeyLine(std::string_view line, std::span<const std::string_view> sectionKeys);
  std::optional<std::string_view> value(std::string_view key, char sep) const;
  // The rest of the line when it begins with key (and the rest is not empty).
  std::optional<std::string_view> rest(std::string_view key) const;
  std::string_view line() const { return line_; }

 private:
  std::string_view line_;
  std::string_view lead_;  // the section key the line begins with, if any
};

// Decimal integer with an optional sign; leading blanks skipped, reading
// stops at the first other character; no number gives 0. Values beyond 32
// bits keep their low 32 bits.
std::int32_t toInt(std::string_view text);
// Decimal number, "," read as "."; no number gives 0.0.
double toDouble(std::string_view text);

// Field k (1-based) of text split at sep; empty when missing.
std::string_view field(std::string_view text, std::size_t k, char sep = ';');
std::vector<std::string_view> split(std::string_view text, char sep);

}  // namespace engine::keytext
