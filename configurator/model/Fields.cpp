/*
 * Cuts, replaces and removes fields in ";" lists and takes the value out of key lines. FindSepPos
 * counts positions from 1 and gives a negative result when it finds nothing, so a position p used
 * as a substr index already points behind the separator. The functions keep no state; those taking
 * a string by reference change it in place.
 */
#include "configurator/model/Fields.h"

namespace model {

namespace {

// Position (from 1) of the next separator outside quotes from index startIndex.
int sepFrom(char sep, std::string_view text, std::size_t startIndex) {
  return FindSepPos(sep, text, static_cast<int>(startIndex) + 1);
}

}  // namespace

std::string DropFirstField(std::string_view text) {
  int p = FindSepPos(';', text, 1);
  return p < 0 ? std::string() : std::string(text.substr(static_cast<std::size_t>(p)));
}

std::string TakeFirstField(std::string& list) {
  int p = FindSepPos(';', list, 1);
  if (p < 0) return {};
  std::string first = list.substr(0, static_cast<std::size_t>(p - 1));
  list.erase(0, static_cast<std::size_t>(p));
  return first;
}

// With "a;b;c" p is 2, rest is "b;c" and q is 2, which gives "b". Text without the separator comes
// back whole.
std::string NextSepField(std::string_view text, char sep) {
  int p = FindSepPos(sep, text, 1);
  if (p < 0) return std::string(text);
  if (static_cast<std::size_t>(p) == text.size()) return {};
  std::string_view rest = text.substr(static_cast<std::size_t>(p));
  int q = FindSepPos(sep, rest, 1);
  if (q >= 0) return std::string(rest.substr(0, static_cast<std::size_t>(q - 1)));
  return std::string(text.substr(0, static_cast<std::size_t>(p)));
}

std::string SetSemiField(int n, std::string_view value, std::string_view text) {
  if (n < 1) return std::string(text);
  std::string_view head = text.substr(0, 1023);
  std::size_t start = 0;
  // Walks over n-1 separators: for n = 2 in "a;b;c" start becomes 2 and end 3, so the new value
  // lands between "a;" and ";c".
  for (int i = 1; i < n; ++i) {
    std::size_t p = head.find(';', start);
    if (p == std::string_view::npos) return std::string(text);
    start = p + 1;
  }
  std::size_t end = head.find(';', start);
  std::string out(text.substr(0, start));
  out += value;
  if (end != std::string_view::npos) out += text.substr(end, 1023);
  return out;
}

bool DeleteKeyEntry(std::string_view key, std::string& list) {
  std::size_t p = list.find(key);
  bool found = p != std::string::npos;
  if (found) {
    int q = sepFrom(';', list, p);
    // q counts from 1 and p from 0, so q - p includes the ";": the key "B=" in "A=1;B=2;C=3" has p
    // 4 and q 8, and four characters go.
    list.erase(p, q < 0 ? std::string::npos : static_cast<std::size_t>(q) - p);
  }
  while (!list.empty() && list.back() == ';') list.pop_back();
  return found;
}

bool SplitAtChar(std::string_view text, char c, std::string& before, std::string& after) {
  std::size_t p = text.find(c);
  if (p == std::string_view::npos) {
    before.clear();
    after.clear();
    return false;
  }
  before = std::string(text.substr(0, p));
  after = std::string(text.substr(p + 1, 1023));
  return true;
}

bool MatchKeyLine(std::string_view key, std::string& line) {
  std::size_t p = line.find('=');
  if (p == std::string::npos) return false;
  std::string_view k = std::string_view(line).substr(0, p);
  std::size_t b = k.find_first_not_of(' ');
  k = b == std::string_view::npos ? std::string_view() : k.substr(b);
  if (k != key) return false;
  std::string v = line.substr(p + 1);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  // Only one ";" goes, so "a;;" becomes "a;" and keeps its empty last field.
  if (!v.empty() && v.back() == ';') v.pop_back();
  line = std::move(v);
  return true;
}

}  // namespace model
