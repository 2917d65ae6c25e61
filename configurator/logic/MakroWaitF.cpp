/*
 * Edits a wait statement through a single duration field. Init splits the old statement into its
 * shown text and its clock text, and OKBtnClick builds the new statement from the field into
 * AktAnw, where the caller reads it after the dialog closes.
 */
#include "configurator/logic/MakroWaitF.h"

#include <QStatusBar>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TMakroWaitF::TMakroWaitF(QWidget* parent) : QDialog(parent) {
  setObjectName("MakroWaitF");
  setWindowTitle("warten");
  TxtWaitLb = label("TxtWaitLb", "warte");
  DauerEdt = named(new shell::TClockInpE, "DauerEdt");
  DauerEdt->Init(1, 4, this);
  NewValLb = label("NewValLb", "");
  QFont bold = NewValLb->font();
  bold.setBold(true);
  NewValLb->setFont(bold);
  TxtWaitLb->setFont(bold);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  StatusBar = dialogStatusBar();
  auto* top = column({row({TxtWaitLb, labelled(label("DauerLb", "Zeitdauer"), DauerEdt), NewValLb, nullptr}),
                      buttons.row, StatusBar});
  setLayout(top);
  setMinimumSize(300, 130);
  connect(buttons.ok, &QPushButton::clicked, this, &TMakroWaitF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMakroWaitF::Init(const std::string& oldStatement) {
  const WaitParts w = ParseWait(oldStatement);
  OldAnw = w.oldText;
  NewValLb->setText(q(OldAnw));
  DauerEdt->SetText(q(w.clock));
}

void TMakroWaitF::showEvent(QShowEvent* event) {
  TxtWaitLb->setText("warte");
  QDialog::showEvent(event);
}

void TMakroWaitF::OKBtnClick() {
  AktAnw = BuildWait(b(DauerEdt->Text()));
  // The bold label "warte" stands apart, so the first six characters are cut off. substr throws on
  // a text shorter than that, hence the test for an empty result.
  if (!AktAnw.empty()) NewValLb->setText(q(AktAnw.substr(6)));
  // Closes with an empty AktAnw too; the caller has to allow for that.
  accept();
}

void TMakroWaitF::inputCheck(int inputId, int state) {
  showTimeCheck(StatusBar, inputId, state);
}

}  // namespace logic
