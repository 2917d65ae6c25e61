#pragma once
// The validating text field: a length limit and one character rule per
// mode. A repair changes the text, which raises the change again, so a
// pasted text loses its faults one after another, each with one beep and
// one notice; change() plays that whole cascade.
#include <string>

#include "configurator/shell/controls/core/EditResult.h"

namespace shell {

// The configuration program's rules, or the visualisation client's, where
// modes 13 and 45 have no character rule. Chosen once per program, before
// the first field is made.
enum class EditRuleSet { Configurator, Client };
void setEditRuleSet(EditRuleSet set);
EditRuleSet editRuleSet();

// Whether mode has a character rule under set.
bool hasCharacterRule(int mode, EditRuleSet set);
// Whether c may stand first / further on in a text of mode (a mode without
// a rule allows everything). Codes above 255 pass no rule.
bool allowedFirst(int mode, char16_t c, EditRuleSet set);
bool allowedFurther(int mode, char16_t c, EditRuleSet set);

class ExtInpRule {
 public:
  explicit ExtInpRule(EditRuleSet set = editRuleSet()) : set_(set) {}

  // Mode and limit (0 or less: none); the text and the error state stay.
  void init(int mode, int maxcnt) {
    mode_ = mode;
    maxcnt_ = maxcnt;
  }
  int mode() const { return mode_; }
  int maxcnt() const { return maxcnt_; }
  bool aktError() const { return aktError_; }

  // The text has changed to text (cursor: where the control has it).
  EditResult change(std::u16string text, int cursor);
  // The character rule on the current text, without the limit: valid is
  // false when it had to be repaired; the result holds the repaired text
  // (with the cascade of changes the repair raised).
  EditResult checkInp(std::u16string text, int cursor, bool& valid);
  // A stricter filter of the window removed characters, leaving text: the
  // same beep, notice 1 and error state as the rule's own repair.
  EditResult repaired(std::u16string text, int cursor);

 private:
  void onChange(EditResult& e);
  bool repair(EditResult& e);
  void setText(EditResult& e, std::u16string text);

  EditRuleSet set_;
  int mode_ = 0;
  int maxcnt_ = 0;
  bool aktError_ = false;
};

}  // namespace shell
