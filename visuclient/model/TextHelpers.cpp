/*
 * Cuts fields and bracket blocks out of a longer text, with the real work done on views of the
 * caller's text. The string versions wrap the view versions and copy the result. A field cut
 * shortens the caller's text and a block search moves the caller's position, so repeated calls
 * walk through the text. A returned view is valid only as long as the characters under it.
 */
#include "visuclient/model/TextHelpers.h"

#include <algorithm>

namespace visu {

std::string_view CutFieldView(std::string_view& text, char sep) {
  // The first separator, and whether a quote comes before it (only such a
  // quote can hide it).
  std::size_t first = 0;
  bool quoteBefore = false;
  while (first < text.size() && text[first] != sep) quoteBefore |= text[first++] == '"';
  if (first == text.size()) {
    const std::string_view field = text;
    text = {};
    return field;
  }
  // An enclosed text is cut at its first separator, quoted or not. Otherwise a quote before that
  // separator starts the slower scan: "a;b";c gives the field "a;b" and leaves c.
  const bool enclosed = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  std::size_t end = first;
  if (quoteBefore && !enclosed) {
    bool quoted = false;
    end = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (!quoted && c == sep) {
        end = i;
        break;
      }
      if (c == '"' && (quoted || i + 1 < text.size())) quoted = !quoted;
    }
    // No separator lies outside quotes. The text keeps its length, and CutNextFieldView recognises
    // the case by that.
    if (end == std::string_view::npos) return {};
  }
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end + 1);
  return field;
}

std::string_view CutNextFieldView(std::string_view& text, char sep) {
  const std::size_t before = text.size();
  std::string_view field = CutFieldView(text, sep);
  // An unchanged length means no separator was found outside quotes, so the field then ends at the
  // first one inside them. Loops over fields rely on this to make progress.
  if (text.empty() || text.size() != before) return field;
  const std::size_t p = text.find(sep);
  field = text.substr(0, p);
  if (p != std::string_view::npos) text.remove_prefix(p + 1);
  return field;
}

std::string CutField(std::string& text, char sep) {
  std::string_view rest(text);
  std::string field(CutFieldView(rest, sep));
  // The field was copied above because this erase shifts the characters it was cut from. The
  // length difference covers the field and any separator.
  text.erase(0, text.size() - rest.size());
  return field;
}

std::string CutNextField(std::string& text, char sep) {
  std::string_view rest(text);
  std::string field(CutNextFieldView(rest, sep));
  text.erase(0, text.size() - rest.size());
  return field;
}

std::string_view FindBracketBlockView(std::string_view text, char open, char close, int& pos) {
  const std::size_t start = pos < 0 ? std::string_view::npos : text.find(open, static_cast<std::size_t>(pos));
  if (start == std::string_view::npos || open == close) {
    pos = -1;
    return {};
  }
  // From close to close, counting the opens passed on the way.
  std::ptrdiff_t depth = 1;
  for (std::size_t from = start + 1;;) {
    const std::size_t at = text.find(close, from);
    if (at == std::string_view::npos) break;
    // In [a[b]c] the first close leaves 1 + 1 - 1 = 1 and the second gives 0, so the block is
    // a[b]c.
    depth += std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                        text.begin() + static_cast<std::ptrdiff_t>(at), open) -
             1;
    if (depth == 0) {
      pos = static_cast<int>(at + 1);
      return text.substr(start + 1, at - start - 1);
    }
    from = at + 1;
  }
  pos = -1;
  return {};
}

std::string FindBracketBlock(std::string_view text, char open, char close, int& pos) {
  return std::string(FindBracketBlockView(text, open, close, pos));
}

std::string_view FindBracketBlockWView(std::string_view text, char open, char close, int& pos) {
  if (pos < 1) {
    pos = -1;
    return {};
  }
  int zeroBased = pos - 1;
  const std::string_view block = FindBracketBlockView(text, open, close, zeroBased);
  pos = zeroBased < 0 ? -1 : zeroBased + 1;
  return block;
}

std::string FindBracketBlockW(std::string_view text, char open, char close, int& pos) {
  return std::string(FindBracketBlockWView(text, open, close, pos));
}

std::string Unquoted(std::string_view text) {
  if (text.size() > 2 && text.front() == '"' && text.back() == '"')
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

}  // namespace visu
