/*
 * Finds and replaces text by byte position, optionally ignoring case or accepting whole words
 * only. ReplaceOnce selects the text it inserted and moves next behind it; ReplaceAll repeats that
 * call and counts the replacements.
 */
#include "configurator/logic/core/TextSearch.h"

#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

bool wordChar(unsigned char c) {
  // Bytes from 0xC0 up count as letters, so that umlauts in a single-byte code page do not end a
  // word.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xC0;
}

bool isWholeWord(std::string_view text, std::size_t pos, std::size_t len) {
  bool before = pos == 0 || !wordChar(static_cast<unsigned char>(text[pos - 1]));
  bool after = pos + len >= text.size() || !wordChar(static_cast<unsigned char>(text[pos + len]));
  return before && after;
}

}  // namespace

std::optional<TextMatch> FindText(std::string_view text, std::string_view what, std::size_t start,
                                  SearchOptions options) {
  if (what.empty() || start > text.size()) return std::nullopt;
  std::string upperText, upperWhat;
  if (!options.matchCase) {
    // Positions found in the upper-case copies are used on the original text, so UpperText must
    // keep the length. The copies are declared outside this block because the views point into
    // them.
    upperText = model::UpperText(text);
    upperWhat = model::UpperText(what);
    text = upperText;
    what = upperWhat;
  }
  // Moves on by one byte after a rejected hit, so overlapping candidates are tested too.
  for (std::size_t pos = text.find(what, start); pos != std::string_view::npos;
       pos = text.find(what, pos + 1))
    if (!options.wholeWord || isWholeWord(text, pos, what.size())) return TextMatch{pos, what.size()};
  return std::nullopt;
}

bool ReplaceOnce(EditText& edit, std::string_view what, std::string_view with, SearchOptions options,
                 std::size_t& next) {
  std::optional<TextMatch> match;
  // A selection equal to the search text is replaced without searching. Otherwise the search
  // starts behind the selection, or at next when nothing is selected, as after an empty
  // replacement.
  if (edit.selLength > 0 && edit.text.compare(edit.selStart, edit.selLength, what) == 0)
    match = TextMatch{edit.selStart, edit.selLength};
  else
    match = FindText(edit.text, what, edit.selLength > 0 ? edit.selStart + edit.selLength : next, options);
  if (!match) return false;
  edit.text.replace(match->pos, match->length, with);
  edit.selStart = match->pos;
  edit.selLength = with.size();
  next = match->pos + with.size();
  return true;
}

std::size_t ReplaceAll(EditText& edit, std::string_view what, std::string_view with, SearchOptions options) {
  std::size_t next = 0, count = 0;
  while (ReplaceOnce(edit, what, with, options, next)) ++count;
  return count;
}

}  // namespace logic
