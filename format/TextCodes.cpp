/*
 * Converts between plain text and the compact codes of the engine: escape pairs, numbered items, a
 * duration byte and the byte list of a display text. The display encoder walks the text once, maps
 * special characters itself and hands each backslash escape to helpers that append to the same
 * output string. These helpers share no other state, so the order of the output is the order of
 * the text.
 */
#include "format/TextCodes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/Cp1252.h"

namespace format {

std::string DecodeEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char marker = text[i];
    if ((marker == '1' || marker == '2' || marker == '3') && i + 1 < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[i + 1]);
      int shift = marker == '1' ? -64 : marker == '2' ? -128 : 64;
      // The sum wraps as a byte: "1M" gives 77 - 64 = 13, and after "3" a byte of 200 gives 264 -
      // 256 = 8.
      out += static_cast<char>(static_cast<unsigned char>(c + shift));
      i += 2;
    } else {
      out += marker;
      ++i;
    }
  }
  return out;
}

std::string CollectNumberedLines(std::string_view text) {
  std::string out;
  // The added ";" lets an item at the very start match the same key as the later ones.
  std::string list = ";";
  list += text;
  for (int n = 1;; ++n) {
    // The leading ";" keeps "1Z:" from matching inside "11Z:". Each search starts at the front, so
    // items may stand in any order and the first of two equal numbers wins: "2Z:b;1Z:a" gives
    // "a;b;".
    std::string key = ";" + std::to_string(n) + "Z:";
    std::size_t at = list.find(key);
    if (at == std::string::npos) break;
    std::size_t start = at + key.size();
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    out.append(list, start, end - start);
    out += ';';
  }
  return out;
}

std::size_t StringReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  std::size_t count = 0;
  std::size_t pos = text.find(from);
  while (pos != std::string::npos) {
    text.replace(pos, from.size(), to);
    ++count;
    pos = text.find(from, pos + to.size());
  }
  return count;
}

unsigned char EncodeDurationCode(double seconds) {
  // Works in quarter seconds. For 10 s the target is 40: exponents 0 and 1 reach only 15 and 30,
  // exponent 2 fits with m = 10, so the code is 0x2A. Values between two steps round up, and zero
  // or negative seconds give 0.
  const double target = 4.0 * seconds;
  for (int e = 0; e <= 12; ++e) {
    const double scale = static_cast<double>(1 << e);
    for (int m = 0; m <= 15; ++m) {
      if (m * scale >= target) return static_cast<unsigned char>(e << 4 | m);
    }
  }
  // 0xD0, with exponent 13, which the loop never produces. It is reached above 15 * 4096 / 4 =
  // 15360 seconds.
  return 208;
}

namespace {

void hexItem(std::string& out, unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X,", value & 0xFFu);
  out += buf;
}

// The whole text must be a decimal number, with at most a leading minus; "5x", " 5" and "+5" are
// no numbers and may still be looked up as names.
std::optional<long> parseNumber(std::string_view text) {
  long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

struct NamedCode {
  std::string_view name;
  unsigned code;
};

// Upper-case Windows-1252: "GR\xDCN" is GRÜN.
constexpr NamedCode kColours[] = {
    {"WEISS", 0x80},  {"WHITE", 0x80},   {"ROT", 0x81},   {"RED", 0x81},  {"ORANGE", 0x82}, {"GELB", 0x83},
    {"YELLOW", 0x83}, {"GR\xDCN", 0x84}, {"GREEN", 0x84}, {"BLAU", 0x85}, {"BLUE", 0x85},
};
// Green, yellow and red have other codes here than in kColours (0x89 against 0x84 for green), so
// the two tables cannot be merged.
constexpr NamedCode kIcons[] = {
    {"AUS", 0x80},     {"OFF", 0x80},         {"AN", 0x81},        {"ON", 0x81},      {"OFFEN", 0x82},
    {"OPEN", 0x82},    {"GESCHLOSSEN", 0x83}, {"CLOSE", 0x83},     {"FEHLER", 0x84},  {"ERROR", 0x84},
    {"OK", 0x85},      {"INFO", 0x86},        {"NACHRICHT", 0x87}, {"MESSAGE", 0x87}, {"SERVICE", 0x88},
    {"GR\xDCN", 0x89}, {"GREEN", 0x89},       {"GELB", 0x8A},      {"YELLOW", 0x8A},  {"ROT", 0x8B},
    {"RED", 0x8B},
};

template <std::size_t N>
void namedOrNumber(std::string& out, std::string_view param, const NamedCode (&names)[N], int numberBase) {
  // A number is added to the base, so colour 1 with base 128 gives 0x81 and icon 1 with base 127
  // gives 0x80: colours count from 0, icons from 1. The unsigned sum cannot overflow into
  // undefined behaviour, and hexItem keeps its low byte.
  if (auto n = parseNumber(param)) {
    hexItem(out,
            static_cast<unsigned>(static_cast<unsigned long>(*n) + static_cast<unsigned long>(numberBase)));
    return;
  }
  std::string upper = platform::cp1252ToUpper(param);
  for (const NamedCode& entry : names) {
    if (entry.name == upper) {
      hexItem(out, entry.code);
      return;
    }
  }
}

char hexDigitOf(long value) {
  // Only the low four bits count: 16 gives '0' and -1 gives 'F'.
  return "0123456789ABCDEF"[static_cast<unsigned long>(value) & 0xFu];
}

// Needs two commas, otherwise nothing is appended. "2,3,4" gives "0x14,0xC2,0x1C,0xD3,0x1D,0xE4,";
// a part that is no number falls back to 1, 0 or 0 in that order.
void soundEscape(std::string& out, std::string_view param) {
  std::size_t c1 = param.find(',');
  if (c1 == std::string_view::npos) return;
  std::size_t c2 = param.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return;
  std::string_view a = param.substr(0, c1);
  std::string_view b = param.substr(c1 + 1, c2 - c1 - 1);
  std::string_view c = param.substr(c2 + 1);
  out += "0x14,0xC";
  out += hexDigitOf(parseNumber(a).value_or(1));
  out += ",0x1C,0xD";
  out += hexDigitOf(parseNumber(b).value_or(0));
  out += ",0x1D,0xE";
  out += hexDigitOf(parseNumber(c).value_or(0));
  out += ',';
}

void escape(std::string& out, char letter, std::string_view param) {
  switch (platform::cp1252Upper(static_cast<unsigned char>(letter))) {
    case 'C':
    case 'F':
      out += "0x11,";
      namedOrNumber(out, param, kColours, 128);
      break;
    case 'I':
      out += "0x13,";
      namedOrNumber(out, param, kIcons, 127);
      break;
    case 'L':
      out += "0x16,0xF";
      out += param.empty() ? '0' : param[0];
      out += ',';
      break;
    case 'S':
      soundEscape(out, param);
      break;
    default:
      break;
  }
}

}  // namespace

std::string EncodeDisplayText(int kind, std::string_view text) {
  // Checked before any output: 198 characters pass (1022), 199 do not (1027).
  if (text.size() * 5 + 32 > 1024) return "OVERFLOW";
  std::string out;
  if (kind == 1) out = "0x02,0x12,";
  if (kind == 2) out = "0x02,0x0A,0x12,";
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&':
        out += "0x3B,";
        break;
      case '=':
        out += "0x27,";
        break;
      case 0xB0:
        out += "0x5E,";
        break;  // degree sign
      case 0xC4:
        out += "0x5B,";
        break;  // Ä
      case 0xD6:
        out += "0x23,";
        break;  // Ö
      case 0xDC:
        out += "0x24,";
        break;  // Ü
      case 0xDF:
        out += "0x5F,";
        break;  // ß
      case 0xE4:
        out += "0x7B,";
        break;  // ä
      case 0xF6:
        out += "0x7C,";
        break;  // ö
      case 0xFC:
        out += "0x7D,";
        break;  // ü
      case '<':
        if (i + 1 < text.size() && text[i + 1] == '<') {
          out += "0x0A,";
          // Skips the second "<"; the common step at the loop's end skips the first.
          ++i;
        } else {
          hexItem(out, c);
        }
        break;
      case '\\': {
        if (i + 1 >= text.size()) break;  // a lone backslash at the end gives nothing
        char letter = text[i + 1];
        std::size_t start = i + 2;
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        // Only the parameter is cut to 64 characters; the skip below still goes to the real end,
        // so the surplus is not shown as text.
        std::string_view param = text.substr(start, std::min<std::size_t>(end - start, 64));
        escape(out, letter, param);
        // The common step then moves past the ";": "\C1;" gives "0x11,0x81," and reading goes on
        // behind it. Without a ";" the escape takes the rest of the text.
        i = end;  // the ";" is consumed with the escape
        break;
      }
      default:
        hexItem(out, c);
        break;
    }
    ++i;
  }
  out += "0x03";
  return out;
}

}  // namespace format
