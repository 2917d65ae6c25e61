// B0 01 08 n code [operand]: assignments to a variable.
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

// A whole number in the target's type.
ValueRecord wholeIn(ValueType type, std::int64_t n) {
  // For n = 2 this gives true, list index 2 or 2.0; types not named here, text included, get an
  // integer record.
  switch (type) {
    case ValueType::Boolean:
      return ValueRecord::boolean(n != 0);
    case ValueType::List:
      return ValueRecord::list(static_cast<std::int32_t>(n));
    case ValueType::Real:
      return ValueRecord::realValue(static_cast<double>(n));
    default:
      return ValueRecord::integer(static_cast<std::int32_t>(n));
  }
}

}  // namespace

// Both ways of reading the head leave the program counter on the code byte, and each case steps
// over that byte itself. The result is 1 when the assignment was carried out and a kResult code
// when the head, the target or the operand could not be read.
int execObjectStatement(Interpreter& it) {
  VariableRecord* target = nullptr;
  ObjectRecord* o = it.current;
  const std::int32_t at = o ? o->programCounter : -1;
  std::uint8_t code = 0;
  // With the statement at 100, the index fills bytes 103 to 106 and the code is byte 107, so the
  // end must be at least 108. Heads that fail this test are read step by step below, which finds
  // the exact error.
  if (at >= 0 && at + 8 <= it.end() && o->code[at + 1] == bc::kOperand &&
      o->code[at + 2] == bc::kTagVariable) {
    // The whole head B0 01 08 n and the code byte lie inside the code.
    o->programCounter = at + 7;
    target = it.tables.variable(int32At(o->code.data() + at + 3));
    if (!target) return kResultBadTarget;
    code = o->code[at + 7];
  } else {
    it.skip(1);  // 0xB0
    if (it.take() != bc::kOperand) return kResultBadStatement;
    if (it.take() != bc::kTagVariable) return kResultBadTarget;
    const auto index = it.takeInt32();
    target = index ? it.tables.variable(*index) : nullptr;
    if (!target) return kResultBadTarget;
    if (it.atEnd()) {
      it.markFault();
      return kResultBadTarget;
    }
    code = it.peek();
  }
  const ValueType type = target->value.type;
  switch (code) {
    case bc::kAssignOff:
    case bc::kAssignOn:
      it.skip(1);
      setObjectValue(it, *target, wholeIn(type, code == bc::kAssignOn ? 1 : 0), kSourceProgram, false,
                     kSourceProgram);
      return 1;
    case bc::kAssignSwitchOnFor: {
      ObjectRecord* owner = target->owner;
      ObjectRuntime* rt = it.runtimeOf(owner);
      // Returns with the counter still on the code byte, which is what makes the run loop stop
      // there.
      if (!owner || !rt) return 1;  // the run loop rejects the code byte
      it.skip(1);
      const bool paren = it.skipIf(bc::kOpenParen);
      bool ok = false;
      const ValueRecord duration = evaluateExpression(it, ValueType::Time, ok);
      if (paren) it.skipIf(bc::kCloseParen);
      // Checked before the timer is touched, so an unreadable duration leaves a running switch-off
      // as it was.
      if (!ok) return kResultBadTarget;
      // The value to restore later is the zero of the target's type, or an empty text.
      // endSwitchOffTimer writes it to the owner's value variable once the local time reaches
      // switchOffTime: set at 1000 with a duration of 90, that is 1090.
      rt->switchRecord = ValueRecord{type, 0, 0.0, {}};
      if (type == ValueType::Text) rt->switchRecord->text = std::string();
      rt->switchOffTime = it.localNow() + duration.number;
      setObjectValue(it, *target, wholeIn(type, 1), kSourceProgram, true, kSourceProgram);
      owner->switchState = 1;
      return 1;
    }
    case bc::kAssignMax:
      it.skip(1);
      setObjectValue(it, *target, wholeIn(type, listMaxIndex(it, *target)), kSourceProgram, false,
                     kSourceProgram);
      return 1;
    case bc::kAssignNext: {
      it.skip(1);
      // Steps through the list and wraps: with a highest index of 3, a value of 1 becomes 2 and a
      // value of 3 becomes 0.
      std::int64_t n = static_cast<std::int32_t>(target->value.number) + 1;
      if (n > listMaxIndex(it, *target)) n = 0;
      setObjectValue(it, *target, wholeIn(type, n), kSourceProgram, false, kSourceProgram);
      return 1;
    }
    case bc::kAssignThis: {
      it.skip(1);
      // The source is the value variable of the running object, converted to the target's type. An
      // object without one makes the statement fail.
      const VariableRecord* own = it.current ? it.current->valueVar : nullptr;
      if (!own) return kResultBadTarget;
      setObjectValue(it, *target, getValueAs(it.holderOf(*own), type, it.decimalPoint()), kSourceProgram,
                     false, kSourceProgram);
      return 1;
    }
    case bc::kAssignExpression: {
      it.skip(1);
      bool ok = false;
      // The target's type goes into the evaluation, so the result is asked for in that type from
      // the start.
      ValueRecord v = evaluateExpression(it, type, ok);
      if (!ok) return kResultBadTarget;
      // The store itself, without a further copy of the value on the way.
      changeObjectValue(it, *target, std::move(v), kSourceProgram, false, kSourceProgram, false);
      return 1;
    }
    default:
      return kResultBadTarget;
  }
}

}  // namespace engine::interp
