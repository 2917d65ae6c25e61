// "gettimetable" [request] lists the switching times of one object or of
// all; "settimetable" [request] adds, changes or deletes single times of one
// object and writes all object times to their file.
#include <cctype>
#include <cstdio>

#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/program/KeyText.h"
#include "engine/core/timetables/EntryLines.h"
#include "engine/core/timetables/TableTextChecks.h"
#include "engine/core/timetables/TimeTableFiles.h"
#include "engine/services/EngineMethods.h"
#include "platform/Cp1252.h"

namespace engine::services {

namespace {

// Three literal characters, not one control character.
constexpr char kBlockSeparator[] = "%07";

// The result of a lookup; byIndex records how the object was asked for, so that the answer can
// name it the same way.
struct Found {
  ObjectRecord* object = nullptr;
  bool byIndex = false;
};

// An object by its name (upper-cased) or, for a text that begins with a
// digit, by the index of one of its variables.
Found findObject(const interp::Interpreter& it, const std::string& request) {
  Found f;
  if (request.empty()) return f;
  if (std::isdigit(static_cast<unsigned char>(request[0]))) {
    const std::int64_t index = leadingInteger(request);
    // The leading digit already rules out a minus sign, so only the upper end is tested.
    const VariableRecord* v =
        index < it.variableCount() ? it.tables.variable(static_cast<std::int32_t>(index)) : nullptr;
    // The owner counts only if the object table holds that same object at its index.
    if (v && v->owner && it.tables.object(v->owner->index) == v->owner) f.object = v->owner;
    // Set even when no object was found; callers test object first.
    f.byIndex = true;
    return f;
  }
  f.object = it.tables.object(it.tables.findObject(platform::upperGerman(request)));
  return f;
}

// Only numeric types have a text of their own here; any other type repeats the value listed before
// it.
std::string listedValue(const ValueRecord& v, const std::string& before) {
  switch (v.type) {
    case ValueType::List:
    case ValueType::Integer:
      return std::to_string(v.number);
    case ValueType::Real: {
      char buf[64];
      // Two decimals, padded to five characters: 21.5 gives "21.50" and 5.5 gives " 5.50".
      std::snprintf(buf, sizeof buf, "%5.2f", v.real);
      return buf;
    }
    default:
      return before;
  }
}

// Builds one object's block, such as "{Object:LAMP, Item:1;127;480;0}" for value 1, mask 127, time
// 480 and duration 0.
std::string block(const ObjectRecord& o, bool byIndex) {
  std::string out = byIndex ? "{Index:" + std::to_string(o.valueVarIndex) : "{Object:" + o.name.value_or("");
  std::string value;
  for (const TimeTableEntry& e : o.timeTable) {
    // A mask of 0 marks a deleted entry that is still in the vector; it is skipped before it can
    // affect the carried value.
    if (e.mask == 0) continue;
    value = listedValue(e.value, value);
    out += ", Item:" + value + ";" + std::to_string(e.mask) + ";" + std::to_string(e.time) + ";" +
           std::to_string(e.duration);
  }
  return out + "}";
}

std::string listTimes(const interp::Interpreter& it, std::string request) {
  // Upper-cased first, so "*all" and "*allidx" are recognised too.
  request = platform::upperGerman(request);
  bool byIndex = false;
  if (request == "*ALLIDX") {
    request = "*ALL";
    byIndex = true;
  }
  if (request == "*ALL") {
    std::string out;
    for (const auto& o : it.tables.objects) {
      // Tests the vector, not the masks: an object with nothing but deleted entries still gets a
      // block, without items.
      if (!o || o->timeTable.empty()) continue;
      if (!out.empty()) out += kBlockSeparator;
      out += block(*o, byIndex);
    }
    return out;
  }
  const Found f = findObject(it, request);
  if (!f.object || f.object->timeTable.empty()) return std::string();
  return block(*f.object, f.byIndex);
}

struct TimeItem {
  std::string value;
  std::uint8_t mask = 0;
  std::int32_t time = 0;
  std::int32_t duration = 0;
};

// A parsed request, not yet checked against an object. Value texts stay raw because their type is
// known only once the object is found.
struct TimeRequest {
  std::string object;
  std::string action;
  std::vector<TimeItem> items;
  bool itemsReadable = true;  // every item has its four fields and numbers
};

// Parts may come in any order. A repeated Object or Action replaces the earlier one, items add up,
// and parts with another prefix are ignored.
TimeRequest parseRequest(const std::string& text) {
  namespace tt = timetables;
  TimeRequest r;
  for (const std::string_view item : keytext::split(text, ',')) {
    if (item.starts_with("Object:")) {
      r.object = std::string(item.substr(7));
    } else if (item.starts_with("Action:")) {
      r.action = std::string(item.substr(7));
    } else if (item.starts_with("Item:")) {
      const auto f = keytext::split(item.substr(5), ';');
      // These checks must precede the dereferences below, as wholeNumber has no result for a text
      // that is not a number. "Item:1;2;3" has three fields and makes the request unreadable.
      if (f.size() != 4 || !tt::isWeekdayMask(f[1]) || !tt::isEntryTime(f[2]) || !tt::wholeNumber(f[3])) {
        r.itemsReadable = false;
        continue;
      }
      TimeItem t;
      t.value = std::string(f[0]);
      t.mask = static_cast<std::uint8_t>(*tt::wholeNumber(f[1]));
      t.time = *tt::wholeNumber(f[2]);
      t.duration = *tt::wholeNumber(f[3]);
      r.items.push_back(std::move(t));
    }
  }
  return r;
}

// Time and mask together identify an entry. A match is deleted by 'D' and updated by any other
// action, 'N' included, so adding the same time twice makes no duplicate. Without a match only 'N'
// does anything.
void applyItem(ObjectRecord& o, const TimeItem& item, char action) {
  for (TimeTableEntry& e : o.timeTable) {
    if (e.time != item.time || e.mask != item.mask) continue;
    if (action == 'D') {
      // The entry stays in the vector as a free slot, which a later 'N' takes over.
      e.mask = 0;
    } else {
      e.duration = item.duration;
      setValueFromText(e.value, item.value);
    }
    return;
  }
  if (action != 'N') return;
  TimeTableEntry* slot = nullptr;
  for (TimeTableEntry& e : o.timeTable)
    if (e.mask == 0) {
      slot = &e;
      break;
    }
  if (!slot) {
    o.timeTable.push_back(TimeTableEntry{});
    // Taken after push_back, which may move the elements.
    slot = &o.timeTable.back();
    // A new entry has no type of its own yet, so it gets the object's before the text is read into
    // it.
    slot->value.type = timetables::valueTypeOf(o);
  }
  slot->mask = item.mask;
  slot->time = item.time;
  slot->duration = item.duration;
  setValueFromText(slot->value, item.value);
}

}  // namespace

void xmlgetTimeTable::execute(XmlRpcValue& params, XmlRpcValue& result) {
  std::string out;
  if (isText(params, 0)) {
    const std::string request = textParam(params, 0);
    // A request that matches nothing leaves the answer empty, like a missing or empty parameter.
    if (!request.empty()) ctx_.access.with([&](interp::Interpreter& it) { out = listTimes(it, request); });
  }
  answer(result, out);
}

void xmlsetTimeTable::execute(XmlRpcValue& params, XmlRpcValue& result) {
  // Stays the answer unless every check below passes.
  std::string out = "ERROR";
  if (isText(params, 0)) {
    const TimeRequest request = parseRequest(textParam(params, 0));
    if (!request.object.empty() && !request.action.empty()) {
      ctx_.access.with([&](interp::Interpreter& it) {
        ObjectRecord* o = findObject(it, request.object).object;
        // One unreadable item refuses the whole request, before any entry is touched.
        if (!o || !request.itemsReadable) return;
        // Refused whole when one value cannot be read by the object's type.
        for (const TimeItem& item : request.items)
          if (!timetables::isEntryValue(timetables::valueTypeOf(*o), item.value)) return;
        // Only the first letter counts, in either case: "new" acts as 'N'. The action is known not
        // to be empty here.
        const char action = static_cast<char>(std::toupper(static_cast<unsigned char>(request.action[0])));
        for (const TimeItem& item : request.items) applyItem(*o, item, action);
        out = "OK";
        // Saved within the same access, so no other change made through it comes between the edit
        // and the file.
        timetables::saveObjectTimeTables(it.tables, it.state.programFolder, 'O');
      });
    }
  }
  answer(result, out);
}

}  // namespace engine::services
