// Every row of the keyword table compiled from its "$" keyword form.
#include <gtest/gtest.h>

#include <map>

#include "compiler/statements/tests/StatementFixture.h"
#include "format/CodeListing.h"
#include "format/KeywordTable.h"
#include "format/tests/GoldenCode.h"

namespace compiler::statements::testing {
namespace {

// Compiles one or a few statement rows in a fresh fixture project and compares the resulting bytes
// with a pattern written as hex text. Fixed lists cover operators, assignments and statements. A
// loop over the table from row 74 on builds the operand cases from each row's own codes and
// signature, so a table change reaches them unasked. Nearly every case runs through
// expectCompiles, which compiles first and only then expands the placeholders in the pattern.
struct Case {
  // One source row per element. A case that opens $IF needs its $ENDIF row too, because an open
  // block fails the whole compile.
  std::vector<std::string> lines;
  // Placeholders each stand for four bytes, low byte first: {V:A.B} is a variable's number, {O:A}
  // an object's, {#0} the first pooled literal, and {=22} the plain number 22, used for jump
  // targets.
  std::string expected;  // without the end byte
};

// Each case gets its own project, so the literal pool starts empty and {#0} means the first
// literal of this case. A failed ASSERT leaves only this helper, and the caller's loop goes on
// with the next case.
void expectCompiles(const Case& c) {
  TestProject p;
  CompileResult r = p.compile(c.lines);
  // The report may be empty, and front() on an empty vector is undefined, hence the test before it
  // is printed.
  ASSERT_EQ(r.code, 1) << c.lines.front() << "\n" << (r.report.empty() ? "" : r.report.front());
  // The pattern is expanded after the compile because {#n} names variables that the compile itself
  // adds. The end byte FF is appended here, so no case carries it.
  EXPECT_EQ(hex(r.bytes), hex(p.bytes(c.expected + " FF"))) << c.lines.front();
}

// $IF gives B1 05, a flag for $ELSE, and two jump targets counted from the start of the object's
// code. For "X <> 1" the head takes 11 bytes, X 6, E7 one, the number 3 and E0 one. So 22 is the
// first byte behind E0, here the closing E2 as the block is empty, and 23 is the byte behind E2.
TEST(StatementKeywordRows, ConditionOperatorsAndTests) {
  // The $AND between the limits of $BETWEEN gives the same E4 as the logical one. $NOT stands as
  // E3 ahead of its operand, while $ISZERO and its like follow theirs and take no right side.
  const std::vector<Case> cases = {
      {{"$IF X = 1 $THEN", "$ENDIF"}, golden::kIfXIsOne},
      {{"$IF X <> 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} E7 01 01 01 E0 E2"},
      {{"$IF X < 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} E8 01 01 01 E0 E2"},
      {{"$IF X <= 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} E9 01 01 01 E0 E2"},
      {{"$IF X > 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} EA 01 01 01 E0 E2"},
      {{"$IF X >= 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} EB 01 01 01 E0 E2"},
      {{"$IF X =* 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} EC 01 01 01 E0 E2"},
      {{"$IF X =+ 1 $THEN", "$ENDIF"}, "B1 05 00 {=22} {=23} 01 08 {V:X.X} ED 01 01 01 E0 E2"},
      {{"$IF X = 1 $AND Y = 2 $THEN", "$ENDIF"},
       "B1 05 00 {=33} {=34} 01 08 {V:X.X} E6 01 01 01 E4 01 08 {V:Y.Y} E6 01 01 02 E0 E2"},
      {{"$IF X = 1 $OR Y = 2 $THEN", "$ENDIF"},
       "B1 05 00 {=33} {=34} 01 08 {V:X.X} E6 01 01 01 E5 01 08 {V:Y.Y} E6 01 01 02 E0 E2"},
      {{"$IF X $ISZERO $THEN", "$ENDIF"}, "B1 05 00 {=19} {=20} 01 08 {V:X.X} EE E0 E2"},
      {{"$IF X $ISONE $THEN", "$ENDIF"}, "B1 05 00 {=19} {=20} 01 08 {V:X.X} EF E0 E2"},
      {{"$IF X $ISMAX $THEN", "$ENDIF"}, "B1 05 00 {=19} {=20} 01 08 {V:X.X} F1 E0 E2"},
      {{"$IF X $BETWEEN 1 $AND 5 $THEN", "$ENDIF"},
       "B1 05 00 {=26} {=27} 01 08 {V:X.X} F0 01 01 01 E4 01 01 05 E0 E2"},
      {{"$IF $NOT X = 1 $THEN", "$ENDIF"}, "B1 05 00 {=23} {=24} E3 01 08 {V:X.X} E6 01 01 01 E0 E2"},
  };
  for (const Case& c : cases) expectCompiles(c);
}

// The byte behind the target variable tells the kind of assignment. Brackets in the source are
// kept as 28 and 29, so "$SWITCHONFOR 10" and "$SWITCHONFOR(10)" differ in code. A leading "@"
// changes the operand's 08 to 10 and keeps the variable number.
TEST(StatementKeywordRows, AssignmentCodes) {
  const std::vector<Case> cases = {
      {{"X $OFF"}, "B0 01 08 {V:X.X} A0"},
      {{"X $ON"}, "B0 01 08 {V:X.X} A1"},
      {{"X $SWITCHONFOR 10"}, "B0 01 08 {V:X.X} A2 01 01 0A"},
      {{"X $SWITCHONFOR(10)"}, "B0 01 08 {V:X.X} A2 28 01 01 0A 29"},
      {{"X $MAX"}, "B0 01 08 {V:X.X} A6"},
      {{"X $NEXT"}, "B0 01 08 {V:X.X} A7"},
      {{"X $ASSIGNTHIS"}, "B0 01 08 {V:X.X} A8"},
      {{"X := 5"}, golden::kXIsFive},
      {{"@X $ON"}, "B0 01 10 {V:X.X} A1"},
  };
  for (const Case& c : cases) expectCompiles(c);
}

// With $ELSE the flag is 01 and the second target is the start of the $ELSE part. In the first
// case the $THEN part runs from 18 to 31 and ends with a jump to 41, behind E2, which skips the
// $ELSE part starting at 32. A label row adds no bytes, so "$GOTO L1" jumps to 6, its own length.
TEST(StatementKeywordRows, Statements) {
  // The parameter position decides what a name means: LICHT gives an object number behind 04 08,
  // NOTIZ a variable of MAKRO behind 01 08. A text built with "+" is enclosed in 1E and 1F, a
  // single operand is not.
  const std::vector<Case> cases = {
      {{"$IF X $THEN", "Y $ON", "$ELSE", "Y $OFF", "$ENDIF"},
       "B1 05 01 {=18} {=32} 01 08 {V:X.X} E0 B0 01 08 {V:Y.Y} A1 B1 01 {=41} B0 01 08 {V:Y.Y} A0 E2"},
      {{"$GOTO L1", "L1:", "X $ON"}, "B1 01 {=6} B0 01 08 {V:X.X} A1"},
      {{"$CALL LICHT"}, "B1 02 04 08 {O:LICHT}"},
      {{"$CALL(LICHT)"}, "B1 02 28 04 08 {O:LICHT} 29"},
      {{"$RUN LICHT"}, "B1 03 04 08 {O:LICHT}"},
      {{"$RETURN"}, "B1 04"},
      {{"$WAIT 5"}, "B1 15 01 01 05"},
      {{"$WAIT(5)"}, golden::kWaitFiveSeconds},
      {{"$STARTWATCH ZAEHLER"}, "B1 20 01 08 {V:MAKRO.ZAEHLER}"},
      {{"$SETVALUE(LICHT,\"STATE\",1)"}, "B1 39 28 04 08 {O:LICHT} 2C 01 08 {#0} 2C 01 01 01 29"},
      {{"$PLAY \"gong.wav\""}, "B1 41 01 08 {#0}"},
      {{"$STARTWIN \"prog.exe\""}, "B1 42 01 08 {#0}"},
      {{"$TEXTTOSPEECH \"Hallo \" + NOTIZ"}, "B1 43 1E 01 08 {#0} 2B 01 08 {V:MAKRO.NOTIZ} 1F"},
      {{"$GROUPASSIGN(1,2,3)"}, "B1 51 28 01 01 01 2C 01 01 02 2C 01 01 03 29"},
      {{"$SETCFG(\"DP=1\")"}, "B1 59 28 01 08 {#0} 29"},
      {{"$SENDMAIL(\"a\",\"b\",\"c\")"}, "B1 61 28 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {#2} 29"},
      {{"$SENDMAIL(\"a\",\"b\",\"c\",NOTIZ)"},
       "B1 61 28 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {#2} 2C 01 08 {V:MAKRO.NOTIZ} 29"},
      {{"$SENDMAILEXT(\"a\",\"b\",\"c\",\"d\")"},
       "B1 62 28 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {#2} 2C 01 08 {#3} 29"},
      {{"$WRITEFILE \"f.txt\",\"x\",X"}, "B1 71 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {V:X.X}"},
      {{"$DELFILE \"f.txt\""}, "B1 72 01 08 {#0}"},
      {{"$CLOSEFILES"}, "B1 73"},
      {{"$READVALFILE \"w.txt\""}, "B1 77 01 08 {#0}"},
      {{"$EXECUTE \"run.sh\""}, "B1 81 01 08 {#0}"},
      {{"$TEMPREDUCTION HEIZUNG,2"}, "B1 B0 04 08 {O:HEIZUNG} 2C 01 01 02"},
      {{"$REFRESHROOMTS"}, "B1 B2"},
      {{"$SAVEALLVALUES"}, "B1 B4"},
      {{"$XXX LICHT,1"}, "B1 B6 04 08 {O:LICHT} 2C 01 01 01"},
      {{"$SETHISTDIFF X,5"}, "B1 BA 01 08 {V:X.X} 2C 01 01 05"},
      {{"$GETURL \"host\",\"/a\",NOTIZ"}, "B9 11 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {V:MAKRO.NOTIZ}"},
      {{"$SENDSMS(\"a\",\"b\",\"c\",NOTIZ)"},
       "B9 20 28 01 08 {#0} 2C 01 08 {#1} 2C 01 08 {#2} 2C 01 08 {V:MAKRO.NOTIZ} 29"},
      {{"$SETCCUSYSVAR \"a\",\"b\",1"}, "B9 F1 01 08 {#0} 2C 01 08 {#1} 2C 01 01 01"},
      {{"$GETCCUSYSVAR \"a\",NOTIZ,1"}, "B9 F2 01 08 {#0} 2C 01 08 {V:MAKRO.NOTIZ} 2C 01 01 01"},
  };
  for (const Case& c : cases) expectCompiles(c);
}

// Statements whose only parameter is an object: "[O]Q".
TEST(StatementKeywordRows, ObjectStatements) {
  // Only the second code byte differs between these statements, so the map holds just that and the
  // loop builds the rest.
  const std::map<std::string, std::string> subCodes = {
      {"$DEACT", "16"},
      {"$ACT", "17"},
      {"$VIS", "19"},
      {"$UNVIS", "1A"},
      {"$DIMUP", "1B"},
      {"$DIMDOWN", "1C"},
      {"$DIM", "1D"},
      {"$STOPDIM", "1E"},
      {"$DONE", "1F"},
      {"$SETTIMETABVAL", "25"},
      {"$SENDDEVICE", "30"},
      {"$REQUESTDEVICE", "31"},
      {"$REQUESTALLDEVICES", "32"},
      {"$STOPDEVICE", "35"},
      {"$CANCEL", "36"},
      {"$FREE", "37"},
      {"$GETMAIL", "64"},
      {"$UPDATEDISPLAY", "91"},
      {"$CLEARDISPLAY", "92"},
  };
  for (const auto& [keyword, sub] : subCodes) {
    // The plain form names the object itself, the "@" form below its value variable LICHT.LICHT,
    // so the operand changes from 04 08 to 01 10. The second form also shows that brackets are
    // kept.
    expectCompiles({{keyword + " LICHT"}, "B1 " + sub + " 04 08 {O:LICHT}"});
    expectCompiles({{keyword + "(@LICHT)"}, "B1 " + sub + " 28 01 10 {V:LICHT.LICHT} 29"});
  }
}

// The "$xxTHEN" row has a lower-case keyword: source text is upper case,
// so only a language word reaches it.
TEST(StatementKeywordRows, ThenStatementThroughLanguageWord) {
  TestProject p;
  // The entry maps the word in its second field to the keyword in its first, and has no
  // alternative word.
  p.state.phrases.push_back(TPgmInst{"$xxTHEN", std::string("NURDANN"), std::nullopt});
  CompileResult r = p.compile({"NURDANN"});
  ASSERT_EQ(r.code, 1);
  EXPECT_EQ(hex(r.bytes), "E0 FF");
  // -101 is also what an unknown word such as "$NIX" gives.
  EXPECT_EQ(p.compile({"$XXTHEN"}).code, -101);
}

// Operand rows in an assignment: 01 b3 a0 a1 and the parameter list.
TEST(StatementKeywordRows, FunctionsAndObjectTests) {
  // Keyed by the signature exactly as the table spells it; each value holds the source text of a
  // parameter list and its bytes. A comma becomes 2C, so "(Y,2)" gives 28, Y, 2C, the number 2,
  // 29.
  const std::map<std::string, std::pair<std::string, std::string>> params = {
      {"(A)Q", {"(Y)", "28 01 08 {V:Y.Y} 29"}},
      {"$A)Q", {"(30)", "28 01 01 1E 29"}},
      {"(O)Q", {"(LICHT)", "28 04 08 {O:LICHT} 29"}},
      {"(W)Q", {"(ZAEHLER)", "28 01 08 {V:MAKRO.ZAEHLER} 29"}},
      {"(S)Q", {"(NOTIZ)", "28 01 08 {V:MAKRO.NOTIZ} 29"}},
      {"(A,A)Q", {"(Y,2)", "28 01 08 {V:Y.Y} 2C 01 01 02 29"}},
      {"(A,A,A)Q", {"(Y,2,3)", "28 01 08 {V:Y.Y} 2C 01 01 02 2C 01 01 03 29"}},
      {"(O,S)Q", {"(LICHT,NOTIZ)", "28 04 08 {O:LICHT} 2C 01 08 {V:MAKRO.NOTIZ} 29"}},
      {"(S,A,S)Q", {"(NOTIZ,2,NOTIZ)", "28 01 08 {V:MAKRO.NOTIZ} 2C 01 01 02 2C 01 08 {V:MAKRO.NOTIZ} 29"}},
      {"(S,A,A)Q", {"(NOTIZ,2,3)", "28 01 08 {V:MAKRO.NOTIZ} 2C 01 01 02 2C 01 01 03 29"}},
  };
  char buf[16];
  // The start 74 and the two positions skipped below are table indexes. A row inserted ahead of
  // them shifts what they refer to, so they must move with it.
  for (std::size_t i = 74; i < format::kKeywordCount; ++i) {
    const format::KeywordRow& row = format::kKeywordTable[i];
    if (i == 92 || i == 109) continue;  // "$FREE", "$XXX": statement rows match first in a test below
    // Three bytes as two digits with blanks between take 8 characters and the closing zero, which
    // fits the buffer.
    std::snprintf(buf, sizeof buf, "%02X %02X %02X", row.b3(), row.a0(), row.a1());
    // The bytes read back name this keyword and no other row's.
    const std::uint8_t operand[] = {0x01, row.b3(), row.a0(), row.a1()};
    EXPECT_EQ(format::codeWords(operand), row.keyword) << "row " << i;
    const std::string head = "B0 01 08 {V:X.X} A9 ";
    // A signature of one blank marks a row without parameters; its operand stands bare behind A9.
    if (row.signature == " ") {
      expectCompiles({{"X := " + std::string(row.keyword)}, head + "01 " + buf});
      continue;
    }
    auto it = params.find(std::string(row.signature));
    // A signature missing from the map ends the whole test here, so a table row with a new
    // parameter list needs an entry above.
    ASSERT_NE(it, params.end()) << row.keyword << " " << row.signature;
    // An operand with a parameter list is enclosed in 1E and 1F in an assignment.
    expectCompiles({{"X := " + std::string(row.keyword) + it->second.first},
                    head + "1E 01 " + buf + " " + it->second.second + " 1F"});
  }
}

// The same word gives different code by its place: $FREE as a statement is B1 37, as an operand 01
// 64 01 16. $NOT is a lone E3 ahead of a condition but a four-byte operand behind ":=". A
// parameter list in a condition, as with $SWITCHED, has no 1E and 1F around it.
TEST(StatementKeywordRows, SharedKeywordsTakeTheirOwnRange) {
  const std::vector<Case> cases = {
      {{"X := $FREE(LICHT)"}, "B0 01 08 {V:X.X} A9 1E 01 64 01 16 28 04 08 {O:LICHT} 29 1F"},
      {{"X := $XXX(1)"}, "B0 01 08 {V:X.X} A9 1E 01 64 01 4E 28 01 01 01 29 1F"},
      {{"X := $NOT"}, "B0 01 08 {V:X.X} A9 01 E3 00 00"},
      {{"X := $SUNRISE"}, "B0 01 08 {V:X.X} A9 01 64 01 20"},
      {{"$IF $SWITCHED(LICHT) $THEN", "$ENDIF"},
       "B1 05 00 {=24} {=25} 01 69 01 01 28 04 08 {O:LICHT} 29 E0 E2"},
      {{"$IF $SUNSET > 5 $THEN", "$ENDIF"}, "B1 05 00 {=20} {=21} 01 64 01 21 EA 01 01 05 E0 E2"},
  };
  for (const Case& c : cases) expectCompiles(c);
}

}  // namespace
}  // namespace compiler::statements::testing
