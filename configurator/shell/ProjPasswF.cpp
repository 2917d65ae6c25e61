/*
 * Lets the user enter the project password and, in a panel that opens on demand, set a new one.
 * ProjectPasswordForm decides on each step. The window passes it the typed texts in CP1252, then
 * shows what the form left in them and whether the panel stays open.
 */
#include "configurator/shell/ProjPasswF.h"

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

namespace {
QLineEdit* secret(const char* name) {
  QLineEdit* e = lineEdit(name);
  e->setEchoMode(QLineEdit::Password);
  return e;
}
}  // namespace

TProjPasswF::TProjPasswF(std::string& Passw, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), form_(Passw), port_(port) {
  setWindowTitle(QStringLiteral("Projekt-Kennwort"));
  PasswEd = secret("PasswEd");
  NewPasswBt = button("NewPasswBt", QStringLiteral("&Neues Kennwort"));
  OKBt = named(new QPushButton(QStringLiteral("OK")), "OKBt");
  OKBt->setDefault(true);
  CancelBt = button("CancelBt", QStringLiteral("Abbrechen"));
  NewPasswEd = secret("NewPasswEd");
  ConfirmPasswEd = secret("ConfirmPasswEd");
  SetPasswBt = button("SetPasswBt", QStringLiteral("&Übernehmen"));
  NewPAsswPn = named(new QWidget, "NewPAsswPn");
  NewPAsswPn->setLayout(
      column({labelled(label("NewPasswLb", QStringLiteral("Neues Kennwort")), NewPasswEd),
              labelled(label("ConfirmPasswLb", QStringLiteral("Kennwortwiederholung")), ConfirmPasswEd),
              row({nullptr, SetPasswBt})}));
  NewPAsswPn->hide();
  auto* main = column({labelled(label("PasswLb", QStringLiteral("Kennwort")), PasswEd),
                       row({NewPasswBt, nullptr}), NewPAsswPn, row({nullptr, OKBt, CancelBt})});
  // The fixed size constraint makes the dialog grow and shrink with NewPAsswPn as that is shown
  // and hidden.
  main->setSizeConstraint(QLayout::SetFixedSize);
  setLayout(main);
  PasswEd->setMinimumWidth(200);
  // textChanged has not fired yet, so the button's first state is asked for with the empty text
  // the field starts with.
  NewPasswBt->setEnabled(form_.newPasswordEnabled(""));
  connect(PasswEd, &QLineEdit::textChanged, this, &TProjPasswF::PasswEdChange);
  connect(NewPasswBt, &QPushButton::clicked, this, &TProjPasswF::NewPasswBtClick);
  connect(SetPasswBt, &QPushButton::clicked, this, &TProjPasswF::SetPasswBtClick);
  connect(OKBt, &QPushButton::clicked, this, &TProjPasswF::OKBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
}

void TProjPasswF::PasswEdChange() {
  NewPasswBt->setEnabled(form_.newPasswordEnabled(toCp1252(PasswEd->text())));
}

void TProjPasswF::NewPasswBtClick() {
  NewPAsswPn->show();
  // Both fields start empty at each opening, so nothing from an earlier attempt is left in them.
  NewPasswEd->clear();
  ConfirmPasswEd->clear();
  NewPasswEd->setFocus();
}

void TProjPasswF::SetPasswBtClick() {
  std::string typed = toCp1252(PasswEd->text());
  bool open = true;
  // typed and open are passed by reference. The panel closes only if the form sets open to false;
  // otherwise the user can correct the entry.
  form_.setPassword(toCp1252(NewPasswEd->text()), toCp1252(ConfirmPasswEd->text()), typed, open, port_);
  // If the text differs, this fires textChanged, and PasswEdChange brings NewPasswBt up to date.
  PasswEd->setText(fromCp1252(typed));
  NewPAsswPn->setVisible(open);
}

void TProjPasswF::OKBtClick() {
  std::string typed = toCp1252(PasswEd->text());
  // A refused password keeps the dialog open, with the field showing what the form left in typed.
  const bool ok = form_.ok(typed, port_);
  PasswEd->setText(fromCp1252(typed));
  if (ok) accept();
}

}  // namespace shell
