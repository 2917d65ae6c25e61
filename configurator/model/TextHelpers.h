#pragma once
// Text and number helpers of the editors; numbers in the German form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/StoredStyles.h"

namespace model {

std::string PadLeftZero(std::string_view text, int length);
std::string PadLeftBlank(std::string_view text, int length);
std::string TrimLeadingBlanks(std::string_view text);
std::string TrimTrailingBlanks(std::string_view text);
std::string TrimBlanks(std::string_view text);
std::string StripQuoteChar(std::string_view text, char c);
std::string BlanksToUnderscore(std::string_view text);
std::string SanitizeText(std::string_view text);
std::string CopyCharRange(std::string_view text, int first, int last);
int PCharPosFrom(const char* text, char c, int start);
std::string UpperText(std::string_view text);  // Windows-1252 upper case
// The indexes of texts in the stable order of their upper-case bytes (where
// no collation is given).
std::vector<std::size_t> UpperTextOrder(const std::vector<std::string>& texts);

// Strict integer: optional blanks, sign and decimal digits, or "$" + hex.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::int32_t StrToIntTolerant(std::string_view text, std::int32_t fallback);
// Number with the decimal comma (exponent allowed).
std::optional<double> ParseFloatLocale(std::string_view text);
double StrToFloatTolerant(std::string_view text);
// Shortest form with up to 15 significant digits and a decimal comma.
std::string FloatToStrLocale(double value);
// Three significant digits shown with one decimal and the German thousands
// separator ("1.234,0").
std::string FormatTemperature(double value);

using format::BevelCut;
using format::BevelIdxToBevelCut;
using format::ByteToFontStyles;
using format::FontStyles;
using format::FontStylesToByte;

std::string JsonFindValue(std::string_view json, std::string_view keyPath);

// "hh:mm:ss" or "hh:mm" to seconds of the day; 0 when no time.
int TimeTextToSeconds(std::string_view text);

}  // namespace model
