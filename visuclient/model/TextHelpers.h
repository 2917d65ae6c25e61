#pragma once
// Text cutting helpers of the client's parsers, and the field helpers with
// the client's quote rule (a double quote counts in every text).
#include <string>
#include <string_view>

#include "format/FieldText.h"

namespace visu {

inline constexpr format::QuoteRule kClientQuotes = format::QuoteRule::Always;

// Cuts the first field off `text` at the separator; the variable keeps the
// text after it. Without the separator the whole text is the field. When the
// text holds a double quote and is not itself enclosed in quotes, the first
// separator outside quotes ends the field; without one the field is empty
// and the variable stays unchanged.
std::string CutField(std::string& text, char sep);

// As CutField, except that a field whose quote never closes ends at the
// next separator, so that the text always gets shorter.
std::string CutNextField(std::string& text, char sep);

// The same on a view of the text, which keeps what follows the field; the
// field is a view into the same text.
std::string_view CutFieldView(std::string_view& text, char sep);
std::string_view CutNextFieldView(std::string_view& text, char sep);

// Block between `open` and its matching `close` (nesting counted) from the
// 0-based position on; the position moves past the close. No complete block:
// empty result, position -1.
std::string FindBracketBlock(std::string_view text, char open, char close, int& pos);
// The same with 1-based positions.
std::string FindBracketBlockW(std::string_view text, char open, char close, int& pos);
// Both as views into text.
std::string_view FindBracketBlockView(std::string_view text, char open, char close, int& pos);
std::string_view FindBracketBlockWView(std::string_view text, char open, char close, int& pos);

// 1-based position of the first separator at or after start outside double
// quotes, -1 when none.
inline int FindSepOutsideQuotes(char sep, std::string_view text, int start) {
  return format::FindSepPos(sep, text, start, kClientQuotes);
}

inline std::string GetSemiField(int n, std::string_view text) {
  return format::GetSemiField(n, text, kClientQuotes);
}
inline std::string GetSepField(int n, std::string_view text, char sep) {
  return format::GetSepField(n, text, sep, kClientQuotes);
}
inline std::string GetKeyValue(std::string_view key, std::string_view list) {
  return format::GetKeyValue(key, list, kClientQuotes);
}
inline std::string GetKeyValueSep(std::string_view key, std::string_view text, char sep) {
  return format::GetKeyValueSep(key, text, sep, kClientQuotes);
}

// A two-letter key as one number, for a switch over keys; -1 for any
// other length.
constexpr int KeyCode(std::string_view key) {
  return key.size() == 2 ? (static_cast<unsigned char>(key[0]) << 8) | static_cast<unsigned char>(key[1])
                         : -1;
}

// A text longer than two characters that begins and ends with a double
// quote loses both.
std::string Unquoted(std::string_view text);

}  // namespace visu
