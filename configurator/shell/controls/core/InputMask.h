#pragma once
// Masks of the design ("99:99:99;1;_": mask, literals kept, blank
// character) for Qt's line edit, and the text the design reads from a
// masked field: every unfilled position a blank, the literals in place.
#include <string>
#include <string_view>

namespace shell {

struct QtMask {
  std::u16string mask;  // Qt's input mask with its blank: "00:00:00;_"
  char16_t blank = u'_';
};

// '9' optional digit becomes Qt's '0', '0' required digit '9', 'a' optional
// alphanumeric 'n', 'A' required alphanumeric 'N', 'l'/'L' letters 'a'/'A',
// 'c'/'C' any character 'x'/'X', '#' stays; '\' escapes a literal, and
// other characters are literals (escaped where Qt would read them). upper:
// letters typed are turned into capitals.
QtMask qtInputMask(std::u16string_view designMask, bool upper);

// The design's text of a masked field from what Qt displays.
std::u16string designText(std::u16string_view displayText, char16_t blank);
// The text to give a masked field for a design's text: its blanks become
// the mask's blank character (Qt would shift the characters after a blank).
std::u16string maskedText(std::u16string_view designText, char16_t blank);

}  // namespace shell

namespace shell {

// The value of a masked field whose mask keeps no literals ("9999;0;_"):
// the characters at the mask's input positions of the design's text, the
// blanks at its end dropped (blanks inside stay).
std::u16string valueWithoutLiterals(std::u16string_view designText, std::u16string_view designMask);
// The design's text for such a value: its characters at the input
// positions in order, blanks after them, the literals in place. With the
// mask's blank character as blank, the text to give the masked field (a
// blank literal stays a blank).
std::u16string textFromValue(std::u16string_view value, std::u16string_view designMask,
                             char16_t blank = u' ');

}  // namespace shell
