/*
 * Runs each change of the text, in capitals, through floatInpChange and writes the outcome back.
 */
#include "configurator/shell/controls/FloatInp.h"

#include "configurator/shell/controls/InputCheck.h"
#include "configurator/shell/controls/core/FloatRule.h"

namespace shell {

TFloatInp::TFloatInp(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TFloatInp::EditChange);
}

void TFloatInp::EditChange() {
  if (applying_) return;
  std::u16string typed = text().toUpper().toStdU16String();
  EditResult r = floatInpChange(typed);
  // Compared with the field's own text, not the capitals, so a mere change of case is written back
  // too.
  if (r.text != text().toStdU16String()) {
    r.changed = true;
    if (r.cursor < 0) r.cursor = cursorPosition();
  }
  putResult(this, r, applying_);
}

}  // namespace shell
