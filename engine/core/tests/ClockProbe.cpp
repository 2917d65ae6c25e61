// Prints what the engine's clock computes from the system clock and time
// zone: engine_clock_probe [holiday codes [free days]].
#include <cstdio>
#include <string>

#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueText.h"

int main(int argc, char** argv) {
  engine::EngineClock clock;
  clock.initLocalTimeOffset();
  clock.updateSummerTimeFlag();
  const std::string calendar = clock.buildHolidayCalendar();
  const std::string holidays = engine::selectPublicHolidays(argc > 1 ? argv[1] : "", calendar);
  clock.takeToday(holidays, argc > 2 ? argv[2] : "");
  std::printf("offset=%lld\nsummer=%d\nlocal=%s\ntoday=%s\nweekday=%d\nholidays=%s\ncalendar=%s\n",
              static_cast<long long>(clock.localOffset()), clock.summerTime() ? 1 : 0,
              engine::formatTimestamp(clock.localNow(), '/').c_str(), clock.todayDateText().c_str(),
              clock.todayWeekdayBit(), holidays.c_str(), calendar.c_str());
  return 0;
}
