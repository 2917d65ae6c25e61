/*
 * Translates between an object's execution and time-table data and what the editor shows. Interval
 * codes and list indexes are converted through one table, the offered values come from the value
 * code or the type's state texts, and grid rows are split from and joined to semicolon-separated
 * lines. The only state shared between calls is the flag of the once-per-run warning.
 */
#include "configurator/logic/core/SwitchingTimes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/model/Fields.h"

namespace logic {

namespace {

// The position is the index into ExecIntervalEntries, so both lists must keep the same length and
// order. Index 5, "jede Sekunde", for example, has code 16.
constexpr int kIntervalCodes[] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 0x4000};
constexpr int kIntervalCount = static_cast<int>(std::size(kIntervalCodes));

bool changeExecWarned = false;

}  // namespace

const std::vector<std::string>& ExecIntervalEntries() {
  static const std::vector<std::string> entries = {"",
                                                   "permanent",
                                                   "10 x je Sekunde",
                                                   "4 x je Sekunde",
                                                   "2 x je Sekunde",
                                                   "jede Sekunde",
                                                   "alle 5 Sekunden",
                                                   "alle 10 Sekunden",
                                                   "alle 30 Sekunden",
                                                   "jede Minute",
                                                   "alle 5 Minuten",
                                                   "alle 10 Minuten",
                                                   "alle 30 Minuten",
                                                   "jede Stunde",
                                                   "bei Tageswechsel"};
  return entries;
}

int ExecTimeToIdx(int execTime) {
  // Values 0 to 3 are taken as indexes directly. A 3 is not in the table but still selects entry
  // 3, and IdxToExecTime then returns 4 for it.
  if (execTime >= 0 && execTime <= 3) return execTime;
  for (int i = 0; i < kIntervalCount; ++i)
    if (kIntervalCodes[i] == execTime) return i;
  return 0;
}

int IdxToExecTime(int index) {
  if (index >= 0 && index <= 2) return index;
  if (index >= 3 && index < kIntervalCount) return kIntervalCodes[index];
  return 0;
}

std::uint16_t ExecEventOf(bool onReceive, bool onChange, bool onInput) {
  std::uint16_t bits = 0;
  if (onReceive) bits |= kExecOnReceive;
  if (onChange) bits |= kExecOnChange;
  if (onInput) bits |= kExecOnInput;
  return bits;
}

bool TakeChangeExecWarning() {
  // Asking uses the warning up: the first call gives true, later ones false until
  // ResetChangeExecWarning.
  if (changeExecWarned) return false;
  changeExecWarned = true;
  return true;
}

void ResetChangeExecWarning() {
  changeExecWarned = false;
}

bool TimeTablePageShown(const model::TPSObj& obj) {
  if (obj.ObjArt == 'U' || obj.ObjArt == 'M') return true;
  for (const char* t :
       {"Dimmer", "RGBW-Contr-Farbe", "Raumthermostat", "Heizk\xF6perthermostat", "Jalousie", "JaloLam"})
    if (obj.ObjTyp == t) return true;
  return obj.TimeTabList && !obj.TimeTabList->empty();
}

std::vector<std::string> SwitchingValues(const model::TPSObj& obj) {
  std::vector<std::string> values;
  const int code = obj.ValCode;
  auto upTo = [&](long n) {
    for (long i = 0; i <= n; ++i) values.push_back(std::to_string(i));
  };
  if (code == 31 || code == 32) {
    upTo(100);
  } else if (code >= 10000 && code <= 10200) {
    // 6,0 to 30,0 in halves, in the program's number format.
    for (int halves = 12; halves <= 60; ++halves)
      values.push_back(std::to_string(halves / 2) + (halves % 2 ? ",5" : ",0"));
  } else if (code == 40 || (code >= 40000 && code <= 41000)) {
    // A maximum that is infinite or not a number becomes 0, because clamp would pass NaN on to
    // lround, whose result is then unspecified.
    const double max = std::isfinite(obj.maxVal) ? obj.maxVal : 0;
    // Above 40000 the code carries the maximum itself, so 40010 offers 0 to 10. Codes 40 and 40000
    // use maxVal, limited to 100000 to bound the list.
    upTo(code > 40000 ? code - 40000 : std::lround(std::clamp(max, 0.0, 100000.0)));
  } else {
    // Reads the state texts under the keys "1Z:", "2Z:" and so on. The first empty one ends the
    // list, so states behind a gap are not offered.
    for (int n = 1;; ++n) {
      const std::string s = model::GetKeyValue(std::to_string(n) + "Z:", obj.TypInfo);
      if (s.empty()) break;
      // A door or window contact offers its third state only as a start value.
      if (n == 3 && (obj.DevCode == 1190 || code == 5)) continue;
      values.push_back(s);
    }
  }
  return values;
}

std::vector<SwitchingRow> SwitchingRowsOf(const std::vector<std::string>& lines) {
  std::vector<SwitchingRow> rows;
  rows.reserve(lines.size());
  for (const std::string& l : lines)
    rows.push_back({model::GetSemiField(1, l), model::GetSemiField(2, l), model::GetSemiField(3, l),
                    model::GetSemiField(4, l)});
  return rows;
}

std::string ClockEditorText(std::string_view cell) {
  if (cell == kSunrise) return "SA";
  if (cell == kSunset) return "SU";
  return std::string(cell);
}

// Replaces the whole table, creating the list if the object has none. Rows lacking weekday or time
// are dropped, so the stored lines can be fewer than the grid rows.
void StoreSwitchingRows(model::TPSObj& obj, const std::vector<SwitchingRow>& rows) {
  if (!obj.TimeTabList) obj.TimeTabList = std::make_unique<std::vector<std::string>>();
  std::vector<std::string>& list = *obj.TimeTabList;
  list.clear();
  for (const SwitchingRow& r : rows) {
    if (r[1].empty() || r[2].empty()) continue;
    list.push_back((r[0].empty() ? std::string(" ") : r[0]) + ";" + r[1] + ";" + r[2] + ";" + r[3]);
  }
  // The entry is appended only when it is not there yet, so storing repeatedly does not pile up
  // copies.
  if (obj.SysVars.find(kTimeTableVar) == std::string::npos)
    model::AppendSysVar(obj.SysVars, kTimeTableSysVar);
}

}  // namespace logic
