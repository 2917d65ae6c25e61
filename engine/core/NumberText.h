#pragma once
// Number and text rules of the value conversions. Independent of the
// process locale: numbers are read and written in the C form.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Leading decimal integer after blanks and an optional sign; 0 when there is
// none.
std::int64_t leadingInteger(std::string_view text);
// As `leadingInteger`, but ok is cleared when there is no number or it does
// not fit 32 bits, and the result is then 0.
std::int32_t leadingInt32Checked(std::string_view text, bool& ok);
// A real of at most 30 characters with "," read as "."; reading stops at the
// first character that does not continue the number. 0.0 with ok cleared
// when the text is longer, holds no number or one out of range.
double textToReal(std::string_view text, bool& ok);
// Negative decimals: six decimals with trailing zeros cut; else that many
// decimals (at most 9).
std::string realToText(double value, int decimals);

// Real to a whole number, toward zero, held within the given range; NaN is 0.
std::int32_t truncToInt32(double value);
std::int64_t truncToInt64(double value);

}  // namespace engine
