#pragma once
// The word table of the macro language: each word with its fixed blanks or
// its opening bracket, ready to be put into a statement as it stands.
#include <array>
#include <string>

#include "format/WeekdayNames.h"

namespace logic {

inline constexpr std::size_t kMakroWordCount = 45;
const std::array<std::string, kMakroWordCount>& MakroWords();

// Sunday first.
inline constexpr const auto& WeekdayNames = format::kWeekdayNames;

}  // namespace logic
