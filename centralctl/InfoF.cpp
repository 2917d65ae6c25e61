/*
 * Builds the info dialog entirely in its constructor: a fixed window, a coloured panel with the
 * labels and an OK button that closes it. The version and release shown are the constants that
 * saveCtrlSettings also stores as REL.
 */
#include "centralctl/InfoF.h"

#include <QLabel>
#include <QPushButton>

#include "centralctl/core/CtrlSettings.h"
#include "platform/qt/Controls.h"

namespace centralctl {

using platform::qt::placed;
using platform::qt::placedLabel;

TInfoF::TInfoF(QWidget* parent) : QDialog(parent) {
  // The "#InfoF" selector in the style sheet below matches this object name; change both together.
  setObjectName(QStringLiteral("InfoF"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(272, 252);
  setStyleSheet(QStringLiteral("TInfoF, QDialog#InfoF { background: #fffbf0; }"));
  auto* panel = placed(new QWidget(this), "Panel1", QRect(8, 8, 256, 180));
  panel->setAutoFillBackground(true);
  // The panel's own sheet overrides the dialog's background, and its labels inherit the white
  // text.
  panel->setStyleSheet(QStringLiteral("background: #0000ff; color: white;"));
  auto* name = placedLabel(panel, "Label2", QStringLiteral("Taskrunner Win"), QRect(8, 12, 240, 30));
  name->setFont(platform::qt::systemFont(19, true));
  name->setAlignment(Qt::AlignCenter);
  auto* line = placedLabel(panel, "Label3", QStringLiteral("Kontrolle und Steuerung Task - runner"),
                           QRect(8, 56, 240, 20));
  line->setAlignment(Qt::AlignCenter);
  placedLabel(panel, "Label4", QStringLiteral("Version"), QRect(40, 100, 80, 20));
  placedLabel(panel, "VersionLb", QString::fromLatin1(kVersion), QRect(130, 100, 90, 20));
  placedLabel(panel, "Label5", QStringLiteral("Rel. "), QRect(40, 124, 80, 20));
  placedLabel(panel, "ReleaseLb", QString::fromLatin1(kRelease), QRect(130, 124, 90, 20));
  // Centred by hand: 96 + 80 + 96 gives the dialog width of 272.
  auto* ok = placed(new QPushButton(QStringLiteral("OK"), this), "BitBtn1", QRect(96, 210, 80, 28));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TInfoF::BitBtn1Click);
}

}  // namespace centralctl
