// Statements of the room climate: lowering a room's thermostats and
// renewing every room's set point from the heating and cooling switches.
#include <variant>

#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/RoomClimate.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace bc = format::bc;

namespace {

constexpr int kResultTempReductionNoObject = -9046;
constexpr int kOriginProgram = 1;

// Operands are an object index, one separator and a Real expression. A missing object returns its
// error before the expression is read.
int temperatureReduction(Interpreter& it) {
  ObjectRecord* o = it.tables.object(readObjectIndex(it));
  if (!o) return kResultTempReductionNoObject;
  it.skip(1);  // ","
  bool ok = false;
  const ValueRecord value = evaluateExpression(it, ValueType::Real, ok);
  it.skipIf(bc::kCloseParen);
  // Tested only after the operands and the closing parenthesis are consumed, so an object that
  // does not qualify is passed over and the run goes on behind the statement.
  if (!ok || !o->device || !devcode::takesTemperatureReduction(o->devCode) || o->signalInfoCount <= 0 ||
      !o->valueVar)
    return 1;
  const double v = realOf(value);
  // Only lowers: with the room at 21, a value of 18 goes to the thermostats and 22 is ignored. The
  // -1.0 as set point keeps the room's own value unchanged.
  if (v <= realOf(o->valueVar->value))
    setRoomThermostats(it, kSourceProgram, *o, -1.0, v, 0.0, false, true, kOriginSetPointFollow);
  return 1;
}

bool switchIsOne(const Interpreter& it, std::int32_t index) {
  const ObjectRecord* o = it.tables.object(index);
  return o && o->valueVar && static_cast<std::int32_t>(o->valueVar->value.number) == 1;
}

// The two switches are read once, before the loop, so all rooms in one pass follow the same choice
// even if a store changes a switch.
int refreshRoomSetPoints(Interpreter& it) {
  it.skip(1);
  const bool heating = switchIsOne(it, it.state.special.heating.load());
  const bool cooling = switchIsOne(it, it.state.special.cooling.load());
  for (auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    if (!o || !isRoomCode(o->devCode) || !o->device || !o->valueVar) continue;
    const auto* room = std::get_if<RoomClimateRecord>(&o->device->extension);
    if (!room) continue;
    // Heating wins when both switches are 1. With neither the set point is 0.0, which
    // setRoomThermostats raises to the off value for rooms with entries.
    const double v = heating ? room->workC : cooling ? room->workD : 0.0;
    setObjectValue(it, *o->valueVar, ValueRecord::realValue(v), kSourceProgram, false, kOriginProgram);
    if (o->signalInfoCount > 0)
      setRoomThermostats(it, kSourceProgram, *o, v, -1.0, 0.0, false, true, kOriginProgram);
  }
  return 1;
}

}  // namespace

const std::vector<StatementHandler>& roomHandlers() {
  static const std::vector<StatementHandler> handlers = {
      {0xB0, temperatureReduction},
      {0xB2, refreshRoomSetPoints},
  };
  return handlers;
}

}  // namespace engine::interp
