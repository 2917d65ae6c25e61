#pragma once
// Operands of the byte code: numbers and their pool, variables, texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/statements/StatementContext.h"

namespace compiler::statements {

// Index of the hidden variable holding a number (type 3, or 4 with a
// decimal separator) or a text (type 5); equal literals share one.
std::int32_t poolNumber(CompilerState& state, std::string_view text);
std::int32_t poolText(CompilerState& state, std::string_view text);

// Writes a number token as a small or integer literal, or as a reference
// to its pooled hidden variable.
void emitNumber(StatementContext& ctx, const std::string& token);

// Variable of an operand or assignment target: a name without "." is the
// value variable of the object named so, or a variable of the current
// object; -1 when none.
std::int32_t resolveVariable(const CompilerState& state, std::string_view objectName, std::string_view token);

// Variable of a statement parameter, by exact name: the current object's
// variable, the name itself, then the value variable of that name.
std::int32_t resolveParameterVariable(const CompilerState& state, const std::string& objectName,
                                      const std::string& token);

// Adds the current object to the reduction references of the object with
// that index and returns that object's device class; 0 when none.
std::int32_t checkHeatingObject(CompilerState& state, std::int32_t objectIndex, std::int32_t currentIndex);

// "#" followed by digits only, with the number in index; a number beyond
// 32 bits is no variable.
bool isDirectVariable(const std::string& token, std::int32_t& index);

}  // namespace compiler::statements
