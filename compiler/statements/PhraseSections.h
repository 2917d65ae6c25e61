#pragma once
// Words of the language file that stand for a keyword, by section.
#include <string>
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler::statements {

enum class PhraseSection { Conditions, Assignments, Instructions, Functions };

// The keyword of the first entry of the section that has `token` as one of
// its words; the token itself when none has.
const std::string& substituteToken(const CompilerState& state, PhraseSection section,
                                   const std::string& token);

}  // namespace compiler::statements
