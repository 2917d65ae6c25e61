/*
 * Corrects a masked time field on each change: clockInpChange judges the text, putResult writes
 * the outcome back and playReactions gives the feedback.
 */
#include "configurator/shell/controls/ClockInp.h"

#include "configurator/shell/controls/InputCheck.h"
#include "configurator/shell/controls/core/ClockRules.h"
#include "platform/qt/Beeper.h"

namespace shell {

TClockInp::TClockInp(QWidget* parent) : TMaskEdit(parent) {
  setUpperCase(true);
  connect(this, &QLineEdit::textChanged, this, &TClockInp::MaskEditChange);
}

void TClockInp::xMaskEditExit() {
  if (!clockInpExitValid(Text().toStdU16String())) platform::qt::beep(platform::qt::Beep::Error);
}

void TClockInp::MaskEditChange() {
  // Writing the correction fires textChanged again; applying_ ends that nested call.
  if (applying_) return;
  EditResult r = clockInpChange(Text().toStdU16String());
  putResult(this, r, applying_, [this](const std::u16string& t) { return display(t); });
  playReactions(r, [](int) {});
}

}  // namespace shell
