/*
 * Passes each text change and the exit check to rule_, then writes the outcome back and emits the
 * resulting states with the field's ID.
 */
#include "configurator/shell/controls/ClockInpE.h"

#include <cstdint>

#include "configurator/shell/controls/InputCheck.h"

namespace shell {

TClockInpE::TClockInpE(QWidget* parent) : TMaskEdit(parent) {}

void TClockInpE::Init(int InputID, int Mode, QObject* AktHandle) {
  // The ID is cut to 16 bits: 65537 would be reported as 1.
  inpId_ = static_cast<std::int16_t>(InputID);
  linkInputCheck(this, AktHandle, parentLink_);
  if (EditMask().isEmpty()) SetEditMask(QStringLiteral("99:99:99;1;_"));
  setUpperCase(true);
  // Connecting after the mask is set keeps that change from being checked, and a repeated Init
  // adds no second connection.
  if (!rule_.initialised())
    connect(this, &QLineEdit::textChanged, this, &TClockInpE::MaskEditChange, Qt::UniqueConnection);
  rule_.init(Mode & 0xFF);
}

void TClockInpE::MaskEditExit() {
  apply(rule_.maskEditExit());
}

int TClockInpE::CheckInp() const {
  return rule_.checkInp(Text().toStdU16String());
}

void TClockInpE::MaskEditChange() {
  if (applying_) return;
  apply(rule_.change(Text().toStdU16String()));
}

void TClockInpE::apply(const EditResult& result) {
  putResult(this, result, applying_, [this](const std::u16string& t) { return display(t); });
  playReactions(result, [this](int state) { emit inputCheck(inpId_, state); });
}

}  // namespace shell
