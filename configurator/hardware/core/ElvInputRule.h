#pragma once
// The address field of FS20, HMS and FHT devices without widgets: the mask
// of its mode, the repair of each change (digits 1 to 4 only, one wrong
// digit mended per change) and the check on leaving. The rule works on the
// field's value, the digits without the mask's literals; the results'
// cursor is a place in the shown text.
#include <string>

#include "configurator/shell/controls/core/EditResult.h"

namespace hardware {

class ElvInputRule {
 public:
  enum Mode { None = 0, FS20Adr = 1, HMSAdr = 2, FHTAdr = 3, FS20Hauscode = 4 };

  // The design mask of a mode ("9999 9999 - 9999;0;_"); empty for others.
  static std::u16string maskFor(int mode);

  // Clears the error state; modes 1 to 4 set their flag, others none.
  void init(int mode);
  int mode() const { return mode_; }
  bool aktError() const { return aktError_; }
  bool error() const { return error_; }

  // Each change: result.text is the new value.
  shell::EditResult change(std::u16string value);
  // Leaving the field: sets error() for an incomplete or wrong FS20 address
  // or house code.
  shell::EditResult maskEditExit(const std::u16string& value);
  // 0 when the value holds only "1" to "4" and "-" (or nothing), else -1.
  static int checkInp(const std::u16string& value);

 private:
  int mode_ = None;
  bool aktError_ = false;
  bool error_ = false;
};

}  // namespace hardware
