/*
 * Builds the about box once in its constructor: a title, a grid with version and release, a flat
 * button that opens the maker's page and an OK button. Nothing is loaded later, because the texts
 * are constants.
 */
#include "visuclient/ui/InfoF.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ProcessLauncher.h"
#include "platform/qt/Controls.h"
#include "visuclient/core/ClientSettings.h"

namespace visu {

TInfoF::TInfoF(QWidget* parent) : QDialog(parent) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("InfoF"));
  setWindowTitle(QStringLiteral("Info"));
  // The selector uses the object name set above, so the background applies to this dialog alone
  // and not to its child widgets; renaming the object would lose the colour.
  setStyleSheet(QStringLiteral("QDialog#InfoF { background: #fffbf0; }"));
  auto* name = label("ProgramNameLb", QStringLiteral("Panorel"));
  name->setFont(systemFont(19, true));
  name->setAlignment(Qt::AlignCenter);
  auto* numbers = new QGridLayout;
  numbers->addWidget(label("VersionCaptionLb", QStringLiteral("Version")), 0, 0);
  numbers->addWidget(label("VersionLb", QString::fromLatin1(kVersionText)), 0, 1);
  numbers->addWidget(label("ReleaseCaptionLb", QStringLiteral("Rel. ")), 1, 0);
  numbers->addWidget(label("ReleaseLb", QString::fromLatin1(kReleaseNumber)), 1, 1);
  auto* link = button("WebLinkBt", QString::fromLatin1(kMakerPage));
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  // With the flat button this gives the look of a link while keeping normal button clicks.
  link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  connect(link, &QPushButton::clicked, this, [] { platform::openDocument(kMakerPage); });
  auto* ok = button("OKBt", QStringLiteral("OK"));
  ok->setDefault(true);
  auto* all = column({name, numbers, link, nullptr, row({nullptr, ok, nullptr})});
  all->setContentsMargins(16, 16, 16, 12);
  setLayout(all);
  setMinimumSize(260, 180);
  connect(ok, &QPushButton::clicked, this, &TInfoF::OKBtClick);
}

}  // namespace visu
