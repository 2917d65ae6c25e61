#pragma once
// The input kinds of the generic input dialog: what each shows and which
// character rule and limit its text field gets; the kinds of the program's
// own input call; the dialog's status texts and how it returns a text.
#include <string>

namespace shell {

struct InputSetup {
  enum Input { Text, List, Spin, None } input = None;
  // Text kinds: whether the field gets mode and limit anew (kinds 1 to 9
  // keep what the previous question set).
  bool initField = false;
  int mode = 0;
  int maxLen = 0;
};

// inpAnz: its low 16 bits are the limit of the kinds that take it.
InputSetup inputSetup(int inpArt, int inpAnz);
// The dialog kind of a kind of the input call (0 → 10, 1 → 11, 2 → 31, ...).
int inpArtOfInputKind(int kind);
// The status line for a notice of the text field (Windows-1252): empty for
// notice 0.
std::string inputStatusText(int inpArt, int notice);
// Trailing blanks and control characters removed, leading ones kept.
std::u16string trimRightInput(std::u16string text);

}  // namespace shell
