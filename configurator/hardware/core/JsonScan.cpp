/*
 * Picks single values out of JSON-like text by scanning characters, without building a tree.
 * JsonPathValue and JsonBareKeyValue share scan, which looks at the key before each colon outside
 * strings and collects the value after the last key wanted. JsonArrayItem counts commas instead.
 * Results are trimmed raw text, so a string value keeps its quotes, and an empty result means not
 * found as well as empty.
 */
#include "configurator/hardware/core/JsonScan.h"

#include <cctype>
#include <vector>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {
namespace {

struct Depths {
  int brace = 0, bracket = 0;
  void count(char c) {
    if (c == '{') ++brace;
    // A closing character without a partner is ignored, which keeps the depth at zero and lets
    // collectValue stop at the end of the surrounding object.
    if (c == '}' && brace > 0) --brace;
    if (c == '[') ++bracket;
    if (c == ']' && bracket > 0) --bracket;
  }
  bool zero() const { return brace == 0 && bracket == 0; }
};

// From just after the colon to the first "}" or "," at depth zero (outside
// strings when trackQuotes), or to the end.
std::string collectValue(std::string_view text, std::size_t from, bool trackQuotes) {
  Depths d;
  bool inString = false;
  std::size_t i = from;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (trackQuotes && c == '"') {
      inString = !inString;
      continue;
    }
    if (inString) continue;
    // Counting comes before the test, so in [1,2],"b" the first comma is at depth one and the
    // value is [1,2].
    d.count(c);
    if ((c == '}' || c == ',') && d.zero()) break;
  }
  return model::TrimBlanks(text.substr(from, i - from));
}

// The key before a colon: quoted (taken back over exactly two quotes) or
// bare (blanks skipped, then letters and digits).
std::string quotedKeyBefore(std::string_view text, std::size_t colon) {
  int quotes = 0;
  std::size_t i = colon;
  while (i > 0) {
    --i;
    // The result includes both quotes and whatever stands before the colon, which is why
    // JsonPathValue puts quotes around its keys.
    if (text[i] == '"' && ++quotes == 2) return std::string(text.substr(i, colon - i));
  }
  return {};
}

std::string bareKeyBefore(std::string_view text, std::size_t colon) {
  std::size_t end = colon;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && std::isalnum(static_cast<unsigned char>(text[start - 1]))) --start;
  return std::string(text.substr(start, end - start));
}

std::string scan(std::string_view text, const std::vector<std::string>& keys, bool bare) {
  if (keys.empty() || text.size() < 2) return {};
  std::size_t level = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      std::size_t close = text.find('"', i + 1);
      // A string left open, or closed by the very last character, ends the scan with kJsonError
      // rather than an empty result.
      if (close == std::string_view::npos || close >= text.size() - 1) return kJsonError;
      // Jumping to the closing quote keeps colons inside strings from being taken for key
      // separators.
      i = close;
      continue;
    }
    if (c != ':') continue;
    std::string key = bare ? bareKeyBefore(text, i) : quotedKeyBefore(text, i);
    // Keys are matched in text order and nesting is not checked: for the path a;b, {"a":{"b":5}}
    // gives 5, but a "b" after the object of "a" would match as well.
    if (key != keys[level]) continue;
    if (++level == keys.size()) return collectValue(text, i + 1, !bare);
  }
  return {};
}

}  // namespace

std::string JsonPathValue(std::string_view text, std::string_view path) {
  std::vector<std::string> keys;
  int n = model::CountSemiFields(path);
  for (int f = 1; f <= n; ++f) keys.push_back("\"" + model::GetSemiField(f, path) + "\"");
  return scan(text, keys, false);
}

std::string JsonBareKeyValue(std::string_view text, std::string_view key) {
  // In {mode:auto,temp:21} the key temp gives 21. Quotes are not tracked in the value, so a comma
  // inside a quoted value ends it.
  return scan(text, {std::string(key)}, true);
}

std::string JsonArrayItem(std::string_view rawText, int n) {
  if (n < 1) return {};
  std::string text = model::TrimBlanks(rawText);
  if (!text.empty() && text.front() == '[') text.erase(0, 1);
  if (!text.empty() && text.back() == ']') text.pop_back();
  Depths d;
  bool inString = false;
  int element = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') inString = !inString;
    if (inString) continue;
    d.count(c);
    // Commas within an object do not separate elements: item 2 of [{"a":1,"b":2},{"c":3}] is
    // {"c":3}.
    if (c == ',' && d.brace == 0) {
      if (element == n) return model::TrimBlanks(std::string_view(text).substr(start, i - start));
      ++element;
      start = i + 1;
    }
  }
  // The text ended before element n was reached, so there is no such element.
  if (element != n) return {};
  // The last element: cut before a closing brace or bracket without partner.
  std::string rest = text.substr(start);
  Depths own;
  inString = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '"') inString = !inString;
    if (inString) continue;
    // Tested before counting, so a closer belonging to an inner object or array is passed over.
    // For "[1,2]}" the last bracket was not stripped above; item 2 starts as "2]}" and is cut to
    // "2".
    if ((c == '}' && own.brace == 0) || (c == ']' && own.bracket == 0)) {
      rest.resize(i);
      break;
    }
    own.count(c);
  }
  return model::TrimBlanks(rest);
}

}  // namespace hardware
