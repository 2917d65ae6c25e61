#pragma once
// Quote-aware field and key helpers for the ";"-separated texts of projects,
// views and the engine's answers, and the base-n number texts.
//
// Positions count from 1 and -1 means "none". A separator between double
// quotes does not split; the quotes stay part of the field. The two programs
// that use these helpers differ in when a double quote counts: the
// configurator only in texts longer than two characters, the visualisation
// client in every text. Every quote-aware helper takes that rule.
#include <cstdint>
#include <string>
#include <string_view>

namespace format {

enum class QuoteRule {
  LongTextsOnly,  // configurator: quotes count in texts of more than 2 characters
  Always,         // visualisation client: quotes count in every text
};

// Position of the first separator at or after start that lies outside double
// quotes; -1 when none. The separator test comes before the quote test, so a
// double quote used as separator is found at its first occurrence.
int FindSepPos(char sep, std::string_view text, int start, QuoteRule rule);

// Field n (from 1; n <= 0 counts as 1) of the ";" list; empty when missing.
std::string GetSemiField(int n, std::string_view text, QuoteRule rule);
// Field n (from 1; n <= 0 counts as 1) of the ";" list, quotes not counted;
// empty when missing.
std::string_view PlainSemiField(std::string_view text, int n);
// As GetSemiField at the given separator, except that field 1 of a text that
// begins with the separator, or holds none, is the whole text.
std::string GetSepField(int n, std::string_view text, char sep, QuoteRule rule);
// 0 for a text that is empty after removing trailing blanks, else 1 + the
// number of ";" among all characters but the last (quotes do not matter).
int CountSemiFields(std::string_view text);

// The value after the first ";" + key in ";" + list, up to the next ";"
// outside quotes; empty when the key does not occur. Case counts.
std::string GetKeyValue(std::string_view key, std::string_view list, QuoteRule rule);
// The value after the first occurrence of key (as passed), up to the next
// separator outside quotes; empty when the key does not occur.
std::string GetKeyValueSep(std::string_view key, std::string_view text, char sep, QuoteRule rule);
// Replaces the value after the first occurrence of key (as passed) up to the
// next ";" outside quotes. A missing key leaves the list as it is.
void SetKeyValue(std::string_view key, std::string_view value, std::string& list, QuoteRule rule);

// The value as unsigned 32 bits in the base, digits "0"-"9" then "A"
// onward; 0 gives "0"; a base below 2 gives an empty text.
std::string IntToBaseStr(std::uint32_t value, int base);
// The text, upper-cased, read as digits of the base; a character below ":"
// counts as its decimal digit (0 when it is none), any other as its code
// minus 55 ("A" is 10). No character is refused; the sum wraps at 32 bits.
std::int32_t BaseStrToInt(std::string_view text, int base);

}  // namespace format
