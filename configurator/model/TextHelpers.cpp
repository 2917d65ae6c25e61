/*
 * Converts between text and numbers, times and JSON values, working on single bytes and without
 * shared state. Text helpers return new strings and leave their input alone. The parsers come in
 * pairs: a strict one returns an empty optional for bad input, and a tolerant one wraps it and
 * supplies a fallback. Number text uses the decimal comma, which is swapped for a point around the
 * C library calls.
 */
#include "configurator/model/TextHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "configurator/model/Fields.h"
#include "platform/Cp1252.h"

namespace model {

// Text that is already long enough is returned whole, never cut: "7" with length 3 gives "007",
// "1234" stays "1234".
std::string PadLeftZero(std::string_view text, int length) {
  std::string s(text);
  while (static_cast<int>(s.size()) < length) s.insert(s.begin(), '0');
  return s;
}

std::string PadLeftBlank(std::string_view text, int length) {
  std::string s(text);
  // Caps the padding only; a text longer than 255 characters is still returned whole.
  if (length > 255) length = 255;
  while (static_cast<int>(s.size()) < length) s.insert(s.begin(), ' ');
  return s;
}

// A text of blanks alone keeps one blank, because the loop needs two characters to go on. Removing
// a blank also limits the rest to 1023 characters.
std::string TrimLeadingBlanks(std::string_view text) {
  while (text.size() >= 2 && text[0] == ' ') text = text.substr(1, 1023);
  return std::string(text);
}

std::string TrimTrailingBlanks(std::string_view text) {
  std::size_t e = text.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

std::string TrimBlanks(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return TrimTrailingBlanks(text.substr(b));
}

// The two ends are checked independently, so a quote at just one end is removed too. A text of one
// character stays, even if it is the quote.
std::string StripQuoteChar(std::string_view text, char c) {
  std::string s(text);
  if (s.size() <= 1) return s;
  if (s.back() == c) s.pop_back();
  if (!s.empty() && s.front() == c) s.erase(0, 1);
  return s;
}

std::string BlanksToUnderscore(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

std::string SanitizeText(std::string_view text) {
  std::string s;
  for (char c : text) {
    // The double quote becomes the acute accent of Windows-1252.
    if (c == '"')
      s += '\xB4';
    else
      s += c;
  }
  std::size_t b = s.find_first_not_of(' ');
  s = b == std::string::npos ? std::string() : TrimTrailingBlanks(s.substr(b));
  // Runs after the trimming, so an ampersand at either end leaves a blank there: "&a" gives " a".
  for (char& c : s)
    if (c == '&') c = ' ';
  return s;
}

// Positions count from 0 and last is included; a last beyond the end is cut back. "abc" with 1 and
// 5 gives "bc".
std::string CopyCharRange(std::string_view text, int first, int last) {
  if (last < first || first < 0 || static_cast<std::size_t>(first) >= text.size()) return {};
  std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(last) + 1, text.size());
  return std::string(text.substr(static_cast<std::size_t>(first), end - static_cast<std::size_t>(first)));
}

int PCharPosFrom(const char* text, char c, int start) {
  if (!text || start < 0) return -1;
  std::size_t n = std::strlen(text);
  for (std::size_t i = static_cast<std::size_t>(start); i < n; ++i)
    if (static_cast<unsigned char>(text[i]) == static_cast<unsigned char>(c)) return static_cast<int>(i);
  return -1;
}

std::string UpperText(std::string_view text) {
  return platform::cp1252ToUpper(text);
}

// Blanks are accepted in front but not behind, and a sign or "$" without digits is no number.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  }
  if (i >= text.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * (hex ? 16 : 10) + d;
    // Checking after each digit keeps the 64-bit value from overflowing on long input. Decimal may
    // reach 2147483648 here because that is valid with a minus sign; line by line the positive
    // case is refused after the sign is applied.
    if (v > (hex ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
  }
  // Eight hex digits fill the whole 32-bit pattern, so "$FFFFFFFF" becomes -1.
  if (hex) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  if (neg) v = -v;
  if (!hex && (v > 0x7FFFFFFFLL || v < -0x80000000LL)) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::int32_t StrToIntTolerant(std::string_view text, std::int32_t fallback) {
  auto v = ParseInt(text);
  return v ? *v : fallback;
}

std::optional<double> ParseFloatLocale(std::string_view text) {
  std::string s = TrimBlanks(text);
  // A point is refused, so "1.5" fails here and is left to StrToFloatTolerant.
  if (s.empty() || s.find('.') != std::string::npos) return std::nullopt;
  for (char& c : s)
    if (c == ',') c = '.';
  // The character filter keeps out forms that strtod would accept, such as "inf", "nan" and
  // hexadecimal numbers.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Leftover text, as in "1,2,3", and values too large for a double are refused.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

double StrToFloatTolerant(std::string_view text) {
  if (auto v = ParseFloatLocale(text)) return *v;
  std::string s(text);
  // Only the first point is replaced, so "1.5" gives 1.5, while "1.234,5" ends up with two commas
  // and gives 0.
  if (std::size_t p = s.find('.'); p != std::string::npos) s[p] = ',';
  if (auto v = ParseFloatLocale(s)) return *v;
  return 0;
}

std::string FloatToStrLocale(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s(buf);
  for (char& c : s)
    if (c == '.') c = ',';
  // Negative zero would otherwise show its sign.
  if (s == "-0") s = "0";
  return s;
}

std::string FormatTemperature(double value) {
  double r = value;
  // Zero has no logarithm and skips the rounding. For 1234 the magnitude is 3 and the factor 0.1,
  // so 123.4 rounds to 123 and the result is "1.230,0"; 12.34 gives "12,3".
  if (value != 0) {
    double mag = std::floor(std::log10(std::fabs(value)));
    double f = std::pow(10.0, 2 - mag);
    r = std::round(value * f) / f;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", std::fabs(r));
  std::string num(buf);
  std::size_t dot = num.find('.');
  std::string ip = num.substr(0, dot), fp = num.substr(dot + 1);
  std::string grouped;
  for (std::size_t i = 0; i < ip.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three.
    if (i > 0 && (ip.size() - i) % 3 == 0) grouped += '.';
    grouped += ip[i];
  }
  return (r < 0 ? "-" : "") + grouped + "," + fp;
}

// Keys of the semicolon-separated path are matched one after another while scanning forward;
// nesting is not checked. In {"a":{"b":5}} the path "a;b" first finds "a", then goes on to "b" and
// returns "5". A missing key gives an empty string.
std::string JsonFindValue(std::string_view json, std::string_view keyPath) {
  int keyCount = CountSemiFields(keyPath);
  int keyNo = 1;
  std::string key = "\"" + GetSemiField(1, keyPath) + "\"";
  std::size_t i = 1;
  const std::size_t last = json.empty() ? 0 : json.size() - 1;
  while (i < last) {
    char c = json[i];
    // Quoted strings are skipped whole, so a colon inside one is not taken for the end of a key.
    if (c == '"') {
      std::size_t close = json.find('"', i + 1);
      if (close == std::string_view::npos) return {};
      i = close + 1;
      continue;
    }
    if (c == ':') {
      // key text: from the second quote before ':' up to the character before it
      std::size_t q2 = i == 0 ? std::string_view::npos : json.rfind('"', i - 1);
      std::size_t q1 =
          (q2 == std::string_view::npos || q2 == 0) ? std::string_view::npos : json.rfind('"', q2 - 1);
      // The closing quote must stand directly before the colon; a blank between them prevents the
      // match.
      if (q1 != std::string_view::npos && json.substr(q1, i - q1) == key) {
        if (keyNo >= keyCount) {
          int depth = 0;
          std::string value;
          for (std::size_t j = i + 1; j < last; ++j) {
            char v = json[j];
            if (v == '{') ++depth;
            if (v == '}') --depth;
            // Commas inside nested braces belong to the value. The text is copied raw, so a string
            // value keeps its quotes.
            if ((v == '}' || v == ',') && depth <= 0) break;
            value += v;
          }
          return TrimBlanks(value);
        }
        ++keyNo;
        key = "\"" + GetSemiField(keyNo, keyPath) + "\"";
      }
    }
    ++i;
  }
  return {};
}

int TimeTextToSeconds(std::string_view text) {
  std::string t = TrimBlanks(text);
  int parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t pos = 0;
  while (count < 3) {
    std::size_t colon = t.find(':', pos);
    std::string part = t.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
    std::string trimmed = TrimBlanks(part);
    // One or two digits per part also keep atoi within range. "7:30" gives 7, 30 and 0, thus
    // 27000; midnight gives 0 just as invalid text does.
    if (trimmed.empty() || trimmed.size() > 2) return 0;
    for (char c : trimmed)
      if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    parts[count++] = std::atoi(trimmed.c_str());
    if (colon == std::string::npos) break;
    pos = colon + 1;
  }
  if (count < 2 || t.find(':', pos) != std::string::npos && count == 3) return 0;
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return 0;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

std::vector<std::size_t> UpperTextOrder(const std::vector<std::string>& texts) {
  std::vector<std::string> keys;
  keys.reserve(texts.size());
  // The upper-case keys are made once up front instead of at each comparison.
  for (const std::string& t : texts) keys.push_back(UpperText(t));
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return order;
}

}  // namespace model
