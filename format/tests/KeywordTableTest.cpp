/*
 * Pins the keyword table down to its row numbers, because keywords are found by row range and
 * their code bytes are read from the row. The first test compares the table with a second copy,
 * then compares chosen rows with the byte-code constants, which are declared apart from both, so
 * an error made in both copies can still show for those rows. The second test checks the search:
 * the first match within a range of rows wins, and -1 means no match.
 */
#include "format/KeywordTable.h"

#include "format/ByteCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One expected row. The kind byte b0 has no member here, since the loop derives it from the row
// number. The meaning of aux depends on the row: $WAIT holds its sub-code 0x15, while $SUNRISE
// holds 0x2001, that is a0 = 0x01 and a1 = 0x20. Rows with neither hold 0.
struct Expected {
  const char* keyword;
  std::uint8_t b3;
  std::uint8_t b2;
  std::uint8_t b1;
  std::uint32_t aux;  // statements: sub-code; functions: a0 | a1 << 8
  const char* signature;
};

// Packs the two function bytes with a0 in the low byte: fa(1, 'C') is 0x01 | 0x43 << 8 = 0x4301.
// Swapped arguments would still compile and give a wrong aux.
constexpr std::uint32_t fa(std::uint8_t a0, std::uint8_t a1) {
  return a0 | std::uint32_t{a1} << 8;
}

// Row by row, in table order.
const std::vector<Expected> kRows = {
    {"$THEN", 0xE0, 0xE0, 0, 0, "b"},
    {"$AND", 0xE4, 0xE0, 0, 0, "b"},
    {"$OR", 0xE5, 0xE0, 0, 0, "b"},
    {"=", 0xE6, 0xE0, 0, 0, "b"},
    {"<>", 0xE7, 0xE0, 0, 0, "b"},
    {"<", 0xE8, 0xE0, 0, 0, "b"},
    {"<=", 0xE9, 0xE0, 0, 0, "b"},
    {">", 0xEA, 0xE0, 0, 0, "b"},
    {">=", 0xEB, 0xE0, 0, 0, "b"},
    {"=*", 0xEC, 0xE0, 0, 0, "b"},
    {"=+", 0xED, 0xE0, 0, 0, "b"},
    {"$ISZERO", 0xEE, 0xE0, 0, 0, "v"},
    {"$ISONE", 0xEF, 0xE0, 0, 0, "v"},
    {"$BETWEEN", 0xF0, 0xE0, 0, 0, "s"},
    {"$ISMAX", 0xF1, 0xE0, 0, 0, "v"},
    // 15
    {"$OFF", 0xA0, 0xA0, 0, 0, "Y"},
    {"$ON", 0xA1, 0xA0, 0, 0, "Y"},
    {"$SWITCHONFOR", 0xA2, 0xA2, 1, 0, "[A]Q"},
    {"$MAX", 0xA6, 0xA0, 0, 0, "Y"},
    {"$NEXT", 0xA7, 0xA0, 0, 0, "Y"},
    {"$ASSIGNTHIS", 0xA8, 0xA0, 0, 0, "Y"},
    // 21
    {"$IF", 0xB1, 0xB0, 0, 0x05, "X"},
    {"$xxTHEN", 0xE0, 0xB0, 0, 0, "1"},
    {"$ELSE", 0xE1, 0xB0, 0, 0, "X"},
    {"$ENDIF", 0xE2, 0xB0, 0, 0, "X"},
    {"$GOTO", 0xB1, 0xB0, 0, 0x01, "JQ"},
    {"$CALL", 0xB1, 0xB0, 0, 0x02, "[O]Q"},
    {"$RUN", 0xB1, 0xB0, 0, 0x03, "[O]Q"},
    {"$RETURN", 0xB1, 0xB0, 0, 0x04, "1"},
    {"$WAIT", 0xB1, 0xB0, 0, 0x15, "[A]Q"},
    {"$DEACT", 0xB1, 0xB0, 0, 0x16, "[O]Q"},
    {"$ACT", 0xB1, 0xB0, 0, 0x17, "[O]Q"},
    {"$VIS", 0xB1, 0xB0, 0, 0x19, "[O]Q"},
    {"$UNVIS", 0xB1, 0xB0, 0, 0x1A, "[O]Q"},
    {"$DIMUP", 0xB1, 0xB0, 0, 0x1B, "[O]Q"},
    {"$DIMDOWN", 0xB1, 0xB0, 0, 0x1C, "[O]Q"},
    {"$DIM", 0xB1, 0xB0, 0, 0x1D, "[O]Q"},
    {"$STOPDIM", 0xB1, 0xB0, 0, 0x1E, "[O]Q"},
    {"$DONE", 0xB1, 0xB0, 0, 0x1F, "[O]Q"},
    {"$STARTWATCH", 0xB1, 0xB0, 0, 0x20, "[W]Q"},
    {"$SETTIMETABVAL", 0xB1, 0xB0, 0, 0x25, "[O]Q"},
    {"$SENDDEVICE", 0xB1, 0xB0, 0, 0x30, "[O]Q"},
    {"$REQUESTDEVICE", 0xB1, 0xB0, 0, 0x31, "[O]Q"},
    {"$REQUESTALLDEVICES", 0xB1, 0xB0, 0, 0x32, "[O]Q"},
    {"$STOPDEVICE", 0xB1, 0xB0, 0, 0x35, "[O]Q"},
    {"$CANCEL", 0xB1, 0xB0, 0, 0x36, "[O]Q"},
    {"$FREE", 0xB1, 0xB0, 0, 0x37, "[O]Q"},
    {"$FREE", 0xB1, 0xB0, 0, 0x38, "[O]Q"},
    {"$SETVALUE", 0xB1, 0xB0, 0, 0x39, "(O,S,A)Q"},
    {"$PLAY", 0xB1, 0xB0, 0, 0x41, "[S]Q"},
    {"$STARTWIN", 0xB1, 0xB0, 0, 0x42, "[A]Q"},
    {"$TEXTTOSPEECH", 0xB1, 0xB0, 0, 0x43, "[A]Q"},
    {"$GROUPASSIGN", 0xB1, 0xB0, 0, 0x51, "(A,A,A)Q"},
    {"$SETCFG", 0xB1, 0xB0, 0, 0x59, "(S)Q"},
    {"$SENDMAIL", 0xB1, 0xB0, 0, 0x61, "(S,S,S,s)Q"},
    {"$SENDMAILEXT", 0xB1, 0xB0, 0, 0x62, "(S,S,S,S)Q"},
    {"$GETMAIL", 0xB1, 0xB0, 0, 0x64, "[O]Q"},
    {"$WRITEFILE", 0xB1, 0xB0, 0, 0x71, "[S,S,A]Q"},
    {"$DELFILE", 0xB1, 0xB0, 0, 0x72, "[S]Q"},
    {"$CLOSEFILES", 0xB1, 0xB0, 0, 0x73, "1"},
    {"$READVALFILE", 0xB1, 0xB0, 0, 0x77, "[S]Q"},
    {"$EXECUTE", 0xB1, 0xB0, 0, 0x81, "[S]Q"},
    {"$UPDATEDISPLAY", 0xB1, 0xB0, 0, 0x91, "[O]Q"},
    {"$CLEARDISPLAY", 0xB1, 0xB0, 0, 0x92, "[O]Q"},
    {"$TEMPREDUCTION", 0xB1, 0xB0, 0, 0xB0, "[O,A]Q"},
    {"$REFRESHROOMTS", 0xB1, 0xB0, 0, 0xB2, "Q"},
    {"$SAVEALLVALUES", 0xB1, 0xB0, 0, 0xB4, "Q"},
    {"$XXX", 0xB1, 0xB0, 0, 0xB6, "[O,A]Q"},
    {"$SETHISTDIFF", 0xB1, 0xB0, 0, 0xBA, "[A,A]Q"},
    {"$GETURL", 0xB9, 0xB0, 0, 0x11, "[A,A,V]Q"},
    {"$SENDSMS", 0xB9, 0xB0, 0, 0x20, "(S,S,S,V)Q"},
    {"$SETCCUSYSVAR", 0xB9, 0xB0, 0, 0xF1, "[A,A,A]Q"},
    {"$GETCCUSYSVAR", 0xB9, 0xB0, 0, 0xF2, "[A,V,A]Q"},
    // 73
    {"$NOT", 0xE3, 0xE0, 0, 0, "b"},
    {"$CLOCKTIME", 0x64, 0x10, 0, fa(1, 0x01), " "},
    {"$CLOCKREAL", 0x64, 0x10, 0, fa(1, 0x02), " "},
    {"$DATE", 0x64, 0x10, 0, fa(1, 0x03), " "},
    {"$DAYOFMONTH", 0x64, 0x10, 0, fa(1, 0x04), " "},
    {"$MONTH", 0x64, 0x10, 0, fa(1, 0x05), " "},
    {"$YEAR", 0x64, 0x10, 0, fa(1, 0x06), " "},
    {"$HOUR", 0x64, 0x10, 0, fa(1, 0x07), " "},
    {"$MINUTE", 0x64, 0x10, 0, fa(1, 0x08), " "},
    {"$SECOND", 0x64, 0x10, 0, fa(1, 0x09), " "},
    {"$DAYOFWEEK", 0x64, 0x10, 0, fa(1, 0x0A), " "},
    {"$DAYOFYEAR", 0x64, 0x10, 0, fa(1, 0x0B), " "},
    {"$TIME", 0x64, 0x10, 0, fa(1, 0x0C), " "},
    {"$SWPERIOD", 0x64, 0x10, 1, fa(1, 0x10), "(O)Q"},
    {"$STOPWATCH", 0x64, 0x10, 1, fa(1, 0x11), "(W)Q"},
    {"$RANDOMTIME", 0x64, 0x10, 1, fa(1, 0x12), "(A)Q"},
    {"$HOLIDAY", 0x64, 0x10, 0, fa(1, 0x13), " "},
    {"$TRIGGER", 0x64, 0x10, 1, fa(1, 0x14), "(O)Q"},
    {"$DEWPOINT", 0x64, 0x10, 1, fa(1, 0x15), "(A,A)Q"},
    {"$FREE", 0x64, 0x10, 1, fa(1, 0x16), "(O)Q"},
    {"$SUNRISE", 0x64, 0x10, 1, fa(1, 0x20), "$A)Q"},
    {"$SUNSET", 0x64, 0x10, 1, fa(1, 0x21), "$A)Q"},
    {"$NOTUSED", 0x64, 0x10, 0, fa(1, 0x31), " "},
    {"$GETVALUE", 0x64, 0x10, 1, fa(1, 0x39), "(O,S)Q"},
    {"$COMPUTE", 0x64, 0x10, 1, fa(1, 0x41), "(A)Q"},
    {"$SIN", 0x64, 0x11, 1, fa(1, 'C'), "(A)Q"},
    {"$ASIN", 0x64, 0x11, 1, fa(1, 'D'), "(A)Q"},
    {"$COS", 0x64, 0x11, 1, fa(1, 'E'), "(A)Q"},
    {"$ACOS", 0x64, 0x11, 1, fa(1, 'F'), "(A)Q"},
    {"$TAN", 0x64, 0x11, 1, fa(1, 'G'), "(A)Q"},
    {"$ATAN", 0x64, 0x11, 1, fa(1, 'H'), "(A)Q"},
    {"$SQRT", 0x64, 0x11, 1, fa(1, 'I'), "(A)Q"},
    {"$LN", 0x64, 0x11, 1, fa(1, 'J'), "(A)Q"},
    {"$EXP", 0x64, 0x11, 1, fa(1, 'K'), "(A,A)Q"},
    {"$LOG", 0x64, 0x11, 1, fa(1, 'L'), "(A)Q"},
    {"$ABS", 0x64, 0x11, 1, fa(1, 'M'), "(A)Q"},
    {"$XXX", 0x64, 0x11, 1, fa(1, 'N'), "(A)Q"},
    {"$STRPOS", 0x64, 0x10, 1, fa(1, 0x51), "(A,A)Q"},
    {"$STRLEN", 0x64, 0x10, 1, fa(1, 0x54), "(A)Q"},
    {"$LEFTSTR", 0x64, 0x19, 1, fa(6, 0x02), "(A,A)Q"},
    {"$RIGHTSTR", 0x64, 0x19, 1, fa(6, 0x03), "(A,A)Q"},
    {"$STRCOPY", 0x64, 0x19, 1, fa(6, 0x04), "(A,A,A)Q"},
    {"$GETSTRPAR", 0x64, 0x19, 1, fa(6, 0x05), "(S,A,S)Q"},
    {"$GETTEXTBETWEEN", 0x64, 0x19, 1, fa(6, 0x06), "(A,A,A)Q"},
    {"$UPCASE", 0x64, 0x19, 1, fa(6, 0x07), "(A)Q"},
    {"$LOWCASE", 0x64, 0x19, 1, fa(6, 0x08), "(A)Q"},
    {"$STRREPLACE", 0x64, 0x19, 1, fa(6, 0x10), "(S,A,A)Q"},
    {"$GETSITEURL", 0x64, 0x19, 1, fa(6, 0x14), "(A)Q"},
    {"$MAILLOG", 0x64, 0x19, 1, fa(6, 0x20), "(A)Q"},
    {"$OBJNAME", 0x64, 0x19, 1, fa(6, 0x22), "(O)Q"},
    {"$OBJDESCR", 0x64, 0x19, 1, fa(6, 0x23), "(O)Q"},
    {"$SWITCHED", 0x69, 0x17, 1, fa(1, 0x01), "(O)Q"},
    {"$ISACTIVE", 0x69, 0x17, 1, fa(1, 0x02), "(O)Q"},
    {"$FILEEXISTS", 0x69, 0x17, 1, fa(1, 0x05), "(S)Q"},
    {"$LOWBAT", 0x69, 0x17, 1, fa(1, 0x07), "(O)Q"},
    {"$COMERROR", 0x69, 0x17, 1, fa(1, 0x08), "(O)Q"},
    {"$EXECWAIT", 0x69, 0x17, 1, fa(9, 0x01), "(S)Q"},
};

// The order is as binding as the contents. A row put into the middle moves the rows behind it, and
// with them the row ranges, the kind rule below, the numbers in the search test and other uses by
// number, such as row 93 for $SUNRISE. All of these have to change together.
TEST(KeywordTable, EveryRowInOrderWithItsSignature) {
  // Both sizes are asserted before the loop, because it indexes the two tables with the same i and
  // a shorter one would be read past its end.
  ASSERT_EQ(kRows.size(), format::kKeywordCount);
  ASSERT_EQ(format::kKeywordTable.size(), format::kKeywordCount);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const format::KeywordRow& row = format::kKeywordTable[i];
    const Expected& e = kRows[i];
    // EXPECT lets the loop go on after a difference, so one run shows whether a single row is
    // wrong or the rows are shifted from some point on.
    EXPECT_EQ(row.keyword, e.keyword) << "row " << i;
    EXPECT_EQ(row.b3(), e.b3) << "row " << i;
    EXPECT_EQ(row.b2(), e.b2) << "row " << i;
    EXPECT_EQ(row.b1(), e.b1) << "row " << i;
    EXPECT_EQ(row.aux, e.aux) << "row " << i;
    EXPECT_EQ(row.signature, e.signature) << "row " << i;
    // Kind byte: 1 operator, 2 statement, 4 function (2 for rows 87 to 92).
    std::uint8_t kind = i <= 20 || i == 73 ? 1 : i <= 72 ? 2 : (i >= 87 && i <= 92) ? 2 : 4;
    // The kind byte does not tell functions from statements on its own: $FREE in row 92 carries
    // the function tag 0x64 but kind 2, while $SWPERIOD in row 86 has the same tag and kind 4.
    // Code that needs the difference must go by the row range or by b3.
    EXPECT_EQ(row.b0(), kind) << "row " << i;
  }

  // The copy above could drift with the table; the byte-code vocabulary is
  // declared on its own and must name the same bytes.
  namespace bc = format::bc;
  // sub is an int, so that -1 stays distinct from any byte value, 0xFF included.
  struct Named {
    const char* keyword;
    std::uint8_t b3;
    int sub;  // -1: no sub-code
  };
  // $GETURL and the three rows after it use the job statement byte, and their sub-codes count only
  // together with it: 0x20 is $SENDSMS behind that byte but $STARTWATCH behind the control
  // statement byte. $xxTHEN stands for the constant kThen here; the operator $THEN in row 0 has
  // the same b3, 0xE0.
  const Named named[] = {
      {"$IF", bc::kControlStatement, bc::kSubIf},
      {"$GOTO", bc::kControlStatement, bc::kSubJump},
      {"$ELSE", bc::kElse, -1},
      {"$ENDIF", bc::kEndIf, -1},
      {"$xxTHEN", bc::kThen, -1},
      {"$GETURL", bc::kJobStatement, bc::kJobGetUrl},
      {"$SENDSMS", bc::kJobStatement, bc::kJobSendSms},
      {"$SETCCUSYSVAR", bc::kJobStatement, bc::kJobSetCcuSysVar},
      {"$GETCCUSYSVAR", bc::kJobStatement, bc::kJobGetCcuSysVar},
      {"$OFF", bc::kAssignOff, -1},
      {"$ON", bc::kAssignOn, -1},
      {"$SWITCHONFOR", bc::kAssignSwitchOnFor, -1},
      {"$MAX", bc::kAssignMax, -1},
      {"$NEXT", bc::kAssignNext, -1},
      {"$ASSIGNTHIS", bc::kAssignThis, -1},
      {"$AND", bc::kAnd, -1},
      {"$OR", bc::kOr, -1},
      {"$NOT", bc::kNot, -1},
      {"=", bc::kEqual, -1},
      {"<>", bc::kNotEqual, -1},
      {"<", bc::kLess, -1},
      {"<=", bc::kLessEqual, -1},
      {">", bc::kGreater, -1},
      {">=", bc::kGreaterEqual, -1},
      {"=*", bc::kMatchStar, -1},
      {"=+", bc::kMatchPlus, -1},
      {"$ISZERO", bc::kIsZero, -1},
      {"$ISONE", bc::kIsOne, -1},
      {"$BETWEEN", bc::kBetween, -1},
      {"$ISMAX", bc::kIsMax, -1},
  };
  for (const Named& n : named) {
    // This looks through the whole table and stops at the first hit. The names above occur once
    // each, so that hit is the right row. $FREE and $XXX occur more than once; added here, they
    // would be compared with their first row only.
    const auto at = std::find_if(format::kKeywordTable.begin(), format::kKeywordTable.end(),
                                 [&](const format::KeywordRow& r) { return r.keyword == n.keyword; });
    // The iterator is dereferenced next, so a missing keyword has to end the test here.
    ASSERT_NE(at, format::kKeywordTable.end()) << n.keyword;
    EXPECT_EQ(at->b3(), n.b3) << n.keyword;
    // Rows marked -1 are compared by their b3 byte alone.
    if (n.sub >= 0) EXPECT_EQ(at->subCode(), n.sub) << n.keyword;
  }
  // Functions and object tests are written behind their operand tags.
  for (std::size_t i = format::kOperandRows.first + 1; i <= format::kOperandRows.last; ++i) {
    // The loop begins one row after the range does, because the range opens with $NOT, an operator
    // with b3 0xE3 and no operand tag. The last row of a range belongs to it, hence the <= in the
    // loop.
    const std::uint8_t b3 = format::kKeywordTable[i].b3();
    EXPECT_TRUE(b3 == bc::kTagFunction || b3 == bc::kTagObjectTest) << format::kKeywordTable[i].keyword;
  }
}

// The same word can stand in several groups, so the caller's range decides which row is meant.
// $FREE is a statement in rows 46 and 47 and a function in row 92. Row 47, with sub-code 0x38
// instead of 0x37, is therefore not reached by a search for its name over the statement rows.
TEST(KeywordTable, RangeSearchTakesTheFirstMatch) {
  struct Case {
    const char* token;
    format::KeywordRange range;
    int row;
  };
  // Rows 72 and 129 are the last of their ranges and show that the end is included. $ON and $THEN
  // are not found among the statements although the table has them. Case counts, so "$if" fails,
  // and an empty token matches no row.
  const std::vector<Case> cases = {
      {"$FREE", format::kStatementRows, 46},    {"$FREE", format::kOperandRows, 92},
      {"$XXX", format::kStatementRows, 67},     {"$XXX", format::kOperandRows, 109},
      {"$NOT", format::kOperandRows, 73},       {"$THEN", format::kOperatorRows, 0},
      {"$THEN", format::kStatementRows, -1},    {"$if", format::kStatementRows, -1},
      {"$ON", format::kAssignmentRows, 16},     {"$ON", format::kStatementRows, -1},
      {"$EXECWAIT", format::kOperandRows, 129}, {"$GETCCUSYSVAR", format::kStatementRows, 72},
      {"", format::kOperandRows, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(format::findKeyword(c.token, c.range), c.row) << c.token;
  // The range ends at 500, far behind the last row, 129. The search has to stop at the end of the
  // table by itself.
  EXPECT_EQ(format::findKeyword("$SUNRISE", {0, 500}), 93);
  // Without a match the search runs through to that end, which the hit at row 93 above does not
  // test.
  EXPECT_EQ(format::findKeyword("$NOPE", {0, 500}), -1);
  // A function letter of the mathematical rows is the interpreter's letter.
  for (int row = 98; row <= 109; ++row) EXPECT_EQ(format::kKeywordTable[row].a1(), 'C' + (row - 98));
}

}  // namespace
