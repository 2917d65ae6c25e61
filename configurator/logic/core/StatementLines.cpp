/*
 * Sorts the lines of an object's statement list by their leading marks, strips those marks, and
 * builds and finds value-range sections. The mark decides the kind, so ClassifyLine comes first
 * and LineText cuts off as many characters as that kind carries. A section is found again by
 * comparing its whole header line, so the range values must go through NormalizeRangeValue before
 * a header is built or looked up. The functions keep no state; IndentLines alone changes its
 * argument in place.
 */
#include "configurator/logic/core/StatementLines.h"

#include "configurator/model/TextHelpers.h"

namespace logic {

using format::AnwHiddenMark;
using format::AnwMark;

namespace {

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

}  // namespace

LineKind ClassifyLine(std::string_view line) {
  // This test has to come first: the delete mark stands in front of the line's own mark, and
  // LineText drops that one character and classifies the rest again.
  if (!line.empty() && line[0] == format::AnwDeleteMark) return LineKind::BeingRewritten;
  if (startsWith(line, AnwMark) && line.size() >= 3 && line[2] == format::AnwSectionMark)
    return line.size() >= 4 && line[3] == 'E' ? LineKind::SectionEnd : LineKind::Section;
  if (startsWith(line, AnwMark)) return LineKind::Menu;
  if (startsWith(line, AnwHiddenMark)) return LineKind::Generated;
  return LineKind::FreeText;
}

std::string LineText(std::string_view line) {
  switch (ClassifyLine(line)) {
    case LineKind::BeingRewritten:
      return LineText(line.substr(1));
    case LineKind::Section:
    case LineKind::SectionEnd:
      return std::string(line.substr(3));
    case LineKind::Menu:
    case LineKind::Generated:
      return std::string(line.substr(2));
    case LineKind::FreeText:
      break;
  }
  return std::string(line);
}

std::optional<std::string> NormalizeRangeValue(std::string_view value) {
  std::string v = model::TrimBlanks(value);
  if (v.empty() || v.size() > 8) return std::nullopt;
  std::size_t dot = v.find('.');
  // Only the first dot becomes a comma. A second one stays and is refused by the loop below, so
  // "1.2.3" gives no value.
  if (dot != std::string::npos) v[dot] = ',';
  // The compiler reads a number with one decimal comma.
  std::size_t digits = 0, commas = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == ',') {
      ++commas;
    } else if (!((c == '-' || c == '+') && i == 0)) {
      return std::nullopt;
    }
  }
  if (digits == 0 || commas > 1) return std::nullopt;
  // The suffix is cut to the room left: "21" becomes "21,0", seven characters get only the comma,
  // and eight stay as they are.
  if (commas == 0) v += std::string(",0").substr(0, 8 - v.size());
  return v;
}

std::string RangeHeaderText(std::string_view from, std::string_view to) {
  return "SA;VW:" + std::string(from) + ";BW:" + std::string(to);
}

std::string RangeConditionText(std::string_view objName, std::string_view from, std::string_view to) {
  return "WENN " + std::string(objName) + " ZWISCHEN " + std::string(from) + " UND " + std::string(to) +
         " DANN";
}

// Yields four lines more than there are statements: header, generated condition, the statements
// with the menu mark, generated ENDEWENN, end line.
std::vector<std::string> BuildRangeSection(std::string_view objName, std::string_view from,
                                           std::string_view to, const std::vector<std::string>& statements) {
  const std::string section = std::string(AnwMark) + format::AnwSectionMark;
  std::vector<std::string> out;
  out.push_back(section + RangeHeaderText(from, to));
  out.push_back(AnwHiddenMark + RangeConditionText(objName, from, to));
  for (const std::string& s : statements) out.push_back(AnwMark + s);
  out.push_back(std::string(AnwHiddenMark) + "ENDEWENN");
  out.push_back(section + "E");
  return out;
}

std::optional<SectionPos> FindSection(const std::vector<std::string>& lines, std::string_view headerText) {
  const std::string header = std::string(AnwMark) + format::AnwSectionMark + std::string(headerText);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != header) continue;
    // The end starts as the list's size and keeps that value when no end line follows, so check it
    // before using it as an index.
    SectionPos pos{i, lines.size()};
    for (std::size_t j = i + 1; j < lines.size(); ++j)
      if (ClassifyLine(lines[j]) == LineKind::SectionEnd) {
        pos.end = j;
        break;
      }
    return pos;
  }
  return std::nullopt;
}

void IndentLines(std::vector<std::string>& texts) {
  int level = 0;
  auto blanks = [](int n) { return std::string(n > 0 ? static_cast<std::size_t>(2 * n) : 0u, ' '); };
  for (std::string& line : texts) {
    std::string t = line == " " ? line : model::TrimLeadingBlanks(line);
    if (startsWith(t, "sonst")) {
      // "sonst" is written one level out without changing the level, so the lines after it stay as
      // deep as those before it.
      line = blanks(level - 1) + t;
      continue;
    }
    // The level drops before the line is written and rises only after a "wenn " line, which puts
    // both ends of a block in the same column. Surplus end lines make it negative, which blanks()
    // treats as no indentation.
    if (startsWith(t, "wenn-Block-Ende")) --level;
    line = blanks(level) + t;
    if (startsWith(t, "wenn ")) ++level;
  }
}

}  // namespace logic
