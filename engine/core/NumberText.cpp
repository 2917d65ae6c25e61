/*
 * Turns text into numbers and back. Both integer readers share parseLeading, which reports a
 * missing number apart from an overflow. The real conversions rest on from_chars and to_chars, and
 * the truncations settle NaN and range before they cast. Nothing is kept between calls.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Parses blanks, sign and digits; false when no digit follows.
bool parseLeading(std::string_view text, std::int64_t& out, bool& overflow) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digits = i;
  std::int64_t value = 0;
  overflow = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The limit leaves room for any further digit, so the step below cannot overflow. Once it is
    // passed, value stays put while the remaining digits are still consumed.
    if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) overflow = true;
    if (!overflow) value = value * 10 + (text[i] - '0');
  }
  if (i == digits) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace

std::int64_t leadingInteger(std::string_view text) {
  std::int64_t v = 0;
  bool overflow = false;
  if (!parseLeading(text, v, overflow) || overflow) return 0;
  return v;
}

std::int32_t leadingInt32Checked(std::string_view text, bool& ok) {
  std::int64_t v = 0;
  bool overflow = false;
  ok = parseLeading(text, v, overflow) && !overflow && v >= std::numeric_limits<std::int32_t>::min() &&
       v <= std::numeric_limits<std::int32_t>::max();
  return ok ? static_cast<std::int32_t>(v) : 0;
}

double textToReal(std::string_view text, bool& ok) {
  ok = false;
  if (text.size() > 30) return 0.0;
  std::string s(text);
  // Every comma becomes a point, so "1.234,5" turns into "1.234.5" and reads as 1.234.
  for (char& c : s)
    if (c == ',') c = '.';
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  // from_chars takes no plus sign, so it is stepped over here.
  if (i < s.size() && s[i] == '+') ++i;
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  // Only decimal forms: from_chars would also take "inf" and "nan".
  const char* p = first;
  if (p < last && *p == '-') ++p;
  // A lone point passes this check, and from_chars then rejects it.
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;
  double value = 0.0;
  const auto res = std::from_chars(first, last, value, std::chars_format::general);
  if (res.ec != std::errc()) return 0.0;
  ok = true;
  return value;
}

std::string realToText(double value, int decimals) {
  // Room for the largest double: 309 digits before the point, a sign, the point and at most 9
  // decimals.
  char buf[400];
  const int precision = decimals < 0 ? 6 : (decimals > 9 ? 9 : decimals);
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
  std::string out(buf, res.ec == std::errc() ? res.ptr : buf);
  // 2.500000 becomes 2.5 and 3.000000 becomes 3.
  if (decimals < 0 && out.find('.') != std::string::npos) {
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
  }
  return out;
}

std::int32_t truncToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Casting a real outside the target range is undefined, so the bounds are settled first.
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int64_t truncToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace engine
