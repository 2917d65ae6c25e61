// The bytes the code generator writes for its statement table, run through
// the interpreter: the values they leave, and what every truncated copy of
// them does.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "engine/core/interp/tests/InterpFixture.h"
#include "format/ByteCode.h"
#include "format/tests/GoldenCode.h"

namespace engine::interp::testing {
namespace {

// The generator's house: the objects X and Y, the macro MAKRO with its own
// variables ZAEHLER (7) and NOTIZ ("Hallo"), the hidden variable #0 of each
// case and a flag that the then branch of a condition sets.
enum Var : std::int32_t { kX = 0, kY = 1, kMakroValue = 2, kZaehler = 3, kNotiz = 4, kHidden = 5, kFlag = 6 };
// Objects and variables are counted separately. For X, Y and MAKRO the two indices agree, because
// each addObject adds exactly one value variable: MAKRO is object 2 and its value is variable 2.
// From ZAEHLER (3) on there are variables without an object of the same index.
constexpr std::int32_t kMakro = 2;
// Not a variable: the seconds from now to the macro's wake time.
constexpr std::int32_t kWake = -1;

// One statement with the house it starts in and what it must leave behind. The values x, y and
// hidden are set before the run, checked and expected are compared after it.
struct GoldenCase {
  const char* source;
  std::string code;  // the generator's bytes and references, without the end byte
  ValueRecord x, y, hidden;
  // A Var index, or kWake for the waits, where the outcome is a wake time and not a value.
  std::int32_t checked;
  ValueRecord expected;
  // The return value of the run: 1 for a statement that runs through, -1 for one that starts a
  // wait, another negative number for one that fails when it runs. "X := @Y" gives -102 and must
  // leave X at its 9.
  int result = 1;
};

// The generator's reference marks to this house's indices.
std::string resolve(std::string code) {
  // The indices must follow the order in which GoldenHouse adds its objects and variables. The
  // results keep their braces, because hexCode turns {n} into the four bytes of an int32. The last
  // pattern only drops the equals sign: "{=18}" becomes "{18}".
  static const std::vector<std::pair<std::regex, std::string>> marks = {
      {std::regex(R"(\{V:X\.X\})"), "{0}"},         {std::regex(R"(\{V:Y\.Y\})"), "{1}"},
      {std::regex(R"(\{O:MAKRO\})"), "{2}"},        {std::regex(R"(\{V:MAKRO\.ZAEHLER\})"), "{3}"},
      {std::regex(R"(\{V:MAKRO\.NOTIZ\})"), "{4}"}, {std::regex(R"(\{#0\})"), "{5}"},
      {std::regex(R"(\{=(-?\d+)\})"), "{$1}"},
  };
  // The order of the marks does not matter, since a replaced mark is a plain number in braces and
  // no pattern matches that. A mark missing from the table survives until hexCode, where std::stoi
  // throws on it.
  for (const auto& [mark, index] : marks) code = std::regex_replace(code, mark, index);
  return code;
}

// Builds a new house for one case, so no value, wait or log line is carried from one case to the
// next.
struct GoldenHouse {
  // The order of these calls fixes the numbers in Var: three objects give the variables 0 to 2,
  // then ZAEHLER is 3, NOTIZ 4, "#5" 5 and FLAG 6. An addition in between shifts every later index
  // and the byte code then refers to the wrong variable.
  explicit GoldenHouse(const GoldenCase& c) {
    h.addObject("X", c.x, 'N');
    h.addObject("Y", c.y, 'N');
    // Setting macro keeps House::interp() from adding its own object "M" behind these three.
    h.macro = h.addObject("MAKRO", ValueRecord::integer(0), 'M');
    h.addVariable("MAKRO.ZAEHLER", ValueRecord::integer(7), kMakro);
    h.addVariable("MAKRO.NOTIZ", ValueRecord::textValue("Hallo"), kMakro);
    h.addVariable("#5", c.hidden);
    h.addVariable("FLAG", ValueRecord::boolean(false));
    // A list X needs its texts for the comparison with "an". The text numbers its entries from 1
    // while the values count from 0, so list(1) is "an" and list(0) is "aus".
    if (c.x.type == ValueType::List) {
      h.obj(kX).typeInfo = "1Z:aus;2Z:an;";
      h.obj(kX).maxValue = 2;
    }
    // Needed before the run, because syslogText() reads the log from the temporary folder.
    h.enableFiles();
  }
  // Reads the outcome of a case. For a wait it is the distance from now to the wake time, so the
  // table can say 5 for "$WAIT 5" whatever the clock of the house shows.
  ValueRecord checked(std::int32_t which) {
    if (which == kWake)
      return ValueRecord::integer(
          static_cast<std::int32_t>(h.interp().runtime[kMakro].wakeTime - h.interp().localNow()));
    return h.var(which).value;
  }
  House h;
};

// The then branch of a single IF block gets "FLAG $ON"; its else target
// moves behind the inserted statement.
std::vector<std::uint8_t> withFlagInThen(std::vector<std::uint8_t> code) {
  // Reads a little-endian int32, the form in which the jump targets stand in the code.
  const auto field = [&](std::size_t at) {
    return static_cast<std::int32_t>(code[at] | code[at + 1] << 8 | code[at + 2] << 16 | code[at + 3] << 24);
  };
  // The block starts with B1 05 and a third byte, so its then target is at offset 3 and its else
  // target at 7. Targets count from the start of the code: in the nested IF of kStatements, 11
  // bytes of head, 6 of condition and the E0 put the then branch at 18.
  const std::int32_t then = field(3), otherwise = field(7);
  // Eight bytes: B0 01 08, the four of index 6 (kFlag) and A1.
  const std::vector<std::uint8_t> flagOn = hexCode("B0 01 08 {6} A1");
  // The then target stays as it is, because the new bytes begin exactly there. Only the else
  // target, which lies behind them, grows by 8. Further jumps inside the block would not be moved,
  // so this works for a single block only.
  code.insert(code.begin() + then, flagOn.begin(), flagOn.end());
  format::bc::patchInt32(code, 7, otherwise + static_cast<std::int32_t>(flagOn.size()));
  return code;
}

// Puts the code into MAKRO, closes it with the end byte and runs it once.
int runGolden(GoldenHouse& g, const std::vector<std::uint8_t>& code) {
  g.h.interp();
  ObjectRecord& m = g.h.obj(kMakro);
  m.code = code;
  m.code.push_back(format::bc::kEndOfCode);
  // The length includes the end byte but not the 0 that follows it. "$WAIT 5" has 5 bytes, so
  // codeLength is 6 and the vector holds 7.
  m.codeLength = static_cast<std::int32_t>(m.code.size());
  m.code.push_back(0);
  m.waiting = 0;
  return g.h.run(kMakro);
}

using VR = ValueRecord;

// The operands show several forms: 01 01 takes a one-byte number, 01 02 a little-endian int32 (2C
// 01 00 00 is 300), 01 08 a variable. 2000000000 still stands in the code, while the cases one
// beyond it on either side take their number from the hidden variable. Operators work from left to
// right: with Y = 4, (Y + 1) * 2 % 3 / 4 goes 5, 10, 1, 0.25. The target's type decides what is
// stored, so 1.5 leaves 1 in an integer X and the text "Hallo" leaves 0 in ZAEHLER.
const std::vector<GoldenCase> kStatements = {
    {"X := 5", golden::kXIsFive, VR::integer(0), VR::integer(0), VR{}, kX, VR::integer(5)},
    {"X := 300", "B0 01 08 {V:X.X} A9 01 02 2C 01 00 00", VR::integer(0), VR::integer(0), VR{}, kX,
     VR::integer(300)},
    {"X := -5", "B0 01 08 {V:X.X} A9 01 02 FB FF FF FF", VR::integer(0), VR::integer(0), VR{}, kX,
     VR::integer(-5)},
    {"X := 2000000000", "B0 01 08 {V:X.X} A9 01 02 00 94 35 77", VR::integer(0), VR::integer(0), VR{}, kX,
     VR::integer(2000000000)},
    {"X := 2000000001", golden::kXIsFirstPooled, VR::integer(0), VR::integer(0), VR::integer(2000000001), kX,
     VR::integer(2000000001)},
    {"X := -2000000001", golden::kXIsFirstPooled, VR::integer(0), VR::integer(0), VR::integer(-2000000001),
     kX, VR::integer(-2000000001)},
    {"X := 1,5 (real X)", golden::kXIsFirstPooled, VR::realValue(0), VR::integer(0), VR::realValue(1.5), kX,
     VR::realValue(1.5)},
    {"X := 1,5 (integer X)", golden::kXIsFirstPooled, VR::integer(0), VR::integer(0), VR::realValue(1.5), kX,
     VR::integer(1)},
    {"X := Y + 1", "B0 01 08 {V:X.X} A9 1E 01 08 {V:Y.Y} 2B 01 01 01 1F", VR::integer(0), VR::integer(4),
     VR{}, kX, VR::integer(5)},
    {"X := Y-5", golden::kXIsYMinusFive, VR::integer(0), VR::integer(4), VR{}, kX, VR::integer(-1)},
    {"X := (Y + 1) * 2 % 3 / 4",
     "B0 01 08 {V:X.X} A9 1E 28 01 08 {V:Y.Y} 2B 01 01 01 29 2A 01 01 02 25 01 01 03 2F 01 01 04 1F",
     VR::realValue(0), VR::integer(4), VR{}, kX, VR::realValue(0.25)},
    {"X := #3", "B0 01 08 {V:X.X} A9 01 08 {=3}", VR::integer(0), VR::integer(0), VR{}, kX, VR::integer(7)},
    {"X := @Y", "B0 01 08 {V:X.X} A9 01 10 {V:Y.Y}", VR::integer(9), VR::integer(4), VR{}, kX, VR::integer(9),
     -102},
    {"ZAEHLER := NOTIZ", "B0 01 08 {V:MAKRO.ZAEHLER} A9 01 08 {V:MAKRO.NOTIZ}", VR::integer(0),
     VR::integer(0), VR{}, kZaehler, VR::integer(0)},
    {"MAKRO.ZAEHLER := X.X", "B0 01 08 {V:MAKRO.ZAEHLER} A9 01 08 {V:X.X}", VR::integer(12), VR::integer(0),
     VR{}, kZaehler, VR::integer(12)},
    {"X := $SIN(Y)", "B0 01 08 {V:X.X} A9 1E 01 64 01 43 28 01 08 {V:Y.Y} 29 1F", VR::realValue(0),
     VR::realValue(0.5), VR{}, kX, VR::realValue(std::sin(0.5))},
    {"X := $ABS(Y + 1) * 2",
     "B0 01 08 {V:X.X} A9 1E 01 64 01 4D 28 1E 01 08 {V:Y.Y} 2B 01 01 01 1F 29 2A 01 01 02 1F",
     VR::integer(0), VR::integer(-4), VR{}, kX, VR::integer(6)},
    // Sunrise at the default place on 17 June 2024 is 05:08; the written
    // parameter does not replace it.
    {"X := $SUNRISE(30)", "B0 01 08 {V:X.X} A9 1E 01 64 01 20 28 01 01 1E 29 1F", VR::time(0), VR::integer(0),
     VR{}, kX, VR::time(5 * 3600 + 8 * 60)},
    {"X := $SUNRISE + 5", "B0 01 08 {V:X.X} A9 1E 01 64 01 20 2B 01 01 05 1F", VR::time(0), VR::integer(0),
     VR{}, kX, VR::time(5 * 3600 + 8 * 60 + 5)},

    {"$WAIT 5", "B1 15 01 01 05", VR::integer(0), VR::integer(0), VR{}, kWake, VR::integer(5), -1},
    {"$WAIT(5)", golden::kWaitFiveSeconds, VR::integer(0), VR::integer(0), VR{}, kWake, VR::integer(5), -1},
    {"$WAIT X * 2", golden::kWaitTwiceX, VR::integer(3), VR::integer(0), VR{}, kWake, VR::integer(6), -1},
    {"$WAIT $ABS($ABS(1))", golden::kWaitNestedAbs, VR::integer(0), VR::integer(0), VR{}, kWake,
     VR::integer(1), -1},
    {"$CALL SELF", "B1 02 04 08 {O:MAKRO}", VR::integer(0), VR::integer(0), VR{}, kX, VR::integer(0), -9102},
    {"$STARTWATCH @ZAEHLER", "B1 20 01 10 {V:MAKRO.ZAEHLER}", VR::integer(0), VR::integer(0), VR{}, kZaehler,
     VR::integer(7), -9032},
    {"$IF X $THEN $IF Y $THEN X $ON $ELSE X $OFF $ENDIF $ENDIF (X on, Y off)",
     "B1 05 00 {=18} {=60} 01 08 {V:X.X} E0 B1 05 01 {=36} {=50} 01 08 {V:Y.Y} E0 B0 01 08 {V:X.X} A1 "
     "B1 01 {=59} B0 01 08 {V:X.X} A0 E2 E2",
     VR::boolean(true), VR::boolean(false), VR{}, kX, VR::boolean(false)},
    {"$IF X $THEN $IF Y $THEN X $ON $ELSE X $OFF $ENDIF $ENDIF (X on, Y on)",
     "B1 05 00 {=18} {=60} 01 08 {V:X.X} E0 B1 05 01 {=36} {=50} 01 08 {V:Y.Y} E0 B0 01 08 {V:X.X} A1 "
     "B1 01 {=59} B0 01 08 {V:X.X} A0 E2 E2",
     VR::boolean(true), VR::boolean(true), VR{}, kX, VR::boolean(true)},
};

// Each source goes through resolve and hexCode into a house of its own. The expectations do not
// abort, so one failing statement does not hide the others, and the trace names the one that
// failed.
TEST(GoldenCode, StatementsLeaveTheirValues) {
  for (const GoldenCase& c : kStatements) {
    SCOPED_TRACE(c.source);
    GoldenHouse g(c);
    // The run has to come before the next line, which reads what it left.
    EXPECT_EQ(runGolden(g, hexCode(resolve(c.code))), c.result);
    EXPECT_EQ(g.checked(c.checked), c.expected);
  }
}

// A condition with the values it is tried on. It has no expected value of its own: holds is
// compared with the flag that the inserted statement sets.
struct GoldenCondition {
  const char* source;
  std::string code;  // one IF block with an empty then branch
  ValueRecord x, y, hidden;
  bool holds;
};

// Each piece of code appears with values that make it true and with values that make it false, so
// a condition that ignores its operands fails at least one line. For (X + $ABS(Y)) = 1, the values
// -1 and -2 give -1 + 2 = 1 and hold, while 3 and -2 give 5 and do not.
const std::vector<GoldenCondition> kConditions = {
    {"$IF X = 1 (1)", golden::kIfXIsOne, VR::integer(1), VR::integer(0), VR{}, true},
    {"$IF X = 1 (2)", golden::kIfXIsOne, VR::integer(2), VR::integer(0), VR{}, false},
    {"$IF (X + 1) = 2 (1)", golden::kIfXPlusOneIsTwo, VR::integer(1), VR::integer(0), VR{}, true},
    {"$IF (X + 1) = 2 (5)", golden::kIfXPlusOneIsTwo, VR::integer(5), VR::integer(0), VR{}, false},
    {"$IF ((X + 1) * 2) = 4 (1)", golden::kIfXPlusOneTimesTwoIsFour, VR::integer(1), VR::integer(0), VR{},
     true},
    {"$IF ((X + 1) * 2) = 4 (0)", golden::kIfXPlusOneTimesTwoIsFour, VR::integer(0), VR::integer(0), VR{},
     false},
    {"$IF (X = 1) $OR (Y = 2) (0, 2)", golden::kIfXIsOneOrYIsTwo, VR::integer(0), VR::integer(2), VR{}, true},
    {"$IF (X = 1) $OR (Y = 2) (1, 0)", golden::kIfXIsOneOrYIsTwo, VR::integer(1), VR::integer(0), VR{}, true},
    {"$IF (X = 1) $OR (Y = 2) (0, 0)", golden::kIfXIsOneOrYIsTwo, VR::integer(0), VR::integer(0), VR{},
     false},
    {"$IF X (on)", golden::kIfX, VR::boolean(true), VR::integer(0), VR{}, true},
    {"$IF X (off)", golden::kIfX, VR::boolean(false), VR::integer(0), VR{}, false},
    {"$IF $ABS(X) > 1 (-3)", golden::kIfAbsXAboveOne, VR::integer(-3), VR::integer(0), VR{}, true},
    {"$IF $ABS(X) > 1 (1)", golden::kIfAbsXAboveOne, VR::integer(1), VR::integer(0), VR{}, false},
    {"$IF (X + (1)) = 2 (1)", golden::kIfXPlusParenOneIsTwo, VR::integer(1), VR::integer(0), VR{}, true},
    {"$IF (X + (1)) = 2 (2)", golden::kIfXPlusParenOneIsTwo, VR::integer(2), VR::integer(0), VR{}, false},
    {"$IF ((X + 1) = 2) (1)", golden::kIfParenXPlusOneIsTwo, VR::integer(1), VR::integer(0), VR{}, true},
    {"$IF ((X + 1) = 2) (0)", golden::kIfParenXPlusOneIsTwo, VR::integer(0), VR::integer(0), VR{}, false},
    {"$IF (X + $ABS(Y)) = 1 (-1, -2)", golden::kIfXPlusAbsYIsOne, VR::integer(-1), VR::integer(-2), VR{},
     true},
    {"$IF (X + $ABS(Y)) = 1 (3, -2)", golden::kIfXPlusAbsYIsOne, VR::integer(3), VR::integer(-2), VR{},
     false},
    {"$IF X = \"an\" (an)", golden::kIfXIsFirstPooled, VR::list(1), VR::integer(0), VR::textValue("an"),
     true},
    {"$IF X = \"an\" (aus)", golden::kIfXIsFirstPooled, VR::list(0), VR::integer(0), VR::textValue("an"),
     false},
};

TEST(GoldenCode, ConditionsChooseTheirBranch) {
  for (const GoldenCondition& c : kConditions) {
    SCOPED_TRACE(c.source);
    // The house only looks at the three start values; kFlag and the empty expected value just
    // complete the GoldenCase.
    GoldenHouse g({c.source, c.code, c.x, c.y, c.hidden, kFlag, VR{}});
    EXPECT_EQ(runGolden(g, withFlagInThen(hexCode(resolve(c.code)))), 1);
    // FLAG starts as false and only the then branch turns it on, so its value tells which way the
    // condition went. The run itself returns 1 either way.
    EXPECT_EQ(g.h.var(kFlag).value, VR::boolean(c.holds));
  }
}

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every copy of a statement cut short inside its bytes fails with a
// negative result, changes nothing and logs the damaged code once; none
// of its bytes runs as a statement.
TEST(GoldenCode, TruncatedStatementsFailCleanly) {
  for (const GoldenCase& c : kStatements) {
    // Statements that fail even when complete are left out, because a failure of their cut copies
    // would say nothing about the cut.
    if (c.result != 1 && c.result != -1) continue;
    const std::vector<std::uint8_t> whole = hexCode(resolve(c.code));
    // An IF block cut right behind its condition still jumps to the end.
    if (whole[0] == 0xB1 && whole[1] == 0x05) continue;
    // "$WAIT" without its operand is a complete wait.
    const std::size_t shortest = whole[0] == 0xB1 && whole[1] == 0x15 ? 3 : 1;
    // Goes up to one byte less than the whole statement. "$WAIT 5" has five bytes and is cut to 3
    // and 4; "X := 300" has 14 and is cut to 1 through 13.
    for (std::size_t cut = shortest; cut < whole.size(); ++cut) {
      SCOPED_TRACE(std::string(c.source) + " cut to " + std::to_string(cut));
      GoldenHouse g(c);
      // Taken before the run, to show afterwards that a half-read statement stored nothing.
      const ValueRecord before = g.checked(c.checked);
      std::vector<std::uint8_t> code(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      ObjectRecord& m = g.h.obj(kMakro);
      g.h.interp();
      // runGolden is not used here, since it would add an end byte. The code has to stop right at
      // the cut, with codeLength equal to it and only the 0 behind.
      m.code = code;
      m.codeLength = static_cast<std::int32_t>(code.size());
      m.code.push_back(0);
      const int result = g.h.run(kMakro);
      EXPECT_LE(result, 0);
      EXPECT_NE(result, -1);  // no wait was started
      EXPECT_EQ(m.waiting, 0);
      // No position inside the cut bytes may be left behind for a later run.
      EXPECT_EQ(m.programCounter, 0);
      // The wake time is not compared; for the waits the checks on result and waiting show that
      // none began.
      if (c.checked != kWake) {
        EXPECT_EQ(g.checked(c.checked), before);
      }
      // Exactly one line: a missing message and a repeated one both fail.
      EXPECT_EQ(countOf(g.h.syslogText(), "IPB - Fehlerhafter Programmcode bei  MAKRO ->0 "), 1u)
          << g.h.syslogText();
    }
  }
}

}  // namespace
}  // namespace engine::interp::testing
