// B1 sub ...: dispatch, jumps, calls, waits and the object-flag statements.
#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/HardwarePoll.h"
#include "engine/core/interp/RunLoop.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/TimeTableSteps.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"
#include "platform/Cp1252.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

constexpr char kMsgBadJump[] = "IPP - Ung\xFCltger Programmzeiger bei ";
constexpr char kMsgRunListFull[] =
    "SE1 - \xDC"
    "berlauf der Ausf\xFChrungswarteschlange";
constexpr char kMsgCallRefused[] = "IPR - Makroaufruf abgewiesen bei ";

// The target is computed in 64 bits, so a large field position plus a large offset cannot overflow
// before the range check. A forward jump returns 1, a backward one -1 and a bad target -2.
int jump(Interpreter& it, bool relative) {
  it.skip(1);
  // A relative offset counts from the start of its own operand field, not from the byte after it.
  // With the field at 40 and a value of -30 the target is 10.
  const std::int32_t fieldAt = it.pc();
  const auto value = it.takeInt32();
  if (!value) return -2;
  const std::int64_t t = relative ? static_cast<std::int64_t>(fieldAt) + *value : *value;
  ObjectRecord& o = *it.current;
  if (t >= 0 && t < it.end()) {
    // The comparison uses the position after the operand, so a jump onto its own field also counts
    // as backward.
    const bool backward = t < it.pc();
    o.programCounter = static_cast<std::int32_t>(t);
    if (backward) {
      // A loop leaves with the waiting flag and the -1 that waitStatement uses, but without
      // kWaitForTime or a wake time.
      o.waiting = 1;
      return -1;
    }
    return 1;
  }
  // A target outside the code leaves the object as returnStatement does: back at the start and not
  // waiting.
  o.programCounter = 0;
  o.waiting = 0;
  // The target is logged as an unsigned 32-bit number, so -5 appears as 4294967291.
  it.state.log.writeLog(
      1, kMsgBadJump,
      " " + it.objectName(&o) + " ->0->" + std::to_string(static_cast<std::uint32_t>(t)) + " ", true);
  return -2;
}

// The object operand of $CALL and $RUN: an optional "(", 04, the tag, the index.
std::int32_t macroOperand(Interpreter& it, bool tagRequired) {
  // Each mismatch returns -1, and bytes already taken are not given back. The caller turns the -1
  // into its own result code.
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  if (it.take() != bc::kObjectOperand) return -1;
  if (tagRequired) {
    if (it.take() != bc::kTagVariable) return -1;
  } else {
    it.skipIf(bc::kTagVariable);
  }
  const auto index = it.takeInt32();
  // The index is looked up here, so a caller that gets 0 or more can use the object without
  // another null check.
  if (!index || !it.tables.object(*index)) return -1;
  return *index;
}

// Runs the callee inside this call through a nested runByteCode, then puts the caller's state
// back. The result is 1 whatever the callee's run returned.
int callMacro(Interpreter& it) {
  const std::int32_t index = macroOperand(it, true);
  if (index < 0) return kResultBadCall;
  ObjectRecord* caller = it.current;
  ObjectRecord* callee = it.tables.object(index);
  ObjectRuntime* calleeRt = it.runtimeOf(callee);
  ObjectRuntime* callerRt = it.runtimeOf(caller);
  // A macro that is already running would lose its place; a chain is bounded.
  if (callee == caller || calleeRt->running || it.callDepth >= kMaxCallDepth) {
    it.state.log.writeLog(1, kMsgCallRefused,
                          " " + it.objectName(caller) + " -> " + it.objectName(callee) + " ", true);
    return kResultBadCall;
  }
  // Both ends are marked before the run. If A calls B and B calls A, the second call finds A
  // running and is refused.
  if (callerRt) callerRt->running = true;
  calleeRt->running = true;
  // The callee starts from its first byte, even if an earlier run left it waiting in the middle.
  callee->waiting = 0;
  callee->programCounter = 0;
  ++it.callDepth;
  // current and the shared currentObject index must both name the callee before its code runs, and
  // both are set back to the caller afterwards.
  it.current = callee;
  it.state.currentObject.store(index);
  runByteCode(it);
  it.current = caller;
  // enterCode runs once current is the caller again and before more bytes are read, because the
  // closing parenthesis below belongs to the caller's code.
  it.enterCode();
  it.state.currentObject.store(caller->index);
  --it.callDepth;
  calleeRt->running = false;
  // Only the outermost caller is cleared here. For A -> B -> C, the return from C leaves depth 1
  // and B stays marked; the return from B reaches depth 0 and clears B as callee and A as caller.
  if (callerRt && it.callDepth == 0) callerRt->running = false;
  // A fault inside the callee ends there and must not stop the caller's remaining statements.
  it.codeFault = false;
  it.skipIf(bc::kCloseParen);
  return 1;
}

// The macro is only queued; unlike callMacro, this does not switch current and goes on with the
// statement after it.
int startMacro(Interpreter& it) {
  const std::int32_t index = macroOperand(it, false);
  if (index < 0) return kResultBadRun;
  if (!queueMacro(it, index, 1)) {
    it.state.log.writeLog(1, kMsgRunListFull);
    return kResultBadRun;
  }
  it.skipIf(bc::kCloseParen);
  return 1;
}

int waitStatement(Interpreter& it) {
  it.skip(1);
  const bool paren = it.skipIf(bc::kOpenParen);
  // Without an operand the wake time stays at the present moment, so the object still waits, but
  // with a time already reached.
  std::int64_t wake = it.localNow();
  bool ok = true;
  bool closed = false;
  const std::uint8_t b = it.peek();
  // Only an operand or an expression start is evaluated. Another byte is left unread, as it may
  // belong to the next statement.
  if (b == bc::kOperand || b == bc::kExprStart) {
    const ValueRecord d = evaluateExpression(it, ValueType::Time, ok);
    wake += d.number;
    closed = paren && it.skipIf(bc::kCloseParen);
  }
  // An open parenthesis that the code's end cuts off.
  if (paren && !closed && it.atEnd()) it.markFault();
  // The object is changed only after this check, so a faulty operand leaves no half-set wait
  // behind.
  if (!ok || it.codeFault) return kResultBadWait;
  ObjectRecord& o = *it.current;
  o.waiting = 1;
  // The bit is added to waitState, so other wait reasons already set there survive.
  o.waitState |= kWaitForTime;
  if (ObjectRuntime* rt = it.runtimeOf(&o)) rt->wakeTime = wake;
  return -1;
}

// Gives null when the index names no object; each caller answers that with its own result code.
ObjectRecord* objectParam(Interpreter& it) {
  return it.tables.object(readObjectIndex(it));
}

// Undoes what waitStatement set, but on the object named in the operand, which need not be the
// running one. Only the time bit of waitState is cleared.
int cancelWait(Interpreter& it) {
  ObjectRecord* o = objectParam(it);
  if (!o) return kResultCancelNoObject;
  if (ObjectRuntime* rt = it.runtimeOf(o)) rt->wakeTime = 0;
  o->waiting = 0;
  o->waitState &= ~kWaitForTime;
  return 1;
}

int setVisibility(Interpreter& it, std::uint8_t hidden) {
  ObjectRecord* o = objectParam(it);
  if (!o) return kResultVisibilityNoObject;
  o->hidden = hidden;
  // The new flag is kept even with nobody signed on; only the push is left out.
  if (it.state.counts.signedOnVisu.load() <= 0) return 1;
  // The index is queued only when nothing was pending, so an object is not listed twice. The test
  // must therefore come before the bit is set.
  if (o->pushPending == 0) it.state.pushListA.push(o->index, kPushListAWait);
  o->pushPending |= 1;
  return 1;
}

// Shared by the send, request and stop statements, which differ in the bits they pass and in the
// result for a missing object. Only bits 1 also marks an output as pending.
int deviceMark(Interpreter& it, int bits, int error) {
  ObjectRecord* o = objectParam(it);
  if (!o) return error;
  queueObjectChange(it, kSourceProgram, *o, true, bits);
  if (bits == 1) o->outputPending = 1;
  return 1;
}

// The poll starts first; the object then gets the "STOP" mark.
int requestAllDevices(Interpreter& it) {
  // Without a poll object only the mark below is made. The poll is started before the operand is
  // read, so it runs even if that names no object.
  if (it.poll) it.poll->start(pollDevices(it.tables, it.state.config), pollPauseMs(it.tables));
  return deviceMark(it, 16, kResultStopDeviceNoObject);
}

int startWatch(Interpreter& it) {
  it.skip(1);
  VariableRecord* v = readVariableParam(it);
  if (!v) return kResultStartWatchNoVariable;
  const std::int64_t now = it.localNow();
  // Only the low 32 bits take the time and the upper half keeps its content. 0x0000000500000007
  // with a time ending in 0x23456789 becomes 0x0000000523456789.
  v->value.number = (v->value.number & ~std::int64_t{0xFFFFFFFF}) | (now & 0xFFFFFFFF);
  return 1;
}

// Sets one value on the value variable of each matching object. Kind "D" matches the device code
// and "G" a group name; another letter changes nothing and still returns 1.
int groupAssign(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  bool ok = false;
  const ValueRecord kind = readValueParam(it, ValueType::Text, ok);
  if (!ok || !kind.text || kind.text->empty()) return kResultGroupKind;
  it.skipIf(bc::kComma);
  ValueRecord selector = readValueParam(it, ValueType::Text, ok);
  if (!ok || !selector.text) return kResultGroupSelector;
  it.skipIf(bc::kComma);
  const ValueRecord value = readValueParam(it, ValueType::None, ok);
  if (!ok) return kResultGroupValue;
  it.skipIf(bc::kCloseParen);
  // Reading the first character is valid because an empty kind was turned away above.
  const char k = (*kind.text)[0];
  std::int64_t code = 0;
  std::string group;
  if (k == 'D') {
    ValueRecord n = selector;
    if (!convertValue(ValueType::Integer, n, nullptr)) return kResultGroupDeviceCode;
    code = n.number;
  } else if (k == 'G') {
    // Both sides are upper-cased, so group names match regardless of case. The kind letter itself
    // must be a capital.
    group = platform::upperGerman(*selector.text);
  }
  for (auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    if (!o || !o->valueVar) continue;
    if (k == 'D' && o->devCode == code) {
      setObjectValue(it, *o->valueVar, value, kSourceProgram, false, kSourceProgram);
    } else if (k == 'G') {
      for (const std::string& g : o->groups)
        if (platform::upperGerman(g) == group)
          setObjectValue(it, *o->valueVar, value, kSourceProgram, false, kSourceProgram);
    }
  }
  return 1;
}

// Every path returns 1, so a wrong name or threshold does not show in the result. All parameters
// are read before the checks, which leaves the position behind the statement.
int setHistoryThreshold(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  bool ok = false;
  const ValueRecord name = readValueParam(it, ValueType::Text, ok);
  const bool haveName = ok && name.text;
  it.skipIf(bc::kComma);
  ValueRecord threshold = readValueParam(it, ValueType::None, ok);
  const bool haveThreshold = ok;
  it.skipIf(bc::kCloseParen);
  if (!haveName || !haveThreshold || threshold.type == ValueType::Text) return 1;
  std::string key = platform::upperGerman(*name.text);
  // A name without a dot is doubled, so "TEMP" looks for "TEMP.TEMP". The search starts at the
  // second character, so a leading dot does not count.
  if (key.find('.', 1) == std::string::npos) key = key + "." + key;
  for (auto& slot : it.tables.variables) {
    VariableRecord* v = slot.get();
    if (!v || v->name != key) continue;
    // The threshold takes the variable's own type first, since that type decides below whether
    // real or number is read.
    if (threshold.type != v->value.type && !convertValue(v->value.type, threshold, nullptr)) return 1;
    HistoryDeadband& band = it.deadbandOf(*v);
    // lastWritten gets its start value only when the band is new; a later change of the threshold
    // keeps the last written value.
    if (!band.present) {
      band.present = true;
      band.lastWritten = -9999.0;
    }
    band.minChange =
        v->value.type == ValueType::Real ? threshold.real : static_cast<double>(threshold.number);
    return 1;
  }
  return 1;
}

int returnStatement(Interpreter& it) {
  // The next run begins at the first byte again.
  it.current->programCounter = 0;
  it.current->waiting = 0;
  return -2;
}

int setActive(Interpreter& it, bool active, int error) {
  ObjectRecord* o = objectParam(it);
  if (!o) return error;
  o->active = active ? 1 : 0;
  return 1;
}

int done(Interpreter& it) {
  ObjectRecord* o = objectParam(it);
  if (!o) return kResultDoneNoObject;
  o->valueChanged = 0;
  return 1;
}

}  // namespace

// Each stands on the sub-code.
const std::vector<StatementHandler>& controlHandlers() {
  static const std::vector<StatementHandler> handlers = {
      {bc::kSubJump, [](Interpreter& it) { return jump(it, false); }},
      {bc::kSubRelativeJump, [](Interpreter& it) { return jump(it, true); }},
      {0x02, callMacro},
      {0x03, startMacro},
      {0x04, returnStatement},
      {bc::kSubIf, execIf},
      {0x15, waitStatement},
      {0x16, [](Interpreter& it) { return setActive(it, false, kResultDeactivateNoObject); }},
      {0x17, [](Interpreter& it) { return setActive(it, true, kResultActivateNoObject); }},
      {0x19, [](Interpreter& it) { return setVisibility(it, 0); }},
      {0x1A, [](Interpreter& it) { return setVisibility(it, 1); }},
      {0x1F, done},
      {0x20, startWatch},
      {0x25, setTimeTableValue},
      {0x30, [](Interpreter& it) { return deviceMark(it, 1, kResultSendDeviceNoObject); }},
      {0x31, [](Interpreter& it) { return deviceMark(it, 2, kResultRequestDeviceNoObject); }},
      {0x32, requestAllDevices},
      {0x35, [](Interpreter& it) { return deviceMark(it, 16, kResultStopDeviceNoObject); }},
      {0x36, cancelWait},
      {0x41, [](Interpreter& it) { return sendVisuInstruction(it, "PL="); }},
      {0x42, [](Interpreter& it) { return sendVisuInstruction(it, "SW="); }},
      {0x43, [](Interpreter& it) { return sendVisuInstruction(it, "SA="); }},
      {0x51, groupAssign},
      {0xBA, setHistoryThreshold},
  };
  // The joined list is built once, on the first call. handlers must be declared before it, because
  // the lambda copies that list.
  static const std::vector<StatementHandler> all = [] {
    std::vector<StatementHandler> v = handlers;
    for (const auto* family : {&systemHandlers(), &fileHandlers(), &datapointHandlers(), &roomHandlers()})
      v.insert(v.end(), family->begin(), family->end());
    return v;
  }();
  return all;
}

int execControlStatement(Interpreter& it) {
  it.skip(1);  // 0xB1
  if (it.atEnd()) {
    it.markFault();
    return 0;
  }
  // The sub-code is only peeked at, since handlers such as jump and waitStatement skip it
  // themselves.
  return runStatement(it, bc::kControlStatement, it.peek());
}

}  // namespace engine::interp
