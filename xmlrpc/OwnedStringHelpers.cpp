/*
 * Converts numbers to and from text and searches, trims and edits byte strings. Most functions
 * take their strings by value and work on that copy; the few that take a non-const reference
 * change the caller's string. The stream conversions are pinned to the classic locale, so a
 * program-wide locale cannot alter the decimal point or add digit grouping. The only state kept
 * between calls is the random generator, and each thread has its own.
 */
#include "xmlrpc/OwnedStringHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <sstream>

#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/CStringHelpers.h"

namespace XmlRpc {
namespace {

// The fixed start value means that a thread which never calls RandomSeed gets the same sequence in
// every run.
thread_local unsigned randomState = 1;

constexpr std::size_t kMaxFormatSpec = 5;

// The result goes into a printf format with a single double argument, so letters and "*" must not
// get through: they could end the conversion early or ask for more arguments. An empty spec
// passes.
bool isFormatSpec(const std::string& spec) {
  if (spec.size() > kMaxFormatSpec) return false;
  return spec.find_first_not_of("0123456789.-+# ") == std::string::npos;
}

}  // namespace

void RandomSeed() {
  randomState = static_cast<unsigned>(std::time(nullptr));
}

int RandomInRange(int low, int high) {
  // Unsigned arithmetic wraps without undefined behaviour. From state 1 the new state is 2745024,
  // whose upper bits give 41; for the range 1 to 6 the result is 1 + 41 % 6 = 6.
  randomState = randomState * 214013u + 2531011u;
  const long long next = (randomState >> 16) & 0x7fff;
  // Computed in long long, because high - low + 1 overflows an int for wide ranges. An inverted
  // range gives low, though the generator has already advanced.
  const long long span = static_cast<long long>(high) - low + 1;
  if (span <= 0) return low;
  return static_cast<int>(low + next % span);
}

std::string IntToString(int value) {
  return std::to_string(value);
}

std::string StreamIntToString(int value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

std::string DoubleToStringFmt(double value, std::string spec) {
  if (!isFormatSpec(spec)) spec.clear();
  return detail::formatDouble(("%" + spec + "f").c_str(), value);
}

std::string DoubleToString(double value, int decimals) {
  char* text = StrFromDouble(value, decimals);
  // The buffer belongs to this function and is released with free after the copy; null becomes an
  // empty string.
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

int StringToInt(std::string text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  int value = 0;
  // A number outside the int range also fails the extraction and gives 0. "12abc" gives 12.
  if (!(in >> value)) return 0;
  return value;
}

double StringToDouble(std::string text) {
  // Replaces all commas, so "1,5" reads as 1.5, but "1,234.5" becomes "1.234.5" and reads as
  // 1.234.
  std::replace(text.begin(), text.end(), ',', '.');
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0.0;
  if (!(in >> value)) return 0.0;
  return value;
}

std::string StringUpper(std::string text) {
  for (char& c : text) c = CharToUpper(c);
  return text;
}

int StringFindChar(std::string text, int start, char c) {
  if (start < 0 || static_cast<std::size_t>(start) > text.size()) return -1;
  std::size_t found = text.find(c, static_cast<std::size_t>(start));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

std::string StringReplaceChar(std::string text, char from, char to) {
  StringReplaceCharInPlace(text, from, to);
  return text;
}

void StringReplaceCharInPlace(std::string& text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
}

std::string StringTrimLeft(std::string text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first);
}

std::string StringTrimRight(std::string text) {
  std::size_t last = text.find_last_not_of(' ');
  if (last == std::string::npos) return {};
  text.erase(last + 1);
  return text;
}

std::string StringTrim(std::string text) {
  return StringTrimLeft(StringTrimRight(std::move(text)));
}

void StringReverse(std::string& text) {
  std::reverse(text.begin(), text.end());
}

std::string StringField(std::string text, int n, char separator) {
  std::size_t start = 0;
  // Each pass steps over one separator. For field 2 of "a;b;c" it runs once, start becomes 2 and
  // the result is "b". A missing field and an empty one look the same to the caller.
  for (int i = 1; i < n; ++i) {
    std::size_t sep = text.find(separator, start);
    if (sep == std::string::npos) return {};
    start = sep + 1;
  }
  std::size_t end = text.find(separator, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string StringKeyValue(std::string key, std::string text, char separator) {
  std::size_t found = text.find(key);
  if (found == std::string::npos) return {};
  std::size_t valueStart;
  if (found == 0) {
    valueStart = key.size();
  } else {
    // The first hit may lie inside another key, so the search is repeated with the separator in
    // front. "X=" in "AX=1;X=2" is first found at 1, then ";X=" at 4, which gives "2".
    std::string itemStart(1, separator);
    itemStart += key;
    found = text.find(itemStart);
    if (found == std::string::npos) return {};
    valueStart = found + itemStart.size();
  }
  std::size_t end = text.find(separator, valueStart);
  return text.substr(valueStart, end == std::string::npos ? std::string::npos : end - valueStart);
}

std::string StringTakeKeyValue(std::string key, std::string& text, std::string separator) {
  if (key.empty()) return {};
  std::size_t at = text.find(key);
  while (at != std::string::npos) {
    // Accepts a hit only where an item can begin; otherwise the search resumes one character
    // further on. Only the first character of separator counts.
    if (at == 0 || text[at - 1] == ' ' || (!separator.empty() && text[at - 1] == separator[0])) break;
    at = text.find(key, at + 1);
  }
  if (at == std::string::npos) return {};
  std::string rest = text.substr(at + key.size());
  std::size_t sep = separator.empty() ? std::string::npos : rest.find(separator[0]);
  if (sep == std::string::npos) {
    // The last item has no separator behind it, so everything from the key on is cut and the
    // separator in front stays: taking "B=" from "A=1;B=2" returns "2" and leaves "A=1;".
    text.erase(at);
    return rest;
  }
  std::string value = rest.substr(0, sep);
  text = text.substr(0, at) + rest.substr(sep + 1);
  return value;
}

std::string StringFromSemicolon(std::string text) {
  std::size_t semi = text.find(';');
  if (semi == std::string::npos || semi + 1 == text.size()) return {};
  return text.substr(semi);
}

}  // namespace XmlRpc
