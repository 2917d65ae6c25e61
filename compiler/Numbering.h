#pragma once
// Numbers of objects and variables, name lookups, the literal pool of
// hidden variables and the passes that turn names into numbers.
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler {

int numberObjects(CompilerState& state);
int numberVariables(CompilerState& state);
void resolveVariableOwners(CompilerState& state);

// Index of the first entry of that exact name; -1 when none.
int findVariable(const CompilerState& state, std::string_view name);
int findObject(const CompilerState& state, std::string_view name);
TModule* findModule(CompilerState& state, std::string_view name);

// Hidden variable holding a literal of the given type (3 or 4 numbers,
// 5 text, 6 duration); equal literals of the same kind share one. Returns
// "#" + its index.
std::string poolLiteral(CompilerState& state, std::string_view literal, std::uint8_t valueType);
// The same, as the hidden variable's index.
std::int32_t poolLiteralIndex(CompilerState& state, std::string_view literal, std::uint8_t valueType);
std::string poolTimeLiteral(CompilerState& state, std::int64_t seconds);

void resolveObjectReferences(CompilerState& state, TOVObject& object);
void resolveModuleMembers(CompilerState& state);
void resolvePsLines(CompilerState& state);
void resolveMatLines(CompilerState& state);

}  // namespace compiler
