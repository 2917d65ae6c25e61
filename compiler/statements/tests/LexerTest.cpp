// Tokens as the lexer splits them, seen through the code they give.
#include <gtest/gtest.h>

#include "compiler/statements/tests/StatementFixture.h"
#include "format/tests/GoldenCode.h"

namespace compiler::statements::testing {
namespace {

// Checks where one token ends and the next begins by compiling short rows and reading the bytes,
// error codes and reports they give. Good rows are compared with expanded patterns, faulty ones
// with the exact code and report text.
struct Case {
  std::string line;
  std::string expected;  // without the end byte
};

TEST(StatementLexer, TokenBoundaries) {
  // "1,5" is one pooled number in an assignment but two arguments in a parameter list. The
  // literals with \xFC are split because a hex escape would swallow the "c" that follows. THIS and
  // SELBST stand for the object being compiled.
  const std::vector<Case> cases = {
      {"X:=Y-5", golden::kXIsYMinusFive},
      {"X:=1,5", golden::kXIsFirstPooled},
      {"X := 1,5 + Y", "B0 01 08 {V:X.X} A9 1E 01 08 {#0} 2B 01 08 {V:Y.Y} 1F"},
      {"$GROUPASSIGN(1,5,Y)", "B1 51 28 01 01 01 2C 01 01 05 2C 01 08 {V:Y.Y} 29"},
      {"k\xFC"
       "che $ON",
       "B0 01 08 {V:K\xDC"
       "CHE.K\xDC"
       "CHE} A1"},
      {"$CALL k\xFC"
       "che",
       "B1 02 04 08 {O:K\xDC"
       "CHE}"},
      {"THIS $ON", "B0 01 08 {V:MAKRO.MAKRO} A1"},
      {"$CALL SELBST", "B1 02 04 08 {O:MAKRO}"},
  };
  for (const Case& c : cases) {
    TestProject p;
    CompileResult r = p.compile({c.line});
    ASSERT_EQ(r.code, 1) << c.line << "\n" << (r.report.empty() ? "" : r.report.front());
    EXPECT_EQ(hex(r.bytes), hex(p.bytes(c.expected + " FF"))) << c.line;
  }
}

TEST(StatementLexer, TwoCharacterOperators) {
  TestProject p;
  CompileResult r = p.compile({"$IF X=+1 $AND Y<>2 $OR X<=3 $OR Y>=4 $OR X=*5 $THEN", "$ENDIF"});
  ASSERT_EQ(r.code, 1) << r.report.front();
  // Skips the 11 bytes of the $IF head: B1 05, the flag and two four-byte targets.
  const std::string cond = hex(std::vector<std::uint8_t>(r.bytes.begin() + 11, r.bytes.end()));
  EXPECT_EQ(cond,
            hex(p.bytes("01 08 {V:X.X} ED 01 01 01 E4 01 08 {V:Y.Y} E7 01 01 02 E5 01 08 {V:X.X} E9 01 01 03 "
                        "E5 01 08 {V:Y.Y} EB 01 01 04 E5 01 08 {V:X.X} EC 01 01 05 E0 E2 FF")));
}

TEST(StatementLexer, Labels) {
  TestProject p;
  CompileResult r = p.compile({"L1:", "$GOTO L1"});
  ASSERT_EQ(r.code, 1);
  // The label stands ahead of all code, so the target is 0.
  EXPECT_EQ(hex(r.bytes), "B1 01 00 00 00 00 FF");

  // Text behind the colon makes the row a statement, not a label, and no statement begins with
  // "L1:".
  CompileResult notLabel = TestProject().compile({"L1: X := 1"});
  EXPECT_EQ(notLabel.code, -101);
  EXPECT_EQ(notLabel.report,
            std::vector<std::string>{"SYNTAX ERROR:101; OBJECT:MAKRO; ROW:1; TEXT:L1: X := 1; EXP:L1"});
}

TEST(StatementLexer, CharactersNoTokenHolds) {
  for (const char* bad : {"!", ".", ";", "?", "\t"}) {
    CompileResult r = TestProject().compile({std::string("X := Y ") + bad + " 1"});
    EXPECT_EQ(r.code, -215) << bad;
    // The exact size guards the access to the first entry below.
    ASSERT_EQ(r.report.size(), 2u) << bad;
    EXPECT_EQ(r.report[0], std::string("ERROR:215 OBJECT=MAKRO CHAR:") + bad);
  }
}

}  // namespace
}  // namespace compiler::statements::testing
