#pragma once
// The fixed inner vocabulary of the macro language: 130 rows of code, aux,
// keyword, parameter signature and how the engine runs the row. The
// compiler writes with it; the interpreter dispatches its statements by it
// (engine/core/interp/StatementTable.cpp), so a new statement is one row
// here and one handler there.
//
// Byte layout of what a row writes:
//   operator, test    b3                        (conditions: E0..F1, E3)
//   assignment        B0 target b3 [params]     (A0..A8; A9 ":=" expression)
//   statement         b3 [aux] [params]         (B1 and B9 write the sub-code aux;
//                                                E0, E1, E2 stand alone)
//   function          01 64 a0 a1 [params]      (b2 names the family: 10, 11, 19)
//   object test       01 69 a0 a1 [params]
// Numbers are little-endian int32; objects are 04 08 n, variables 01 08 n.
//
// Signatures, read by the code generator one character at a time:
//   "1"   nothing follows the code bytes       "X"  IF, ELSE, ENDIF: the generator's own
//   "Y"   an assignment without parameters    " "  a function without a parameter list
//   "b"   a binary test, "v" a unary test, "s" a test with two bounds (conditions)
//   "["   an optional "(", "]" an optional ")"; "(", ")" and "," are written as they stand
//   "$"   (first) the list opens with the function word itself, as in "$A)Q"
//   "A"   an expression                       "O"  an object ("@" name: a variable)
//   "S" "V" "W" "B" "C" "F" "I"  a variable (text, value, stop-watch, ...)
//   ",s" ",a" ",v"  an optional last parameter  "J"  a jump label
//   "Q"   the end of the statement
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace format {

// How the engine runs a row.
enum class Exec : std::uint8_t {
  Code,      // part of other code: tests, assignments, IF marks
  Handler,   // a statement with its own interpreter handler, a function that gives a value
  NoAction,  // a word that does nothing: a statement ends the run quietly, a function gives no value
};

struct KeywordRow {
  std::uint32_t code;  // b3 (written first) b2 (group) b1 (takes a list) b0 (kind)
  std::uint32_t aux;   // statements: sub-code; functions: a0 | a1 << 8
  std::string_view keyword;
  std::string_view signature;
  Exec exec = Exec::Code;

  constexpr std::uint8_t b3() const { return static_cast<std::uint8_t>(code >> 24); }
  constexpr std::uint8_t b2() const { return static_cast<std::uint8_t>(code >> 16); }
  constexpr std::uint8_t b1() const { return static_cast<std::uint8_t>(code >> 8); }
  constexpr std::uint8_t b0() const { return static_cast<std::uint8_t>(code); }
  constexpr std::uint8_t subCode() const { return static_cast<std::uint8_t>(aux); }
  constexpr std::uint8_t a0() const { return static_cast<std::uint8_t>(aux); }
  constexpr std::uint8_t a1() const { return static_cast<std::uint8_t>(aux >> 8); }
};

inline constexpr std::size_t kKeywordCount = 130;
extern const std::array<KeywordRow, kKeywordCount> kKeywordTable;

// Row ranges searched by the code generator (first and last row).
struct KeywordRange {
  std::size_t first;
  std::size_t last;
};
inline constexpr KeywordRange kOperatorRows{0, 14};
inline constexpr KeywordRange kAssignmentRows{15, 20};
inline constexpr KeywordRange kStatementRows{21, 72};
inline constexpr KeywordRange kOperandRows{73, 129};

// Group bytes (b2).
inline constexpr std::uint8_t kGroupOperator = 0xE0;
inline constexpr std::uint8_t kGroupAssign = 0xA0;
inline constexpr std::uint8_t kGroupAssignWithParam = 0xA2;
inline constexpr std::uint8_t kGroupStatement = 0xB0;
inline constexpr std::uint8_t kGroupFunction = 0x10;
inline constexpr std::uint8_t kGroupMath = 0x11;
inline constexpr std::uint8_t kGroupText = 0x19;
inline constexpr std::uint8_t kGroupObjectTest = 0x17;

// First row in range whose keyword equals token exactly (case-sensitive);
// -1 when none.
int findKeyword(std::string_view token, KeywordRange range);

// The statement row with class byte b3 and sub-code sub; null when none.
const KeywordRow* findStatement(std::uint8_t b3, std::uint8_t sub);

}  // namespace format
