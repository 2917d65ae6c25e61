#pragma once
// The object editor's execution settings and switching times without
// widgets: the interval choice and its codes, the three event bits, the
// once-per-run warning of "execute on change", the values a switching time
// offers, and the time-table lines of the grid rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

inline constexpr const char* kChangeExecWarning =
    "Wenn diese Option aktiviert ist, wird das Makro immer dann ausgef\xFChrt, wenn sich der Wert des "
    "Objekts \xE4ndert - egal an welcher Stelle diese \xC4nderung erfolgt.\r"
    "Diese Option bietet viele M\xF6glichkeiten, die Benutzung ist jedoch auch sehr gef\xE4hrlich - es "
    "k\xF6nnen Endlosschleifen entstehen, die das ganze System blockieren.";
inline constexpr const char* kButtonInputQuestion =
    "Die gew\xE4hlte Einstellung bzw. Kombination ist nicht sinnvoll und kann Probleme verursachen. Sind "
    "Sie sicher, dass Sie diese Einstellung vornehmen wollen?";
inline constexpr const char* kNoOffDuration =
    "Ausschalten f\xFCr eine bestimmte Dauer wird nicht unterst\xFCtzt";
inline constexpr const char* kInvalidClock =
    "Ung\xFCltige Uhrzeit - bitte eine Uhrzeit hh:mm:ss von 00:00:00 bis 23:59:59 eingeben, SA f\xFCr "
    "Sonnenaufgang oder SU f\xFCr Sonnenuntergang";
inline constexpr const char* kInvalidDuration =
    "Ung\xFCltige Zeitdauer - bitte eine Dauer hh:mm:ss eingeben (Minuten und Sekunden von 00 bis 59)";
inline constexpr const char* kDeleteAllEntries =
    "Wenn Sie jetzt auf OK klicken, werden alle Eintr\xE4ge gel\xF6scht.\rIst das richtig?";
inline constexpr const char* kSunrise = "Sonnenaufgang";
inline constexpr const char* kSunset = "Sonnenuntergang";

// The entries of "Ausführungsintervall:" by index.
const std::vector<std::string>& ExecIntervalEntries();
int ExecTimeToIdx(int execTime);
int IdxToExecTime(int index);

// ExecEvent bits: received from the device, changed anywhere, entered on
// the screen. OK writes exactly these.
inline constexpr std::uint16_t kExecOnReceive = 1, kExecOnChange = 2, kExecOnInput = 4;
std::uint16_t ExecEventOf(bool onReceive, bool onChange, bool onInput);

// True once per run: the warning of "Ausführen bei Änderung" is due. The
// main window clears the flag when it is created.
bool TakeChangeExecWarning();
void ResetChangeExecWarning();

// The page "Zeit-Tabelle" is shown for the kinds 'U' and 'M', the dimmer,
// colour, thermostat and shutter types, and any object with time-table
// lines.
bool TimeTablePageShown(const model::TPSObj& obj);
// The duration column exists for switching objects (ValCode 2).
inline bool HasDurationColumn(const model::TPSObj& obj) {
  return obj.ValCode == 2;
}
// The values a switching time offers, by value code; the state texts of
// the type otherwise (a door contact's third state left out).
std::vector<std::string> SwitchingValues(const model::TPSObj& obj);

// A grid row: value, weekday, time of day, duration.
using SwitchingRow = std::array<std::string, 4>;
std::vector<SwitchingRow> SwitchingRowsOf(const std::vector<std::string>& lines);
// What the time editor shows for a cell: "SA"/"SU" for the sun words.
std::string ClockEditorText(std::string_view cell);
// StoreTimeTable: the rows with weekday and time, an empty value as a
// blank, into TimeTabList; the closed "Zeittabelle" entry into SysVars.
void StoreSwitchingRows(model::TPSObj& obj, const std::vector<SwitchingRow>& rows);

}  // namespace logic
