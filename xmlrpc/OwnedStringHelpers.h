#pragma once
// Helpers on owned 8-bit strings: numbers, case, trimming, replacing,
// separator fields and key items. They never throw; a missing item gives
// an empty result. Positions count from 0, field numbers from 1; a blank is
// 0x20 only. Unless marked "in place", arguments are copies and the result
// is a new string.
#include <string>

namespace XmlRpc {

// Pseudo-random numbers 0 to 32767, one generator per thread.
void RandomSeed();                     // seeds this thread's generator with the time in seconds
int RandomInRange(int low, int high);  // low + next % (high - low + 1)

std::string IntToString(int value);        // "%i"
std::string StreamIntToString(int value);  // the same text, through a stream
// "%" + spec + "f"; a spec of more than 5 characters or other characters
// than digits, ".", "-", "+", "#" and blank is replaced by none ("%f").
std::string DoubleToStringFmt(double value, std::string spec);
// The text of StrFromDouble.
std::string DoubleToString(double value, int decimals);
// The integer at the start (white space and a sign allowed); 0 when none.
int StringToInt(std::string text);
// "," reads as "."; the number at the start, or 0.0.
double StringToDouble(std::string text);

std::string StringUpper(std::string text);                // as CharToUpper
int StringFindChar(std::string text, int start, char c);  // -1 when absent
std::string StringReplaceChar(std::string text, char from, char to);
void StringReplaceCharInPlace(std::string& text, char from, char to);
std::string StringTrimLeft(std::string text);
std::string StringTrimRight(std::string text);
std::string StringTrim(std::string text);
void StringReverse(std::string& text);  // in place

// Field n of text split at separator; n <= 1 gives the first field.
std::string StringField(std::string text, int n, char separator);
// The value behind key at the start of text or behind a separator, up to
// the next separator. "AF=" in "AF=demo;X=1" with ';' gives "demo".
std::string StringKeyValue(std::string key, std::string text, char separator);
// The value behind key at the start of text, behind the separator or behind
// a blank; key, value and the separator behind the value are removed from
// text (in place). Empty, text unchanged, when the key is not there.
std::string StringTakeKeyValue(std::string key, std::string& text, std::string separator);
// From the first ";" (kept) to the end; empty when there is none or it is
// the last character.
std::string StringFromSemicolon(std::string text);

}  // namespace XmlRpc
