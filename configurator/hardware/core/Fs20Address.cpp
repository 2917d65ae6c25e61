/*
 * Converts FS20 addresses and FHT codes between their stored hexadecimal form and the digits the
 * user reads. The display functions chain a code conversion with a pure text layout step. The
 * conversions do not check their input, except for DecPairsToHexAdr, so callers use the Is...
 * checks for text that may be malformed.
 */
#include "configurator/hardware/core/Fs20Address.h"

#include <algorithm>

#include "configurator/model/TextHelpers.h"
#include "format/FieldText.h"

namespace hardware {
namespace {

std::string part(std::string_view text, std::size_t from, std::size_t n) {
  // The guard is needed because substr() throws when the start lies beyond the end; short text
  // gives an empty part instead.
  return from < text.size() ? std::string(text.substr(from, n)) : std::string();
}

bool allOf(std::string_view text, std::size_t length, bool (*ok)(char)) {
  return text.size() == length && std::all_of(text.begin(), text.end(), ok);
}

std::optional<int> decimalPair(std::string_view pair) {
  // The empty case needs its own test, as all_of() is true for an empty range. A single digit is
  // accepted.
  if (pair.empty() || !std::all_of(pair.begin(), pair.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int v = 0;
  for (char c : pair) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::string HexToFS20Code(std::string_view hex) {
  const auto value = static_cast<std::uint32_t>(format::BaseStrToInt(hex, 16));
  // Six hex digits are 24 bits, hence twelve base 4 digits. For example 00001B is 27, in base 4
  // 123, padded 000000000123, and after adding 1 to each digit 111111111234.
  std::string code = model::PadLeftZero(format::IntToBaseStr(value, 4), 12);
  for (char& c : code) ++c;
  return code;
}

std::string FS20CodeToHex(std::string_view code) {
  std::string digits(code);
  for (char& c : digits) c = c < '1' ? '0' : static_cast<char>(c - 1);
  const auto value = static_cast<std::uint32_t>(format::BaseStrToInt(digits, 4));
  return model::PadLeftZero(format::IntToBaseStr(value, 16), 6);
}

std::string FormatFS20Code(std::string_view code) {
  return part(code, 0, 4) + " " + part(code, 4, 4) + " - " + part(code, 8, 4);
}

std::string UnformatFS20Code(std::string_view display) {
  return part(display, 0, 4) + part(display, 5, 4) + part(display, 12, 4);
}

std::string HexToFS20Display(std::string_view hex) {
  return FormatFS20Code(HexToFS20Code(hex));
}

std::string FS20DisplayToHex(std::string_view display) {
  return FS20CodeToHex(UnformatFS20Code(display));
}

std::string HexAdrToDecPairs(std::string_view hex) {
  auto byte = [&](std::size_t from) {
    // Two is a minimum width: FF0A gives 25510, five characters, which IsFhtPairs refuses.
    return model::PadLeftZero(std::to_string(format::BaseStrToInt(part(hex, from, 2), 16)), 2);
  };
  return byte(0) + byte(2);
}

std::optional<std::string> DecPairsToHexAdr(std::string_view pairs) {
  auto hi = decimalPair(part(pairs, 0, 2)), lo = decimalPair(part(pairs, 2, 2));
  if (!hi || !lo) return std::nullopt;
  auto hex = [](int v) {
    return model::PadLeftZero(format::IntToBaseStr(static_cast<std::uint32_t>(v), 16), 2);
  };
  return hex(*hi) + hex(*lo);
}

bool IsFS20Code(std::string_view code) {
  return allOf(code, 12, [](char c) { return c >= '1' && c <= '4'; });
}

bool IsFhtPairs(std::string_view pairs) {
  return allOf(pairs, 4, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsFS20Hex(std::string_view hex) {
  return allOf(hex, 6, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

}  // namespace hardware
