#pragma once
// Vocabulary of an object's byte code: statement classes, operand forms,
// assignment codes, condition and expression bytes, jump fields. Numbers are
// 32-bit signed little-endian without alignment.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace format::bc {

// Statement classes (first byte of a statement).
inline constexpr std::uint8_t kObjectStatement = 0xB0;
inline constexpr std::uint8_t kControlStatement = 0xB1;
inline constexpr std::uint8_t kJobStatement = 0xB9;
inline constexpr std::uint8_t kThen = 0xE0;  // end of a condition
inline constexpr std::uint8_t kElse = 0xE1;  // never left in the code
inline constexpr std::uint8_t kEndIf = 0xE2;
inline constexpr std::uint8_t kSkip = 0xFE;  // interpreter only
inline constexpr std::uint8_t kEndOfCode = 0xFF;
inline constexpr std::size_t kSkipRun = 5;  // five 0xFE skip the byte after them too

// Operand forms: 01 tag ...; object parameters 04 08 n.
inline constexpr std::uint8_t kOperand = 0x01;
inline constexpr std::uint8_t kObjectOperand = 0x04;
inline constexpr std::uint8_t kTagSmall = 0x01;       // 01 01 b
inline constexpr std::uint8_t kTagInteger = 0x02;     // 01 02 int32
inline constexpr std::uint8_t kTagVariable = 0x08;    // 01 08 int32 / 04 08 int32
inline constexpr std::uint8_t kTagNamed = 0x10;       // 01 10 int32 ("@" names)
inline constexpr std::uint8_t kTagFunction = 0x64;    // 01 64 a0 a1 [params]
inline constexpr std::uint8_t kTagObjectTest = 0x69;  // 01 69 a0 a1 [params]

// Expressions.
inline constexpr std::uint8_t kExprStart = 0x1E;
inline constexpr std::uint8_t kExprEnd = 0x1F;
inline constexpr std::uint8_t kPlus = 0x2B;
inline constexpr std::uint8_t kMinus = 0x2D;
inline constexpr std::uint8_t kTimes = 0x2A;
inline constexpr std::uint8_t kDivide = 0x2F;
inline constexpr std::uint8_t kRemainder = 0x25;
inline constexpr std::uint8_t kOpenParen = 0x28;
inline constexpr std::uint8_t kCloseParen = 0x29;
inline constexpr std::uint8_t kComma = 0x2C;

// Assignment codes after the target of 0xB0.
inline constexpr std::uint8_t kAssignOff = 0xA0;
inline constexpr std::uint8_t kAssignOn = 0xA1;
inline constexpr std::uint8_t kAssignSwitchOnFor = 0xA2;
inline constexpr std::uint8_t kAssignMax = 0xA6;
inline constexpr std::uint8_t kAssignNext = 0xA7;
inline constexpr std::uint8_t kAssignThis = 0xA8;
inline constexpr std::uint8_t kAssignExpression = 0xA9;  // ":="

// Condition items.
inline constexpr std::uint8_t kNot = 0xE3;
inline constexpr std::uint8_t kAnd = 0xE4;
inline constexpr std::uint8_t kOr = 0xE5;
inline constexpr std::uint8_t kEqual = 0xE6;
inline constexpr std::uint8_t kNotEqual = 0xE7;
inline constexpr std::uint8_t kLess = 0xE8;
inline constexpr std::uint8_t kLessEqual = 0xE9;
inline constexpr std::uint8_t kGreater = 0xEA;
inline constexpr std::uint8_t kGreaterEqual = 0xEB;
inline constexpr std::uint8_t kMatchStar = 0xEC;  // =*
inline constexpr std::uint8_t kMatchPlus = 0xED;  // =+
inline constexpr std::uint8_t kIsZero = 0xEE;
inline constexpr std::uint8_t kIsOne = 0xEF;
inline constexpr std::uint8_t kBetween = 0xF0;
inline constexpr std::uint8_t kIsMax = 0xF1;

// Control sub-codes handled by the code generator itself.
inline constexpr std::uint8_t kSubJump = 0x01;          // B1 01 t
inline constexpr std::uint8_t kSubIf = 0x05;            // B1 05 flag then else ... E0
inline constexpr std::uint8_t kSubRelativeJump = 0x06;  // B1 06 d (interpreter only)

// The jump fields of an IF, counted from its flag byte: the then target
// (where the then part ends) and the else target.
inline constexpr std::int32_t kIfThenField = 1;
inline constexpr std::int32_t kIfElseField = 5;

// Job sub-codes after 0xB9.
inline constexpr std::uint8_t kJobGetUrl = 0x11;
inline constexpr std::uint8_t kJobSendSms = 0x20;
inline constexpr std::uint8_t kJobSetCcuSysVar = 0xF1;
inline constexpr std::uint8_t kJobGetCcuSysVar = 0xF2;

// Placeholder of a jump target patched at the end of the object.
inline constexpr std::uint8_t kJumpPlaceholderByte = 0xFF;
inline constexpr std::size_t kInt32Size = 4;

// Integer literals: outside this range the number is pooled.
inline constexpr long long kLiteralMin = -2000000000LL;
inline constexpr long long kLiteralMax = 2000000000LL;
constexpr bool isInlineInteger(long long n) {
  return n >= kLiteralMin && n <= kLiteralMax;
}

void appendInt32(std::vector<std::uint8_t>& code, std::int32_t value);
// Overwrites four bytes at offset; false when they do not lie inside code.
bool patchInt32(std::vector<std::uint8_t>& code, std::size_t offset, std::int32_t value);
// Reads four bytes at offset; nothing when they do not lie inside code.
std::optional<std::int32_t> readInt32(std::span<const std::uint8_t> code, std::size_t offset);

// Operand writers.
void appendSmallLiteral(std::vector<std::uint8_t>& code, std::uint8_t value);
void appendIntegerLiteral(std::vector<std::uint8_t>& code, std::int32_t value);
// 0..255 as a small literal, else an integer literal. false (nothing
// written) when the number must be pooled.
bool appendInteger(std::vector<std::uint8_t>& code, long long value);
void appendVariable(std::vector<std::uint8_t>& code, std::int32_t index);
void appendNamed(std::vector<std::uint8_t>& code, std::int32_t index);
void appendObject(std::vector<std::uint8_t>& code, std::int32_t index);
void appendFunction(std::vector<std::uint8_t>& code, std::uint8_t tag, std::uint8_t a0, std::uint8_t a1);

// One operand read back: its form, value and length in bytes.
struct Operand {
  enum class Kind { SmallLiteral, IntegerLiteral, Variable, Named, Object, Function, ObjectTest };
  Kind kind;
  std::int32_t value = 0;  // literal, or variable / object index
  std::uint8_t a0 = 0;     // function family
  std::uint8_t a1 = 0;     // function selector
  std::size_t length = 0;  // bytes of the operand itself (parameter lists not included)
};
// Nothing when the bytes at offset are no operand or run past the code.
std::optional<Operand> readOperand(std::span<const std::uint8_t> code, std::size_t offset);

}  // namespace format::bc
