#pragma once
// The parts the channel dialogs build alike: the module name over the
// module type beside the module picture, and the form rows of the module
// and object names, description, location, interface and note.
#include <initializer_list>
#include <string>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QVBoxLayout;
class QWidget;

namespace shell {
class TExtInpEdt;
}

namespace hardware {

struct ChannelCaption {
  QHBoxLayout* row;     // the column; the caller adds the picture after it
  QVBoxLayout* column;  // BezLb and ModTypLb; the caller adds below them
};
// bold: the module name in bold at 1.3 times the font size.
ChannelCaption MakeChannelCaption(bool bold, QLabel*& BezLb, QLabel*& ModTypLb);

// The picture (or its panel) at the right of the caption, and the caption
// at the top; returns the form's body row, placed under it.
QHBoxLayout* PlaceChannelCaption(QVBoxLayout* top, const ChannelCaption& caption, QWidget* picture);

// Image1, 120 x 90, the picture centred unless placed at the left.
QLabel* MakeModuleImage(bool centred = true);
// Image1 in a hidden panel of that object name.
QWidget* MakePicturePanel(const char* name, QLabel*& image);

// "Modul - Bezeichnung", "Objektname", "Bezeichnung" and "Ort"; the first
// row's label is returned.
QLabel* AddChannelNameRows(QFormLayout* form, QLineEdit*& ModNamEdt, shell::TExtInpEdt*& ObjNamEdt,
                           QLineEdit*& ObjDescrEdt, QLineEdit*& LocationEd);
// The name rows, and below them "Interface" (InterfCB, its label in
// InterfLb).
QLabel* AddChannelNameRows(QFormLayout* form, QLineEdit*& ModNamEdt, shell::TExtInpEdt*& ObjNamEdt,
                           QLineEdit*& ObjDescrEdt, QLineEdit*& LocationEd, QComboBox*& InterfCB,
                           QLabel*& InterfLb);
// "Interface" with InterfCB; its label in label.
QComboBox* AddInterfaceRow(QFormLayout* form, QLabel*& label);
// "Notiz" (Memo1) at least minHeight high (0: the default).
QPlainTextEdit* AddNoteRow(QFormLayout* form, int minHeight);

// "OK" (the default button) and "Hilfe" at the right of a row, and the
// status bar below without a size grip, which is returned.
QStatusBar* AddOkHelpRow(QVBoxLayout* top, QPushButton*& OKBtn, QPushButton*& HelpBtn);

// Each of the widgets disabled (the access locks).
void DisableAll(std::initializer_list<QWidget*> widgets);

// The status bar's text (Windows-1252); an empty one clears it.
void ShowChannelStatus(QStatusBar* bar, const std::string& text);
// The object name field's checks on the status bar: its input check (0
// clears, 1 the characters, 2 the length), and what a name may not hold
// dropped as it is typed, with a beep and the characters' status text, the
// cursor keeping its place.
void ConnectObjectNameField(shell::TExtInpEdt* field, QStatusBar* bar);

}  // namespace hardware
