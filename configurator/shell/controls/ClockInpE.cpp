#include "configurator/shell/controls/ClockInpE.h"

#include <cstdint>

#include "configurator/shell/controls/InputCheck.h"
#include "configurator/shell/controls/core/InputMask.h"

namespace shell {

QString maskedDesignText(const QLineEdit* edit, char16_t blank) {
  if (edit->inputMask().isEmpty()) return edit->text();
  return QString::fromStdU16String(designText(edit->displayText().toStdU16String(), blank));
}

void setMaskedDesignText(QLineEdit* edit, const QString& text, char16_t blank) {
  edit->setText(edit->inputMask().isEmpty()
                    ? text
                    : QString::fromStdU16String(maskedText(text.toStdU16String(), blank)));
}

TClockInpE::TClockInpE(QWidget* parent) : QLineEdit(parent) {}

void TClockInpE::SetEditMask(const QString& designMask) {
  editMask_ = designMask;
  applyMask();
}

void TClockInpE::applyMask() {
  QtMask m = qtInputMask(editMask_.toStdU16String(), upper_);
  blank_ = m.blank;
  applying_ = true;
  setInputMask(editMask_.isEmpty() ? QString() : QString::fromStdU16String(m.mask));
  applying_ = false;
}

void TClockInpE::Init(int InputID, int Mode, QObject* AktHandle) {
  inpId_ = static_cast<std::int16_t>(InputID);
  linkInputCheck(this, AktHandle, parentLink_);
  if (editMask_.isEmpty()) editMask_ = QStringLiteral("99:99:99;1;_");
  upper_ = true;
  applyMask();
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

QString TClockInpE::Text() const {
  return maskedDesignText(this, blank_);
}

void TClockInpE::SetText(const QString& designText) {
  setMaskedDesignText(this, designText, blank_);
}

void TClockInpE::MaskEditChange() {
  if (applying_) return;
  apply(rule_.change(Text().toStdU16String()));
}

void TClockInpE::apply(const EditResult& result) {
  putResult(this, result, applying_,
            [this](const std::u16string& t) { return QString::fromStdU16String(maskedText(t, blank_)); });
  playReactions(result, [this](int state) { emit inputCheck(inpId_, state); });
}

}  // namespace shell
