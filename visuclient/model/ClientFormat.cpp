/*
 * Converts between the client's texts and numbers, times and dates, using the separators of the
 * format passed in and keeping no state. The readers check the text character by character and
 * return no value when anything is left over. The number reader and writer work on a copy with a
 * "." for the standard conversions and exchange the separator themselves. The formatters return an
 * empty text for values that are not finite.
 */
#include "visuclient/model/ClientFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace visu {

namespace {

// Plain ASCII test; std::isdigit would be undefined for negative char values such as umlauts.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// Trailing blanks, a lone sign and an empty text give no value.
std::optional<std::int32_t> ReadInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    // The limit inside the loop keeps the 64-bit sum from overflowing on long texts. It lets
    // 2147483648 through, because "-2147483648" is valid; the check after the sign refuses it when
    // positive.
    if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

int StrToIntDefault(std::string_view text, int fallback) {
  return ReadInteger(text).value_or(fallback);
}

std::optional<double> ReadNumber(std::string_view text, const ClientFormat& format) {
  text = TrimBlanks(text);
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus is dropped, since std::from_chars accepts no leading plus.
    if (text[i] == '-') plain += '-';
    ++i;
  }
  // Digits on both sides of the separator count together, so "5," and ",5" are numbers but ","
  // alone is not.
  int digits = 0;
  while (i < text.size() && IsDigit(text[i])) plain += text[i++], ++digits;
  if (i < text.size() && text[i] == format.DecimalSeparator) {
    plain += '.';
    ++i;
    while (i < text.size() && IsDigit(text[i])) plain += text[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) plain += text[i++], ++expDigits;
    // An exponent without digits, as in "1e", is refused here.
    if (expDigits == 0) return std::nullopt;
  }
  // Leftovers refuse the text: with a comma as separator, "1.234" stops at the point.
  if (i != text.size()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// With a comma as separator, "21.5" fails first and is then read as "21,5". Only the first point
// is exchanged, so "1.234,5" becomes "1,234,5" and is still refused.
std::optional<double> ReadNumberTolerant(std::string_view text, const ClientFormat& format) {
  if (auto v = ReadNumber(text, format)) return v;
  const char other = format.DecimalSeparator == ',' ? '.' : ',';
  std::string swapped(text);
  const std::size_t p = swapped.find(other);
  if (p == std::string::npos) return std::nullopt;
  swapped[p] = format.DecimalSeparator;
  return ReadNumber(swapped, format);
}

std::string ToClientSeparator(std::string_view text, const ClientFormat& format) {
  std::string out(text);
  // A text that already holds the separator stays as it is, so the points in "1.234,5" are kept.
  if (out.find(format.DecimalSeparator) != std::string::npos) return out;
  const char other = format.DecimalSeparator == ',' ? '.' : ',';
  for (char& c : out)
    if (c == other) c = format.DecimalSeparator;
  return out;
}

std::string FormatFixed(double value, int decimals, const ClientFormat& format) {
  if (!std::isfinite(value)) return {};
  if (decimals < 0) decimals = 0;
  // The limit also bounds the buffer: at most 309 digits, the point and 18 + 24 decimals fit into
  // 512 characters.
  if (decimals > 18) decimals = 18;
  // The exact expansion, rounded half away from zero at the decimals.
  char buf[512];
  // The 24 extra decimals guarantee a point and a digit behind the last one kept. The sign is left
  // off here and added after rounding.
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals + 24);
  if (r.ec != std::errc()) return {};
  std::string digits(buf, r.ptr);
  const std::size_t point = digits.find('.');
  // The first dropped digit decides: 2.5 without decimals gives 3, while 1.005 with two gives 1,00
  // because the stored double is slightly below 1.005.
  const bool up = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
  digits.resize(decimals == 0 ? point : point + 1 + static_cast<std::size_t>(decimals));
  // The carry runs leftwards over nines: 9.96 with one decimal is cut to "9.9", becomes "0.0" and
  // gets a 1 in front, "10.0".
  if (up) {
    std::size_t i = digits.size();
    while (i-- > 0) {
      if (digits[i] == '.') continue;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  // The sign is added only if a digit other than 0 is left, so -0.004 with two decimals gives
  // "0,00".
  if (value < 0 && digits.find_first_not_of("0.") != std::string::npos) digits.insert(digits.begin(), '-');
  // The separator is exchanged last because the steps above look for ".".
  for (char& c : digits)
    if (c == '.') c = format.DecimalSeparator;
  return digits;
}

namespace {

struct Clock {
  int hour = 0, minute = 0, second = 0;
};

Clock ClockOf(double dateTime) {
  // The fraction counts forwards for negative values too: -1.25 is 06:00 on the day numbered -1.
  double frac = std::fabs(dateTime - std::trunc(dateTime));
  auto ms = static_cast<std::int64_t>(std::llround(frac * 86400000.0));
  // A fraction just below 1 can round up to a full day; the limit keeps it at 23:59:59 instead of
  // 24:00:00.
  if (ms >= 86400000) ms = 86400000 - 1;
  const auto s = ms / 1000;
  return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

std::string FormatTime(double dateTime, const ClientFormat& format) {
  if (!std::isfinite(dateTime)) return {};
  const Clock c = ClockOf(dateTime);
  return TwoDigits(c.hour) + format.TimeSeparator + TwoDigits(c.minute) + format.TimeSeparator +
         TwoDigits(c.second);
}

std::string FormatDate(double dateTime, const ClientFormat& format) {
  // The range check also keeps the cast to an integer below within its limits.
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6) return {};
  // Civil date of a day count (days from 1 Jan 1970 = day 25569).
  const std::int64_t z0 = static_cast<std::int64_t>(std::trunc(dateTime)) - 25569 + 719468;
  // Eras are the calendar's 400-year cycles of 146097 days, and the correction makes the division
  // round down before year 0. Years start in March here, which puts the leap day last. Day 25569
  // gives z0 719468, era 4, year 369 of the era, day 306 and month index 10, which is 1 January
  // 1970.
  const std::int64_t era = (z0 >= 0 ? z0 : z0 - 146096) / 146097;
  const std::int64_t doe = z0 - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04lld", day, format.DateSeparator, month, format.DateSeparator,
                static_cast<long long>(year));
  return buf;
}

std::string FormatDateTime(double dateTime, const ClientFormat& format) {
  const std::string date = FormatDate(dateTime, format);
  // Outside the date range the whole text is empty, though the time alone could still be written.
  if (date.empty()) return {};
  return date + " " + FormatTime(dateTime, format);
}

std::optional<int> ReadTimeOfDay(std::string_view text, const ClientFormat& format) {
  text = TrimBlanks(text);
  int parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (count < 3) {
    int digits = 0, v = 0;
    while (i < text.size() && IsDigit(text[i]) && digits < 2) v = v * 10 + (text[i++] - '0'), ++digits;
    if (digits == 0) return std::nullopt;
    parts[count++] = v;
    if (i == text.size()) break;
    if (text[i] != format.TimeSeparator) return std::nullopt;
    ++i;
  }
  // An hour alone is too little: "7" gives no value, "7:05" gives 7 * 3600 + 5 * 60 = 25500.
  if (i != text.size() || count < 2) return std::nullopt;
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace visu
