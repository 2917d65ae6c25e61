#pragma once
// Find and replace over the free-text editor's whole text (Windows-1252).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace logic {

struct SearchOptions {
  bool wholeWord = false;  // letters, digits and "_" on neither side
  bool matchCase = false;
};

struct TextMatch {
  std::size_t pos = 0, length = 0;
};

// The first match at or after start.
std::optional<TextMatch> FindText(std::string_view text, std::string_view what, std::size_t start,
                                  SearchOptions options);

// The editor's text with its selection.
struct EditText {
  std::string text;
  std::size_t selStart = 0, selLength = 0;
};

// One replace step: a selection equal to the find text is replaced, else the
// next match from the selection's end (or from `next` without a selection).
// The replacement is left selected; `next` moves behind it. false when
// nothing was found.
bool ReplaceOnce(EditText& edit, std::string_view what, std::string_view with, SearchOptions options,
                 std::size_t& next);
// Replace steps until nothing more is found; the search goes on behind each
// replacement, so a replacement containing the find text ends. The count.
std::size_t ReplaceAll(EditText& edit, std::string_view what, std::string_view with, SearchOptions options);

}  // namespace logic
