/*
 * Shows a message that the caller can change while it works, and reports a press of the button by
 * a signal, a notice to ParentHandle and two flags to poll. Each showing resets the flags; each
 * hiding restores the title and stops the timer, however the window was closed. A count-down that
 * runs out closes the window without setting the flags.
 */
#include "configurator/shell/controls/CancelF.h"

#include <QVBoxLayout>

#include "configurator/shell/controls/InputCheck.h"
#include "platform/qt/Controls.h"

namespace shell {

using namespace platform::qt;

TCancelF::TCancelF(QWidget* parent) : QDialog(parent) {
  setObjectName("CancelF");
  setWindowTitle("Meldung");
  setWindowFlags(Qt::Tool | Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint);
  setMinimumSize(300, 120);
  TextLb = label("TextLb", QString());
  TextLb->setWordWrap(true);
  TextLb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont bold = TextLb->font();
  bold.setBold(true);
  TextLb->setFont(bold);
  CancelBt = button("CancelBt", "Abbruch");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TextLb, 1);
  layout->addLayout(row({nullptr, CancelBt, nullptr}));
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TCancelF::Timer1Timer);
  connect(CancelBt, &QPushButton::clicked, this, &TCancelF::CancelBtClick);
  MemCaption = windowTitle();
}

void TCancelF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TextLb->setText(Text);
  Canceled = false;
  CancelState = false;
  // repaint() draws at once, without waiting for the event loop that a busy caller may not return
  // to.
  CancelBt->repaint();
}

void TCancelF::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  setWindowTitle(MemCaption);
  Timer1->stop();
}

void TCancelF::CancelBtClick() {
  emit CancelNotice(10, 0);
  sendToParent(ParentHandle, "CancelNotice", 10, 0);
  Canceled = true;
  CancelState = true;
  close();
}

void TCancelF::ShowNewText() {
  TextLb->setText(Text);
  TextLb->repaint();
}

void TCancelF::Timer1Timer() {
  // A CountDown of 3 shows 2, then 1, and closes the window on the third tick.
  --CountDown;
  // A count that started at 0 or below ends at once rather than never.
  if (CountDown > 0)
    TextLb->setText(QString::number(CountDown));
  else
    close();
}

}  // namespace shell
