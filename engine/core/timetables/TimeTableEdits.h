#pragma once
// The edits of the command channel: each rewrites one time-table file from
// a request of the visualisation client and touches no table in memory;
// the periodic work reads the changed file later.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ValueRecord.h"

namespace engine::timetables {

struct ObjectEdit {
  std::string name;  // the object named by the request
  // No file exists and the request clears the object's times: the caller
  // clears them in memory, as no reload can.
  bool clearInMemory = false;
  bool accepted = false;  // the request could be read; else nothing changed
  bool written = false;
};

// "O&" + name + "&" + n, then ";" and per entry value "&" mask "&" time "&"
// duration ";": replaces the object's block in "ObjTT.TCF" (n 0 removes it).
// A request whose count differs from its entries, or with an entry that
// cannot be read (its value by the type that typeOf gives for the name),
// is refused whole.
ObjectEdit editObjectTimeTable(const std::string& folder, std::string_view request,
                               const std::function<ValueType(const std::string&)>& typeOf = {});
// n ";" then n entries with "&" between their fields: rewrites "PSiTT.TCF"
// or "MacTT.TCF"; a count below 1 deletes the file. True when the file was
// written or deleted; a request that cannot be read whole changes nothing.
bool editPsiTimeTable(const std::string& folder, std::string_view request);
bool editMacroTimeTable(const std::string& folder, std::string_view request);

}  // namespace engine::timetables
