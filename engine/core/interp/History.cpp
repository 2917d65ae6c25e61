// One line of "history.hst" per recorded change, or one
// call of the history service when the program file switches it on.
#include <cmath>
#include <cstdio>

#include "engine/core/FileFailures.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/ValueText.h"
#include "engine/core/interp/HistoryService.h"
#include "engine/core/interp/ValueChange.h"

namespace engine::interp {

bool writeHistoryLine(Interpreter& it, VariableRecord& holder, int origin) {
  ObjectRecord* owner = holder.owner;
  if (!owner || owner->kind == 'B' || owner->kind == 'M') return false;
  AppendFile& file = it.state.log.historyFile();
  if (file.path().empty()) return false;
  const bool main = it.isMainValue(holder);
  const std::string time = formatTimestamp(it.localNow(), '/');
  ValueHolder h = it.holderOf(holder);
  const std::string text = getValueAs(h, ValueType::Text, it.decimalPoint()).text.value_or("");
  const std::string name = main ? it.objectName(owner) : holder.name;
  std::string line;
  if (owner->kind == 'U' && main) {
    line = time + ";" + name + ";" + text + ";(" +
           std::to_string(static_cast<std::int32_t>(holder.value.number)) + ");[" + std::to_string(origin) +
           "]\n";
  } else {
    const ValueType t = holder.value.type;
    if (t == ValueType::Integer || t == ValueType::Real) {
      HistoryDeadband& band = it.deadbandOf(holder);
      if (!band.present) {
        band.present = true;
        band.lastWritten = -9999.0;
        band.minChange = t == ValueType::Real ? 0.2 : (main ? 1.0 : 2.0);
      }
      const double v = t == ValueType::Real ? holder.value.real : static_cast<double>(holder.value.number);
      // A small tolerance keeps a step of exactly the minimum from being lost
      // to the binary form of decimal reals.
      if (std::fabs(v - band.lastWritten) < band.minChange - 1e-9) return false;
      band.lastWritten = v;
    }
    line = time + ";" + name + ";" + text + ";[" + std::to_string(origin) + "]\n";
  }
  if (it.state.config.sqlHistoryOn) return writeHistoryRemote(it, holder, origin);
  if (file.append(line)) return true;
  reportWriteFailure(file.path(), "history record " + time + ";" + name);
  file.append("Error writing history data " + time + ";" + holder.name + ";[" + std::to_string(origin) +
              "]\n");
  return false;
}

}  // namespace engine::interp
