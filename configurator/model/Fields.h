#pragma once
// Field and key routines of the configuration program on ";" lists and key
// lines: the shared quote-aware helpers of format/ with the configurator's
// quote rule, and the list edits only this program makes.
#include <cstdint>
#include <string>
#include <string_view>

#include "format/FieldText.h"

namespace model {

inline constexpr format::QuoteRule kQuotes = format::QuoteRule::LongTextsOnly;

inline int FindSepPos(char sep, std::string_view text, int start) {
  return format::FindSepPos(sep, text, start, kQuotes);
}
inline std::string GetSemiField(int n, std::string_view text) {
  return format::GetSemiField(n, text, kQuotes);
}
inline std::string GetSepField(int n, std::string_view text, char sep) {
  return format::GetSepField(n, text, sep, kQuotes);
}
inline int CountSemiFields(std::string_view text) {
  return format::CountSemiFields(text);
}
inline std::string GetKeyValue(std::string_view key, std::string_view list) {
  return format::GetKeyValue(key, list, kQuotes);
}
inline std::string GetKeyValueSep(std::string_view key, std::string_view text, char sep) {
  return format::GetKeyValueSep(key, text, sep, kQuotes);
}
inline void SetKeyValue(std::string_view key, std::string_view value, std::string& list) {
  format::SetKeyValue(key, value, list, kQuotes);
}
using format::BaseStrToInt;
using format::IntToBaseStr;

// The text after the first ";" outside quotes (empty when none).
std::string DropFirstField(std::string_view text);
// The first field; the list loses it and its ";". No ";": empty, list kept.
std::string TakeFirstField(std::string& list);
// The second field at the separator (a quoted text gives its content).
std::string NextSepField(std::string_view text, char sep);
// Field n replaced (quotes not considered); fewer fields: unchanged.
std::string SetSemiField(int n, std::string_view value, std::string_view text);
// Removes the key's entry with its ";"; trailing ";" always removed.
bool DeleteKeyEntry(std::string_view key, std::string& list);
bool SplitAtChar(std::string_view text, char c, std::string& before, std::string& after);
// Key line "key=value": true when the key (leading blanks removed) matches;
// the line then holds the value without trailing blanks and one final ";".
bool MatchKeyLine(std::string_view key, std::string& line);

}  // namespace model
