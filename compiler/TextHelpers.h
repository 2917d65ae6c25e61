#pragma once
// Text and number helpers of the readers, on std::string.
#include <cstdint>
#include <string>
#include <string_view>

namespace compiler::text {

// Value behind `key`: the key counts at the start of the text or directly
// behind `sep`; the value runs to the next `sep` or to the end. With sep 0
// the key counts only at the start and the value is the whole rest.
std::string keyValue(std::string_view text, std::string_view key, char sep);

// Field n (from 1) of the text split at sep; "" when missing.
std::string field(std::string_view text, int n, char sep);

std::string trimLeft(std::string_view text);
std::string trim(std::string_view text);

// Rest of the line behind key when the line begins with it, else "".
std::string stripKeyPrefix(std::string_view key, std::string_view line);

bool startsWith(std::string_view text, std::string_view prefix);

// A hash of the bytes for the compiler's own tables, eight bytes at a time.
std::uint32_t hashText(std::string_view bytes);

// Leading decimal integer after blanks and an optional sign; 0 when none.
// Values beyond 32 bits saturate.
std::int32_t toLong(std::string_view text);
// The same, with ok cleared when the text holds no number.
std::int32_t toLongChecked(std::string_view text, bool& ok);
// Leading decimal number with "," read as "."; 0.0 when none.
double toDouble(std::string_view text);
// As toDouble for texts of at most 30 characters; longer texts or no
// number give 0.0 with ok cleared.
double toDoubleChecked(std::string_view text, bool& ok);

// Every occurrence of `from` replaced, restarting after each replacement so
// that replacements joining with their neighbours are replaced again. When
// the replacement contains the searched text (or it is empty) the search
// goes on behind each replacement, so the loop always ends.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace compiler::text
