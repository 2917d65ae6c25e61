/*
 * Finds statements that name an object, going from a cheap test to an exact one. NoCaseFinder
 * rules out lines without copying them; comment lines are dropped next; what remains is stripped
 * of quoted parts by RefSearchText, put into upper case and checked for whole words by
 * NamesObject. The first test may let too much through but must not miss a name, since nothing
 * later looks at a rejected line. Names are expected in upper case by the finder and by
 * NamesObject.
 */
#include "configurator/model/ObjectRefs.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "configurator/model/TextHelpers.h"
#include "format/StatementMarks.h"

namespace model {

namespace {

// Built once, on first use, from UpperText itself, so comparing byte by byte agrees with names
// that went through UpperText. This relies on UpperText turning one byte into one byte.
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

// Only a is folded; upperB must already be in upper case or equal names are missed.
bool sameNoCase(std::string_view a, std::string_view upperB) {
  if (a.size() != upperB.size()) return false;
  const auto& up = upperTable();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (up[static_cast<unsigned char>(a[i])] != static_cast<unsigned char>(upperB[i])) return false;
  return true;
}

// Leading bytes up to 32 are skipped, so "  -// text" counts as a comment. i stops at line.size()
// at the latest, where substr still gives an empty view.
bool isCommentLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
  return line.substr(i, 3) == "-//";
}

// The statement as shown: without the rewrite mark, the "-", the maker's
// mark and a section mark, and without the blanks of its indentation.
std::string shownText(std::string_view text) {
  // The order follows the order of the marks in the line: each test looks at the first character
  // left by the step before.
  if (!text.empty() && text[0] == format::AnwDeleteMark) text.remove_prefix(1);
  // This character goes whatever it is, so the text must be a statement line with its mark still
  // in place.
  if (!text.empty()) text.remove_prefix(1);
  if (!text.empty() && (text[0] == format::kMenuMarkChar || text[0] == format::kHiddenMarkChar))
    text.remove_prefix(1);
  if (!text.empty() && text[0] == format::AnwSectionMark) text.remove_prefix(1);
  return TrimLeadingBlanks(text);
}

}  // namespace

// Example: -A:="B C"+D becomes -A:=  +D, with one blank for each quote. The blanks keep names on
// both sides of a quoted part from growing together. A quote that is never closed hides the rest
// of the line.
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

// name_ and anchor_ are views into the caller's text, which must outlive the finder; a temporary
// string must not be passed.
NoCaseFinder::NoCaseFinder(std::string_view upperName) : name_(upperName) {
  const auto& up = upperTable();
  // How many bytes share each upper-case form.
  std::array<int, 256> cases{};
  // A byte with a count of 1 that maps to itself looks the same in either case and can be searched
  // literally: "7" qualifies, "A" does not, because "a" shares its form.
  for (int c = 0; c < 256; ++c) ++cases[up[static_cast<std::size_t>(c)]];
  for (int c = 0; c < 256; ++c)
    if (!name_.empty() && up[static_cast<std::size_t>(c)] == static_cast<unsigned char>(name_[0]))
      firsts_ += static_cast<char>(c);
  // firsts_ was filled in ascending order, so the capital comes first. For "A", 0x41 | 0x20 is
  // 0x61, the byte of "a", and one comparison then covers both.
  if (firsts_.size() == 2 &&
      (static_cast<unsigned char>(firsts_[0]) | 0x20) == static_cast<unsigned char>(firsts_[1]))
    folded_ = static_cast<unsigned char>(firsts_[1]);
  for (std::size_t i = 0; i < name_.size();) {
    const auto single = [&](std::size_t k) {
      const auto u = static_cast<unsigned char>(name_[k]);
      return cases[u] == 1 && up[u] == u;
    };
    if (!single(i)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < name_.size() && single(end)) ++end;
    // The first of several equally long runs is kept. "LAMP_12" gives the anchor "_12" at offset
    // 4.
    if (end - i > anchor_.size()) {
      anchor_ = name_.substr(i, end - i);
      anchorAt_ = i;
    }
    i = end;
  }
}

// pos must not lie beyond the text, or the unsigned subtraction would wrap.
bool NoCaseFinder::matchesAt(std::string_view text, std::size_t pos) const {
  if (text.size() - pos < name_.size()) return false;
  const auto& up = upperTable();
  for (std::size_t i = 0; i < name_.size(); ++i)
    if (up[static_cast<unsigned char>(text[pos + i])] != static_cast<unsigned char>(name_[i])) return false;
  return true;
}

// An empty name is found nowhere: it has no anchor and no first letter, so the last loop does
// nothing.
bool NoCaseFinder::in(std::string_view text) const {
  const std::size_t n = text.size();
  if (n < name_.size()) return false;
  // A single such character ("_") is too common to search by.
  if (anchor_.size() >= 2) {
    // Starting at anchorAt_ leaves room for the part of the name before the anchor, so pos -
    // anchorAt_ cannot go below zero.
    for (std::size_t pos = text.find(anchor_, anchorAt_); pos != std::string_view::npos;
         pos = text.find(anchor_, pos + 1))
      if (matchesAt(text, pos - anchorAt_)) return true;
    return false;
  }
  if (folded_ != 0) {
    // Both cases of the first letter in one pass: they differ in bit 0x20.
    // Only the places where the whole name still fits are candidates.
    const std::size_t last = n - name_.size();
#if defined(__SSE2__)
    // A block load reads 16 bytes, so shorter texts go to the plain loop below.
    if (n >= 16) {
      const __m128i bit = _mm_set1_epi8(0x20), want = _mm_set1_epi8(static_cast<char>(folded_));
      // With 20 bytes and a name of 3, last is 17. The second round has pos 16 but loads from 4,
      // and the shift by 12 makes bit 0 stand for position 16 again.
      for (std::size_t pos = 0; pos <= last; pos += 16) {
        // The block that would run past the end is the one ending there.
        const std::size_t from = std::min(pos, n - 16);
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        unsigned m =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(chunk, bit), want))) >>
            (pos - from);
        // Drops hits after last. In the example above 17 - 16 = 1 leaves a mask of 3, that is
        // positions 16 and 17.
        if (last - pos < 15) m &= (2u << (last - pos)) - 1;
        for (; m != 0; m &= m - 1)
          if (matchesAt(text, pos + static_cast<std::size_t>(__builtin_ctz(m)))) return true;
      }
      return false;
    }
#endif
    for (std::size_t pos = 0; pos <= last; ++pos)
      if ((static_cast<unsigned char>(text[pos]) | 0x20) == folded_ && matchesAt(text, pos)) return true;
    return false;
  }
  // Names whose first character is no simple pair of cases, such as "1A", end up here; each form
  // of that character is searched in turn.
  for (char first : firsts_)
    for (std::size_t pos = text.find(first); pos != std::string_view::npos; pos = text.find(first, pos + 1)) {
      if (n - pos < name_.size()) break;
      if (matchesAt(text, pos)) return true;
    }
  return false;
}

bool NamesObject(std::string_view upperText, std::string_view upperName) {
  if (upperName.empty()) return false;
  // Without a "//" this is npos, which lies behind any hit, so the whole text is searched.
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

// A line gives one entry however often it names the object. The results point into the project:
// obj lasts as long as the object, and line is right only while its AnwList is unchanged.
std::vector<ObjectRef> FindObjectRefs(const Project& p, std::string_view name) {
  std::vector<ObjectRef> refs;
  const std::string upperName = UpperText(name);
  if (upperName.empty()) return refs;
  const NoCaseFinder finder(upperName);
  for (const auto& entry : p.ObjList) {
    TPSObj* o = entry.obj;
    // The searched object is recognised by its name, so its own statements are not reported as
    // references.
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
