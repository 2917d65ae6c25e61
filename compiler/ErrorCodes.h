#pragma once
// The compiler's error codes as the report prints them; functions return
// them negated.
namespace compiler::err {

inline constexpr int kLanguageFileMissing = 1;
inline constexpr int kDamagedSource = 3;           // cut short, checksum wrong, or no section at all
inline constexpr int kUnclosedLiteral = 100;       // a text literal without its closing quote
inline constexpr int kUnknownStatement = 101;      // no statement word at the start
inline constexpr int kUnknownObject = 201;         // an object parameter names no object
inline constexpr int kUnknownVariable = 202;       // a variable parameter names no variable
inline constexpr int kNoHeatingObject = 209;       // the object is no heating device
inline constexpr int kInvalidCharacter = 215;      // a byte the lexer does not take
inline constexpr int kParameterMissing = 216;      // a parameter where the list has a comma
inline constexpr int kUnknownOperand = 220;        // an operand that is no object, variable or number
inline constexpr int kOperandOutOfPlace = 221;     // an operand where an operator was due
inline constexpr int kNestingOrParenthesis = 222;  // parenthesis or nesting too deep or unbalanced
inline constexpr int kListNotOpened = 225;         // "(" missing after a function
inline constexpr int kConditionParenthesis = 227;  // a condition's parenthesis not closed
inline constexpr int kNumberAtStart = 230;         // a statement begins with a number
inline constexpr int kBadSignature = 240;          // the keyword row's signature has no such part
inline constexpr int kEndIfMissing = 250;          // an IF without its ENDIF, or IFs nested too deep
inline constexpr int kIfNestingBelowZero = 251;
inline constexpr int kThenMissing = 252;
inline constexpr int kConditionIncomplete = 255;
inline constexpr int kConditionValue = 256;  // a condition compares with no value
inline constexpr int kEndIfWithoutIf = 261;
inline constexpr int kElseWithoutIf = 262;
inline constexpr int kElseAfterStatement = 263;   // "$ELSE" at the end of a statement line
inline constexpr int kEndIfAfterStatement = 264;  // "$ENDIF" at the end of a statement line
inline constexpr int kSecondElse = 265;
inline constexpr int kEndIfOutOfPlace = 266;
inline constexpr int kLabelMissing = 270;  // a jump to a label the object does not have
inline constexpr int kMissingObjectName = 444;
inline constexpr int kCodeTooLong = 999;  // the object's code buffer is full

}  // namespace compiler::err
