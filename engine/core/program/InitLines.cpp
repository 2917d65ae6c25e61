// "@INIT": table sizes and the special objects.
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {
namespace {

using keytext::keyValue;
using keytext::toInt;

// A count is read once: a second line would drop what was read under the
// first.
bool takeCount(ReaderContext& ctx, unsigned bit, std::int32_t n, std::string_view what) {
  // Each count key has its own bit, 0 for variables up to 4 for modules. The bit is set before
  // allocation is tried, so a count that fails to allocate still counts as read.
  if (ctx.countsSeen & (1u << bit))
    return ctx.fail(std::string("second count line for ") + std::string(what)), false;
  ctx.countsSeen |= 1u << bit;
  return ctx.allocate(n, what);
}

}  // namespace

// Handles one setting per line: the first key that matches returns 1, so "VARCNT=5;OBJCNT=3" sets
// the variable count alone. A result of 0 means an unknown key, a missing value or a refused
// count.
int parseInitLine(ReaderContext& ctx, std::string_view line) {
  ProgramInit& init = ctx.tables.init;
  ProgramTables& t = ctx.tables;
  if (auto v = keyValue(line, "VARCNT=", ';')) {
    const std::int32_t n = toInt(*v);
    if (!takeCount(ctx, 0, n, "variables")) return 0;
    init.variableCount = n;
    t.variables.resize(static_cast<std::size_t>(n));
    return 1;
  }
  if (auto v = keyValue(line, "OBJCNT=", ';')) {
    const std::int32_t n = toInt(*v);
    if (!takeCount(ctx, 1, n, "objects")) return 0;
    init.objectCount = n;
    // Objects are reached by section number, so the slots exist from here on and stay empty until
    // openObjectSection fills them.
    t.objects.resize(static_cast<std::size_t>(n));
    return 1;
  }
  if (auto v = keyValue(line, "OBJTIC=", ';')) {
    const std::int32_t n = toInt(*v);
    if (!takeCount(ctx, 2, n, "timed objects")) return 0;
    init.timedObjectCount = n;
    // Only room is reserved and the list stays empty: "ET=" lines append to it, with this count as
    // their upper limit.
    t.timedObjects.reserve(static_cast<std::size_t>(n));
    return 1;
  }
  if (auto v = keyValue(line, "DEVCNT=", ';')) {
    const std::int32_t n = toInt(*v);
    if (!takeCount(ctx, 3, n, "devices")) return 0;
    init.deviceCount = n;
    t.devices.assign(static_cast<std::size_t>(n), nullptr);
    return 1;
  }
  if (auto v = keyValue(line, "MODCNT=", ';')) {
    const std::int32_t n = toInt(*v);
    if (!takeCount(ctx, 4, n, "modules")) return 0;
    init.moduleCount = n;
    t.modules.reserve(static_cast<std::size_t>(n));
    return 1;
  }
  struct IndexKey {
    std::string_view key;
    std::int32_t ProgramInit::*field;
  };
  static constexpr IndexKey kIndexKeys[] = {
      {"FIVIO=", &ProgramInit::firstSingleObject},
      {"PSSWIDX=", &ProgramInit::psSwitch},
      {"SAMIDX=", &ProgramInit::sam},
      {"LBMIDX=", &ProgramInit::lbm},
      {"CEMIDX=", &ProgramInit::cem},
      {"GEMIDX=", &ProgramInit::gem},
      {"HILEV=", &ProgramInit::historyLevel},
      {"HEATS=", &ProgramInit::heating},
      {"COOLS=", &ProgramInit::cooling},
      {"SYLSI=", &ProgramInit::logLevel},
      {"HIST=", &ProgramInit::historyMode},
  };
  for (const IndexKey& k : kIndexKeys) {
    if (auto v = keyValue(line, k.key, ';')) {
      // The table pairs each key with a member pointer, so a further integer setting needs only a
      // new row.
      init.*k.field = toInt(*v);
      return 1;
    }
  }
  if (auto v = keyValue(line, "SYSLOG=", ';')) {
    // Just the number 1 turns logging on; 0, 2 or text without a number turns it off.
    init.loggingOn = toInt(*v) == 1;
    return 1;
  }
  return 0;
}

}  // namespace engine::program
