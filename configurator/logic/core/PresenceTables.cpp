/*
 * Converts the stored lines of the presence simulation and the macro times into rows of text cells
 * and back, and works out what may stand in those cells. Lines are cut at their semicolons into
 * fixed-width arrays; on the way back, rows lacking a required cell are dropped and the others
 * joined with all their columns. The choices are read from the project's object list at each call,
 * so no state is kept between calls.
 */
#include "configurator/logic/core/PresenceTables.h"

#include <algorithm>
#include <cmath>

#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/model/Fields.h"

namespace logic {

namespace {

constexpr std::uint32_t kDevIdNotSimulated = 301;
constexpr int kMaxStates = 1000;

// Seconds of a time of day hh:mm:ss; nothing for any other text.
std::optional<int> clockSeconds(std::string_view t) {
  // Checks the shape only, not the range of hours or minutes: "06:30:15" gives 21600 + 1800 + 15 =
  // 23415, and "24:00:00" gives 86400.
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return std::nullopt;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    const char a = t[static_cast<std::size_t>(i * 3)], b = t[static_cast<std::size_t>(i * 3 + 1)];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    parts[i] = (a - '0') * 10 + (b - '0');
  }
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

template <std::size_t N>
std::vector<std::array<std::string, N>> rowsOf(const std::vector<std::string>& lines) {
  std::vector<std::array<std::string, N>> rows;
  rows.reserve(lines.size());
  for (const std::string& l : lines) {
    std::array<std::string, N>& r = rows.emplace_back();
    for (std::size_t c = 0; c < N; ++c) r[c] = model::GetSemiField(static_cast<int>(c) + 1, l);
  }
  return rows;
}

template <std::size_t N>
std::string joined(const std::array<std::string, N>& r) {
  std::string line = r[0];
  for (std::size_t c = 1; c < N; ++c) line += ";" + r[c];
  return line;
}

}  // namespace

std::vector<std::string> PresenceDevices(const model::Project& p) {
  std::vector<std::string> names;
  for (const auto& e : p.ObjList) {
    const model::TPSObj& o = *e.obj;
    if (o.HdwTyp != 1) continue;
    // An actuator without a device record stays in the list, so the pointer is tested before the
    // id.
    if (o.DeviceP && o.DeviceP->DevID == kDevIdNotSimulated) continue;
    names.push_back(o.ObjNam);
  }
  return names;
}

std::vector<std::string> MacroTimeChoices(const model::Project& p) {
  std::vector<std::string> names;
  for (const auto& e : p.ObjList) {
    const model::TPSObj& o = *e.obj;
    if (o.Used && o.InternObj == 0 && o.HdwTyp != 1) names.push_back(o.ObjNam);
  }
  return names;
}

std::optional<std::vector<std::string>> ActionChoices(const model::Project& p, std::string_view device) {
  const model::TPSObj* o = p.ObjList.find(std::string(device));
  if (!o) return std::nullopt;
  std::vector<std::string> choices;
  const int code = o->ValCode;
  if (code == 40 || (code >= 40000 && code <= 41000)) {
    // The comparison is strict, so 40000 itself shares the range 0 to 100 with code 40, while
    // 40255 gives 0 to 255.
    const int max = code > 40000 ? code - 40000 : 100;
    choices.reserve(static_cast<std::size_t>(max) + 1);
    for (int i = 0; i <= max; ++i) choices.push_back(std::to_string(i));
    return choices;
  }
  if (code == 31 || code == 32) {
    // A shutter (slats) moves to a position, as its statements set it: 0
    // (open) up to its range's top (closed).
    const double top = std::isfinite(o->maxVal) && o->maxVal >= 1 ? std::min(o->maxVal, 1000.0) : 100.0;
    const long max = std::lround(top);
    for (long i = 0; i <= max; ++i) choices.push_back(std::to_string(i));
    return choices;
  }
  if (o->ObjArt == 'U') {
    for (int n = 1; n <= kMaxStates; ++n) {
      // State texts are numbered without gaps from "1Z:"; the first empty one ends the list, and a
      // device without any yields an empty list rather than nothing.
      std::string s = model::GetKeyValue(std::to_string(n) + "Z:", o->TypInfo);
      if (s.empty()) break;
      choices.push_back(std::move(s));
    }
    return choices;
  }
  return std::nullopt;
}

bool PresenceTimesAllowed(std::string_view from, std::string_view to) {
  if (from == kSunset && to == kSunrise) return false;
  const std::optional<int> f = clockSeconds(from), t = clockSeconds(to);
  // Equal times are refused too, and so is "22:00:00" to "06:00:00" (79200 against 21600). A text
  // that is no clock time, an empty one included, passes.
  return !(f && t && *t <= *f);
}

std::vector<PresenceRow> PresenceRowsOf(const std::vector<std::string>& lines) {
  return rowsOf<kPsColumns>(lines);
}

std::vector<MacroTimeRow> MacroTimeRowsOf(const std::vector<std::string>& lines) {
  return rowsOf<kMtColumns>(lines);
}

std::vector<std::string> PresenceLines(const std::vector<PresenceRow>& rows) {
  std::vector<std::string> lines;
  // The to time and the two last columns may be empty; they are still written as empty fields, so
  // later columns keep their place.
  for (const PresenceRow& r : rows)
    if (!r[kPsDay].empty() && !r[kPsFrom].empty() && !r[kPsDevice].empty() && !r[kPsAction].empty())
      lines.push_back(joined(r));
  return lines;
}

std::vector<std::string> MacroTimeLines(const std::vector<MacroTimeRow>& rows) {
  std::vector<std::string> lines;
  for (const MacroTimeRow& r : rows)
    if (!r[kMtDay].empty() && !r[kMtTime].empty() && !r[kMtMacro].empty()) lines.push_back(joined(r));
  return lines;
}

}  // namespace logic
