/*
 * Lets the user settle on a colour in two ways that both end in AktColor: a click on the sample
 * panel opens the standard colour dialog, and the editable list takes a name or a typed number.
 * showColour repaints the sample after each accepted change. Choose wraps a whole run by setting
 * the start colour, running the dialog and returning AktColor only after OK.
 */
#include "visual/designer/ExtColorDialogF.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/BgrColor.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "visual/designer/core/SystemColours.h"

namespace designer {

using namespace platform::qt;

TExtColorDialogF::TExtColorDialogF(QWidget* owner) : QDialog(owner) {
  setObjectName("ExtColorDialogF");
  setWindowTitle("Farbauswahl");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  DemoPn = named(new visual::TPanel(this), "DemoPn");
  DemoPn->setMinimumSize(160, 40);
  DemoPn->setCursor(Qt::PointingHandCursor);
  DemoPn->OnClick = [this] { DemoPnClick(); };
  ColorSelCB = named(new QComboBox, "ColorSelCB");
  ColorSelCB->setEditable(true);
  // Typed text is not added to the list of system colours when Enter is pressed.
  ColorSelCB->setInsertPolicy(QComboBox::NoInsert);
  for (const SystemColourChoice& c : SystemColourChoices()) ColorSelCB->addItem(fromCp1252(c.name));
  ColorSelCB->setCurrentIndex(-1);
  OKBt = button("OKBt", "&OK");
  OKBt->setDefault(true);
  CancelBt = button("CancelBt", "&Abbrechen");
  auto* layout = new QVBoxLayout(this);
  addItems(layout, {DemoPn, ColorSelCB, row({nullptr, OKBt, CancelBt})});
  PickColour = [this](const QColor& start) -> std::optional<QColor> {
    QColor c = QColorDialog::getColor(start, this, "Farbe");
    if (!c.isValid()) return std::nullopt;
    return c;
  };
  connect(ColorSelCB, &QComboBox::textActivated, this, &TExtColorDialogF::ColorSelCBChange);
  // A typed number is no entry of the list: taken when the typing ends.
  connect(ColorSelCB->lineEdit(), &QLineEdit::editingFinished, this, &TExtColorDialogF::ColorSelCBChange);
  connect(OKBt, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
}

// The edit ends its typing while the window goes away: no slot then.
TExtColorDialogF::~TExtColorDialogF() {
  ColorSelCB->lineEdit()->disconnect(this);
}

std::optional<model::Colour> TExtColorDialogF::Choose(QWidget* owner, model::Colour colour) {
  TExtColorDialogF dialog(owner);
  dialog.AktColor = colour;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.AktColor;
}

void TExtColorDialogF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // rect().center() is half the dialog's size, so this puts its middle over the middle of the
  // owner's window.
  if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
  showColour();
}

void TExtColorDialogF::showColour() {
  DemoPn->Color = AktColor;
  DemoPn->Invalidate();
}

void TExtColorDialogF::DemoPnClick() {
  std::optional<QColor> c = PickColour(fromBgr(AktColor));
  if (!c) return;
  AktColor = toBgr(*c);
  // The list entry no longer matches a colour picked in the dialog, so both the selection and the
  // text are cleared.
  ColorSelCB->setCurrentIndex(-1);
  ColorSelCB->setEditText({});
  showColour();
}

// Text that gives no colour leaves AktColor as it was. Both signals may arrive for one entry,
// which merely sets the same colour twice.
void TExtColorDialogF::ColorSelCBChange() {
  if (auto c = ColourOfChoice(toCp1252(ColorSelCB->currentText()))) {
    AktColor = *c;
    showColour();
  }
}

}  // namespace designer
