#include "configurator/model/ObjectRefs.h"

#include <array>

#include "configurator/model/TextHelpers.h"
#include "format/StatementMarks.h"

namespace model {

namespace {

const std::array<unsigned char, 256>& upperTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<std::size_t>(c)] =
          static_cast<unsigned char>(UpperText(std::string(1, static_cast<char>(c)))[0]);
    return t;
  }();
  return table;
}

bool sameNoCase(std::string_view a, std::string_view upperB) {
  if (a.size() != upperB.size()) return false;
  const auto& up = upperTable();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (up[static_cast<unsigned char>(a[i])] != static_cast<unsigned char>(upperB[i])) return false;
  return true;
}

bool isCommentLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  return line.substr(i, 3) == "-//";
}

// The statement as shown: without the rewrite mark, the "-", the maker's
// mark and a section mark, and without the blanks of its indentation.
std::string shownText(std::string_view text) {
  if (!text.empty() && text[0] == format::AnwDeleteMark) text.remove_prefix(1);
  if (!text.empty()) text.remove_prefix(1);
  if (!text.empty() && (text[0] == format::kMenuMarkChar || text[0] == format::kHiddenMarkChar))
    text.remove_prefix(1);
  if (!text.empty() && text[0] == format::AnwSectionMark) text.remove_prefix(1);
  return TrimLeadingBlanks(text);
}

}  // namespace

std::string RefSearchText(std::string_view line) {
  if (line.find('"') == std::string_view::npos) return std::string(line);
  std::string out;
  out.reserve(line.size());
  bool inside = false;
  for (char c : line) {
    if (c == '"') {
      inside = !inside;
      out += ' ';
    } else if (!inside) {
      out += c;
    }
  }
  return out;
}

NoCaseFinder::NoCaseFinder(std::string_view upperName) : name_(upperName) {
  const auto& up = upperTable();
  for (int c = 0; c < 256; ++c)
    if (!name_.empty() && up[static_cast<std::size_t>(c)] == static_cast<unsigned char>(name_[0]))
      firsts_ += static_cast<char>(c);
}

bool NoCaseFinder::in(std::string_view text) const {
  const auto& up = upperTable();
  for (char first : firsts_)
    for (std::size_t pos = text.find(first); pos != std::string_view::npos; pos = text.find(first, pos + 1)) {
      if (text.size() - pos < name_.size()) break;
      std::size_t i = 1;
      while (i < name_.size() &&
             up[static_cast<unsigned char>(text[pos + i])] == static_cast<unsigned char>(name_[i]))
        ++i;
      if (i == name_.size()) return true;
    }
  return false;
}

bool NamesObject(std::string_view upperText, std::string_view upperName) {
  if (upperName.empty()) return false;
  std::size_t comment = upperText.find("//");
  for (std::size_t pos = upperText.find(upperName); pos != std::string_view::npos && pos < comment;
       pos = upperText.find(upperName, pos + 1)) {
    std::size_t after = pos + upperName.size();
    bool before = pos == 0 || isNameDelimiter(static_cast<unsigned char>(upperText[pos - 1]));
    bool behind = after >= upperText.size() || isNameDelimiter(static_cast<unsigned char>(upperText[after]));
    if (before && behind) return true;
  }
  return false;
}

std::vector<ObjectRef> FindObjectRefs(const Project& p, std::string_view name) {
  std::vector<ObjectRef> refs;
  const std::string upperName = UpperText(name);
  if (upperName.empty()) return refs;
  const NoCaseFinder finder(upperName);
  for (const auto& entry : p.ObjList) {
    TPSObj* o = entry.obj;
    if (!o || o->AnwList.empty() || sameNoCase(o->ObjNam, upperName)) continue;
    for (std::size_t i = 0; i < o->AnwList.size(); ++i) {
      const std::string& line = o->AnwList[i];
      if (!finder.in(line) || isCommentLine(line)) continue;
      std::string text = RefSearchText(line);
      if (!NamesObject(UpperText(text), upperName)) continue;
      refs.push_back(ObjectRef{o, i, shownText(text)});
    }
  }
  return refs;
}

}  // namespace model
