#pragma once
// Texts for a voice that reads English: a text beginning with "*" is
// respelt so that German words and numbers come out right.
#include <string>
#include <string_view>

namespace visu {

// "ayn" ... "neun" for '1' to '9'; empty for anything else.
std::string DigitWord(char digit);
// Words of a number text ("21", "17", "3,5"); five or more digits are read
// one by one.
std::string NumberToWords(std::string_view number);
// A text without a leading "*" comes back unchanged.
std::string PrepareSpeechText(std::string_view text);

}  // namespace visu
