/*
 * Shows the project's system messages as read-only text. FillMessages rebuilds the whole text from
 * project_.SysMsgList at each showing, after a deletion and when the choice in MsgAuswCB changes,
 * so the list in the project stays the only source. Place and size travel through project_.Einst:
 * hideEvent stores them there and the next showEvent reads them back.
 */
#include "configurator/shell/MsgListF.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/CompileCommand.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

TMsgListF::TMsgListF(model::Project& project, QWidget* parent) : QWidget(parent), project_(project) {
  setObjectName("MsgListF");
  setWindowTitle("Meldungen");
  setWindowFlags(Qt::Window);
  setMinimumSize(195, 175);
  MsgBoxMe = named(new QPlainTextEdit, "MsgBoxMe");
  MsgBoxMe->setReadOnly(true);
  MsgBoxMe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  OKBtn = button("OKBtn", "&OK");
  DelBtn = button("DelBtn", QString::fromUtf8("&Löschen"));
  DelBtn->hide();
  MsgAuswCB = dropDown("MsgAuswCB",
                       {"Systemmeldungen", "Batteriemeldungen", QString::fromUtf8("Zeitüberschreitungen")});
  // The index is set before the signals are connected, so no fill runs while the window is still
  // being built.
  MsgAuswCB->setCurrentIndex(0);
  MsgAuswCB->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsgBoxMe, 1);
  layout->addLayout(row({DelBtn, MsgAuswCB, nullptr, OKBtn}));
  connect(OKBtn, &QPushButton::clicked, this, &TMsgListF::OKBtnClick);
  connect(DelBtn, &QPushButton::clicked, this, &TMsgListF::DelBtnClick);
  connect(MsgAuswCB, &QComboBox::currentIndexChanged, this, &TMsgListF::MsgAuswCBChange);
}

// Hides DelBtn first and shows it again only for the list at index 0, even when that list is
// empty.
void TMsgListF::FillMessages() {
  MsgBoxMe->clear();
  DelBtn->hide();
  if (MsgAuswCB->currentIndex() != 0) return;  // the other lists have no content of their own
  QStringList lines;
  // The compile report's success line reads as the compile's own message.
  for (const std::string& entry : project_.SysMsgList)
    lines << fromCp1252(model::TrimBlanks(entry) == "SUCCESS" ? std::string(kCompiledText) : entry);
  MsgBoxMe->setPlainText(lines.join('\n'));
  DelBtn->show();
}

void TMsgListF::MsgAuswCBChange() {
  DelBtn->hide();
  FillMessages();
}

void TMsgListF::DelBtnClick() {
  project_.SysMsgList.clear();
  // This emits a change only if another index was set, hence the explicit FillMessages below.
  MsgAuswCB->setCurrentIndex(0);
  FillMessages();
}

// Escape closes the list as OK does.
void TMsgListF::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    OKBtnClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TMsgListF::showEvent(QShowEvent* event) {
  const model::TEinstData& e = project_.Einst;
  // A stored width or height of zero or less counts as not set, and the window keeps its own
  // geometry. Smaller sizes are raised to the minimum: a stored 100 x 300 opens as 195 x 300.
  if (e.InfoWinWidth > 0 && e.InfoWinHeight > 0)
    setGeometry(e.InfoWinLeft, e.InfoWinTop, std::max(e.InfoWinWidth, minimumWidth()),
                std::max(e.InfoWinHeight, minimumHeight()));
  QWidget::showEvent(event);
  FillMessages();
}

void TMsgListF::hideEvent(QHideEvent* event) {
  model::TEinstData& e = project_.Einst;
  // geometry() leaves out the window frame, as setGeometry in showEvent expects; frame coordinates
  // would shift the window at each showing.
  e.InfoWinLeft = geometry().left();
  e.InfoWinTop = geometry().top();
  e.InfoWinWidth = width();
  e.InfoWinHeight = height();
  QWidget::hideEvent(event);
}

}  // namespace shell
