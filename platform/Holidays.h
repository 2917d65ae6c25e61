#pragma once
// Public holidays of a year and the free-day lists that make a day count as
// Sunday. Dates are texts "yyyy-mm-dd".
#include <string>
#include <string_view>

#include "platform/CivilDate.h"

namespace platform {

// Easter Sunday of a Gregorian year (anonymous Gregorian algorithm).
DateParts easterSunday(int year);

// ";" then "code=yyyy-mm-dd;" for all 19 holidays.
std::string buildHolidayCalendar(int year);

// The dates of the ";"-separated codes, in their
// order, each followed by ";"; codes missing from the calendar are skipped.
std::string selectPublicHolidays(std::string_view codes, std::string_view calendar);

// True when today is in the holiday list, in the free-day
// list, or inside a free-day range "first -> last" of the free-day list.
bool isFreeDay(std::string_view today, std::string_view holidays, std::string_view freeDays);

}  // namespace platform
