/*
 * Lets the user copy one object, either as a new object or into existing ones, and hands the work
 * to CopyAsNewObject or CopyMacroToMatches. The index of the radio group is the mode: it decides
 * which name field is visible and which of the two functions runs. PCurObj has to be set before
 * the window is shown and must stay valid until it closes, as both showEvent and the start button
 * read it.
 */
#include "configurator/logic/CopyObjF.h"

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/RadioGroup.h"
#include "configurator/logic/core/CopyObjects.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

// The literal is split after the escape because a hex escape takes in all hex digits that follow:
// the c of the next word would become part of it.
constexpr const char* kHintSave =
    "Der Kopiervorgang kann nicht r\xFC"
    "ckg\xE4ngig gemacht werden! Daher sollte das Projekt vor Beginn des Kopiervorgangs unbedingt "
    "gesichert werden. Wenn kein neues Objekt erstellt wird, wird das Makro des Quell-Objekts in alle Makros "
    "kopiert, die bis auf die angegebenene variablen Zeichen im Objektnamen dem Objektnamen des Quellobjekts "
    "entsprechen.";

}  // namespace

TCopyObjF::TCopyObjF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), project_(project), port_(port) {
  setObjectName("CopyObjF");
  setWindowTitle("Makros und Objekte kopieren");
  SourceObjectLb = label("SourceObjectLb", {});
  SourceObjectLb->setStyleSheet("color: blue");
  NewObjNameEd = named(new shell::TExtInpEdt, "NewObjNameEd");
  NewObjNameEd->Init(1, 32, 10, 0, this);
  NewObjLb = label("NewObjLb", "Name des neuen Objekts", NewObjNameEd);
  VarCharsEd = lineEdit("VarCharsEd");
  VarCharsLb = label("VarCharsLb", "variable Zeichen im Objektnamen", VarCharsEd);
  // The order of the entries is fixed by the code: 0 overwrites, 1 appends, 2 creates a new
  // object. Button1Click and ShowNameField test these numbers.
  RadioCopyModeRG =
      new TRadioGroup("RadioCopyModeRG", "Kopierfunktion",
                      {q("vorhandene Makros \xFC"
                         "berschreiben"),
                       q("Anweisungen zu vorhandenen Makros zuf\xFCgen"), "Neues Objekt erstellen"});
  RadioCopyModeRG->setItemIndex(2);
  SaveProjBt = button("SaveProjBt", "aktuelles Projekt sichern");
  HintSaveLb = label("HintSaveLb", q(kHintSave));
  HintSaveLb->setWordWrap(true);
  HintSaveLb->setMinimumWidth(300);
  HintSaveLb->setStyleSheet("color: red");
  auto* start = button("Button1", "Kopieren &starten");
  start->setDefault(true);
  auto* cancel = button("CancelBt", "&Abbrechen");
  auto* left = column({label("SourceLb", "zu kopierendes Objekt"), SourceObjectLb, NewObjLb, NewObjNameEd,
                       VarCharsLb, VarCharsEd, nullptr, row({start, cancel})});
  auto* right = column({RadioCopyModeRG, SaveProjBt, HintSaveLb, nullptr});
  setLayout(row({left, right}));
  connect(RadioCopyModeRG, &TRadioGroup::clicked, this, [this] { ShowNameField(); });
  connect(start, &QPushButton::clicked, this, &TCopyObjF::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(SaveProjBt, &QPushButton::clicked, this, &TCopyObjF::SaveProjBtClick);
}

// The window is used again, so the fields and the source name are brought up to date on every
// showing. Without a source the label is empty.
void TCopyObjF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowNameField();
  SourceObjectLb->setText(PCurObj ? q(PCurObj->ObjNam) : QString());
}

void TCopyObjF::ShowNameField() {
  const bool newObject = RadioCopyModeRG->itemIndex() == 2;
  NewObjLb->setVisible(newObject);
  NewObjNameEd->setVisible(newObject);
  VarCharsLb->setVisible(!newObject);
  VarCharsEd->setVisible(!newObject);
}

// Without a source object the button does nothing. The window closes only after a copy that
// succeeded.
void TCopyObjF::Button1Click() {
  if (!PCurObj) return;
  const int mode = RadioCopyModeRG->itemIndex();
  bool done = false;
  if (mode == 2)
    done = CopyAsNewObject(project_, port_, *PCurObj, b(NewObjNameEd->text())) != nullptr;
  else
    done = CopyMacroToMatches(project_, port_, *PCurObj, b(VarCharsEd->text()), mode == 1) >= 0;
  if (done) accept();
}

void TCopyObjF::SaveProjBtClick() {
  // Calling an empty std::function would throw, so without a save set by the opener the button has
  // no effect.
  if (SaveProject) SaveProject();
}

}  // namespace logic
