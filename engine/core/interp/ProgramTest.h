#pragma once
// The program test (01 69 09 a1): $EXECWAIT starts a program or document.
#include <functional>
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Opens a program or document the way the desktop's "open" action does,
// without waiting; false when it could not be started.
using DocumentOpener = std::function<bool(const std::string& name)>;

// Replaces the opener that $EXECWAIT and $EXECUTE use (by default the platform's
// openDocument); returns the previous one.
DocumentOpener setDocumentOpener(DocumentOpener opener);

// Opens name with the current opener; false when it could not be started.
bool openByDesktop(const std::string& name);

// Stands on a1. a1 = 01, $EXECWAIT(S): the integer 1 when the name could be
// read as a non-empty text (the program is then started), else 0; converted
// when another type is requested. Other a1 fail the operand.
ValueRecord programTest(Interpreter& it, ValueType type, bool& ok);

}  // namespace engine::interp
