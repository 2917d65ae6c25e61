// The run loop, object statements and control statements.
#include <gtest/gtest.h>

#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/RunLoop.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Runs small byte programs written as hex text and checks the result code, the stored values, the
// object fields and the log lines they leave. ref() and set() build the text, in which {n} stands
// for a four-byte index or offset; runCode() runs it as the macro M, while setCode() with run()
// serves further macros. A House keeps its state between runs, so later checks in a test build on
// values left by earlier ones. Timed effects need two calls in order: advance() moves the clock,
// then runPeriodicStep() acts on it.
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}
// The head is seven bytes long, and rest must begin with the operation code, so set(x, "A1") makes
// eight bytes. The jump offsets in the tests below are counted from these sizes.
std::string set(std::int32_t var, const std::string& rest) {
  return "B0 01 08 " + ref(var) + " " + rest;
}

TEST(RunLoop, ResultsOfTheLoopItself) {
  House h;
  const std::int32_t empty = h.addObject("LEER", ValueRecord::integer(0), 'M');
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  h.enableFiles();
  EXPECT_EQ(h.runCode("FF"), 1);
  // A macro that was given no code ends with -98 and is not treated as an empty program, which
  // would give 1.
  EXPECT_EQ(h.run(empty), -98);
  // Called directly, without the run of a macro around it, the loop refuses with -99.
  EXPECT_EQ(runByteCode(h.interp()), -99);
  // E2 before and after a statement is passed over, so the assignment between the two still runs.
  EXPECT_EQ(h.runCode("E2 " + set(x, "A1") + " E2 FF"), 1);
  EXPECT_EQ(h.var(x).value.number, 1);
  // Skip markers: one 0xFE is skipped, five skip the byte after them too.
  EXPECT_EQ(h.runCode("FE " + set(x, "A0") + " FE FE FE FE FE 77 " + set(x, "A7") + " FF"), 1);
  EXPECT_EQ(h.var(x).value.number, 0);  // $NEXT of an integer without a list wraps to 0
  EXPECT_EQ(h.runCode("FE FE FE " + set(x, "A1") + " FF"), 1);
  EXPECT_EQ(h.var(x).value.number, 1);
  // The byte 77 that the five skip markers pass over above is rejected here with -97, and the A0
  // statement behind it does not run: x keeps its 1.
  EXPECT_EQ(h.runCode("77 " + set(x, "A0")), -97);
  EXPECT_EQ(h.var(x).value.number, 1);
  EXPECT_NE(h.syslogText().find("IPB - Fehlerhafter Programmcode bei  M ->0 "), std::string::npos);
}

// Statements cut short at every byte, once by the code length with the bytes
// still held behind it and once by the bytes held: no read goes past the
// end, so no cut stores anything; the whole statement stores its value.
TEST(RunLoop, EveryCutOfAStatementStoresNothing) {
  House h;
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(7));
  const std::int32_t y = h.addVariable("Y", ValueRecord::integer(600));
  // Stores y / 2 in x, 600 / 2 = 300. It is the part that runs when the condition, 600 compared
  // with 500, holds.
  const std::string body = set(x, "A9 1E 01 08 " + ref(y) + " 2F 01 01 02 1F");
  const std::string condition = "01 08 " + ref(y) + " EA 01 02 F4 01 00 00";
  // Offset of the body: 11 bytes for B1 05 00 and the two offsets, 13 for the condition and 1 for
  // E0 give 25.
  const std::int32_t then = 11 + static_cast<std::int32_t>(hexCode(condition).size()) + 1;
  // Offset behind the body and its E2: 25 + 20 + 1 = 46, which is just the length of the whole
  // code.
  const std::int32_t els = then + static_cast<std::int32_t>(hexCode(body).size()) + 1;
  // The second member is what x holds after the uncut statement. The first row is (600 + 7 * 3)
  // modulo 1000 = 621; working from left to right without precedence would give 821 instead.
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {set(x, "A9 1E 28 01 08 " + ref(y) + " 2B 01 08 " + ref(x) + " 2A 01 01 03 29 25 01 02 E8 03 00 00 1F"),
       621},
      {set(x, "A9 01 02 E8 03 00 00"), 1000},
      {set(x, "A9 01 08 " + ref(y)), 600},
      {set(x, "A9 01 01 05"), 5},
      {"B1 05 00 " + ref(then) + " " + ref(els) + " " + condition + " E0 " + body + " E2", 300},
  };
  h.interp();
  for (const auto& [code, whole] : cases) {
    const std::vector<std::uint8_t> bytes = hexCode(code);
    const auto size = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t cut = 1; cut <= size; ++cut) {
      for (const bool byLength : {true, false}) {
        // Back to 7 in every round, because the first row reads x itself and a cut statement is
        // recognised by the 7 still being there.
        h.var(x).value = ValueRecord::integer(7);
        ObjectRecord& m = h.obj(h.macro);
        // The code is set anew each time, since the round before has shortened either the length
        // or the bytes.
        h.setCode(h.macro, code);
        if (byLength) {
          m.codeLength = cut;
        } else {
          m.code.resize(static_cast<std::size_t>(cut));
          // The length claims eight bytes more than the whole statement has, so it cannot stop the
          // reading; the number of bytes really held has to.
          m.codeLength = size + 8;
        }
        const int result = h.run(h.macro);
        if (cut < size) {
          // Which code a cut gives depends on where it falls, so any result up to 0 is accepted.
          // In the last row a cut to 45 bytes loses just the closing E2, and even then x must stay
          // 7.
          EXPECT_LE(result, 0) << code << " cut to " << cut;
          EXPECT_EQ(h.var(x).value.number, 7) << code << " cut to " << cut;
        } else {
          // No row ends in FF, so running exactly to the end of the code also counts as a normal
          // end.
          EXPECT_EQ(result, 1) << code;
          EXPECT_EQ(h.var(x).value.number, whole) << code;
        }
      }
    }
  }
}

// One target of each kind takes the same operation codes, and the value stored follows the type of
// the target, not the code.
TEST(ObjectStatements, AssignmentCodes) {
  House h;
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::boolean(false));
  const std::int32_t blind = h.addObject("ROLLO", ValueRecord::list(0));
  // Three states, 0 to 2; the A7 steps below wrap from 2 back to 0.
  h.obj(blind).maxValue = 3;
  const std::int32_t n = h.addVariable("N", ValueRecord::integer(9));
  const std::int32_t t = h.addVariable("T", ValueRecord::textValue(""));
  const std::int32_t r = h.addVariable("R", ValueRecord::realValue(2.5));
  // Assignments address variables, so an object is reached through the index of its value
  // variable, not through its own index.
  const std::int32_t l = h.valueIndex(lamp), b = h.valueIndex(blind);

  EXPECT_EQ(h.runCode(set(l, "A1 FF")), 1);
  EXPECT_EQ(h.var(l).value, ValueRecord::boolean(true));
  EXPECT_EQ(h.obj(lamp).valueChanged, 1);  // stored through the value change
  // Three statements in one run: A0 becomes false in the boolean and 0 in the integer, and A1
  // becomes 1.0 in the real number.
  EXPECT_EQ(h.runCode(set(l, "A0 ") + set(n, "A0 ") + set(r, "A1 FF")), 1);
  EXPECT_EQ(h.var(l).value, ValueRecord::boolean(false));
  EXPECT_EQ(h.var(n).value.number, 0);
  EXPECT_EQ(h.var(r).value.real, 1.0);

  std::vector<std::int64_t> cycle;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h.runCode(set(b, "A7 FF")), 1);
    cycle.push_back(h.var(b).value.number);
  }
  EXPECT_EQ(cycle, (std::vector<std::int64_t>{1, 2, 0, 1}));
  // The cycle ended at 1, so 2 here is one step further.
  EXPECT_EQ(h.runCode(set(b, "A6 FF")), 1);
  EXPECT_EQ(h.var(b).value.number, 2);

  // A8 takes the value of the macro that is running, which is why the 17 is put into M; the text
  // target receives it as "17".
  h.valueOf(h.macro).value = ValueRecord::integer(17);
  EXPECT_EQ(h.runCode(set(t, "A8 FF")), 1);
  EXPECT_EQ(h.var(t).value.text, "17");
  EXPECT_EQ(h.runCode(set(t, "A9 01 01 05 FF")), 1);
  EXPECT_EQ(h.var(t).value.text, "5");
}

// Every row uses the same x, so a single row that stored something would also show in the rows
// after it.
TEST(ObjectStatements, MalformedStatementsChangeNothing) {
  House h;
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(3));
  // A wrong second byte gives -101. The other rows, with a wrong tag, an index out of range, an
  // unknown operation code, an unreadable operand or a missing end, give -102.
  const std::vector<std::pair<std::string, int>> cases = {
      {"B0 02 08 " + ref(x) + " A1 FF", -101},
      {"B0 01 10 " + ref(x) + " A1 FF", -102},
      {"B0 01 08 {9999} A1 FF", -102},
      {"B0 01 08 {-1} A1 FF", -102},
      {set(x, "A3 FF"), -102},
      {set(x, "A9 01 10 {0} FF"), -102},
      {"B0 01 08 03", -102},  // cut inside the index
      {"B0 01 08 01 00", -102},
  };
  for (const auto& [code, result] : cases) {
    EXPECT_EQ(h.runCode(code), result) << code;
    EXPECT_EQ(h.var(x).value.number, 3) << code;
  }
}

TEST(ObjectStatements, SwitchOnForReturnsToOffAfterTheDuration) {
  House h;
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::boolean(false));
  // The duration 5A is 90 seconds, so the lamp must still be on after 89 and go off with the step
  // at 90.
  EXPECT_EQ(h.runCode(set(h.valueIndex(lamp), "A2 28 01 01 5A 29 FF")), 1);
  EXPECT_EQ(h.valueOf(lamp).value.number, 1);
  // The switch state marks that a switch-off is pending.
  EXPECT_EQ(h.obj(lamp).switchState, 1);
  h.advance(89);
  runPeriodicStep(h.interp());
  EXPECT_EQ(h.valueOf(lamp).value.number, 1);
  h.advance(1);
  runPeriodicStep(h.interp());
  EXPECT_EQ(h.valueOf(lamp).value.number, 0);
  // Without an owner object the code byte stays and the loop rejects it.
  const std::int32_t free = h.addVariable("FREI", ValueRecord::boolean(false));
  EXPECT_EQ(h.runCode(set(free, "A2 01 01 05 FF")), -97);
}

TEST(Jumps, ForwardBackwardAndOutside) {
  House h;
  h.enableFiles();
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  // Forward: over the first assignment (8 bytes after the 6-byte jump).
  EXPECT_EQ(h.runCode("B1 01 {14} " + set(x, "A1 ") + set(x, "A9 01 01 07 FF")), 1);
  // The jump goes over the A1 statement; running it would not show here, as the 7 overwrites it,
  // but a wrong offset would land inside a statement.
  EXPECT_EQ(h.var(x).value.number, 7);
  // Relative: the field at offset 2 plus 12 is offset 14.
  EXPECT_EQ(h.runCode("B1 06 {12} " + set(x, "A1 ") + set(x, "A9 01 01 08 FF")), 1);
  EXPECT_EQ(h.var(x).value.number, 8);
  // Backward: the turn ends, the macro continues at the target next time.
  const std::string loop = set(x, "A9 1E 01 08 " + ref(x) + " 2B 01 01 01 1F ") + "B1 01 {0} FF";
  // The code adds 1 to x and jumps back to offset 0. Jumping back gives -1 and leaves the macro
  // waiting, so a loop gives the turn away after each pass.
  EXPECT_EQ(h.runCode(loop), -1);
  EXPECT_EQ(h.obj(h.macro).waiting, 1);
  EXPECT_EQ(h.obj(h.macro).programCounter, 0);
  EXPECT_EQ(h.run(h.macro), -1);
  // One pass per run: 8 from the relative jump, 9 after the first run, 10 after the second.
  EXPECT_EQ(h.var(x).value.number, 10);
  // Outside the code: back to the start with a log line.
  EXPECT_EQ(h.runCode("B1 01 {500} FF"), -2);
  EXPECT_EQ(h.obj(h.macro).programCounter, 0);
  // Unlike after a jump back, the macro is not left waiting, so nothing resumes it by itself.
  EXPECT_EQ(h.obj(h.macro).waiting, 0);
  EXPECT_NE(h.syslogText().find("IPP - Ung\xFCltger Programmzeiger bei  M ->0->500 "), std::string::npos);
}

TEST(Calls, CallRunReturnAndTheirErrors) {
  House h;
  h.enableFiles();
  const std::int32_t sub = h.addObject("UNTER", ValueRecord::integer(0), 'M');
  const std::int32_t empty = h.addObject("LEER", ValueRecord::integer(0), 'M');
  const std::int32_t a = h.addObject("A", ValueRecord::integer(0), 'M');
  const std::int32_t b = h.addObject("B", ValueRecord::integer(0), 'M');
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  const std::int32_t y = h.addVariable("Y", ValueRecord::integer(0));
  // B1 04 returns between the two assignments, so a caller finds 5 in x and not 6.
  h.setCode(sub, set(x, "A9 01 01 05 B1 04 ") + set(x, "A9 01 01 06 FF"));
  // The A1 behind the call shows whether A goes on after the call chain below it was refused.
  h.setCode(a, "B1 02 04 08 " + ref(b) + " " + set(y, "A1 FF"));
  h.setCode(b, "B1 02 04 08 " + ref(a) + " FF");

  // The 5 in y shows two things: the called macro ran to its return before the caller went on, and
  // the return ended that macro alone.
  EXPECT_EQ(h.runCode("B1 02 28 04 08 " + ref(sub) + " 29 " + set(y, "A9 01 08 " + ref(x) + " FF")), 1);
  EXPECT_EQ(h.var(y).value.number, 5);
  // Calling a macro without code is no error for the caller, though running it directly gives -98.
  EXPECT_EQ(h.runCode("B1 02 04 08 " + ref(empty) + " " + set(y, "A9 01 01 09 FF")), 1);
  EXPECT_EQ(h.var(y).value.number, 9);
  // A calls B, B calls A again: refused, A goes on.
  EXPECT_EQ(h.run(a), 1);
  EXPECT_EQ(h.var(y).value.number, 1);
  EXPECT_NE(h.syslogText().find("IPR - Makroaufruf abgewiesen bei  B -> A "), std::string::npos);
  // A macro calling itself, a wrong tag and an index without an object all end the run with -9102.
  // The refused call from B to A above ended nothing.
  EXPECT_EQ(h.runCode("B1 02 04 08 " + ref(h.macro) + " FF"), -9102);
  EXPECT_EQ(h.runCode("B1 02 04 10 " + ref(sub) + " FF"), -9102);
  EXPECT_EQ(h.runCode("B1 02 04 08 {999} FF"), -9102);

  EXPECT_EQ(h.runCode("B1 03 04 " + ref(sub) + " FF"), 1);  // the tag may be left out
  // B1 03 does not run the macro on the spot; it enters it in the run list.
  EXPECT_EQ(h.obj(sub).inRunList, 1);
  EXPECT_EQ(h.runCode("B1 03 05 " + ref(sub) + " FF"), -9101);
  EXPECT_EQ(h.runCode("B1 03 04 08 {999} FF"), -9101);
  // A return with no caller ends the run with -2, and the A0 behind it is not reached, so y keeps
  // the 1 from macro A.
  EXPECT_EQ(h.runCode("B1 04 " + set(y, "A0 FF")), -2);
  EXPECT_EQ(h.var(y).value.number, 1);
}

TEST(Calls, ACallChainEndsAtItsFixedDepth) {
  House h;
  h.enableFiles();
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  std::vector<std::int32_t> chain;
  // Four macros more than the limit, so that the limit stops the chain and not its last macro.
  for (int i = 0; i < kMaxCallDepth + 4; ++i)
    chain.push_back(h.addObject("KETTE" + std::to_string(i), ValueRecord::integer(0), 'M'));
  // Each macro counts itself and calls the next one.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    std::string code = set(x, "A9 1E 01 08 " + ref(x) + " 2B 01 01 01 1F ");
    // The last macro has no successor to call.
    if (i + 1 < chain.size()) code += "B1 02 04 08 " + ref(chain[i + 1]) + " ";
    h.setCode(chain[i], code + "FF");
  }
  EXPECT_EQ(h.run(chain[0]), 1);
  // The first macro is run, not called, so it counts on top of the allowed calls: KETTE0 to
  // KETTE16 each add 1, and the call to KETTE17 is refused.
  EXPECT_EQ(h.var(x).value.number, kMaxCallDepth + 1);
  EXPECT_NE(h.syslogText().find("IPR - Makroaufruf abgewiesen bei  KETTE16 -> KETTE17 "), std::string::npos)
      << h.syslogText();
  // Nothing of the chain stays marked as running.
  EXPECT_EQ(h.run(chain[0]), 1);
  // A macro still marked as running would have its call refused, and the second run would add less
  // than the first.
  EXPECT_EQ(h.var(x).value.number, 2 * (kMaxCallDepth + 1));
}

TEST(Waits, WaitSuspendsAndCancelEndsTheWait) {
  House h;
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  const std::int32_t other = h.addObject("ANDERES", ValueRecord::integer(0), 'M');
  Interpreter& it = h.interp();
  h.setCode(other, "B1 15 28 01 01 05 29 " + set(x, "A9 01 01 02 FF"));
  EXPECT_EQ(h.run(other), -1);
  EXPECT_EQ(h.obj(other).waiting, 1);
  EXPECT_EQ(it.runtime[other].wakeTime, it.localNow() + 5);
  // Four seconds of a five-second wait: the steps must leave the macro asleep. The fifth one
  // follows below.
  for (int i = 0; i < 4; ++i) {
    h.advance(1);
    runPeriodicStep(it);
  }
  EXPECT_EQ(h.var(x).value.number, 0);
  h.advance(1);
  runPeriodicStep(it);
  EXPECT_EQ(h.var(x).value.number, 2);  // resumed after the wait, not from the start
  EXPECT_EQ(h.obj(other).waiting, 0);

  EXPECT_EQ(h.run(other), -1);
  // The wait is ended from another macro, M, while the first one is still suspended.
  EXPECT_EQ(h.runCode("B1 36 04 08 " + ref(other) + " FF"), 1);
  EXPECT_EQ(h.obj(other).waiting, 0);
  h.var(x).value.number = 0;
  // Ten seconds are past the old wake time, so x would be 2 again if the cancelled wait still woke
  // the macro.
  h.advance(10);
  runPeriodicStep(it);
  EXPECT_EQ(h.var(x).value.number, 0);
  EXPECT_EQ(h.runCode("B1 36 04 08 {999} FF"), -9053);
  // An unreadable duration is an error, whereas a missing one, in the next check, is accepted.
  EXPECT_EQ(h.runCode("B1 15 01 10 {0} FF"), -9021);
  EXPECT_EQ(h.runCode("B1 15 FF"), -1);  // no duration: wake at once
}

TEST(ObjectFlags, ActivityDoneWatchAndDeviceMarks) {
  House h;
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::boolean(false));
  const std::int32_t watch = h.addVariable("UHR", ValueRecord::time(0));
  const std::int32_t y = h.addVariable("Y", ValueRecord::time(0));
  const std::string o = "04 08 " + ref(lamp);
  EXPECT_EQ(h.runCode("B1 16 " + o + " FF"), 1);
  EXPECT_EQ(h.obj(lamp).active, 0);
  // The object may stand in brackets, 28 and 29, or without them as in the statement before.
  EXPECT_EQ(h.runCode("B1 17 28 " + o + " 29 FF"), 1);
  EXPECT_EQ(h.obj(lamp).active, 1);
  h.obj(lamp).valueChanged = 1;
  EXPECT_EQ(h.runCode("B1 1F " + o + " FF"), 1);
  EXPECT_EQ(h.obj(lamp).valueChanged, 0);
  EXPECT_EQ(h.runCode("B1 30 " + o + " FF"), 1);
  EXPECT_EQ(h.obj(lamp).changeBits & 1, 1);
  EXPECT_EQ(h.obj(lamp).outputPending, 1);
  EXPECT_EQ(h.runCode("B1 31 " + o + " B1 35 " + o + " FF"), 1);
  // The marks add up: bit 1 is left from the run before, and this run adds 2 and 16.
  EXPECT_EQ(h.obj(lamp).changeBits, 1 | 2 | 16);
  // B1 20 starts the watch in a variable; the expression 01 64 01 11 below reads the seconds since
  // then, 90 after the clock has moved.
  EXPECT_EQ(h.runCode("B1 20 01 08 " + ref(watch) + " FF"), 1);
  h.advance(90);
  EXPECT_EQ(h.runCode("B0 01 08 " + ref(y) + " A9 01 64 01 11 28 01 08 " + ref(watch) + " 29 FF"), 1);
  EXPECT_EQ(h.var(y).value.number, 90);
  // Each statement has its own error code for an index without an object, so the result tells
  // which one failed.
  for (const auto& [sub, error] : std::vector<std::pair<std::string, int>>{{"16", -9022},
                                                                           {"17", -9023},
                                                                           {"1F", -9031},
                                                                           {"30", -9048},
                                                                           {"31", -9049},
                                                                           {"35", -9053},
                                                                           {"19", -9024}})
    EXPECT_EQ(h.runCode("B1 " + sub + " 04 08 {999} FF"), error) << sub;
  EXPECT_EQ(h.runCode("B1 20 01 08 {999} FF"), -9032);
  // Sub-codes without a handler end the run.
  EXPECT_EQ(h.runCode("B1 1B " + o + " FF"), 0);
}

TEST(GroupAssign, ByGroupAndByDeviceCode) {
  House h;
  const std::int32_t a = h.addObject("A", ValueRecord::integer(0));
  const std::int32_t b = h.addObject("B", ValueRecord::integer(0));
  const std::int32_t kindG = h.addVariable("#1", ValueRecord::textValue("G"));
  const std::int32_t kindD = h.addVariable("#2", ValueRecord::textValue("D"));
  const std::int32_t group = h.addVariable("#3", ValueRecord::textValue("wohnen"));
  const std::int32_t bad = h.addVariable("#4", ValueRecord::textValue("abc"));
  const std::int32_t code = h.addVariable("#5", ValueRecord::textValue("1300"));
  // The selector below is written "wohnen", so the group has to match whatever the case of its
  // letters.
  h.obj(a).groups = {"Wohnen", "Licht"};
  h.obj(b).devCode = 1300;
  // The value goes in as decimal digits where hex text is read, so keep it from 0 to 9; 10 would
  // be taken as 16.
  auto stmt = [&](std::int32_t kind, std::int32_t sel, int value) {
    return "B1 51 28 01 08 " + ref(kind) + " 2C 01 08 " + ref(sel) + " 2C 01 01 " + std::to_string(value) +
           " 29 FF";
  };
  EXPECT_EQ(h.runCode(stmt(kindG, group, 1)), 1);
  EXPECT_EQ(h.valueOf(a).value.number, 1);
  // B belongs to no group and is left alone; the device code 1300 below then reaches B.
  EXPECT_EQ(h.valueOf(b).value.number, 0);
  EXPECT_EQ(h.runCode(stmt(kindD, code, 4)), 1);
  EXPECT_EQ(h.valueOf(b).value.number, 4);
  // With kind D the selector must be a number, and "abc" gives -514.
  EXPECT_EQ(h.runCode(stmt(kindD, bad, 4)), -514);
}

}  // namespace
}  // namespace engine::interp::testing
