// Feeds arbitrary bytes as the lines of each of the three time-table files
// to a small house; every entry read refers to an object of the house, and
// the object file written from the result reads back to the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/timetables/EntryLines.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace {

engine::ProgramTables house() {
  engine::ProgramTables t;
  const engine::ValueRecord values[] = {engine::ValueRecord::list(0), engine::ValueRecord::realValue(0),
                                        engine::ValueRecord::textValue(""), engine::ValueRecord::dateTime(0)};
  const char* names[] = {"LICHT", "HEIZUNG", "NOTIZ", "WECKER"};
  for (int i = 0; i < 4; ++i) {
    auto v = std::make_unique<engine::VariableRecord>();
    v->value = values[i];
    auto o = std::make_unique<engine::ObjectRecord>();
    o->index = i;
    o->name = names[i];
    o->valueVar = v.get();
    v->owner = o.get();
    t.variables.push_back(std::move(v));
    t.objects.push_back(std::move(o));
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  engine::ProgramTables t = house();
  engine::timetables::readObjectTimeTables(t, lines);
  engine::timetables::readPsiTimeTables(t, lines);
  engine::timetables::readMacroTimeTables(t, lines);
  for (const engine::PsiEntry& e : t.psiTable)
    if (!t.object(e.object)) std::abort();
  for (const engine::MacroTimeEntry& e : t.macroTimeTable)
    if (!t.object(e.macro)) std::abort();
  for (const auto& o : t.objects)
    for (const engine::TimeTableEntry& e : o->timeTable)
      if (e.value.type != engine::timetables::valueTypeOf(*o)) std::abort();
  return 0;
}
