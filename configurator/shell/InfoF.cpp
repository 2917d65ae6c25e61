/*
 * Builds the about dialog and opens the home page through the desktop's URL handler. Both the link
 * label and the click ask homePageAddress, which reads the setting anew on each call, so the label
 * keeps the text from when the dialog was built while a click opens what is stored at that moment.
 * QLabel has no clicked signal, so the dialog watches the label as its event filter and calls the
 * slot from there.
 */
#include "configurator/shell/InfoF.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "configurator/shell/core/CheckUpdate.h"
#include "platform/SettingsStore.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

QString homePageAddress() {
  platform::SettingsStore settings("k-varenta\\INITALL");
  return fromCp1252(settings.readString("HomePage", "https://www.velmorandi.de"));
}

TInfoF::TInfoF(QWidget* parent) : QDialog(parent) {
  setObjectName("InfoF");
  setWindowTitle("Info");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  ProductName = label("ProductName", QString::fromLatin1(kProductTitle));
  ProductName->setFont(systemFont(19, true));
  ProductName->setAlignment(Qt::AlignCenter);
  VersionLb = label("VersionLb", QString::fromLatin1(kProductVersion));
  RelLb = label("RelLb", QString::fromLatin1(kProductRelease));
  SysNamesLb = label("SysNamesLb", QString());
  const QString address = homePageAddress();
  VelmorandiLinkLb = label("VelmorandiLinkLb", address);
  QFont link = VelmorandiLinkLb->font();
  link.setBold(true);
  link.setUnderline(true);
  VelmorandiLinkLb->setFont(link);
  VelmorandiLinkLb->setStyleSheet("color: blue;");
  VelmorandiLinkLb->setCursor(Qt::PointingHandCursor);
  VelmorandiLinkLb->setToolTip("Velmorandi-homepage aufrufen");
  // Without this filter the label would look like a link but do nothing: the hand cursor and the
  // underline are appearance alone.
  VelmorandiLinkLb->installEventFilter(this);
  OKBtn = button("OKBtn", "&OK");
  OKBtn->setDefault(true);
  auto* numbers = new QGridLayout;
  numbers->addWidget(label("VersionCaptionLb", "Version"), 0, 0);
  numbers->addWidget(VersionLb, 0, 1);
  numbers->addWidget(label("RelCaptionLb", "Rel. "), 1, 0);
  numbers->addWidget(RelLb, 1, 1);
  numbers->setContentsMargins(32, 8, 32, 8);
  auto* all =
      column({ProductName, numbers, SysNamesLb, VelmorandiLinkLb, nullptr, row({nullptr, OKBtn, nullptr})});
  setLayout(all);
  setMinimumSize(280, 220);
  connect(OKBtn, &QPushButton::clicked, this, &TInfoF::OKBtnClick);
}

void TInfoF::VelmorandiLinkLbClick() {
  QDesktopServices::openUrl(QUrl(homePageAddress()));
}

// A click counts on release of the left button; other buttons are ignored. The event is then
// passed on in either case, so the label still gets its normal mouse handling after the page was
// opened.
bool TInfoF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VelmorandiLinkLb && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    VelmorandiLinkLbClick();
  return QDialog::eventFilter(watched, event);
}

}  // namespace shell
