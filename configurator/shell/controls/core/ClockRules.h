#pragma once
// The time fields hh:mm:ss (positions 0-1 hours, 3-4 minutes, 6-7 seconds;
// an unfilled position reads as a blank, so the empty field is "  :  :  ").
#include <string>

#include "configurator/shell/controls/core/EditResult.h"

namespace shell {

inline const std::u16string kEmptyTime = u"  :  :  ";

// The simple time field: each change corrects hours, tens of minutes and
// seconds, and a 5-second grid, with the default beep and one character
// selected when anything changed. No notices.
EditResult clockInpChange(std::u16string text);
// The exit check that the simple field offers: false (with the error beep
// to sound) when the text is no time; the empty text and "SA"/"SU" entries
// pass.
bool clockInpExitValid(const std::u16string& text);

// The checked time field; nothing is checked before init().
class ClockInpERule {
 public:
  // Mode bits: 1 seconds on a 5-second grid, 2 time of day (hours at most
  // 23), 4 duration. Clears the error state.
  void init(int mode);
  bool initialised() const { return initialised_; }
  bool sec5() const { return sec5_; }
  bool onlyClock() const { return onlyClock_; }
  bool timeVal() const { return timeVal_; }
  bool aktError() const { return aktError_; }

  EditResult change(std::u16string text);
  // Leaving the field: a pending error state is cleared with notice 0.
  EditResult maskEditExit();
  // 0: a valid entry (or the empty field); -1: not.
  int checkInp(const std::u16string& text) const;

 private:
  bool initialised_ = false;
  bool sec5_ = false, onlyClock_ = false, timeVal_ = false;
  bool aktError_ = false;
};

}  // namespace shell
