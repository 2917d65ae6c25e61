/*
 * Answers the command codes that read or edit switching times. An edit code changes the table's
 * file and, when accepted, sets a reload bit in the shared state; it answers with an empty text
 * either way. Reading the presence or macro table consumes its bit and loads the file first if it
 * was set, whereas reading one object's times uses the running table as it stands. Table access is
 * taken through ctx.access.
 */
#include "engine/services/SwitchingTimeCodes.h"

#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/timetables/EntryLines.h"
#include "engine/core/timetables/ProgramTimeTables.h"
#include "engine/core/timetables/TimeTableEdits.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::services {

namespace tt = timetables;

namespace {

// A value as the visualisation shows it; a blank when it has no text.
std::string valueText(ValueRecord v) {
  // The conversion works on the parameter's own copy, so the table entry keeps its type.
  if (!convertValue(ValueType::Text, v, nullptr) || !v.text || v.text->empty()) return " ";
  return *v.text;
}

void clearObjectTimes(ServiceContext& ctx, const std::string& name) {
  ctx.access.with([&](interp::Interpreter& it) {
    if (ObjectRecord* o = it.tables.object(it.tables.findObject(name))) o->timeTable.clear();
  });
}

// The table's text, from its file again when that is marked as rewritten;
// "0;" without a run.
std::string markedTableText(ServiceContext& ctx, std::uint32_t bit,
                            bool (*load)(ProgramTables&, const std::string&),
                            std::string (*text)(const interp::Interpreter&)) {
  std::string out = "0;";
  ctx.access.with([&](interp::Interpreter& it) {
    // fetch_and clears this bit alone and returns the flags from before, so one reader does the
    // loading and the marks of other tables survive: flags 6 with bit 2 leave 4. Clearing comes
    // before loading, so that an edit made meanwhile marks the table again for the next read.
    if (ctx.state.timeTableReload.fetch_and(~bit) & bit) {
      load(it.tables, ctx.state.programFolder);
      tt::publishTimeTableCounts(ctx.state, it.tables);
    }
    out = text(it);
  });
  return out;
}

}  // namespace

std::string objectTimesText(const interp::Interpreter& it, const std::string& request) {
  const std::int64_t index = leadingInteger(request);
  // The range is tested in 64 bits, before the index is narrowed.
  const ObjectRecord* o =
      index >= 0 && index < it.objectCount() ? it.tables.object(static_cast<std::int32_t>(index)) : nullptr;
  if (!o) return " ";
  // The entry count and the index come first. Object 12 with one entry of mask 127, time 480,
  // duration 0 and value text AN gives "1;12;127&480&0&AN;".
  std::string out = std::to_string(o->timeTable.size()) + ";" + std::to_string(index) + ";";
  for (const TimeTableEntry& e : o->timeTable)
    out += std::to_string(e.mask) + "&" + std::to_string(e.time) + "&" + std::to_string(e.duration) + "&" +
           valueText(e.value) + ";";
  return out;
}

std::string psiTableText(const interp::Interpreter& it) {
  // An empty table gives "0;".
  std::string out = std::to_string(it.tables.psiTable.size()) + ";";
  for (const PsiEntry& e : it.tables.psiTable)
    out += std::to_string(e.object) + "&" + std::to_string(e.mask) + "&" + std::to_string(e.from) + "&" +
           std::to_string(e.to) + "&" + std::to_string(e.duration) + "&" + std::to_string(e.randomPart) +
           "&" + valueText(e.value) + ";";
  return out;
}

std::string macroTimesText(const interp::Interpreter& it) {
  std::string out = std::to_string(it.tables.macroTimeTable.size()) + ";";
  for (const MacroTimeEntry& e : it.tables.macroTimeTable)
    out += std::to_string(e.macro) + "&" + std::to_string(e.mask) + "&" + std::to_string(e.time) + ";";
  return out;
}

std::string switchingTimeCode(ServiceContext& ctx, int code, const std::string& request) {
  EngineState& state = ctx.state;
  const std::string& folder = state.programFolder;
  std::string out;
  switch (code) {
    case 1110:
      // Remains the answer if the access does not run the lambda, and equals the answer for an
      // unknown object.
      out = " ";
      ctx.access.with([&](interp::Interpreter& it) { out = objectTimesText(it, request); });
      break;
    case 1111: {
      // The edit runs outside the table access; the callback enters it just long enough to look up
      // the object's type, and an unknown name yields None.
      const tt::ObjectEdit edit = tt::editObjectTimeTable(folder, request, [&ctx](const std::string& name) {
        ValueType type = ValueType::None;
        ctx.access.with([&](interp::Interpreter& it) {
          if (const ObjectRecord* o = it.tables.object(it.tables.findObject(name)))
            type = tt::valueTypeOf(*o);
        });
        return type;
      });
      // Clearing and accepting are separate results of the edit, so each is tested by itself.
      if (edit.clearInMemory) clearObjectTimes(ctx, edit.name);
      if (edit.accepted) state.timeTableReload.fetch_or(tt::kReloadObjectTimes);
      break;
    }
    case 1120:
      out = markedTableText(ctx, tt::kReloadPsi, tt::loadPsiTimeTables, psiTableText);
      break;
    case 1121:
      if (tt::editPsiTimeTable(folder, request)) state.timeTableReload.fetch_or(tt::kReloadPsi);
      break;
    case 1130:
      out = markedTableText(ctx, tt::kReloadMacroTimes, tt::loadMacroTimeTables, macroTimesText);
      break;
    case 1131:
      if (tt::editMacroTimeTable(folder, request)) state.timeTableReload.fetch_or(tt::kReloadMacroTimes);
      break;
    default:
      // An unknown code answers with an empty text.
      break;
  }
  return out;
}

}  // namespace engine::services
