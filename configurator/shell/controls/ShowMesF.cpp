/*
 * Shows one message window in two ways, without waiting or as a modal dialog, and can close it by
 * a counting timer. Each tick raises AktTics until it passes DelayTics. However the window closes,
 * hideEvent stops the timer and brings the main window back. Answer is zeroed before the modal run
 * and set by the OK button, which tells OK from any other closing.
 */
#include "configurator/shell/controls/ShowMesF.h"

#include <QDateTime>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/Controls.h"

namespace shell {

using namespace platform::qt;

TShowMesF::TShowMesF(QWidget* parent) : QDialog(parent) {
  setObjectName("ShowMesF");
  setWindowTitle("Meldung");
  // CustomizeWindowHint with only the title hint leaves the title bar without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  setMinimumSize(300, 120);
  Panel = named(new QFrame, "Panel");
  Panel->setFrameShape(QFrame::Panel);
  Panel->setFrameShadow(QFrame::Sunken);
  MsgTextLb = label("MsgTextLb", QString());
  MsgTextLb->setWordWrap(true);
  MsgTextLb->setAlignment(Qt::AlignCenter);
  auto* inner = new QVBoxLayout(Panel);
  inner->addWidget(MsgTextLb);
  OKBtn = button("OKBtn", "&OK");
  OKBtn->setDefault(true);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Panel, 1);
  outer->addLayout(row({nullptr, OKBtn, nullptr}));
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TShowMesF::Timer1Timer);
  connect(OKBtn, &QPushButton::clicked, this, &TShowMesF::OKBtnClick);
}

void TShowMesF::ShowPgmMessage(const QString& s, int Mode, int Tics, bool ToSysList) {
  OKBtn->setVisible(Tics == 0 || Mode > 0);
  if (Tics > 0) {
    AktTics = 0;
    DelayTics = Tics;
    Timer1->start();
  } else {
    // A count left from an earlier message must not close this one.
    Timer1->stop();
  }
  MsgTextLb->setText(s);
  show();
  raise();
  // Paints now rather than in the next pass of the event loop, so the message can be read while
  // the caller goes on working.
  repaint();
  if (ToSysList && messageSink)
    messageSink(QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss") + " >" + s);
}

bool TShowMesF::ShowPgmModal(const QString& s, int Tics) {
  OKBtn->show();
  AktTics = 0;
  DelayTics = Tics;
  Timer1->start();
  MsgTextLb->setText(s);
  Answer = 0;
  if (isVisible()) hide();  // a shown message becomes the modal one
  exec();
  return Answer == 1;
}

void TShowMesF::Timer1Timer() {
  ++AktTics;
  // Greater, not equal: with DelayTics 2 the third tick closes the window, after about 300 ms.
  if (AktTics > DelayTics) {
    Timer1->stop();
    close();
    centre();
  }
}

void TShowMesF::OKBtnClick() {
  Answer = 1;
  close();
}

void TShowMesF::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  Timer1->stop();
  // mainWindow is a QPointer and reads as null once its widget is destroyed.
  if (mainWindow) mainWindow->show();
}

void TShowMesF::centre() {
  if (QScreen* screen = this->screen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

}  // namespace shell
