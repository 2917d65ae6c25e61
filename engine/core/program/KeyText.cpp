/*
 * Finds keys in program-file lines and turns the text behind them into integers, decimals or
 * fields. keyValue and wholeRest judge a line by itself, while KeyLine first settles which section
 * key the line begins with and answers for that key alone, using the other two when there is none.
 * The lookups and field splitters return views into the caller's text, which must outlive them.
 * Bad input raises no error: a missing key or value gives nothing, a missing number gives zero.
 */
#include "engine/core/program/KeyText.h"

#include <cstdlib>

namespace engine::keytext {

std::optional<std::string_view> keyValue(std::string_view line, std::string_view key, char sep) {
  std::size_t at = 0;
  if (!line.starts_with(key)) {
    // Only a key right behind a separator counts: try each separator.
    at = line.find(sep);
    while (at != std::string_view::npos && !line.substr(at + 1).starts_with(key)) at = line.find(sep, at + 1);
    if (at == std::string_view::npos) return std::nullopt;
    // Steps from the separator to the key: in "A=1;B=2" the search for "B=" stops at 3 and the key
    // starts at 4.
    ++at;
  }
  std::string_view value = line.substr(at + key.size());
  value = value.substr(0, value.find(sep));
  // The first occurrence decides: "B=;B=2" gives nothing, because the search does not go on to the
  // second.
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string_view> wholeRest(std::string_view line, std::string_view key) {
  if (!line.starts_with(key) || line.size() == key.size()) return std::nullopt;
  return line.substr(key.size());
}

namespace {
// Keys are short: the first character settles most comparisons.
bool sameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && !a.empty() && a[0] == b[0] && a == b;
}
}  // namespace

KeyLine::KeyLine(std::string_view line, std::span<const std::string_view> sectionKeys) : line_(line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  // The lead keeps its "=", as the section keys do, so "OD=Flur" is compared as "OD=" and a longer
  // key with the same beginning cannot match.
  const std::string_view lead = line.substr(0, eq + 1);
  for (std::string_view k : sectionKeys)
    if (sameKey(k, lead)) {
      lead_ = lead;
      return;
    }
}

std::optional<std::string_view> KeyLine::value(std::string_view key, char sep) const {
  // An empty lead means that the line begins with no section key, and only then are keys behind
  // separators looked for.
  if (lead_.empty()) return keyValue(line_, key, sep);
  if (!sameKey(lead_, key)) return std::nullopt;
  std::string_view value = line_.substr(key.size());
  value = value.substr(0, value.find(sep));
  if (value.empty()) return std::nullopt;
  return value;
}

std::optional<std::string_view> KeyLine::rest(std::string_view key) const {
  if (lead_.empty()) return wholeRest(line_, key);
  if (!sameKey(lead_, key) || line_.size() == key.size()) return std::nullopt;
  return line_.substr(key.size());
}

std::int32_t toInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // A sign of either kind is consumed here; only "-" is remembered.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  // Unsigned arithmetic wraps where signed overflow would be undefined: "4294967297" gives 1, and
  // "-5" becomes 0 - 5, which converts to -5.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

double toDouble(std::string_view text) {
  // strtod needs a terminated string and the commas are changed in place, so a copy is made,
  // limited to the first 64 characters.
  std::string copy(text.substr(0, 64));
  for (char& c : copy)
    if (c == ',') c = '.';
  // strtod follows the C locale, which the engine never changes.
  return std::strtod(copy.c_str(), nullptr);
}

std::string_view field(std::string_view text, std::size_t k, char sep) {
  std::size_t start = 0;
  // Skips k - 1 separators. For "a;b" field 2 is "b" and field 3 is empty, so a missing field
  // looks the same as an empty one.
  for (std::size_t i = 1; i < k; ++i) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  const std::size_t end = text.find(sep, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The result has at least one element: empty text gives one empty field, and "a;" gives "a" and an
// empty one.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace engine::keytext
