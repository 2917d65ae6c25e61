#pragma once
// The client's number, time and date format. It is set once from the user's
// settings and never taken from the process locale; the default is German.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace visu {

struct ClientFormat {
  char DecimalSeparator = ',';
  char TimeSeparator = ':';
  char DateSeparator = '.';
};

// A decimal integer (optional leading blanks and sign, 32 bits); nothing
// else is accepted.
std::optional<std::int32_t> ReadInteger(std::string_view text);
int StrToIntDefault(std::string_view text, int fallback);

// A number with the format's decimal separator: optional blanks around it,
// sign, digits, separator, digits, exponent.
std::optional<double> ReadNumber(std::string_view text, const ClientFormat& format);
// The number rule of the multi-value fields: read; when that fails, the
// first "." (for a "," separator) or the first "," (otherwise) becomes the
// separator and it is read again.
std::optional<double> ReadNumberTolerant(std::string_view text, const ClientFormat& format);
// Every "." (for a "," separator) or every "," (otherwise) becomes the
// separator, unless the text already holds the separator.
std::string ToClientSeparator(std::string_view text, const ClientFormat& format);

// Fixed-point text with the given decimals (at most 18).
std::string FormatFixed(double value, int decimals, const ClientFormat& format);

// "hh:mm:ss", "dd.mm.yyyy" and both joined by a blank, of a date-time
// counted in days since 30 December 1899.
std::string FormatTime(double dateTime, const ClientFormat& format);
std::string FormatDate(double dateTime, const ClientFormat& format);
std::string FormatDateTime(double dateTime, const ClientFormat& format);
// "h:mm" or "h:mm:ss" with the format's separator: seconds of the day.
std::optional<int> ReadTimeOfDay(std::string_view text, const ClientFormat& format);

}  // namespace visu
