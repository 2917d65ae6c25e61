/*
 * Cuts fields and key values out of separated texts, and converts numbers to and from texts in a
 * given base. The quote-aware helpers rest on one scan, FindSepPos, whose positions count from 1,
 * so the callers subtract one to get a length or an index. Field access repeats that scan on the
 * remaining text, while key access finds the key by plain search and uses the scan only for the
 * end of the value. No state is kept between calls.
 */
#include "format/FieldText.h"

#include "platform/Cp1252.h"

namespace format {

namespace {

// The text up to its first separator outside quotes, or all of it.
std::string UpToSep(std::string_view rest, char sep, QuoteRule rule) {
  const int p = FindSepPos(sep, rest, 1, rule);
  if (p < 0) return std::string(rest);
  return std::string(rest.substr(0, static_cast<std::size_t>(p - 1)));
}

// wholeWhenLeading matters for field 1 only, where the text begins with the separator: it chooses
// between the whole text and an empty field.
std::string NthField(int n, std::string_view text, char sep, QuoteRule rule, bool wholeWhenLeading) {
  if (n <= 1) {
    const int p = FindSepPos(sep, text, 1, rule);
    if (p < 0) return std::string(text);
    if (p == 1) return wholeWhenLeading ? std::string(text) : std::string();
    return std::string(text.substr(0, static_cast<std::size_t>(p - 1)));
  }
  std::string_view rest = text;
  for (int i = 1; i < n; ++i) {
    // Each round scans only what is left, so LongTextsOnly is judged by the length of the rest. In
    // a;"; the rest after the first field is "; with two characters, so its quote no longer hides
    // the separator.
    const int p = FindSepPos(sep, rest, 1, rule);
    if (p < 0) return {};
    // Counting from 1, p is also the number of characters up to and including the separator.
    rest.remove_prefix(static_cast<std::size_t>(p));
  }
  if (!rest.empty() && rest.front() == sep) return {};
  return UpToSep(rest, sep, rule);
}

}  // namespace

int FindSepPos(char sep, std::string_view text, int start, QuoteRule rule) {
  const bool quotesCount = rule == QuoteRule::Always || text.size() > 2;
  // The scan assumes that start lies outside quotes. A quote that is never closed hides the
  // separators after it, which gives -1.
  bool quoted = false;
  for (std::size_t i = start < 1 ? 0 : static_cast<std::size_t>(start - 1); i < text.size(); ++i) {
    if (!quoted && text[i] == sep) return static_cast<int>(i + 1);
    if (text[i] == '"' && quotesCount) quoted = !quoted;
  }
  return -1;
}

// The result is a view into text, so it is valid only as long as the caller's characters are.
std::string_view PlainSemiField(std::string_view text, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t semi = text.find(';', start);
    if (semi == std::string_view::npos) return {};
    start = semi + 1;
  }
  const std::size_t end = text.find(';', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string GetSemiField(int n, std::string_view text, QuoteRule rule) {
  return NthField(n, text, ';', rule, false);
}

std::string GetSepField(int n, std::string_view text, char sep, QuoteRule rule) {
  return NthField(n, text, sep, rule, true);
}

int CountSemiFields(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string_view::npos) return 0;
  int count = 1;
  // Leaving out the last character keeps a closing ";" from opening another field: "a;b;" gives 2,
  // like "a;b". With a blank after it, "a;b; " gives 3.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == ';') ++count;
  return count;
}

std::string GetKeyValue(std::string_view key, std::string_view list, QuoteRule rule) {
  // The ";" put before both key and list ties the match to the start of a field, the first one
  // included: "A=" in "BA=1;A=2" finds "2", not "1".
  std::string needle = ";";
  needle += key;
  std::string hay = ";";
  hay += list;
  const std::size_t p = hay.find(needle);
  if (p == std::string::npos) return {};
  return UpToSep(std::string_view(hay).substr(p + needle.size()), ';', rule);
}

std::string GetKeyValueSep(std::string_view key, std::string_view text, char sep, QuoteRule rule) {
  const std::size_t p = text.find(key);
  if (p == std::string_view::npos) return {};
  return UpToSep(text.substr(p + key.size()), sep, rule);
}

void SetKeyValue(std::string_view key, std::string_view value, std::string& list, QuoteRule rule) {
  const std::size_t p = list.find(key);
  if (p == std::string::npos) return;
  const std::size_t valueStart = p + key.size();
  const int q = FindSepPos(';', std::string_view(list).substr(valueStart), 1, rule);
  std::string out = list.substr(0, valueStart);
  out += value;
  // The tail starts at the separator itself. For "A=1;B=2" with key "A=" and value "9", valueStart
  // is 2 and q is 2, so ";B=2" from index 3 is kept and the list becomes "A=9;B=2".
  if (q > 0) out += list.substr(valueStart + static_cast<std::size_t>(q - 1));
  list = std::move(out);
}

std::string IntToBaseStr(std::uint32_t value, int base) {
  if (base < 2) return {};
  if (value == 0) return "0";
  std::string out;
  const auto b = static_cast<std::uint32_t>(base);
  while (value > 0) {
    const std::uint32_t digit = value % b;
    // Digits come out lowest first, hence the insertion at the front.
    out.insert(out.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10)));
    value /= b;
  }
  return out;
}

std::int32_t BaseStrToInt(std::string_view text, int base) {
  // Without upper-casing, "a" would count as 42 instead of 10.
  const std::string upper = platform::cp1252ToUpper(text);
  std::uint32_t sum = 0;
  std::uint32_t place = 1;
  for (std::size_t i = upper.size(); i-- > 0;) {
    const auto c = static_cast<unsigned char>(upper[i]);
    std::uint32_t digit;
    if (c < ':')
      digit = (c >= '0') ? c - '0' : 0;
    else
      digit = static_cast<std::uint32_t>(c) - 55u;
    sum += digit * place;
    place *= static_cast<std::uint32_t>(base);
  }
  // "1A" in base 16 gives 10 + 1 * 16 = 26. The sum is unsigned so that wrapping is well defined,
  // and "FFFFFFFF" comes back as -1.
  return static_cast<std::int32_t>(sum);
}

}  // namespace format
