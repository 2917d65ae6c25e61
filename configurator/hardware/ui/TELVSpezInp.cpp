/*
 * Masked address field that passes its value, stripped of the mask's literals, to rule_ on each
 * text change and on leaving. The rule's result comes back through apply, which writes the mended
 * text into the field and emits inputCheck with the resulting states. Until Init has run, changes
 * go unchecked.
 */
#include "configurator/hardware/ui/TELVSpezInp.h"

#include <cstdint>

#include "configurator/shell/controls/InputCheck.h"
#include "configurator/shell/controls/core/InputMask.h"

namespace hardware {

TELVSpezInp::TELVSpezInp(QWidget* parent) : shell::TMaskEdit(parent) {}

void TELVSpezInp::Init(int InputID, int Mode, QObject* AktHandle) {
  // The id is cut to 16 bits with sign, so 40000 would be reported as -25536.
  inpId_ = static_cast<std::int16_t>(InputID);
  // A repeated Init replaces the receiver; without this the former window would go on getting the
  // checks.
  if (parentLink_) disconnect(parentLink_);
  parentLink_ = {};
  // A handle without that slot is skipped, which spares Qt's runtime warning about a missing slot.
  if (AktHandle && AktHandle->metaObject()->indexOfSlot("elvInputCheck(int,int)") >= 0)
    parentLink_ = connect(this, SIGNAL(inputCheck(int, int)), AktHandle, SLOT(elvInputCheck(int, int)),
                          Qt::DirectConnection);
  if (!initialised_)
    connect(this, &QLineEdit::textChanged, this, &TELVSpezInp::MaskEditChange, Qt::UniqueConnection);
  initialised_ = true;
  // Only the low byte of Mode counts: 257 acts as 1.
  rule_.init(Mode & 0xFF);
  const std::u16string mask = ElvInputRule::maskFor(Mode & 0xFF);
  if (!mask.empty()) SetEditMask(QString::fromStdU16String(mask));
  setUpperCase(true);
}

QString TELVSpezInp::Value() const {
  if (EditMask().isEmpty()) return text();
  return QString::fromStdU16String(
      shell::valueWithoutLiterals(Text().toStdU16String(), EditMask().toStdU16String()));
}

void TELVSpezInp::SetValue(const QString& value) {
  if (EditMask().isEmpty()) {
    setText(value);
    return;
  }
  setText(shownText(value.toStdU16String()));
}

// Puts the mask's literals back around a bare value, the reverse of Value.
QString TELVSpezInp::shownText(const std::u16string& value) const {
  if (EditMask().isEmpty()) return QString::fromStdU16String(value);
  const std::u16string mask = EditMask().toStdU16String();
  return QString::fromStdU16String(shell::textFromValue(value, mask, shell::qtInputMask(mask, false).blank));
}

void TELVSpezInp::MaskEditExit() {
  apply(rule_.maskEditExit(Value().toStdU16String()));
}

void TELVSpezInp::MaskEditChange() {
  // apply writes to the field and so triggers textChanged again; applying_ stops that second pass.
  if (applying_ || !initialised_) return;
  apply(rule_.change(Value().toStdU16String()));
}

void TELVSpezInp::apply(const shell::EditResult& result) {
  shell::putResult(this, result, applying_, [this](const std::u16string& value) { return shownText(value); });
  shell::playReactions(result, [this](int state) { emit inputCheck(inpId_, state); });
}

}  // namespace hardware
