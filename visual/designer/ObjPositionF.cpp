/*
 * Builds the dialog's controls and connects OK to accept; the values pass through the public
 * widgets, which the caller fills before showing and reads after acceptance.
 */
#include "visual/designer/ObjPositionF.h"

#include <QFormLayout>
#include <QVBoxLayout>
#include <climits>

namespace designer {

// The Tool flag makes it a small utility window that stays above its owner.
TObjPositionF::TObjPositionF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QStringLiteral("ObjPositionF"));
  setWindowTitle(QStringLiteral("Position und Grösse"));
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(8);
  setFont(f);
  ObjNameLb = new QLabel(this);
  ObjNameLb->setObjectName(QStringLiteral("ObjNameLb"));
  QFont nameFont = f;
  nameFont.setPointSize(13);
  ObjNameLb->setFont(nameFont);
  ObjNameLb->setStyleSheet(QStringLiteral("color: blue"));
  // The full int range replaces the spin box's default of 0 to 99, under which a position of 640
  // would be clamped to 99 and one of -20 to 0.
  auto spin = [this](const char* name) {
    auto* s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(INT_MIN, INT_MAX);
    return s;
  };
  XPosSE = spin("XPosSE");
  YPosSE = spin("YPosSE");
  WidthSE = spin("WidthSE");
  HeightSE = spin("HeightSE");
  StretchCB = new QCheckBox(QStringLiteral("Bildgrösse anpassen"), this);
  StretchCB->setObjectName(QStringLiteral("StretchCB"));
  OKBt = new QPushButton(QStringLiteral("&OK"), this);
  OKBt->setObjectName(QStringLiteral("OKBt"));
  OKBt->setDefault(true);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("x-Position"), XPosSE);
  form->addRow(QStringLiteral("y-Position"), YPosSE);
  form->addRow(QStringLiteral("Breite"), WidthSE);
  form->addRow(QStringLiteral("Höhe"), HeightSE);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ObjNameLb);
  layout->addLayout(form);
  layout->addWidget(StretchCB);
  layout->addWidget(OKBt, 0, Qt::AlignHCenter);
  setMinimumSize(202, 246);
  // This is the only path to an accepted result; Escape or closing the window rejects.
  connect(OKBt, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace designer
