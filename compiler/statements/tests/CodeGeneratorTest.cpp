// Byte code of statements and the report lines of their errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "compiler/Numbering.h"
#include "compiler/statements/tests/StatementFixture.h"
#include "format/tests/GoldenCode.h"

namespace compiler::statements::testing {
namespace {

// A program and the byte code it must give. Fields such as {V:X.X} are filled in by bytes(), since
// they depend on the project.
struct Case {
  std::vector<std::string> lines;
  std::string expected;  // without the end byte
};

void expectCompiles(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A fresh project for each case, so that the first value a case pools is also the first in its
    // project.
    TestProject p;
    CompileResult r = p.compile(c.lines);
    // ASSERT leaves this helper at the first program that fails to compile, and the cases behind
    // it are not run; wrong bytes only mark their case and the loop goes on.
    ASSERT_EQ(r.code, 1) << c.lines.front() << "\n" << (r.report.empty() ? "" : r.report.front());
    EXPECT_EQ(hex(r.bytes), hex(p.bytes(c.expected + " FF"))) << c.lines.front();
  }
}

// Shows how the size of a number picks its form: 1 takes one byte, while 300 and -5 take four, low
// byte first, so 300 (0x12C) is 2C 01 00 00. 2000000000 is still written in place; 2000000001,
// -2000000001 and 1,5 go to a pooled variable. Arithmetic and calls are enclosed in 1E and 1F,
// with operands and operators in source order.
TEST(StatementCodeGenerator, AssignmentsAndExpressions) {
  expectCompiles({
      {{"X := 5"}, golden::kXIsFive},
      {{"X := 300"}, "B0 01 08 {V:X.X} A9 01 02 2C 01 00 00"},
      {{"X := -5"}, "B0 01 08 {V:X.X} A9 01 02 FB FF FF FF"},
      {{"X := 2000000000"}, "B0 01 08 {V:X.X} A9 01 02 00 94 35 77"},
      {{"X := 2000000001"}, golden::kXIsFirstPooled},
      {{"X := -2000000001"}, golden::kXIsFirstPooled},
      {{"X := 1,5"}, golden::kXIsFirstPooled},
      {{"X := 1.5"}, golden::kXIsFirstPooled},
      {{"X := Y + 1"}, "B0 01 08 {V:X.X} A9 1E 01 08 {V:Y.Y} 2B 01 01 01 1F"},
      {{"X := Y-5"}, golden::kXIsYMinusFive},
      {{"X := (Y + 1) * 2 % 3 / 4"},
       "B0 01 08 {V:X.X} A9 1E 28 01 08 {V:Y.Y} 2B 01 01 01 29 2A 01 01 02 25 01 01 03 2F 01 01 04 1F"},
      {{"X := #3"}, "B0 01 08 {V:X.X} A9 01 08 {=3}"},
      {{"X := @Y"}, "B0 01 08 {V:X.X} A9 01 10 {V:Y.Y}"},
      {{"ZAEHLER := NOTIZ"}, "B0 01 08 {V:MAKRO.ZAEHLER} A9 01 08 {V:MAKRO.NOTIZ}"},
      {{"MAKRO.ZAEHLER := X.X"}, "B0 01 08 {V:MAKRO.ZAEHLER} A9 01 08 {V:X.X}"},
      {{"X := $SIN(Y)"}, "B0 01 08 {V:X.X} A9 1E 01 64 01 43 28 01 08 {V:Y.Y} 29 1F"},
      {{"X := $ABS(Y + 1) * 2"},
       "B0 01 08 {V:X.X} A9 1E 01 64 01 4D 28 1E 01 08 {V:Y.Y} 2B 01 01 01 1F 29 2A 01 01 02 1F"},
      {{"X := $SUNRISE(30)"}, "B0 01 08 {V:X.X} A9 1E 01 64 01 20 28 01 01 1E 29 1F"},
      {{"X := $SUNRISE + 5"}, "B0 01 08 {V:X.X} A9 1E 01 64 01 20 2B 01 01 05 1F"},
  });
}

// Names resolve from the object being compiled: in MAKRO a bare ZAEHLER becomes MAKRO.ZAEHLER, and
// SELF, which the lexer replaces by the object's name, becomes the object MAKRO. An argument is
// written like an assigned value: 5 stands alone, $RANDOMTIME(60) gets 1E and 1F, and 1.5 is the
// first pooled value, {#0}.
TEST(StatementCodeGenerator, ParametersAndNestedCalls) {
  expectCompiles({
      {{"$WAIT 5"}, "B1 15 01 01 05"},
      {{"$WAIT(5)"}, golden::kWaitFiveSeconds},
      {{"$WAIT X * 2"}, golden::kWaitTwiceX},
      {{"$WAIT $RANDOMTIME(60)"}, "B1 15 1E 01 64 01 12 28 01 01 3C 29 1F"},
      {{"$WAIT $ABS($ABS(1))"}, golden::kWaitNestedAbs},
      {{"$WAIT 1.5"}, "B1 15 01 08 {#0}"},
      {{"$CALL SELF"}, "B1 02 04 08 {O:MAKRO}"},
      {{"$STARTWATCH MAKRO.ZAEHLER"}, "B1 20 01 08 {V:MAKRO.ZAEHLER}"},
      {{"$STARTWATCH X"}, "B1 20 01 08 {V:X.X}"},
      {{"$STARTWATCH @ZAEHLER"}, "B1 20 01 10 {V:MAKRO.ZAEHLER}"},
  });
}

// The two fields of an IF hold offsets from the start of the code: where the then-branch begins
// and where to go otherwise. In the nested case with $ELSE each IF head takes 18 bytes, so the
// branches begin at 18 and 36. The inner one ends with a 6-byte jump at 44, so the else-branch
// begins at 50. Its 8 bytes and the inner E2 lead to 59, the target of that jump, and the outer E2
// to 60. The flag byte is 01 only for the IF that has an $ELSE.
TEST(StatementCodeGenerator, Conditions) {
  expectCompiles({
      {{"$IF X = 1 $THEN", "$ENDIF"}, golden::kIfXIsOne},
      {{"$IF (X + 1) = 2 $THEN", "$ENDIF"}, golden::kIfXPlusOneIsTwo},
      {{"$IF ((X + 1) * 2) = 4 $THEN", "$ENDIF"}, golden::kIfXPlusOneTimesTwoIsFour},
      {{"$IF (X = 1) $OR (Y = 2) $THEN", "$ENDIF"}, golden::kIfXIsOneOrYIsTwo},
      {{"$IF X $THEN", "$ENDIF"}, golden::kIfX},
      {{"$IF X $THEN", "$IF Y $THEN", "$ENDIF", "$ENDIF"},
       "B1 05 00 {=18} {=38} 01 08 {V:X.X} E0 B1 05 00 {=36} {=37} 01 08 {V:Y.Y} E0 E2 E2"},
      {{"$IF $ABS(X) > 1 $THEN", "$ENDIF"}, golden::kIfAbsXAboveOne},
      {{"$IF X $THEN", "$IF Y $THEN", "X $ON", "$ELSE", "X $OFF", "$ENDIF", "$ENDIF"},
       "B1 05 00 {=18} {=60} 01 08 {V:X.X} E0 B1 05 01 {=36} {=50} 01 08 {V:Y.Y} E0 B0 01 08 {V:X.X} A1 "
       "B1 01 {=59} B0 01 08 {V:X.X} A0 E2 E2"},
      {{"$IF (X + (1)) = 2 $THEN", "$ENDIF"}, golden::kIfXPlusParenOneIsTwo},
      {{"$IF ((X + 1) = 2) $THEN", "$ENDIF"}, golden::kIfParenXPlusOneIsTwo},
      // A function's parameter list inside arithmetic of a condition keeps
      // its own parentheses.
      {{"$IF (X + $ABS(Y)) = 1 $THEN", "$ENDIF"}, golden::kIfXPlusAbsYIsOne},
      {{"$IF X = \"an\" $THEN", "$ENDIF"}, golden::kIfXIsFirstPooled},
  });
}

// The report lines of each error, in order, and the result.
struct ErrorCase {
  std::vector<std::string> lines;
  // The negated number of the report lines: -101 goes with SYNTAX ERROR:101.
  int code;
  // Compared as a whole, so an extra line or another order fails too; the specific line comes
  // before the general SYNTAX ERROR line.
  std::vector<std::string> report;
};

void expectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    TestProject p;
    CompileResult r = p.compile(c.lines);
    EXPECT_EQ(r.code, c.code) << c.lines.back();
    EXPECT_EQ(r.report, c.report) << c.lines.back();
    // A failed compile must hand back no code, not even that of good lines before the bad one.
    EXPECT_TRUE(r.bytes.empty()) << c.lines.back();
  }
}

// TEXT keeps the line as written, while EXP holds the token at which the error was noticed, in
// upper case: $CALL Niemand reports NIEMAND. That token need not be the wrong one: X := (Y + 1
// fails only at the end of the statement and names its last token, 1. Arithmetic beside a
// comparison needs parentheses in a condition, hence 227 for $IF X + 1 = 2.
TEST(StatementCodeGenerator, ErrorsAndTheirReportLines) {
  expectErrors({
      {{"$FOO 1"}, -101, {"SYNTAX ERROR:101; OBJECT:MAKRO; ROW:1; TEXT:$FOO 1; EXP:$FOO"}},
      {{"$CALL Niemand"},
       -201,
       {"ERROR 201;OBJECT=MAKRO EXP:NIEMAND",
        "SYNTAX ERROR:201; OBJECT:MAKRO; ROW:1; TEXT:$CALL Niemand; EXP:NIEMAND"}},
      {{"$STARTWATCH NIEMAND"},
       -202,
       {"ERROR 202;OBJECT=MAKRO EXP:NIEMAND",
        "SYNTAX ERROR:202; OBJECT:MAKRO; ROW:1; TEXT:$STARTWATCH NIEMAND; EXP:NIEMAND"}},
      {{"$TEMPREDUCTION SCHALTER,2"},
       -209,
       {"ERROR 209;OBJECT=MAKRO EXP:SCHALTER",
        "SYNTAX ERROR:209; OBJECT:MAKRO; ROW:1; TEXT:$TEMPREDUCTION SCHALTER,2; EXP:SCHALTER"}},
      {{"X := Y;Y"},
       -215,
       {"ERROR:215 OBJECT=MAKRO CHAR:;", "SYNTAX ERROR:215; OBJECT:MAKRO; ROW:1; TEXT:X := Y;Y; EXP:;"}},
      {{"$SENDMAIL(NOTIZ NOTIZ,NOTIZ)"},
       -216,
       {"ERROR 216;OBJECT=MAKRO",
        "SYNTAX ERROR:216; OBJECT:MAKRO; ROW:1; TEXT:$SENDMAIL(NOTIZ NOTIZ,NOTIZ); EXP:NOTIZ"}},
      {{"X := $NIX"},
       -220,
       {"ERROR 220;OBJECT=MAKRO", "SYNTAX ERROR:220; OBJECT:MAKRO; ROW:1; TEXT:X := $NIX; EXP:$NIX"}},
      {{"X := Y Y"},
       -221,
       {"ERROR 221;OBJECT=MAKRO", "SYNTAX ERROR:221; OBJECT:MAKRO; ROW:1; TEXT:X := Y Y; EXP:Y"}},
      {{"X := (Y + 1"},
       -222,
       {"ERROR 222;OBJECT=MAKRO", "SYNTAX ERROR:222; OBJECT:MAKRO; ROW:1; TEXT:X := (Y + 1; EXP:1"}},
      {{"X := $SIN"},
       -225,
       {"ERROR 225;OBJECT=MAKRO", "SYNTAX ERROR:225; OBJECT:MAKRO; ROW:1; TEXT:X := $SIN; EXP:$SIN"}},
      {{"$IF X + 1 = 2 $THEN"},
       -227,
       {"ERROR 227;OBJECT=MAKRO", "SYNTAX ERROR:227; OBJECT:MAKRO; ROW:1; TEXT:$IF X + 1 = 2 $THEN; EXP:="}},
      {{"$IF X + 1) = 2 $THEN"},
       -227,
       {"ERROR 227;OBJECT=MAKRO", "SYNTAX ERROR:227; OBJECT:MAKRO; ROW:1; TEXT:$IF X + 1) = 2 $THEN; EXP:)"}},
      {{"X := #99999999999"},
       -220,
       {"ERROR 220;OBJECT=MAKRO",
        "SYNTAX ERROR:220; OBJECT:MAKRO; ROW:1; TEXT:X := #99999999999; EXP:#99999999999"}},
      {{"5 $ON"},
       -230,
       {"ERROR 230;OBJECT=MAKRO", "SYNTAX ERROR:230; OBJECT:MAKRO; ROW:1; TEXT:5 $ON; EXP:5"}},
      {{"$SETCFG NOTIZ"},
       -240,
       {"ERROR 240;OBJECT=MAKRO", "SYNTAX ERROR:240; OBJECT:MAKRO; ROW:1; TEXT:$SETCFG NOTIZ; EXP:NOTIZ"}},
      {{"$IF X Y $THEN"},
       -255,
       {"ERROR 255;OBJECT=MAKRO", "SYNTAX ERROR:255; OBJECT:MAKRO; ROW:1; TEXT:$IF X Y $THEN; EXP:Y"}},
      {{"$IF = 1 $THEN"},
       -256,
       {"ERROR 256;OBJECT=MAKRO\n", "SYNTAX ERROR:256; OBJECT:MAKRO; ROW:1; TEXT:$IF = 1 $THEN; EXP:="}},
      {{"X"}, -256, {"ERROR 256;OBJECT=MAKRO\n", "SYNTAX ERROR:256; OBJECT:MAKRO; ROW:1; TEXT:X; EXP:X"}},
      {{"X Y"}, -256, {"ERROR 256;OBJECT=MAKRO\n", "SYNTAX ERROR:256; OBJECT:MAKRO; ROW:1; TEXT:X Y; EXP:Y"}},
      {{"$ENDIF"}, -261, {"SYNTAX ERROR:261; OBJECT:MAKRO; ROW:1; TEXT:$ENDIF; EXP:$ENDIF"}},
      {{"X $ON", "$ELSE"}, -262, {"SYNTAX ERROR:262; OBJECT:MAKRO; ROW:2; TEXT:$ELSE; EXP:$ELSE"}},
      {{"$IF X $ELSE"}, -263, {"SYNTAX ERROR:263; OBJECT:MAKRO; ROW:1; TEXT:$IF X $ELSE; EXP:"}},
      {{"$IF X = 1", "$ENDIF"}, -264, {"SYNTAX ERROR:264; OBJECT:MAKRO; ROW:2; TEXT:$ENDIF; EXP:"}},
      {{"$IF X $THEN", "$ELSE", "$ELSE"},
       -265,
       {"SYNTAX ERROR:265; OBJECT:MAKRO; ROW:3; TEXT:$ELSE; EXP:$ELSE"}},
  });
}

// 65 is kConditionParenSize, the length of the table of "(" offsets. With 65 open at once the
// condition still compiles; the 66th is refused with -1 and a single report line.
TEST(StatementCodeGenerator, ConditionParenthesesAreBounded) {
  const std::string deep65(65, '(');
  const std::string close65(65, ')');
  TestProject p;
  EXPECT_EQ(p.compile({"$IF " + deep65 + "X" + close65 + " $THEN", "$ENDIF"}).code, 1);
  CompileResult r = TestProject().compile({"$IF " + deep65 + "(X $THEN"});
  EXPECT_EQ(r.code, -1);
  ASSERT_EQ(r.report.size(), 1u);
  EXPECT_EQ(r.report[0].rfind("SYNTAX ERROR:1; OBJECT:MAKRO; ROW:1; ", 0), 0u) << r.report[0];
}

// Function calls with parameter lists nest 16 deep; a deeper one is an
// error, not a write past the saved-state table.
TEST(StatementCodeGenerator, NestedCallsAreBounded) {
  auto nested = [](int depth) {
    std::string s = "X := ";
    for (int i = 0; i < depth; ++i) s += "$ABS(";
    s += "1";
    s += std::string(static_cast<std::size_t>(depth), ')');
    return s;
  };
  TestProject ok;
  CompileResult r16 = ok.compile({nested(16)});
  ASSERT_EQ(r16.code, 1);
  // One closing parenthesis for each call. The count runs over operand bytes too, so no index or
  // number in this code may hold 0x29.
  EXPECT_EQ(std::count(r16.bytes.begin(), r16.bytes.end(), 0x29), 16);
  // The innermost call: 28 and 29 are its parentheses and 01 01 01 is the argument 1. The second
  // 29 1F closes the call around it, so each level ends the expression it began.
  EXPECT_NE(hex(r16.bytes).find("4D 28 01 01 01 29 1F 29 1F"), std::string::npos) << hex(r16.bytes);
  EXPECT_TRUE(hex(r16.bytes).ends_with("29 1F FF")) << hex(r16.bytes);
  CompileResult r17 = TestProject().compile({nested(17)});
  EXPECT_EQ(r17.code, -222);
  ASSERT_EQ(r17.report.size(), 2u);
  EXPECT_EQ(r17.report[0], "ERROR 222;OBJECT=MAKRO");
}

// IF blocks nest 128 deep; the next one is refused.
TEST(StatementCodeGenerator, IfNestingIsBounded) {
  // 128 is kIfStackSize. The blocks are all open together before the first $ENDIF, which fills the
  // stack to its last entry.
  std::vector<std::string> lines(128, "$IF X $THEN");
  lines.insert(lines.end(), 128, "$ENDIF");
  EXPECT_EQ(TestProject().compile(lines).code, 1);
  // The new pair goes around the outside, so the program stays balanced and depth is its only
  // fault. The refusal falls on the innermost $IF, in row 129.
  lines.insert(lines.begin(), "$IF X $THEN");
  lines.push_back("$ENDIF");
  CompileResult r = TestProject().compile(lines);
  EXPECT_EQ(r.code, -250);
  ASSERT_EQ(r.report.size(), 2u);
  EXPECT_EQ(r.report[0], "ERROR:250 OBJECT:MAKRO");
  EXPECT_EQ(r.report[1], "SYNTAX ERROR:250; OBJECT:MAKRO; ROW:129; TEXT:$IF X $THEN; EXP:$IF");
}

// The statement also changes the object it refers to: HEIZUNG gets the index of the compiling
// object MAKRO, followed by ";".
TEST(StatementCodeGenerator, TemperatureReductionRecordsTheReference) {
  TestProject p;
  ASSERT_EQ(p.compile({"$TEMPREDUCTION HEIZUNG,2"}).code, 1);
  EXPECT_EQ(p.state.objects[static_cast<std::size_t>(p.obj("HEIZUNG"))]->reductionRefs,
            std::to_string(p.obj("MAKRO")) + ";");
}

// Equal numbers share one hidden variable, across statements and objects. 1,5 is used three times,
// the last time by LICHT in a second compile of the same project, so five assignments leave three
// variables: 1,5, 2000000001 and 7,25.
TEST(StatementCodeGenerator, PooledNumbers) {
  TestProject p;
  ASSERT_EQ(p.compile({"X := 1,5", "Y := 1,5", "X := 2000000001", "X := 7,25"}).code, 1);
  ASSERT_EQ(p.compile({"Y := 1,5"}, "LICHT").code, 1);
  ASSERT_EQ(p.state.hiddenCount, 3);
  const TVar& real = *p.state.variables[static_cast<std::size_t>(p.hidden(0))];
  EXPECT_EQ(real.name, "#" + std::to_string(p.hidden(0)));
  EXPECT_EQ(real.startValue, "1,5");
  // Type 4 with its count of decimals belongs to a number with a fraction; the whole number too
  // large to be written in place gets type 3 below.
  EXPECT_EQ(real.valueType, 4);
  EXPECT_EQ(real.decimals, 1);
  const TVar& big = *p.state.variables[static_cast<std::size_t>(p.hidden(1))];
  EXPECT_EQ(big.valueType, 3);
  EXPECT_EQ(big.startValue, "2000000001");
  EXPECT_EQ(p.state.variables[static_cast<std::size_t>(p.hidden(2))]->decimals, 2);
}

// Statements made of random tokens compile or fail with a report line;
// under the sanitizers nothing is read or written outside a table.
TEST(StatementCodeGenerator, RandomTokensNeverBreakTheTables) {
  // Complete tokens of many kinds, among them labels, quoted text and a time span with a unit
  // word, so that valid beginnings often run into wrong continuations.
  const std::vector<std::string> words = {"$IF",
                                          "$THEN",
                                          "$ELSE",
                                          "$ENDIF",
                                          "X",
                                          "Y",
                                          ":=",
                                          "(",
                                          ")",
                                          "+",
                                          "-",
                                          "*",
                                          ",",
                                          "1",
                                          "1,5",
                                          "-5",
                                          "$ABS",
                                          "$SUNRISE",
                                          "$DEWPOINT",
                                          "$SWITCHED",
                                          "$NOT",
                                          "$AND",
                                          "=",
                                          "$BETWEEN",
                                          "$ISZERO",
                                          "$WAIT",
                                          "$CALL",
                                          "LICHT",
                                          "$GOTO",
                                          "L1",
                                          "L1:",
                                          "$SENDMAIL",
                                          "\"t\"",
                                          "NOTIZ",
                                          "$TEMPREDUCTION",
                                          "HEIZUNG",
                                          "$ON",
                                          "$SWITCHONFOR",
                                          "@X",
                                          "#3",
                                          "$GROUPASSIGN",
                                          "$GETSTRPAR",
                                          "5 MINUTEN",
                                          "THIS",
                                          "$RETURN"};
  // The fixed seed brings a failing program up again in the next run.
  std::mt19937 rng(4711);
  for (int iteration = 0; iteration < 1500; ++iteration) {
    std::vector<std::string> lines(1 + rng() % 4);
    for (std::string& line : lines) {
      // About one token in three gets no blank behind it and may fuse with the next, as X and 1
      // become X1.
      for (unsigned t = 1 + rng() % 10; t > 0; --t)
        line += words[rng() % words.size()] + (rng() % 3 ? " " : "");
    }
    TestProject p;
    CompileResult r = p.compile(lines);
    // 2, the answer for a line that waits for the next one, must not come out as the result of a
    // whole compile.
    ASSERT_TRUE(r.code == 1 || r.code < 0) << lines.front();
    if (r.code < 0) {
      EXPECT_FALSE(r.report.empty()) << lines.front();
      EXPECT_TRUE(r.bytes.empty());
    } else if (!r.bytes.empty()) {
      // Success without code is accepted; where there is code, it must end with FF.
      EXPECT_EQ(r.bytes.back(), 0xFF);
    }
  }
}

}  // namespace
}  // namespace compiler::statements::testing
