#pragma once
// The presence simulation and the macro times without widgets: the device
// and macro choices, the actions a device offers, the checks between the
// two clock times of a row, and the lines OK rebuilds from the grid.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

inline constexpr const char* kSunsetToSunrise =
    "Die von-Uhrzeit muss immer kleiner sein als die bis-Uhrzeit, da es sonst durch die Verschiebungen der "
    "Sonnenzeiten zu ungewollten Zeitr\xE4umen kommen kann. Die Auswahl Sonnenuntergang bis "
    "Sonnenaufgang ist daher nicht zul\xE4ssig.";
// What the to editor shows after a refused sunset-to-sunrise row.
inline constexpr const char* kRefusedToText = "23:59:00";
inline constexpr int kDevCodeNoDuration = 1300;

// Columns of the presence simulation.
enum PresenceColumn { kPsDay = 0, kPsFrom, kPsTo, kPsDevice, kPsAction, kPsForFrom, kPsForTo, kPsColumns };
using PresenceRow = std::array<std::string, kPsColumns>;
// Columns of the macro times.
enum MacroTimeColumn { kMtDay = 0, kMtTime, kMtMacro, kMtColumns };
using MacroTimeRow = std::array<std::string, kMtColumns>;

// The devices a row can switch: the actuators (HdwTyp 1) but those of
// device id 301, in list order (the window sorts them).
std::vector<std::string> PresenceDevices(const model::Project& p);
// The macros a time can run: used, not internal, no actuator; list order.
std::vector<std::string> MacroTimeChoices(const model::Project& p);

// FillActionChoices: the numbers of a value range (ValCode 40 up to 100,
// 40000 to 41000 up to ValCode - 40000), the positions of a shutter
// (ValCode 31, 32: 0 up to its maxVal) or the state texts of a device
// kind; nothing when the name is no object or offers none of these.
std::optional<std::vector<std::string>> ActionChoices(const model::Project& p, std::string_view device);

// Whether a to time may stand after the row's from time. Refused: sunrise
// after sunset (the sun times move), and a clock time not after the from
// clock time (the engine switches a row only when from < to). Sun words
// against clock times are left to the engine.
bool PresenceTimesAllowed(std::string_view from, std::string_view to);

std::vector<PresenceRow> PresenceRowsOf(const std::vector<std::string>& lines);
std::vector<MacroTimeRow> MacroTimeRowsOf(const std::vector<std::string>& lines);
// OK: the rows with weekday, from, device and action, all seven cells
// joined; the macro rows with all three cells. In grid order.
std::vector<std::string> PresenceLines(const std::vector<PresenceRow>& rows);
std::vector<std::string> MacroTimeLines(const std::vector<MacroTimeRow>& rows);

}  // namespace logic
