/*
 * Translates the design's edit masks into Qt's and converts texts between the design's form, with
 * blanks, and the field's, with the blank character. valueWithoutLiterals and textFromValue both
 * read a mask through maskPositions, so they agree on which positions take input. qtInputMask
 * walks the mask separately and emits Qt's escapes; its set of mask characters must stay equal to
 * the one in maskPositions.
 */
#include "configurator/shell/controls/core/InputMask.h"

#include <vector>

namespace shell {

QtMask qtInputMask(std::u16string_view design, bool upper) {
  // mask;literals kept;blank
  std::u16string_view maskPart = design;
  char16_t blank = u'_';
  std::size_t semi = design.find(u';');
  if (semi != std::u16string_view::npos) {
    maskPart = design.substr(0, semi);
    std::size_t second = design.find(u';', semi + 1);
    // Only the first character of the third part counts; an absent or empty part keeps "_".
    if (second != std::u16string_view::npos && second + 1 < design.size()) blank = design[second + 1];
  }
  QtMask out;
  out.blank = blank;
  // Qt applies ">" to the letters after it, so it has to precede the whole mask.
  if (upper) out.mask += u'>';
  // The design's mask characters and Qt's for them, position by position.
  constexpr std::u16string_view ours = u"90aAlLcC#", qt = u"09nNaAxX#";
  for (std::size_t i = 0; i < maskPart.size(); ++i) {
    char16_t c = maskPart[i];
    // k indexes both strings, so they must keep the same length and order.
    if (std::size_t k = ours.find(c); k != std::u16string_view::npos) {
      out.mask += qt[k];
    } else if (c == u'\\') {
      if (i + 1 < maskPart.size()) {
        out.mask += u'\\';
        out.mask += maskPart[++i];
      }
    } else {
      // Characters Qt reads as mask or case markers are escaped.
      if (std::u16string_view(u"09nNaAxXhHbBdD#><!\\[]{}").find(c) != std::u16string_view::npos)
        out.mask += u'\\';
      out.mask += c;
    }
  }
  out.mask += u';';
  out.mask += blank;
  return out;
}

std::u16string designText(std::u16string_view display, char16_t blank) {
  std::u16string out(display);
  for (char16_t& c : out)
    if (c == blank) c = u' ';
  return out;
}

std::u16string maskedText(std::u16string_view design, char16_t blank) {
  std::u16string out(design);
  for (char16_t& c : out)
    if (c == u' ') c = blank;
  return out;
}

}  // namespace shell

namespace shell {
namespace {

// The pattern part of a design mask, its escapes resolved: for each shown
// position whether it takes input, and the literal shown otherwise.
std::vector<std::pair<bool, char16_t>> maskPositions(std::u16string_view design) {
  // Without a ";" find returns npos, and substr then takes the whole design.
  std::u16string_view pattern = design.substr(0, design.find(u';'));
  std::vector<std::pair<bool, char16_t>> out;
  constexpr std::u16string_view inputs = u"90aAlLcC#";
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c == u'\\') {
      if (i + 1 < pattern.size()) out.emplace_back(false, pattern[++i]);
    } else {
      out.emplace_back(inputs.find(c) != std::u16string_view::npos, c);
    }
  }
  return out;
}

}  // namespace

std::u16string valueWithoutLiterals(std::u16string_view text, std::u16string_view designMask) {
  const auto positions = maskPositions(designMask);
  std::u16string value;
  for (std::size_t i = 0; i < positions.size() && i < text.size(); ++i)
    if (positions[i].first) value += text[i];
  while (!value.empty() && value.back() == u' ') value.pop_back();
  return value;
}

std::u16string textFromValue(std::u16string_view value, std::u16string_view designMask, char16_t blank) {
  std::u16string text;
  std::size_t next = 0;
  for (const auto& [input, literal] : maskPositions(designMask)) {
    if (!input) {
      text += literal;
    } else {
      // A blank inside the value shows the blank character but still uses up its position, so
      // later characters keep their places. Value characters beyond the last input position are
      // dropped.
      text += next < value.size() && value[next] != u' ' ? value[next] : blank;
      ++next;
    }
  }
  return text;
}

}  // namespace shell
