/*
 * Builds a small dialog with two spin edits for width and height and a combo box of ready-made
 * sizes that fills them. The constructor does not read the settings, so the values to edit have to
 * be put into the spin edits before the dialog is shown; showing it then picks the matching list
 * entry. The settings change only when OK is clicked.
 */
#include "visual/designer/ScreenSizeF.h"

#include <QGridLayout>
#include <climits>

#include "platform/qt/QtText.h"
#include "visual/designer/core/LayoutRules.h"

namespace designer {

TScreenSizeF::TScreenSizeF(model::TEinstData& einst, QWidget* owner)
    : QDialog(owner, Qt::Tool), einst_(einst) {
  setObjectName(QStringLiteral("ScreenSizeF"));
  setWindowTitle(QStringLiteral("Bildschirmgrösse Visualisierung"));
  Label1 = new QLabel(QStringLiteral("Breite (x-Wert)"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* heightLabel = new QLabel(QStringLiteral("Höhe (y-Wert)"), this);
  heightLabel->setObjectName(QStringLiteral("Label1b"));
  xvalSE = new QSpinBox(this);
  xvalSE->setObjectName(QStringLiteral("xvalSE"));
  yvalSE = new QSpinBox(this);
  yvalSE->setObjectName(QStringLiteral("yvalSE"));
  // A QSpinBox starts with the range 0 to 99, which would cut a width of 1920 down to 99.
  for (QSpinBox* s : {xvalSE, yvalSE}) s->setRange(INT_MIN, INT_MAX);
  Label3 = new QLabel(QStringLiteral("x"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label2 = new QLabel(QStringLiteral("gebräuchliche Bildschirmgrössen"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  ScreenSizeCB = new QComboBox(this);
  ScreenSizeCB->setObjectName(QStringLiteral("ScreenSizeCB"));
  for (const std::string& e : ScreenSizeEntries()) ScreenSizeCB->addItem(platform::qt::fromCp1252(e));
  OKBt = new QPushButton(QStringLiteral("OK"), this);
  OKBt->setObjectName(QStringLiteral("OKBt"));
  OKBt->setDefault(true);
  auto* g = new QGridLayout(this);
  g->addWidget(Label1, 0, 0);
  g->addWidget(heightLabel, 0, 2);
  g->addWidget(xvalSE, 1, 0);
  g->addWidget(Label3, 1, 1);
  g->addWidget(yvalSE, 1, 2);
  g->addWidget(Label2, 2, 0, 1, 3);
  g->addWidget(ScreenSizeCB, 3, 0, 1, 3);
  g->addWidget(OKBt, 4, 0, 1, 3, Qt::AlignHCenter);
  g->setRowStretch(5, 1);
  setMinimumSize(193, 190);
  // activated fires only on a user's choice, so setCurrentIndex in showEvent does not write a list
  // entry back over the spin edits.
  connect(ScreenSizeCB, &QComboBox::activated, this, &TScreenSizeF::ScreenSizeCBSelect);
  connect(OKBt, &QPushButton::clicked, this, &TScreenSizeF::OKBtClick);
}

void TScreenSizeF::showEvent(QShowEvent* event) {
  ScreenSizeCB->setCurrentIndex(ScreenSizeEntryOf(xvalSE->value(), yvalSE->value()));
  QDialog::showEvent(event);
}

void TScreenSizeF::ScreenSizeCBSelect(int index) {
  // A dimension missing from the parsed entry leaves its spin edit at the old value.
  const ScreenSizeChoice c = ParseScreenSize(platform::qt::toCp1252(ScreenSizeCB->itemText(index)));
  if (c.width) xvalSE->setValue(*c.width);
  if (c.height) yvalSE->setValue(*c.height);
}

void TScreenSizeF::OKBtClick() {
  einst_.VisuScreenX = xvalSE->value();
  einst_.VisuScreenY = yvalSE->value();
  accept();
}

}  // namespace designer
