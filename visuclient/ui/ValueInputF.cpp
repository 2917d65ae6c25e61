/*
 * Puts a check in front of the generic input form's OK: the button runs checkedOK, which calls the
 * base OKBtnClick only when the check returns no refusal.
 */
#include "visuclient/ui/ValueInputF.h"

#include <QApplication>

#include "platform/qt/QtText.h"
#include "visuclient/core/OperatorInput.h"

namespace visu {

namespace {

// The real number kind's characters: digits, sign and both separators.
constexpr int kNumberCharacters = 9;
constexpr int kNumberLength = 32;

}  // namespace

TValueInputF::TValueInputF(std::function<std::string(const std::string&)> check, QWidget* parent)
    : shell::TEingabeF(parent), check_(std::move(check)) {
  // Without this the base handler would still run on the same click and could take an unchecked
  // text.
  disconnect(OKBtn, &QPushButton::clicked, this, &shell::TEingabeF::OKBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TValueInputF::checkedOK);
}

void TValueInputF::InitValue() {
  Init();
  // Comes after Init() so that these field settings are the last ones made.
  if (InpArt == kInputInteger) EingFeld->Init(1, kNumberLength, kNumberCharacters, 1, this);
}

void TValueInputF::checkedOK() {
  // Without a check function every text is taken.
  const std::string error = check_ ? check_(platform::qt::toCp1252(EingFeld->text())) : std::string();
  if (error.empty()) {
    OKBtnClick();
    return;
  }
  StatusBar->showMessage(platform::qt::fromCp1252(error));
  QApplication::beep();
  EingFeld->setFocus();
  EingFeld->selectAll();
}

}  // namespace visu
