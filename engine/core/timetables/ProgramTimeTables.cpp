/*
 * Builds the tables in two passes: the program's own lines are parsed first, then each file that
 * can be read replaces the table it belongs to. The counts are taken separately, from the sizes
 * the tables have at the time of that call.
 */
#include "engine/core/timetables/ProgramTimeTables.h"

#include "engine/core/timetables/EntryLines.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::timetables {

void loadProgramTimeTables(ProgramTables& tables, const std::string& folder) {
  for (auto& o : tables.objects) {
    if (!o) continue;
    o->timeTable.clear();
    for (const std::string& line : o->timeTableLines) o->timeTable.push_back(parseTimeTableEntry(*o, line));
  }
  tables.psiTable.clear();
  for (const std::string& line : tables.psiLines)
    if (auto e = parsePsiEntry(tables, line)) tables.psiTable.push_back(std::move(*e));
  tables.macroTimeTable.clear();
  for (const std::string& line : tables.macroTimeLines)
    if (auto e = parseMacroTimeEntry(tables, line)) tables.macroTimeTable.push_back(*e);
  // The loads must follow the parsing above: each clears its table first, so in the reverse order
  // the program's lines would displace the file's entries.
  loadObjectTimeTables(tables, folder);
  loadPsiTimeTables(tables, folder);
  loadMacroTimeTables(tables, folder);
  saveObjectTimeTables(tables, folder, ' ');
}

void publishTimeTableCounts(EngineState& state, const ProgramTables& tables) {
  state.counts.psi.store(static_cast<std::int32_t>(tables.psiTable.size()));
  state.counts.macroTimes.store(static_cast<std::int32_t>(tables.macroTimeTable.size()));
}

}  // namespace engine::timetables
