/*
 * Builds the widgets the channel dialogs share, gives them fixed object names and hands them back
 * through reference parameters or return values. Caption, form rows and bottom row are appended in
 * call order, so the order of calls is the order on screen. The widgets are made without a parent
 * and get one when their layout is installed on a widget; until then nothing owns them.
 * ConnectObjectNameField needs the finished name field and status bar and links the two.
 */
#include "configurator/hardware/ui/ChannelForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "platform/qt/QtText.h"

namespace hardware {

ChannelCaption MakeChannelCaption(bool bold, QLabel*& BezLb, QLabel*& ModTypLb) {
  ChannelCaption c;
  // Neither layout has a parent yet; PlaceChannelCaption hands the row, and with it the column, to
  // the dialog's top layout.
  c.row = new QHBoxLayout;
  c.column = new QVBoxLayout;
  BezLb = new QLabel;
  BezLb->setObjectName(QStringLiteral("BezLb"));
  if (bold) {
    QFont font = BezLb->font();
    font.setBold(true);
    // A 9 point font becomes 11.7 points, which is why the fractional size is used.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    BezLb->setFont(font);
  }
  ModTypLb = new QLabel;
  ModTypLb->setObjectName(QStringLiteral("ModTypLb"));
  c.column->addWidget(BezLb);
  c.column->addWidget(ModTypLb);
  // The stretch gives the spare width to the text column, so a picture added afterwards sits at
  // the right edge.
  c.row->addLayout(c.column, 1);
  return c;
}

QHBoxLayout* PlaceChannelCaption(QVBoxLayout* top, const ChannelCaption& caption, QWidget* picture) {
  caption.row->addWidget(picture);
  top->addLayout(caption.row);
  auto* body = new QHBoxLayout;
  // The stretch lets the body take the height that the caption and the rows below leave over.
  top->addLayout(body, 1);
  return body;
}

QLabel* MakeModuleImage(bool centred) {
  auto* image = new QLabel;
  image->setObjectName(QStringLiteral("Image1"));
  // A fixed size takes effect before the first layout, so ShowModuleHead can fit a picture to
  // image->size() while the dialog is still hidden.
  image->setFixedSize(120, 90);
  if (centred) image->setAlignment(Qt::AlignCenter);
  return image;
}

QWidget* MakePicturePanel(const char* name, QLabel*& image) {
  auto* panel = new QWidget;
  panel->setObjectName(QString::fromLatin1(name));
  auto* l = new QVBoxLayout(panel);
  // Without margins the panel is just as large as its image and can take the image's place in the
  // caption.
  l->setContentsMargins(0, 0, 0, 0);
  image = MakeModuleImage();
  l->addWidget(image);
  // An explicitly hidden child stays hidden when the dialog is shown, so the caller has to show
  // the panel itself.
  panel->hide();
  return panel;
}

QLabel* AddChannelNameRows(QFormLayout* form, QLineEdit*& ModNamEdt, shell::TExtInpEdt*& ObjNamEdt,
                           QLineEdit*& ObjDescrEdt, QLineEdit*& LocationEd) {
  // Only this row's label is made by hand and returned. The labels of the other rows come from
  // addRow and can be reached through form->labelForField.
  auto* label = new QLabel(QStringLiteral("Modul - Bezeichnung"));
  label->setObjectName(QStringLiteral("ModNamLb"));
  ModNamEdt = new QLineEdit;
  ModNamEdt->setObjectName(QStringLiteral("ModNamEdt"));
  form->addRow(label, ModNamEdt);
  ObjNamEdt = new shell::TExtInpEdt;
  ObjNamEdt->setObjectName(QStringLiteral("ObjNamEdt"));
  form->addRow(QStringLiteral("Objektname"), ObjNamEdt);
  ObjDescrEdt = new QLineEdit;
  ObjDescrEdt->setObjectName(QStringLiteral("ObjDescrEdt"));
  form->addRow(QStringLiteral("Bezeichnung"), ObjDescrEdt);
  LocationEd = new QLineEdit;
  LocationEd->setObjectName(QStringLiteral("LocationEd"));
  form->addRow(QStringLiteral("Ort"), LocationEd);
  return label;
}

QLabel* AddChannelNameRows(QFormLayout* form, QLineEdit*& ModNamEdt, shell::TExtInpEdt*& ObjNamEdt,
                           QLineEdit*& ObjDescrEdt, QLineEdit*& LocationEd, QComboBox*& InterfCB,
                           QLabel*& InterfLb) {
  QLabel* label = AddChannelNameRows(form, ModNamEdt, ObjNamEdt, ObjDescrEdt, LocationEd);
  InterfCB = AddInterfaceRow(form, InterfLb);
  return label;
}

QComboBox* AddInterfaceRow(QFormLayout* form, QLabel*& label) {
  label = new QLabel(QStringLiteral("Interface"));
  label->setObjectName(QStringLiteral("InterfLb"));
  auto* box = new QComboBox;
  box->setObjectName(QStringLiteral("InterfCB"));
  form->addRow(label, box);
  return box;
}

QPlainTextEdit* AddNoteRow(QFormLayout* form, int minHeight) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(QStringLiteral("Memo1"));
  if (minHeight > 0) memo->setMinimumHeight(minHeight);
  form->addRow(QStringLiteral("Notiz"), memo);
  return memo;
}

QStatusBar* AddOkHelpRow(QVBoxLayout* top, QPushButton*& OKBtn, QPushButton*& HelpBtn) {
  auto* bottom = new QHBoxLayout;
  // The stretch comes before the buttons and pushes them to the right.
  bottom->addStretch();
  OKBtn = new QPushButton(QStringLiteral("&OK"));
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  // In a QDialog, Enter in a line edit presses the default button.
  OKBtn->setDefault(true);
  HelpBtn = new QPushButton(QStringLiteral("&Hilfe"));
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  bottom->addWidget(OKBtn);
  bottom->addWidget(HelpBtn);
  top->addLayout(bottom);
  auto* bar = new QStatusBar;
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  top->addWidget(bar);
  return bar;
}

// Only disables and never enables, so several locks can be applied one after another in any order.
// The pointers must not be null.
void DisableAll(std::initializer_list<QWidget*> widgets) {
  for (QWidget* w : widgets) w->setEnabled(false);
}

void ShowChannelStatus(QStatusBar* bar, const std::string& text) {
  if (text.empty())
    bar->clearMessage();
  else
    bar->showMessage(platform::qt::fromCp1252(text));
}

namespace {

// A state other than 0, 1 or 2 leaves the bar as it is.
void ShowNameInputState(QStatusBar* bar, int state) {
  if (state == 0) ShowChannelStatus(bar, "");
  if (state == 1) ShowChannelStatus(bar, kObjNameCharsStatus);
  if (state == 2) ShowChannelStatus(bar, kObjNameLengthStatus);
}

// The object names' stricter rule on top of the field's own: a repair is
// reported as the field's, so its next change clears the status text.
void FilterObjectNameField(shell::TExtInpEdt* field) {
  // Works on Windows-1252 text, where one byte is one character, so a difference in size is also a
  // number of cursor steps.
  const std::string typed = platform::qt::toCp1252(field->text());
  const std::string kept = FilterObjectName(typed);
  if (kept == typed) return;
  // The cursor moves back by as many places as characters were dropped: at 4 with one dropped it
  // goes to 3. max stops it at the start of the field.
  const int cursor = std::max(0, field->cursorPosition() - static_cast<int>(typed.size() - kept.size()));
  field->Repair(platform::qt::fromCp1252(kept), cursor);
}

}  // namespace

void ConnectObjectNameField(shell::TExtInpEdt* field, QStatusBar* bar) {
  // The field is the context of both connections, so they end with it. bar is held as a plain
  // pointer and has to live as long as the field can signal.
  QObject::connect(field, &shell::TExtInpEdt::inputCheck, field,
                   [bar](int, int state) { ShowNameInputState(bar, state); });
  // textEdited comes from user input only; a name set by the program with setText is not filtered.
  QObject::connect(field, &QLineEdit::textEdited, field, [field] { FilterObjectNameField(field); });
}

}  // namespace hardware
