#pragma once
// The lines of an object's statement list: their kinds, the value-range
// sections with their header values, and the indentation of condition
// blocks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/StatementMarks.h"

namespace logic {

enum class LineKind { BeingRewritten, Section, SectionEnd, Menu, Generated, FreeText };

// Tested in this order: a line being rewritten, a section line (its end
// when the fourth character is "E"), a menu statement, a generated one;
// every other line is free text.
LineKind ClassifyLine(std::string_view line);

// The text after the line's mark: two characters for menu and generated
// statements, three for section lines, the whole line for free text; a
// line being rewritten gives the text of the line it marks.
std::string LineText(std::string_view line);

// A value of a section header in its normal form: cut to 8 characters, the
// first "." made ",", ",0" appended as far as 8 characters allow. Empty
// when the value would not fit into 8 characters or is no number.
std::optional<std::string> NormalizeRangeValue(std::string_view value);

// Header text ("SA;VW:" + from + ";BW:" + to) and generated condition of a
// value-range section; both values already in their normal form.
std::string RangeHeaderText(std::string_view from, std::string_view to);
std::string RangeConditionText(std::string_view objName, std::string_view from, std::string_view to);

// The five kinds of section lines with the statements in between.
std::vector<std::string> BuildRangeSection(std::string_view objName, std::string_view from,
                                           std::string_view to, const std::vector<std::string>& statements);

struct SectionPos {
  std::size_t header = 0;
  std::size_t end = 0;  // index of the end line, or the list's size when it is missing
};
// The first section whose header line equals the one built from the text.
std::optional<SectionPos> FindSection(const std::vector<std::string>& lines, std::string_view headerText);

// Two blanks for every open "wenn " block; "sonst" one level out.
void IndentLines(std::vector<std::string>& texts);

}  // namespace logic
