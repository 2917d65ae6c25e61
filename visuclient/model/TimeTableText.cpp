/*
 * Converts the times and weekday choices of the time tables between German texts and numbers. Each
 * weekday has one bit in a mask, and both directions rely on the Sunday-first order of the names:
 * day n is bit 6 - n.
 */
#include "visuclient/model/TimeTableText.h"

#include <iterator>

#include "format/WeekdayNames.h"

namespace visu {

namespace {

// The single byte E4 is the umlaut in Latin-1, so a day text matches only in that encoding.
const std::string kDaily =
    "T\xE4"
    "glich";
const std::string kWorkdays = "Montag-Freitag";
const std::string kWeekend = "Samstag/Sonntag";

}  // namespace

const std::vector<std::string>& WeekdayNames() {
  static const std::vector<std::string> names(std::begin(format::kWeekdayNames),
                                              std::end(format::kWeekdayNames));
  return names;
}

int TimeTextToSeconds(std::string_view text, const ClientFormat& format) {
  if (text == "Sonnenaufgang") return kSunrise;
  if (text == "Sonnenuntergang") return kSunset;
  // An unreadable text gives 0, the same number as midnight.
  return ReadTimeOfDay(text, format).value_or(0);
}

double SecondsToTime(int seconds) {
  return seconds / 86400.0;
}

std::vector<std::string> BuildDayList() {
  std::vector<std::string> days = WeekdayNames();
  days.push_back(kDaily);
  days.push_back(kWorkdays);
  days.push_back(kWeekend);
  return days;
}

std::string DayMaskToText(int mask) {
  // 62 is 32 + 16 + 8 + 4 + 2, Monday to Friday, and 65 is 64 + 1.
  if (mask == 62) return kWorkdays;
  if (mask == 65) return kWeekend;
  if (mask == 127 || mask == 255) return kDaily;
  // Bit 0 is Saturday, bit 6 Sunday: the weekday of the lowest set bit.
  for (int bit = 0; bit <= 6; ++bit)
    if (mask & (1 << bit)) return WeekdayNames()[static_cast<std::size_t>(6 - bit)];
  return {};
}

int DayTextToMask(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return 0;
  if (text == kDaily) return 127;
  if (text == kWeekend) return 65;
  if (text == kWorkdays) return 62;
  const auto& names = WeekdayNames();
  for (std::size_t day = 0; day < names.size(); ++day)
    if (text == names[day]) return 1 << (6 - day);
  // 128 lies above the seven weekday bits, so DayMaskToText turns it into an empty text.
  return 128;
}

}  // namespace visu
