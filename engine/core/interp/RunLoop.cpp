/*
 * Executes the current object's byte code: the leading byte of each statement selects an exec
 * function, which moves the program counter on itself. The loop ends when a result is 0 or below,
 * the code is at its end or a fault occurs. runObject sets the current object around this, both in
 * the interpreter and in the shared currentObject index.
 */
#include "engine/core/interp/RunLoop.h"

#include "engine/core/interp/Statements.h"
#include "format/ByteCode.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {
constexpr char kMsgBadCode[] = "IPB - Fehlerhafter Programmcode bei ";
}

int runByteCode(Interpreter& it) {
  ObjectRecord* o = it.current;
  if (!o) return kResultNoCurrentObject;
  if (o->code.empty() || o->codeLength <= 0) return kResultNoCode;
  // A waiting object goes on at its saved program counter, and the mark is used up by doing so;
  // otherwise the run starts at 0.
  if (o->waiting)
    o->waiting = 0;
  else
    o->programCounter = 0;
  it.enterCode();
  it.codeFault = false;
  int result = 1;
  while (result > 0 && !it.atEnd()) {
    const std::uint8_t statement = it.peek();
    if (statement == bc::kEndOfCode) break;
    const std::int32_t start = it.pc();
    switch (statement) {
      case bc::kObjectStatement:
        result = execObjectStatement(it);
        break;
      case bc::kControlStatement:
        result = execControlStatement(it);
        break;
      case bc::kJobStatement:
        result = execJobStatement(it);
        break;
      case bc::kEndIf:
        it.skip(1);
        break;
      case bc::kSkip: {
        it.skip(1);
        int run = 0;
        while (run < 4 && it.peekAt(it.pc() + run) == bc::kSkip) ++run;
        // Five skip bytes in a row are passed together with the byte after them, whatever it is,
        // six in all. Shorter runs go one byte per turn of the loop.
        if (run == 4) it.skip(5);
        break;
      }
      default:
        result = kResultUnknownClass;
        it.codeFault = true;
        break;
    }
    // A statement that ran past the end of the code, or code that is no
    // statement, ends the run; the next run starts at the beginning.
    if (it.codeFault && it.current == o) {
      it.state.log.writeLog(1, kMsgBadCode, " " + it.objectName(o) + " ->" + std::to_string(start) + " ",
                            true);
      o->programCounter = 0;
      o->waiting = 0;
      if (ObjectRuntime* rt = it.runtimeOf(o)) rt->wakeTime = 0;
      o->waitState &= ~kWaitForTime;
      // A negative result is kept for the caller; only a positive one is turned into the end of
      // the run.
      if (result > 0) result = 0;
      it.codeFault = false;
    }
  }
  return result;
}

int runObject(Interpreter& it, ObjectRecord& object) {
  it.current = &object;
  it.state.currentObject.store(object.index);
  const int result = runByteCode(it);
  it.current = nullptr;
  // -1 stands for no current object, and is stored after failed runs too.
  it.state.currentObject.store(-1);
  return result;
}

int execJobStatement(Interpreter& it) {
  // Stands on 0xB9; the handler (none yet) stands on it too.
  return runStatement(it, bc::kJobStatement, it.peekAt(it.pc() + 1));
}

}  // namespace engine::interp
