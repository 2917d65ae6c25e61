#pragma once
// Line passes before a statement is lexed: time words, word pairs, phrase
// alternatives and time spans written with unit words.
#include <string>
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler::statements {

// The first place of `text` in the line at or after `from`, as
// std::string_view::find gives it.
std::size_t findText(std::string_view line, std::string_view text, std::size_t from);

// Every occurrence of `from` replaced by `to`, searching again from the
// start after each replacement. When `to` holds `from` the search goes on
// behind each inserted text instead, and a bounded number of replacements
// ends any other endless cascade, so the call always returns.
void replaceEvery(std::string& line, std::string_view from, std::string_view to);

// Moves a time word that begins the line to its end; false when the line
// does not begin with it.
bool moveLeadingTimeWord(std::string& line, std::string_view word);

// Time words, word pairs and the alternatives of the first four phrases,
// in that order.
void substitutePhrases(CompilerState& state, std::string& line);

// Replaces the first "number unit" of the line by a pooled duration.
void convertTimeUnits(CompilerState& state, std::string& line);

// Both of the above, in that order, for one statement line.
void prepareStatementLine(CompilerState& state, std::string& line);

}  // namespace compiler::statements
