/*
 * Builds a small fixed-size dialog with a title, a version and an OK button, which Enter also
 * triggers. The button runs OKBtClick, whose accept() ends the exec() call of the main window.
 */
#include "radioconf/InfoF.h"

#include <QVBoxLayout>

#include "platform/qt/Controls.h"

namespace radioconf {

namespace ui = platform::qt;

TInfoF::TInfoF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InfoF"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  QLabel* name = ui::label("ProgramNameLb", QStringLiteral("Konfiguration BidCoS-Interfaces"));
  name->setFont(ui::systemFont(16, true));
  name->setStyleSheet(QStringLiteral("color: #0000ff"));
  QLabel* version = ui::label("VersionLb", QStringLiteral("Version 1.3"));
  QPushButton* ok = ui::button("OKBt", QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TInfoF::OKBtClick);
  // Constructed with the dialog as parent, the layout installs itself and makes the added widgets
  // the dialog's children, so they are deleted with it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->setSpacing(10);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(version, 0, Qt::AlignHCenter);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // This ties the dialog to the size its layout asks for, so longer texts or larger fonts enlarge
  // it without a size set here.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace radioconf
