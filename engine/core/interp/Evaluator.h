#pragma once
// Values read from the running object's code: operands, expressions, the
// built-in functions and the parameters of statements. Each leaves the
// program counter behind what it read; failure is reported through ok.
#include <cstdint>
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Open parentheses of one expression, at most.
inline constexpr int kMaxExpressionDepth = 16;
// Characters of a text expression, at most.
inline constexpr std::size_t kMaxTextExpression = 32785;

// Stands on the operand's 0x01. variable names the variable read, if any.
ValueRecord readOperandValue(Interpreter& it, ValueType type, bool& ok, VariableRecord** variable = nullptr);
// The operand without its 0x01: stands on the kind byte.
ValueRecord readOperandBody(Interpreter& it, ValueType type, bool& ok, VariableRecord** variable = nullptr);
ValueRecord readLiteral(Interpreter& it, std::uint8_t kind, ValueType type);
// An operand (0x01), an expression (0x1E) or a function-letter expression.
ValueRecord evaluateExpression(Interpreter& it, ValueType type, bool& ok);
// Stands on a function letter followed by 0x28: the letter's function of
// the parenthesised value.
ValueRecord evaluateLetterCall(Interpreter& it, ValueType type, bool& ok);
// Stands behind the 0x1E.
std::string evaluateTextExpression(Interpreter& it);
// A parameter: an expression at 0x1E, else an operand.
ValueRecord readValueParam(Interpreter& it, ValueType type, bool& ok);

// Stands on the byte before the parameter.
std::int32_t readObjectIndex(Interpreter& it);
// Stands on the parameter (or its optional 0x28).
std::int32_t readObjectParam(Interpreter& it);
VariableRecord* readVariableParam(Interpreter& it);

// Function families; stand on a1.
ValueRecord numericFunction(Interpreter& it, ValueType type, bool& ok);
ValueRecord textFunction(Interpreter& it, ValueType type, bool& ok);
ValueRecord objectTest(Interpreter& it, ValueType type, bool& ok);

// A value of the requested type built from a whole number.
ValueRecord numberAs(std::int64_t n, ValueType type);
// Lower case with the German letters of Windows-1252.
std::string lowerWithUmlauts(std::string_view text);

}  // namespace engine::interp
