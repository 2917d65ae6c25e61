/*
 * Holds the language's keywords with their byte codes, signatures and execution kind, and finds
 * rows by word or by code. Small constexpr builders pack the bytes of each group of rows, so the
 * table itself states just what differs from row to row. A search by word goes through a hash
 * index built on the first call and is limited to a range of rows, because the same word can stand
 * in more than one section. A search for a statement by its bytes scans the statement rows
 * directly.
 */
#include "format/KeywordTable.h"

#include <vector>

namespace format {

namespace {

// Packs four bytes with b3 highest. Each is widened to 32 bits before the shift, since shifting a
// promoted int by 24 could run into its sign bit.
constexpr std::uint32_t code(std::uint8_t b3, std::uint8_t b2, std::uint8_t b1, std::uint8_t b0) {
  return static_cast<std::uint32_t>(b3) << 24 | static_cast<std::uint32_t>(b2) << 16 |
         static_cast<std::uint32_t>(b1) << 8 | b0;
}

// Kind byte b0.
constexpr std::uint8_t kOp = 1;
// Not proof of a statement: several function rows, from $STOPWATCH to the operand $FREE, carry
// this kind byte as well.
constexpr std::uint8_t kStmt = 2;
constexpr std::uint8_t kFunc = 4;

// No Exec is given here or in assign(), so those rows take the default of the row type.
constexpr KeywordRow op(std::uint8_t b3, std::string_view kw, std::string_view sig) {
  return {code(b3, kGroupOperator, 0, kOp), 0, kw, sig};
}
// b2 and b1 are parameters because $SWITCHONFOR, the one assignment here with an argument in its
// signature, differs in both from the others.
constexpr KeywordRow assign(std::uint8_t b3, std::uint8_t b2, std::uint8_t b1, std::string_view kw,
                            std::string_view sig) {
  return {code(b3, b2, b1, kOp), 0, kw, sig};
}
constexpr Exec kRun = Exec::Handler;
constexpr Exec kMark = Exec::Code;
constexpr Exec kNone = Exec::NoAction;

// The sub code goes into the second field, apart from the packed code; findStatement compares it
// through subCode().
constexpr KeywordRow stmt(std::uint8_t cls, std::uint8_t sub, std::string_view kw, std::string_view sig,
                          Exec exec) {
  return {code(cls, kGroupStatement, 0, kStmt), sub, kw, sig, exec};
}
// Function or object test; sig " " means no parameter list (b1 0).
// Functions the interpreter gives no value for run nothing.
constexpr KeywordRow fn(std::uint8_t b3, std::uint8_t group, std::uint8_t b0, std::uint8_t a0,
                        std::uint8_t a1, std::string_view kw, std::string_view sig) {
  // These three a1 values are $FREE, $NOTUSED and $GETVALUE. The test on b3 and a0 keeps out rows
  // that reuse the numbers in other groups.
  const bool noValue = b3 == 0x64 && a0 == 0x01 && (a1 == 0x16 || a1 == 0x31 || a1 == 0x39);
  // The second field holds a0 in the low byte and a1 above it: $GETSITEURL with a0 0x06 and a1
  // 0x14 gives 0x1406. A signature of one blank sets b1 to 0, any other sets it to 1.
  return {code(b3, group, sig == " " ? 0 : 1, b0),
          static_cast<std::uint32_t>(a0) | static_cast<std::uint32_t>(a1) << 8, kw, sig,
          noValue ? Exec::NoAction : Exec::Handler};
}
// b0 can be overridden for the rows that carry kStmt instead of kFunc.
constexpr KeywordRow f10(std::uint8_t a1, std::string_view kw, std::string_view sig,
                         std::uint8_t b0 = kFunc) {
  return fn(0x64, kGroupFunction, b0, 0x01, a1, kw, sig);
}
// Shares tag 0x64 and a0 0x01 with f10 and differs only in the group. The listing finds functions
// by tag, a0 and a1, so an a1 value must not be used by both builders.
constexpr KeywordRow f11(std::uint8_t a1, std::string_view kw, std::string_view sig) {
  return fn(0x64, kGroupMath, kFunc, 0x01, a1, kw, sig);
}
// a0 0x06 gives the text functions a numbering of their own: a1 0x02 is $LEFTSTR here but
// $CLOCKREAL under f10.
constexpr KeywordRow f19(std::uint8_t a1, std::string_view kw, std::string_view sig) {
  return fn(0x64, kGroupText, kFunc, 0x06, a1, kw, sig);
}
// a0 is a parameter because $EXECWAIT uses 0x09 where the other object tests use 0x01.
constexpr KeywordRow f17(std::uint8_t a0, std::uint8_t a1, std::string_view kw, std::string_view sig) {
  return fn(0x69, kGroupObjectTest, kFunc, a0, a1, kw, sig);
}

}  // namespace

// Row positions matter: the KeywordRange constants select sections by index, and findKeyword
// returns the index itself. Adding or moving a row means adjusting the ranges, kKeywordCount and
// the section numbers in the comments below. Words may repeat, as $FREE and $XXX do; within one
// range the first row wins, so the statement $FREE with sub code 0x38 is reached by its bytes but
// not by its word.
const std::array<KeywordRow, kKeywordCount> kKeywordTable{{
    // 0..14 operators and tests
    op(0xE0, "$THEN", "b"),
    op(0xE4, "$AND", "b"),
    op(0xE5, "$OR", "b"),
    op(0xE6, "=", "b"),
    op(0xE7, "<>", "b"),
    op(0xE8, "<", "b"),
    op(0xE9, "<=", "b"),
    op(0xEA, ">", "b"),
    op(0xEB, ">=", "b"),
    op(0xEC, "=*", "b"),
    op(0xED, "=+", "b"),
    op(0xEE, "$ISZERO", "v"),
    op(0xEF, "$ISONE", "v"),
    op(0xF0, "$BETWEEN", "s"),
    op(0xF1, "$ISMAX", "v"),
    // 15..20 assignments
    assign(0xA0, 0xA0, 0, "$OFF", "Y"),
    assign(0xA1, 0xA0, 0, "$ON", "Y"),
    assign(0xA2, 0xA2, 1, "$SWITCHONFOR", "[A]Q"),
    assign(0xA6, 0xA0, 0, "$MAX", "Y"),
    assign(0xA7, 0xA0, 0, "$NEXT", "Y"),
    assign(0xA8, 0xA0, 0, "$ASSIGNTHIS", "Y"),
    // 21..72 statements
    stmt(0xB1, 0x05, "$IF", "X", kRun),
    stmt(0xE0, 0x00, "$xxTHEN", "1", kMark),
    stmt(0xE1, 0x00, "$ELSE", "X", kMark),
    stmt(0xE2, 0x00, "$ENDIF", "X", kMark),
    stmt(0xB1, 0x01, "$GOTO", "JQ", kRun),
    stmt(0xB1, 0x02, "$CALL", "[O]Q", kRun),
    stmt(0xB1, 0x03, "$RUN", "[O]Q", kRun),
    stmt(0xB1, 0x04, "$RETURN", "1", kRun),
    stmt(0xB1, 0x15, "$WAIT", "[A]Q", kRun),
    stmt(0xB1, 0x16, "$DEACT", "[O]Q", kRun),
    stmt(0xB1, 0x17, "$ACT", "[O]Q", kRun),
    stmt(0xB1, 0x19, "$VIS", "[O]Q", kRun),
    stmt(0xB1, 0x1A, "$UNVIS", "[O]Q", kRun),
    stmt(0xB1, 0x1B, "$DIMUP", "[O]Q", kNone),
    stmt(0xB1, 0x1C, "$DIMDOWN", "[O]Q", kNone),
    stmt(0xB1, 0x1D, "$DIM", "[O]Q", kNone),
    stmt(0xB1, 0x1E, "$STOPDIM", "[O]Q", kNone),
    stmt(0xB1, 0x1F, "$DONE", "[O]Q", kRun),
    stmt(0xB1, 0x20, "$STARTWATCH", "[W]Q", kRun),
    stmt(0xB1, 0x25, "$SETTIMETABVAL", "[O]Q", kRun),
    stmt(0xB1, 0x30, "$SENDDEVICE", "[O]Q", kRun),
    stmt(0xB1, 0x31, "$REQUESTDEVICE", "[O]Q", kRun),
    stmt(0xB1, 0x32, "$REQUESTALLDEVICES", "[O]Q", kRun),
    stmt(0xB1, 0x35, "$STOPDEVICE", "[O]Q", kRun),
    stmt(0xB1, 0x36, "$CANCEL", "[O]Q", kRun),
    stmt(0xB1, 0x37, "$FREE", "[O]Q", kNone),
    stmt(0xB1, 0x38, "$FREE", "[O]Q", kNone),
    stmt(0xB1, 0x39, "$SETVALUE", "(O,S,A)Q", kRun),
    stmt(0xB1, 0x41, "$PLAY", "[S]Q", kRun),
    stmt(0xB1, 0x42, "$STARTWIN", "[A]Q", kRun),
    stmt(0xB1, 0x43, "$TEXTTOSPEECH", "[A]Q", kRun),
    stmt(0xB1, 0x51, "$GROUPASSIGN", "(A,A,A)Q", kRun),
    stmt(0xB1, 0x59, "$SETCFG", "(S)Q", kRun),
    stmt(0xB1, 0x61, "$SENDMAIL", "(S,S,S,s)Q", kRun),
    stmt(0xB1, 0x62, "$SENDMAILEXT", "(S,S,S,S)Q", kRun),
    stmt(0xB1, 0x64, "$GETMAIL", "[O]Q", kNone),
    stmt(0xB1, 0x71, "$WRITEFILE", "[S,S,A]Q", kRun),
    stmt(0xB1, 0x72, "$DELFILE", "[S]Q", kRun),
    stmt(0xB1, 0x73, "$CLOSEFILES", "1", kRun),
    stmt(0xB1, 0x77, "$READVALFILE", "[S]Q", kRun),
    stmt(0xB1, 0x81, "$EXECUTE", "[S]Q", kRun),
    stmt(0xB1, 0x91, "$UPDATEDISPLAY", "[O]Q", kRun),
    stmt(0xB1, 0x92, "$CLEARDISPLAY", "[O]Q", kRun),
    stmt(0xB1, 0xB0, "$TEMPREDUCTION", "[O,A]Q", kRun),
    stmt(0xB1, 0xB2, "$REFRESHROOMTS", "Q", kRun),
    stmt(0xB1, 0xB4, "$SAVEALLVALUES", "Q", kRun),
    stmt(0xB1, 0xB6, "$XXX", "[O,A]Q", kNone),
    stmt(0xB1, 0xBA, "$SETHISTDIFF", "[A,A]Q", kRun),
    stmt(0xB9, 0x11, "$GETURL", "[A,A,V]Q", kRun),
    stmt(0xB9, 0x20, "$SENDSMS", "(S,S,S,V)Q", kRun),
    stmt(0xB9, 0xF1, "$SETCCUSYSVAR", "[A,A,A]Q", kRun),
    stmt(0xB9, 0xF2, "$GETCCUSYSVAR", "[A,V,A]Q", kRun),
    // 73..129 operands
    {code(0xE3, kGroupOperator, 0, kOp), 0, "$NOT", "b"},
    f10(0x01, "$CLOCKTIME", " "),
    f10(0x02, "$CLOCKREAL", " "),
    f10(0x03, "$DATE", " "),
    f10(0x04, "$DAYOFMONTH", " "),
    f10(0x05, "$MONTH", " "),
    f10(0x06, "$YEAR", " "),
    f10(0x07, "$HOUR", " "),
    f10(0x08, "$MINUTE", " "),
    f10(0x09, "$SECOND", " "),
    f10(0x0A, "$DAYOFWEEK", " "),
    f10(0x0B, "$DAYOFYEAR", " "),
    f10(0x0C, "$TIME", " "),
    f10(0x10, "$SWPERIOD", "(O)Q"),
    f10(0x11, "$STOPWATCH", "(W)Q", kStmt),
    f10(0x12, "$RANDOMTIME", "(A)Q", kStmt),
    f10(0x13, "$HOLIDAY", " ", kStmt),
    f10(0x14, "$TRIGGER", "(O)Q", kStmt),
    f10(0x15, "$DEWPOINT", "(A,A)Q", kStmt),
    f10(0x16, "$FREE", "(O)Q", kStmt),
    f10(0x20, "$SUNRISE", "$A)Q"),
    f10(0x21, "$SUNSET", "$A)Q"),
    f10(0x31, "$NOTUSED", " "),
    f10(0x39, "$GETVALUE", "(O,S)Q"),
    f10(0x41, "$COMPUTE", "(A)Q"),
    f11(0x43, "$SIN", "(A)Q"),
    f11(0x44, "$ASIN", "(A)Q"),
    f11(0x45, "$COS", "(A)Q"),
    f11(0x46, "$ACOS", "(A)Q"),
    f11(0x47, "$TAN", "(A)Q"),
    f11(0x48, "$ATAN", "(A)Q"),
    f11(0x49, "$SQRT", "(A)Q"),
    f11(0x4A, "$LN", "(A)Q"),
    f11(0x4B, "$EXP", "(A,A)Q"),
    f11(0x4C, "$LOG", "(A)Q"),
    f11(0x4D, "$ABS", "(A)Q"),
    f11(0x4E, "$XXX", "(A)Q"),
    f10(0x51, "$STRPOS", "(A,A)Q"),
    f10(0x54, "$STRLEN", "(A)Q"),
    f19(0x02, "$LEFTSTR", "(A,A)Q"),
    f19(0x03, "$RIGHTSTR", "(A,A)Q"),
    f19(0x04, "$STRCOPY", "(A,A,A)Q"),
    f19(0x05, "$GETSTRPAR", "(S,A,S)Q"),
    f19(0x06, "$GETTEXTBETWEEN", "(A,A,A)Q"),
    f19(0x07, "$UPCASE", "(A)Q"),
    f19(0x08, "$LOWCASE", "(A)Q"),
    f19(0x10, "$STRREPLACE", "(S,A,A)Q"),
    f19(0x14, "$GETSITEURL", "(A)Q"),
    f19(0x20, "$MAILLOG", "(A)Q"),
    f19(0x22, "$OBJNAME", "(O)Q"),
    f19(0x23, "$OBJDESCR", "(O)Q"),
    f17(0x01, 0x01, "$SWITCHED", "(O)Q"),
    f17(0x01, 0x02, "$ISACTIVE", "(O)Q"),
    f17(0x01, 0x05, "$FILEEXISTS", "(S)Q"),
    f17(0x01, 0x07, "$LOWBAT", "(O)Q"),
    f17(0x01, 0x08, "$COMERROR", "(O)Q"),
    f17(0x09, 0x01, "$EXECWAIT", "(S)Q"),
}};

namespace {

// The rows of each keyword hash, in table order: a look-up compares only
// the rows whose keyword may be the token.
constexpr std::size_t kKeywordBuckets = 256;

// Mixes length, first and last character. "$DATE" gives 5 * 31 + 36 * 7 + 69 = 476, and modulo 256
// that is bucket 220. "$TIME" lands there too, so a bucket narrows the search but does not decide
// it.
std::size_t keywordBucket(std::string_view word) {
  // front() and back() must not be called on an empty view.
  if (word.empty()) return 0;
  const auto u = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c)); };
  return (word.size() * 31 + u(word.front()) * 7 + u(word.back())) % kKeywordBuckets;
}

// Rows are added in ascending order, so every bucket is sorted by row number. findKeyword depends
// on that both for its early exit and for returning the first of several equal words.
struct KeywordIndex {
  KeywordIndex() {
    for (std::size_t row = 0; row < kKeywordTable.size(); ++row)
      rows[keywordBucket(kKeywordTable[row].keyword)].push_back(static_cast<std::uint8_t>(row));
  }
  std::array<std::vector<std::uint8_t>, kKeywordBuckets> rows;
};
// A row number is stored in one byte, so 255 is the highest that fits; a larger table needs a
// wider type in KeywordIndex.
static_assert(kKeywordCount <= 256, "rows are kept as bytes");

}  // namespace

// Returns the row of the token within the range, or -1. The range decides between equal words:
// "$FREE" gives row 46 among the statements and row 92 among the operands. Case counts, as the
// words are compared as they stand.
int findKeyword(std::string_view token, KeywordRange range) {
  // Built once, on the first call; the language makes this initialisation safe when several
  // threads arrive together.
  static const KeywordIndex index;
  for (const std::uint8_t row : index.rows[keywordBucket(token)]) {
    // Later entries in the bucket have still higher row numbers, so none of them can be in the
    // range.
    if (row > range.last) break;
    if (row >= range.first && kKeywordTable[row].keyword == token) return row;
  }
  return -1;
}

const KeywordRow* findStatement(std::uint8_t b3, std::uint8_t sub) {
  // Only classes 0xB1 and 0xB9 are told apart by a sub code. For the single-byte marks sub is
  // ignored, so 0xE1 finds $ELSE whatever byte follows it.
  const bool hasSub = b3 == 0xB1 || b3 == 0xB9;
  for (std::size_t row = kStatementRows.first; row <= kStatementRows.last; ++row) {
    const KeywordRow& r = kKeywordTable[row];
    if (r.b3() == b3 && (!hasSub || r.subCode() == sub)) return &r;
  }
  return nullptr;
}

}  // namespace format
