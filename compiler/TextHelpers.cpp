/*
 * Cuts values and fields out of source lines, turns text into numbers, replaces substrings and
 * hashes bytes, with no state kept between calls. Results are fresh strings, so they outlive the
 * line they were cut from. Missing input gives an empty string or zero; only the Checked number
 * forms tell a missing number from a written 0. The plain and checked forms share one parser for
 * integers and one for decimals.
 */
#include "compiler/TextHelpers.h"

#include <cstring>

#include <charconv>
#include <cmath>
#include <limits>

namespace compiler::text {

// With "A=1;B=2", key "B=" and sep ';' the separator at 3 is followed by the key, so the value
// starts at 6 and is "2". A key at the start wins over later ones.
std::string keyValue(std::string_view text, std::string_view key, char sep) {
  if (key.empty()) return {};
  std::size_t valueStart = std::string_view::npos;
  // The first byte is compared on its own first: most keys differ there.
  const auto keyAt = [&](std::size_t at) {
    // The bound comes first: behind a separator that ends the text, at equals text.size().
    return at < text.size() && text[at] == key[0] && text.substr(at, key.size()) == key;
  };
  if (keyAt(0)) {
    valueStart = key.size();
  } else if (sep != 0) {
    // The first separator followed by the key.
    for (std::size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, at + 1)) {
      if (keyAt(at + 1)) {
        valueStart = at + 1 + key.size();
        break;
      }
    }
  }
  if (valueStart == std::string_view::npos) return {};
  std::string_view rest = text.substr(valueStart);
  if (sep != 0) {
    std::size_t end = rest.find(sep);
    if (end != std::string_view::npos) rest = rest.substr(0, end);
  }
  return std::string(rest);
}

// "a;b;c" with n 2 moves start to 2 and ends at 3, giving "b". An empty field and a missing one
// look the same to the caller.
std::string field(std::string_view text, int n, char sep) {
  if (n < 1) return {};
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  std::size_t end = text.find(sep, start);
  return std::string(
      text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string trimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return std::string(text.substr(i));
}

std::string trim(std::string_view text) {
  std::string s = trimLeft(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string stripKeyPrefix(std::string_view key, std::string_view line) {
  if (!startsWith(line, key)) return {};
  return std::string(line.substr(key.size()));
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr shortens its count to the text, so a text shorter than the prefix simply compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

namespace {

// Parses blanks, sign and digits; false when no digit follows.
bool parseLong(std::string_view text, std::int32_t& out) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  long long value = 0;
  constexpr long long limit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // From 2^31 on, further digits are skipped without being added, so value stays far below the
    // range of long long; the clamps below then saturate it.
    if (value < limit) value = value * 10 + (text[i] - '0');
    ++i;
  }
  // The sign goes on before the clamps, so that -2147483648 keeps its exact value.
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) value = std::numeric_limits<std::int32_t>::min();
  out = static_cast<std::int32_t>(value);
  return true;
}

bool parseDouble(std::string_view text, double& out) {
  std::string s(text);
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // The sign is taken by hand because from_chars refuses a leading "+".
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  // Keeps out "inf", "nan" and a second sign, which from_chars would otherwise read.
  if (i >= s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return false;
  double value = 0.0;
  auto res = std::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::general);
  if (res.ec == std::errc::invalid_argument) return false;
  // Too large a number such as 1e999 counts as no number, whereas integers saturate.
  if (res.ec == std::errc::result_out_of_range || !std::isfinite(value)) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace

std::int32_t toLong(std::string_view text) {
  std::int32_t v = 0;
  return parseLong(text, v) ? v : 0;
}

std::int32_t toLongChecked(std::string_view text, bool& ok) {
  std::int32_t v = 0;
  ok = parseLong(text, v);
  return ok ? v : 0;
}

double toDouble(std::string_view text) {
  double v = 0.0;
  return parseDouble(text, v) ? v : 0.0;
}

double toDoubleChecked(std::string_view text, bool& ok) {
  double v = 0.0;
  ok = text.size() <= 30 && parseDouble(text, v);
  return ok ? v : 0.0;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  const bool cascades = to.find(from) == std::string_view::npos;
  std::size_t searchFrom = 0;
  // A guard against cascades that would feed themselves for ever.
  for (int rounds = 0; rounds < 1000000 && text.size() < (std::size_t{16} << 20); ++rounds) {
    std::size_t at = text.find(from, searchFrom);
    if (at == std::string::npos) break;
    text.replace(at, from.size(), to);
    // Text in front of the match had no occurrence; a new one can only
    // begin within from.size() - 1 characters before the replacement.
    if (cascades) {
      // "aabb" with "ab" replaced by "" becomes "ab" after the match at 1; stepping back to 0
      // finds the newly joined "ab".
      searchFrom = at >= from.size() - 1 ? at - (from.size() - 1) : 0;
    } else {
      searchFrom = at + to.size();
    }
  }
  return text;
}

std::uint32_t hashText(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDu;
  // The length goes into the start value, so a tail padded with zeros does not start like a longer
  // text that ends in real zeros.
  std::uint64_t h = 0x9E3779B97F4A7C15u ^ bytes.size();
  const auto mix = [&](std::uint64_t word) {
    h = (h ^ word) * kMultiplier;
    h ^= h >> 32;
  };
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    mix(word);
  }
  if (const std::size_t left = bytes.size() - i; left > 0) {
    // The last bytes padded with zeros, read in whole words (a copy of
    // their own count would stall the read of the word that follows).
    const char* p = bytes.data();
    std::uint64_t word;
    if (bytes.size() >= 8) {
      std::memcpy(&word, p + bytes.size() - 8, 8);
      // With 11 bytes, left is 3: the load covers bytes 3 to 10 and, on a little-endian machine,
      // the shift by 40 drops the five already mixed.
      word >>= 8 * (8 - left);
    } else if (left >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + left - 4, 4);
      // The two loads overlap below 8 bytes, but the shared bytes land on the same bits, so the OR
      // leaves them unchanged.
      word = first | static_cast<std::uint64_t>(last) << (8 * (left - 4));
    } else {
      const auto byte = [p](std::size_t at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[at]));
      };
      // These three positions cover 1, 2 and 3 bytes without a branch; for one byte all three are
      // byte 0.
      word = byte(0) | byte(left / 2) << (8 * (left / 2)) | byte(left - 1) << (8 * (left - 1));
    }
    mix(word);
  }
  return static_cast<std::uint32_t>(h ^ (h >> 29));
}

}  // namespace compiler::text
