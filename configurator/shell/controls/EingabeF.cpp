/*
 * Asks for a text, a list choice or a number in one reusable window, with InpArt deciding which of
 * the three input widgets is visible. Init prepares the field's rule or the number's range and
 * must run before the window is shown; each showing then goes through FormShow, which arranges the
 * widgets and loads the text. OK and a double-click in the list store the result and close the
 * window, while Enter in the list stores it and only sends a notice.
 */
#include "configurator/shell/controls/EingabeF.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "configurator/shell/controls/InputCheck.h"
#include "configurator/shell/controls/core/InputKinds.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

TEingabeF::TEingabeF(QWidget* parent) : QDialog(parent) {
  setObjectName("EingabeF");
  setWindowTitle("Eingabe");
  // Single border, no system menu and so no close button, on top.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  setMinimumSize(268, 170);

  EingPnl = named(new QFrame, "EingPnl");
  EingPnl->setFrameShape(QFrame::Panel);
  EingPnl->setFrameShadow(QFrame::Sunken);
  BezLb = label("BezLb", QString());
  BezLb->setWordWrap(true);
  EingFeld = named(new TExtInpEdt, "EingFeld");
  ValueSE = named(new QSpinBox, "ValueSE");
  ValueSE->setRange(0, 50);
  ValueSE->setSingleStep(10);
  ValueSE->hide();
  UsrInpLBox = named(new QListWidget, "UsrInpLBox");
  UsrInpLBox->hide();
  OKBtn = button("OKBtn", "&OK");
  OKBtn->setDefault(true);
  CancelBtn = button("CancelBtn", "&Abbruch");
  StatusBar = named(new QStatusBar, "StatusBar");
  StatusBar->setSizeGripEnabled(false);

  auto* panel = column({BezLb, EingFeld, ValueSE, UsrInpLBox, nullptr, row({nullptr, OKBtn, CancelBtn})});
  EingPnl->setLayout(panel);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(EingPnl, 1);
  outer->addWidget(StatusBar);

  connect(OKBtn, &QPushButton::clicked, this, &TEingabeF::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TEingabeF::CancelBtnClick);
  connect(UsrInpLBox, &QListWidget::itemDoubleClicked, this, &TEingabeF::UsrInpLBoxClick);
  UsrInpLBox->installEventFilter(this);
}

TEingabeF& TEingabeF::instance() {
  static QPointer<TEingabeF> form;
  // The pointer turns null if the window is ever deleted, and the next call then makes a new one
  // instead of returning a dangling reference.
  if (!form) form = new TEingabeF;
  return *form;
}

void TEingabeF::Init() {
  InputSetup s = inputSetup(InpArt, InpAnz);
  if (s.initField) EingFeld->Init(1, s.maxLen, s.mode, 1, this);
  if (s.input == InputSetup::Spin) {
    // The range has to be set before the value, since a spin box clamps to its current range: with
    // MaxVal 100 and InpWert 80, setting the value first would cut it to the constructor's 50.
    ValueSE->setMinimum(MinVal);
    ValueSE->setMaximum(MaxVal);
    ValueSE->setSingleStep(Step);
    ValueSE->setValue(InpWert);
  }
}

void TEingabeF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Kinds below 90 show the text field, 90 to 100 the list and 200 the number. Other kinds just get
// the number hidden and the label cleared, so the remaining widgets stay as the last showing left
// them.
void TEingabeF::FormShow() {
  ValueSE->hide();
  BezLb->clear();
  if (InpArt < 90) {
    EingFeld->show();
    BezLb->show();
    UsrInpLBox->hide();
    EingFeld->setFocus();
    BezLb->setText(InpBez);
    EingFeld->setText(InpStr);  // passes the field's rule as it is set
  } else if (InpArt <= 100) {
    EingFeld->hide();
    BezLb->hide();
    UsrInpLBox->show();
    UsrInpLBox->clearSelection();
    // Clearing both selection and current row means that no choice from an earlier showing is
    // offered again.
    UsrInpLBox->setCurrentRow(-1);
    UsrInpLBox->setFocus();
    BezLb->setText(InpBez);
  } else if (InpArt == 200) {
    EingFeld->hide();
    UsrInpLBox->hide();
    BezLb->setText(InpBez);
    BezLb->show();  // the question is always labelled
    ValueSE->show();
    ValueSE->setFocus();
  }
  if (!EingFeld->text().isEmpty()) EingFeld->selectAll();
  raise();
  activateWindow();
}

void TEingabeF::storeResult() {
  // -1 means that nothing is selected; the current row alone doesn't tell, as it can be set
  // without a selection.
  if (InpArt == 90 || InpArt == 100)
    InpWert = UsrInpLBox->selectedItems().isEmpty() ? -1 : UsrInpLBox->currentRow();
  else if (InpArt == 200)
    InpWert = ValueSE->value();
  else
    InpStr = EingFeld->text();
}

void TEingabeF::OKBtnClick() {
  storeResult();
  accept();
}

void TEingabeF::CancelBtnClick() {
  // Cancelling zeroes InpArt and leaves InpWert and InpStr untouched, so a caller must set InpArt
  // again before the next showing.
  InpArt = 0;
  reject();
}

void TEingabeF::UsrInpLBoxClick() {
  OKBtnClick();
}

// Stores the row and tells the listeners, but leaves the window open; closing it is up to whoever
// receives EingabeOK.
void TEingabeF::UsrInpLBoxKeyDown() {
  InpWert = UsrInpLBox->selectedItems().isEmpty() ? -1 : UsrInpLBox->currentRow();
  emit EingabeOK(10, 0);
  sendToParent(ParentHandle, "EingabeOK", 10, 0);
}

bool TEingabeF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == UsrInpLBox && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      UsrInpLBoxKeyDown();
      // Returning true swallows the key. Passed on, Enter could reach the dialog and press the
      // default button OKBtn, which would close the window.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TEingabeF::EingAnf() {
  show();
}

void TEingabeF::inputCheck(int, int state) {
  if (state == 0)
    StatusBar->clearMessage();
  else
    StatusBar->showMessage(fromCp1252(inputStatusText(InpArt, state)));
}

}  // namespace shell
