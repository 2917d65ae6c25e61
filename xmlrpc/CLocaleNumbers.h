#pragma once
// Number formatting and reading in the C locale, whatever the process locale.
#include <string>

namespace XmlRpc::detail {

// printf-style formatting of one double with the C locale's decimal point;
// the whole text, however long.
std::string formatDouble(const char* format, double value);
// strtod with the C locale's decimal point.
double parseDouble(const char* text, char** end);

}  // namespace XmlRpc::detail

namespace XmlRpc::detail {

// How values write doubles in XML and in the text form.
inline constexpr const char* kDoubleFormat = "%f";
// dateTime values hold the platform's broken-down UTC time: years since
// 1900, months 0 to 11. The XML and text forms write the calendar year and
// month.
inline constexpr int kTmYearBase = 1900;
// Values nested deeper than this are refused by the readers.
inline constexpr int kMaxValueDepth = 128;

}  // namespace XmlRpc::detail
