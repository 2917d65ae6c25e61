/*
 * Keeps the design's mask and the capitals flag and derives Qt's mask and the blank character from
 * both, so either setter rebuilds the mask. Without a mask, texts pass unchanged in both
 * directions.
 */
#include "configurator/shell/controls/MaskEdit.h"

#include "configurator/shell/controls/core/InputMask.h"

namespace shell {

void TMaskEdit::SetEditMask(const QString& designMask) {
  editMask_ = designMask;
  applyMask();
}

void TMaskEdit::setUpperCase(bool upper) {
  upper_ = upper;
  applyMask();
}

void TMaskEdit::applyMask() {
  QtMask m = qtInputMask(editMask_.toStdU16String(), upper_);
  blank_ = m.blank;
  // Setting a mask can change the text and raise textChanged; the flag marks that as the edit's
  // own doing.
  applying_ = true;
  setInputMask(editMask_.isEmpty() ? QString() : QString::fromStdU16String(m.mask));
  applying_ = false;
}

QString TMaskEdit::Text() const {
  if (inputMask().isEmpty()) return text();
  return QString::fromStdU16String(designText(displayText().toStdU16String(), blank_));
}

QString TMaskEdit::display(const std::u16string& design) const {
  if (inputMask().isEmpty()) return QString::fromStdU16String(design);
  return QString::fromStdU16String(maskedText(design, blank_));
}

void TMaskEdit::SetText(const QString& designText) {
  setText(display(designText.toStdU16String()));
}

}  // namespace shell
