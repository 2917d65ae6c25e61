#pragma once
// The thermostat dialogs' lists and rules: the set-point entries, the
// preselection of a set point, the entries' values, and the "Koffer" word
// of the two "Dauer" modes of a radiator thermostat.
#include <optional>
#include <string>
#include <vector>

#include "visuclient/model/ClientFormat.h"

namespace visu {

inline constexpr const char* kSetPointOff = "Off";
inline constexpr const char* kSetPointOn = "On";

// Room: "Off", 6,0 .. 30,0 by 0,5, "On". Radiator: "Off", "On", 6,0 .. 30,0.
std::vector<std::string> SetPointEntries(bool radiator, const ClientFormat& format);
// The entry for a set point: "Off" below 6 (or not a number), "On" above
// 30, else the entry equal to it with one decimal; -1 when there is none.
int SetPointRow(const std::vector<std::string>& entries, double sollwert, const ClientFormat& format);
// The room dialog's OK: "Off" 0.0, "On" 100.0, else the entry's number.
std::optional<double> RoomSetPointOf(const std::string& entry, const ClientFormat& format);
// The radiator's set-point list left: "Off" 5.5 and "On" 30.5, both in
// mode 1 (manual); else the entry's number and the mode unchanged.
struct RadiatorSetPoint {
  double Sollwert = 0;
  std::optional<int> Modus;
};
std::optional<RadiatorSetPoint> RadiatorSetPointOf(const std::string& entry, const ClientFormat& format);

// "00:00" .. "23:30".
std::vector<std::string> HalfHourEntries();
// "Dauer_kurz" preselects half past the next full hour; from 23:00 on that
// is 00:30 of the next day.
int HalfHourPreselect(int hourNow);

struct CivilDate {
  int Year = 2000, Month = 1, Day = 1;
};
CivilDate AddDays(CivilDate d, int days);
// "Dauer_lang": day of month x 256 + month of the chosen date.
int KofferLong(const CivilDate& until);
// "Dauer_kurz": the end hh:mm is today, or tomorrow when the time of day
// (seconds) is already past it: ((hh x 60 + mm) div 10) x 256 + the end
// date's day of month.
int KofferShort(int endMinutes, const CivilDate& today, int secondsOfDayNow);

}  // namespace visu
