#include "configurator/shell/controls/ClockInp.h"

#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/controls/InputCheck.h"
#include "configurator/shell/controls/core/ClockRules.h"
#include "configurator/shell/controls/core/InputMask.h"
#include "platform/qt/Beeper.h"

namespace shell {

TClockInp::TClockInp(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TClockInp::MaskEditChange);
}

void TClockInp::SetEditMask(const QString& designMask) {
  editMask_ = designMask;
  QtMask m = qtInputMask(designMask.toStdU16String(), true);
  blank_ = m.blank;
  applying_ = true;
  setInputMask(designMask.isEmpty() ? QString() : QString::fromStdU16String(m.mask));
  applying_ = false;
}

QString TClockInp::Text() const {
  return maskedDesignText(this, blank_);
}

void TClockInp::SetText(const QString& designText) {
  setMaskedDesignText(this, designText, blank_);
}

void TClockInp::xMaskEditExit() {
  if (!clockInpExitValid(Text().toStdU16String())) platform::qt::beep(platform::qt::Beep::Error);
}

void TClockInp::MaskEditChange() {
  if (applying_) return;
  EditResult r = clockInpChange(Text().toStdU16String());
  putResult(this, r, applying_,
            [this](const std::u16string& t) { return QString::fromStdU16String(maskedText(t, blank_)); });
  playReactions(r, [](int) {});
}

}  // namespace shell
