/*
 * Holds the rules of the thermostat dialogs, as functions without state. SetPointEntries makes the
 * list, SetPointRow finds a set point in it, and RoomSetPointOf or RadiatorSetPointOf turns the
 * chosen entry back into a value. Rows are matched by their text, so all of them need the same
 * format.
 */
#include "visuclient/core/ThermostatRules.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace visu {

std::vector<std::string> SetPointEntries(bool radiator, const ClientFormat& format) {
  std::vector<std::string> out{kSetPointOff};
  if (radiator) out.push_back(kSetPointOn);
  // Counting in whole tenths avoids rounding errors that would add up; it gives 49 numbers.
  for (int tenths = 60; tenths <= 300; tenths += 5) out.push_back(FormatFixed(tenths / 10.0, 1, format));
  if (!radiator) out.push_back(kSetPointOn);
  return out;
}

int SetPointRow(const std::vector<std::string>& entries, double sollwert, const ClientFormat& format) {
  std::string wanted;
  // NaN fails every comparison, so it needs its own test to become "Off". The limits also bring
  // back the special values: 0 and 5.5 give "Off", 30.5 and 100 give "On".
  if (std::isnan(sollwert) || sollwert < 6)
    wanted = kSetPointOff;
  else if (sollwert > 30)
    wanted = kSetPointOn;
  else
    wanted = FormatFixed(sollwert, 1, format);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == wanted) return static_cast<int>(i);
  // A value between the half-degree steps, such as 21.3, has no row.
  return -1;
}

std::optional<double> RoomSetPointOf(const std::string& entry, const ClientFormat& format) {
  if (entry == kSetPointOff) return 0.0;
  if (entry == kSetPointOn) return 100.0;
  return ReadNumber(entry, format);
}

std::optional<RadiatorSetPoint> RadiatorSetPointOf(const std::string& entry, const ClientFormat& format) {
  if (entry == kSetPointOff) return RadiatorSetPoint{5.5, 1};
  if (entry == kSetPointOn) return RadiatorSetPoint{30.5, 1};
  const std::optional<double> v = ReadNumber(entry, format);
  if (!v) return std::nullopt;
  // An empty Modus tells the caller to leave the mode as it is.
  return RadiatorSetPoint{*v, std::nullopt};
}

std::vector<std::string> HalfHourEntries() {
  std::vector<std::string> out;
  for (int h = 0; h < 24; ++h)
    for (int m : {0, 30}) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
      out.emplace_back(buf);
    }
  return out;
}

int HalfHourPreselect(int hourNow) {
  // Two rows per hour, plus one for the half hour: 14 gives row 31, "15:30"; 23 wraps to row 1,
  // "00:30".
  return ((hourNow + 1) % 24) * 2 + 1;
}

CivilDate AddDays(CivilDate d, int days) {
  using namespace std::chrono;
  // Going through a day count carries over month ends, year ends and leap days.
  const sys_days t =
      sys_days(year{d.Year} / month{static_cast<unsigned>(d.Month)} / day{static_cast<unsigned>(d.Day)}) +
      std::chrono::days{days};
  const year_month_day ymd(t);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int KofferLong(const CivilDate& until) {
  // 24 December gives 24 x 256 + 12 = 6156.
  return until.Day * 256 + until.Month;
}

int KofferShort(int endMinutes, const CivilDate& today, int secondsOfDayNow) {
  // At exactly the end time it is still today. At 23:10 an end of 00:30 (30 minutes) is past, so
  // with today the 15th the result is 3 x 256 + 16 = 784.
  const CivilDate end = secondsOfDayNow > endMinutes * 60 ? AddDays(today, 1) : today;
  return (endMinutes / 10) * 256 + end.Day;
}

}  // namespace visu
