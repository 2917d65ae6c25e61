/*
 * Builds either the find dialog or the replace dialog from one constructor and reports the buttons
 * as signals. It does no searching itself: whoever receives a signal reads findText, replaceText
 * and options at that moment.
 */
#include "configurator/logic/FindReplaceF.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TFindDialog::TFindDialog(bool withReplace, QWidget* parent)
    : QDialog(parent), prefix_(withReplace ? "Rp" : "Fd") {
  setObjectName(withReplace ? "ReplaceDialog" : "FindDialog");
  setWindowTitle(withReplace ? "Ersetzen" : "Suchen");
  setModal(false);
  // n stores the prefixed name in names_, which keeps the pointer it returns valid for as long as
  // the dialog lives. "FindEdit" becomes "FdFindEdit" here or "RpFindEdit" in the replace dialog,
  // so both can exist under one parent with distinct names.
  FindEdit = lineEdit(n("FindEdit"));
  FindEdit->setMinimumWidth(220);
  WholeWordCB = checkBox(n("WholeWordCB"), "Nur &ganzes Wort suchen");
  MatchCaseCB = checkBox(n("MatchCaseCB"), QString::fromUtf8("&Groß-/Kleinschreibung"));
  auto* grid = new QGridLayout;
  grid->addWidget(label(n("FindLb"), "&Suchen nach:", FindEdit), 0, 0);
  grid->addWidget(FindEdit, 0, 1);
  if (withReplace) {
    ReplaceEdit = lineEdit(n("ReplaceEdit"));
    grid->addWidget(label(n("ReplaceLb"), "&Ersetzen durch:", ReplaceEdit), 1, 0);
    grid->addWidget(ReplaceEdit, 1, 1);
  }
  grid->addWidget(WholeWordCB, 2, 0, 1, 2);
  grid->addWidget(MatchCaseCB, 3, 0, 1, 2);
  QPushButton* next = button(n("FindNextBtn"), "&Weitersuchen");
  // The Enter key in a field triggers this button.
  next->setDefault(true);
  QPushButton* cancel = button(n("CancelBtn"), "Abbrechen");
  auto* buttons = column({next});
  // Signal to signal: the click is passed on without a slot in between.
  connect(next, &QPushButton::clicked, this, &TFindDialog::find);
  if (withReplace) {
    QPushButton* one = button(n("ReplaceBtn"), "&Ersetzen");
    QPushButton* all = button(n("ReplaceAllBtn"), "&Alle ersetzen");
    buttons->addWidget(one);
    buttons->addWidget(all);
    connect(one, &QPushButton::clicked, this, &TFindDialog::replace);
    connect(all, &QPushButton::clicked, this, &TFindDialog::replaceAll);
  }
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setLayout(row({grid, buttons}));
}

QByteArray TFindDialog::controlName(const char* name) const {
  return prefix_ + name;
}

QString TFindDialog::findText() const {
  return FindEdit->text();
}
QString TFindDialog::replaceText() const {
  // The find dialog has no replace field; the pointer stays null there and the text is empty.
  return ReplaceEdit ? ReplaceEdit->text() : QString();
}
SearchOptions TFindDialog::options() const {
  return {WholeWordCB->isChecked(), MatchCaseCB->isChecked()};
}

}  // namespace logic
