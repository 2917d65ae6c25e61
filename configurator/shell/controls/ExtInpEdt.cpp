#include "configurator/shell/controls/ExtInpEdt.h"

#include <cstdint>
#include <utility>

#include "configurator/shell/controls/InputCheck.h"

namespace shell {

TExtInpEdt::TExtInpEdt(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TExtInpEdt::EditChange);
}

void TExtInpEdt::Init(int InputID, int cnt, int AMode, int CCase, QObject* AktHandle) {
  inpId_ = static_cast<std::int16_t>(InputID);
  rule_.init(AMode, static_cast<std::int16_t>(cnt));
  linkInputCheck(this, AktHandle, parentLink_);
}

bool TExtInpEdt::CheckInp() {
  bool valid = true;
  apply(rule_.checkInp(text().toStdU16String(), cursorPosition(), valid));
  return valid;
}

void TExtInpEdt::Repair(const QString& text, int cursor) {
  apply(rule_.repaired(text.toStdU16String(), cursor));
  // A user's edit reports textEdited before textChanged: the change that
  // follows is still the repaired one and must not leave the error state.
  repairedText_ = this->text();
  repairPending_ = true;
}

void TExtInpEdt::EditChange() {
  if (applying_) return;
  if (std::exchange(repairPending_, false) && text() == repairedText_) return;
  apply(rule_.change(text().toStdU16String(), cursorPosition()));
}

void TExtInpEdt::apply(const EditResult& result) {
  putResult(this, result, applying_);
  playReactions(result, [this](int state) { emit inputCheck(inpId_, state); });
}

}  // namespace shell
