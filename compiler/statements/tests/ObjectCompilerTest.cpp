// The per-object driver: literals, labels, blocks and the end byte.
#include <gtest/gtest.h>

#include "compiler/CompilePass.h"
#include "compiler/statements/ObjectCompiler.h"
#include "compiler/statements/tests/StatementFixture.h"

namespace compiler::statements::testing {
namespace {

// Follows whole objects through the driver, from literals put into the pool to jump targets filled
// in and the end byte added. A failure at any point leaves the object without code and reports
// where it stopped. Most tests compile rows directly in a fixture project, whose pool lives on
// between compiles; the last one runs the compile pass over all objects.
TEST(StatementObjectCompiler, TextLiteralsArePooled) {
  TestProject p;
  // Either quote mark can enclose a literal, and the other kind is then plain text inside it. The
  // first and third texts are equal and share one variable.
  CompileResult r = p.compile({"$SENDMAIL(\"Hallo 'Welt'\",'Er sagt \"ja\"',\"Hallo 'Welt'\")"});
  ASSERT_EQ(r.code, 1) << r.report.front();
  EXPECT_EQ(hex(r.bytes), hex(p.bytes("B1 61 28 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {#0} 29 FF")));
  ASSERT_EQ(p.state.hiddenCount, 2);
  // hidden(n) gives the position of the n-th pooled literal in the variable table.
  const auto& first = *p.state.variables[static_cast<std::size_t>(p.hidden(0))];
  EXPECT_EQ(first.startValue, "Hallo 'Welt'");
  EXPECT_EQ(first.valueType, 5);
  EXPECT_EQ(p.state.variables[static_cast<std::size_t>(p.hidden(1))]->startValue, "Er sagt \"ja\"");

  // A text literal and a number of the same characters are two variables.
  ASSERT_EQ(p.compile({"X := \"15\"", "Y := 1,5", "X := \"1,5\""}).code, 1);
  // Two from the first compile, then the text "15", the number 1,5 and the text "1,5".
  EXPECT_EQ(p.state.hiddenCount, 5);
}

TEST(StatementObjectCompiler, UnclosedLiteral) {
  TestProject p;
  CompileResult r = p.compile({"X $ON", "$PLAY \"gong"});
  EXPECT_EQ(r.code, -100);
  EXPECT_EQ(r.report, std::vector<std::string>{"SYNTAX ERROR 100;OBJECT:MAKRO;ROW:2;TEXT:$PLAY \"gong"});
  // The first row was good, yet none of its code is kept.
  EXPECT_TRUE(r.bytes.empty());
}

TEST(StatementObjectCompiler, CodeEndsWithOneEndByte) {
  TestProject p;
  CompileResult labels = p.compile({"L1:", "L2:"});
  EXPECT_EQ(labels.code, 1);
  // Labels alone make no code, and then no end byte is added either.
  EXPECT_TRUE(labels.bytes.empty());
  EXPECT_EQ(p.compile({}).code, 1);

  CompileResult r = p.compile({"$IF X $THEN", "X $OFF", "$ENDIF"});
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(hex(r.bytes).substr(hex(r.bytes).size() - 5), "E2 FF");
  // This counts FF anywhere in the code, so it relies on the small variable numbers and targets
  // here holding no such byte.
  EXPECT_EQ(std::count(r.bytes.begin(), r.bytes.end(), 0xFF), 1);
}

TEST(StatementObjectCompiler, JumpsToLabels) {
  TestProject p;
  // Forward and backward; a label defined twice takes the first.
  CompileResult r = p.compile({"$GOTO ENDE", "ANFANG:", "X $ON", "ENDE:", "Y $ON", "ENDE:", "$GOTO ANFANG"});
  ASSERT_EQ(r.code, 1);
  // The first jump takes 6 bytes, so ANFANG is at 6; the assignment there takes 8, so the first
  // ENDE is at 14. The second ENDE would be 22.
  EXPECT_EQ(hex(r.bytes), hex(p.bytes("B1 01 {=14} B0 01 08 {V:X.X} A1 B0 01 08 {V:Y.Y} A1 B1 01 {=6} FF")));

  CompileResult missing = TestProject().compile({"$GOTO NIRGENDS", "X $ON"});
  EXPECT_EQ(missing.code, -270);
  EXPECT_EQ(missing.report, std::vector<std::string>{"ERROR:270 OBJECT:MAKRO; LABEL:NIRGENDS"});
  EXPECT_TRUE(missing.bytes.empty());
}

TEST(StatementObjectCompiler, UnfinishedBlocks) {
  CompileResult then = TestProject().compile({"X $ON", "$IF X = 1"});
  EXPECT_EQ(then.code, -252);
  // The row reported is the one where the statement began, also when it runs over several rows as
  // in the next case.
  EXPECT_EQ(then.report, std::vector<std::string>{"SYNTAX ERROR:252; OBJECT=MAKRO; ROW:2; TEXT:$IF X = 1"});

  CompileResult twoLines = TestProject().compile({"$IF X = 1", "$AND Y = 1"});
  EXPECT_EQ(twoLines.report,
            std::vector<std::string>{"SYNTAX ERROR:252; OBJECT=MAKRO; ROW:1; TEXT:$IF X = 1"});

  CompileResult endif = TestProject().compile({"$IF X = 1 $THEN", "X $ON"});
  EXPECT_EQ(endif.code, -250);
  // A missing $ENDIF is only known at the end of the object, and the report names no row.
  EXPECT_EQ(endif.report, std::vector<std::string>{"ERROR:250 OBJECT:MAKRO"});
}

TEST(StatementObjectCompiler, FailureStopsTheObject) {
  TestProject p;
  CompileResult r = p.compile({"X $ON", "$NIX", "$UNKNOWN"});
  EXPECT_EQ(r.code, -101);
  // Only "$NIX" is reported; "$UNKNOWN" is not reached.
  EXPECT_EQ(r.report.size(), 1u);
  EXPECT_TRUE(r.bytes.empty());
}

// A continued line at the end of one object does not reach the next one.
TEST(StatementObjectCompiler, ContinuationStaysInItsObject) {
  TestProject p;
  // The trailing comma asks for another row that never comes, and the compile still returns 1.
  ASSERT_EQ(p.compile({"X $ON", "X := Y +,"}, "LICHT").code, 1);
  CompileResult r = p.compile({"Y $ON"});
  ASSERT_EQ(r.code, 1);
  // Were the held row carried over, "Y $ON" would be joined to "X := Y +".
  EXPECT_EQ(hex(r.bytes), hex(p.bytes("B0 01 08 {V:Y.Y} A1 FF")));
}

// Through the compile pass: each object gets its own code, numbered from 0.
TEST(StatementObjectCompiler, AllObjectsOfAProject) {
  TestProject p;
  p.state.objects[static_cast<std::size_t>(p.obj("LICHT"))]->programLines = {"$WAIT 1"};
  p.state.objects[static_cast<std::size_t>(p.obj("MAKRO"))]->programLines = {"$CALL LICHT", "X := 1,5"};
  // One statement compiler serves all objects, so nothing from LICHT may show in the code of
  // MAKRO.
  ByteCodeStatementCompiler statements;
  ASSERT_EQ(compileAllObjects(p.state, statements), 1);
  EXPECT_EQ(hex(p.state.objects[static_cast<std::size_t>(p.obj("LICHT"))]->byteCode), "B1 15 01 01 01 FF");
  // Expanded after the pass, since {#0} exists only once "1,5" has been pooled.
  EXPECT_EQ(hex(p.state.objects[static_cast<std::size_t>(p.obj("MAKRO"))]->byteCode),
            hex(p.bytes("B1 02 04 08 {O:LICHT} B0 01 08 {V:X.X} A9 01 08 {#0} FF")));
  // An object that gets no code has no lone end byte.
  EXPECT_TRUE(p.state.objects[0]->byteCode.empty());
}

}  // namespace
}  // namespace compiler::statements::testing
