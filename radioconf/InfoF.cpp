#include "radioconf/InfoF.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace radioconf {

TInfoF::TInfoF(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("InfoF"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("Konfiguration BidCoS-Interfaces"), this);
  name->setObjectName(QStringLiteral("Label1"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(16);
  font.setBold(true);
  name->setFont(font);
  name->setStyleSheet(QStringLiteral("color: #0000ff"));
  auto* version = new QLabel(QStringLiteral("Version 1.3"), this);
  version->setObjectName(QStringLiteral("Label2"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBt"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TInfoF::OKBtClick);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  layout->addWidget(version, 0, Qt::AlignHCenter);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace radioconf
