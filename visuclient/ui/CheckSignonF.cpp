/*
 * Passes the typed name and password to a CheckSignon as Windows-1252 text and closes on its
 * verdict. That object is held by reference, so it must outlive the dialog. The caller learns who
 * signed on from CurIdx, not from the dialog's result code, which is Accepted after a final
 * refusal too.
 */
#include "visuclient/ui/CheckSignonF.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

TCheckSignonF::TCheckSignonF(CheckSignon& signon, QWidget* parent) : QDialog(parent), signon_(signon) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("CheckSignonF"));
  setWindowTitle(QStringLiteral("Anmeldung Panorel"));
  NameEd = lineEdit("NameEd");
  PasswEd = lineEdit("PasswEd");
  PasswEd->setEchoMode(QLineEdit::Password);
  auto* ok = button("OKBt", QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = button("CancelBt", QStringLiteral("Abbrechen"));
  auto* all = column({labelled(label("NameLb", QStringLiteral("Name")), NameEd),
                      labelled(label("PasswLb", QStringLiteral("Kennwort")), PasswEd), nullptr,
                      buttonRow("ButtonsBox", {{ok, QDialogButtonBox::AcceptRole},
                                               {cancel, QDialogButtonBox::RejectRole}})});
  setLayout(all);
  setMinimumSize(240, 150);
  connect(ok, &QPushButton::clicked, this, &TCheckSignonF::OKBtClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs at each show, so a dialog that is opened again starts with both fields empty.
void TCheckSignonF::showEvent(QShowEvent* event) {
  NameEd->clear();
  PasswEd->clear();
  NameEd->setFocus();
  QDialog::showEvent(event);
}

void TCheckSignonF::OKBtClick() {
  std::string password = platform::qt::toCp1252(PasswEd->text());
  const CheckSignon::Outcome outcome = signon_.ok(platform::qt::toCp1252(NameEd->text()), password);
  for (char& c : password) c = '\0';
  // TryAgain alone keeps the dialog open; the name stays and just the password has to be typed
  // again.
  if (outcome == CheckSignon::Outcome::TryAgain) {
    PasswEd->clear();
    PasswEd->setFocus();
    return;
  }
  // Accepted, or refused for the third time (CurIdx stays -1).
  accept();
}

}  // namespace visu
