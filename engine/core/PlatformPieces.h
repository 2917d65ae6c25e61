#pragma once
// The platform's clock, calendar, queue and log-file pieces under the
// engine's names.
#include "platform/AppendFile.h"
#include "platform/BoundedQueue.h"
#include "platform/CivilDate.h"
#include "platform/EngineClock.h"
#include "platform/Holidays.h"
#include "platform/TimeSource.h"

namespace engine {

using platform::AppendFile;
using platform::BoundedQueue;
using platform::CivilTime;
using platform::DateParts;
using platform::EngineClock;
using platform::kSundayBit;
using platform::PushResult;
using platform::SystemTimeSource;
using platform::systemTimeSource;
using platform::TickState;
using platform::TimeParts;
using platform::TimeSource;
using platform::WaitPolicy;

using platform::buildHolidayCalendar;
using platform::civilFromDays;
using platform::daysFromCivil;
using platform::easterSunday;
using platform::floorDays;
using platform::isFreeDay;
using platform::secondsOfDay;
using platform::selectPublicHolidays;
using platform::splitDate;
using platform::splitTimeOfDay;
using platform::weekdayOfDays;

}  // namespace engine
