/*
 * Asks for the name, description and type of a new object and has CreateNewObject make it in the
 * project. Each showing starts with cleared fields and a fresh type list. OK and a double click on
 * a type take the same path through CreateObject, which closes the dialog on success. Plan and
 * HasBitmap are inputs to set beforehand; AktObjName is the result.
 */
#include "configurator/logic/NewObjF.h"

#include <QFontMetrics>
#include <QListWidget>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/NewObject.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TNewObjF::TNewObjF(model::Project& project, platform::UserPort& port, QWidget* parent)
    : QDialog(parent), project_(project), port_(port) {
  setObjectName("NewObjF");
  setWindowTitle("Neues Objekt anlegen");
  ObjNam = named(new shell::TExtInpEdt, "ObjNam");
  // A name: a letter, then letters, digits or "_".
  ObjNam->Init(1, 32, 10, 0, this);
  ObjDescr = lineEdit("ObjDescr");
  ObjDescr->setMinimumWidth(220);
  LbHinwBez = label("LbHinwBez", {});
  ObjTypBox = named(new QListWidget, "ObjTypBox");
  ObjTypBox->setMinimumHeight(160);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  buttons.ok->setObjectName("OkBtn");
  buttons.cancel->setObjectName("CancelBt");
  auto* fields = column({labelled(label("NameLb", "Name"), ObjNam),
                         labelled(label("DescrLb", "Bezeichnung"), ObjDescr), LbHinwBez, nullptr});
  setLayout(column({row({fields, labelled(label("TypLb", "Typ"), ObjTypBox)}), buttons.row}));
  connect(buttons.ok, &QPushButton::clicked, this, &TNewObjF::OkBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ObjTypBox, &QListWidget::itemDoubleClicked, this, &TNewObjF::ObjTypBoxDblClick);
  connect(ObjDescr, &QLineEdit::editingFinished, this, &TNewObjF::ObjDescrExit);
}

void TNewObjF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TNewObjF::FormActivate() {
  ObjNam->clear();
  ObjDescr->clear();
  ObjNam->setFocus();
  ObjTypBox->clear();
  for (const std::string& t : NewObjectTypes(project_)) ObjTypBox->addItem(q(t));
  QString hint = q(kNewObjectHint);
  // The hint separates its lines with carriage returns, which are turned into line feeds for the
  // label.
  hint.replace('\r', '\n');
  LbHinwBez->setText(hint);
}

void TNewObjF::ObjDescrExit() {
  ObjDescr->setText(q(model::SanitizeText(b(ObjDescr->text()))));
}

bool TNewObjF::CreateObject() {
  // Cleans the description here as well, since a double click or a call from code need not be
  // preceded by the field's editingFinished signal.
  ObjDescrExit();
  NewObjectInput in;
  in.name = b(ObjNam->text());
  in.descr = b(ObjDescr->text());
  // A list can have a current item that is not selected; in that case the type stays empty and
  // CreateNewObject has to deal with it.
  if (QListWidgetItem* item = ObjTypBox->currentItem(); item && item->isSelected()) in.type = b(item->text());
  in.plan = Plan;
  in.hasBitmap = HasBitmap;
  in.textWidth = [this](const std::string& text) {
    QFont f = font();
    // Widths are measured in the dialog's font family at 10 points, whatever size the dialog
    // itself uses.
    f.setPointSize(10);
    return QFontMetrics(f).horizontalAdvance(q(text));
  };
  model::TPSObj* o = CreateNewObject(project_, port_, in);
  // Name and type are read back from the input record, on failure too, so the fields show what it
  // holds after the call.
  ObjNam->setText(q(in.name));
  if (in.type == "Makro") {
    const QList<QListWidgetItem*> found = ObjTypBox->findItems("Makro", Qt::MatchExactly);
    if (!found.isEmpty()) ObjTypBox->setCurrentItem(found.front());
  }
  // No object was made: the dialog stays open with its entries, and AktObjName keeps its former
  // value.
  if (!o) return false;
  AktObjName = o->ObjNam;
  return true;
}

void TNewObjF::OkBtnClick() {
  if (CreateObject()) accept();
}

void TNewObjF::ObjTypBoxDblClick() {
  if (CreateObject()) accept();
}

}  // namespace logic
