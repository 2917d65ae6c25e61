#include "centralctl/InfoF.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "centralctl/core/CtrlSettings.h"
#include "platform/qt/Controls.h"

namespace centralctl {

TInfoF::TInfoF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InfoF"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  using platform::qt::column;
  using platform::qt::label;
  using platform::qt::named;
  setStyleSheet(QStringLiteral("TInfoF, QDialog#InfoF { background: #fffbf0; }"));
  auto* panel = named(new QWidget, "InfoPn");
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(QStringLiteral("background: #0000ff; color: white;"));
  auto* name = label("InfoProgramLb", QStringLiteral("Taskrunner Win"));
  name->setFont(platform::qt::systemFont(19, true));
  name->setAlignment(Qt::AlignCenter);
  auto* line = label("InfoPurposeLb", QStringLiteral("Kontrolle und Steuerung Task - runner"));
  line->setAlignment(Qt::AlignCenter);
  auto* numbers = new QGridLayout;
  numbers->addWidget(label("InfoVersionCaptionLb", QStringLiteral("Version")), 0, 0);
  numbers->addWidget(label("InfoVersionLb", QString::fromLatin1(kVersion)), 0, 1);
  numbers->addWidget(label("InfoReleaseCaptionLb", QStringLiteral("Rel. ")), 1, 0);
  numbers->addWidget(label("InfoReleaseLb", QString::fromLatin1(kRelease)), 1, 1);
  numbers->setContentsMargins(32, 8, 32, 8);
  auto* inside = column({name, line, numbers, nullptr});
  inside->setContentsMargins(8, 12, 8, 12);
  panel->setLayout(inside);
  panel->setMinimumSize(256, 180);
  auto* ok = platform::qt::button("InfoOkBt", QStringLiteral("OK"));
  ok->setMinimumSize(80, 28);
  ok->setDefault(true);
  auto* all = column({panel, platform::qt::row({nullptr, ok, nullptr})});
  all->setContentsMargins(8, 8, 8, 8);
  setLayout(all);
  connect(ok, &QPushButton::clicked, this, &TInfoF::BitBtn1Click);
}

}  // namespace centralctl
