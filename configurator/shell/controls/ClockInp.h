#pragma once
// The simple time field: a masked edit in capitals whose window gives the
// mask (the sun-times dialog "99:99:99"); each change is corrected
// (clockInpChange) with the default beep and one character selected. It
// tells its parent nothing.
#include "configurator/shell/controls/MaskEdit.h"

namespace shell {

class TClockInp : public TMaskEdit {
  Q_OBJECT

 public:
  explicit TClockInp(QWidget* parent = nullptr);

  void MaskEditEnter() {}
  // The exit check the class offers (bound to no event): the error beep
  // when the text is no time.
  void xMaskEditExit();

 private slots:
  void MaskEditChange();
};

}  // namespace shell
