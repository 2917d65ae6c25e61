#pragma once
// Builds objects, their variables and devices from the lines of one
// object block.
#include <string>
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler {

// 1 object created (it becomes `current`), 0 object marked unused,
// -1 empty header value.
int readObjectHeader(CompilerState& state, std::string_view value, TOVObject*& current);

// Attribute lines up to "#CREATE". Sets `statementMode` at "#CREATE".
// 1 when a key was taken, else 0.
int readObjectAttribute(CompilerState& state, TOVObject& object, std::string_view line, bool& statementMode);

// Statement, variable, state-variable, group and time-table lines.
int readObjectLine(CompilerState& state, TOVObject& object, std::string_view line);

// Lines of an "@HDW" block, into object.device (which must exist).
int readDeviceLine(TOVObject& object, std::string_view line);

// Digits behind the first decimal separator of the language, else behind
// the first "."; -1 when the value has neither.
int decimalsOf(const CompilerState& state, std::string_view value);

}  // namespace compiler
