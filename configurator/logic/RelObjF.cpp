/*
 * Lists the places that FindObjectRefs reports for AktName and lets the user jump to one. Suche
 * fills the list rows, objs_ and PosList in step, so one row number indexes all three; a double
 * click uses it and then searches again. AktName has to be set before Suche, and NoDeleteMsg
 * before the window is shown. AnzEintr carries the result: the count found, or -1 once deletion is
 * confirmed.
 */
#include "configurator/logic/RelObjF.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>

#include "configurator/logic/DialogSupport.h"
#include "configurator/model/ObjectRefs.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

std::string RefsHeader(const std::string& name, int count) {
  return name + " " +
         (count == 0 ? " wird in keinem Makro verwendet" : " wird in folgenden Makros verwendet:");
}

TRelObjF::TRelObjF(model::Project& project, GoToObjFn goToObj, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      project_(project),
      goToObj_(std::move(goToObj)) {
  setObjectName("RelObjF");
  setWindowTitle(QString::fromUtf8("Objektbezüge"));
  setMinimumSize(520, 410);
  HeadLab = label("HeadLab", {});
  QFont bold = HeadLab->font();
  bold.setBold(true);
  HeadLab->setFont(bold);
  HeadLab->setStyleSheet("color: blue");
  DelConfirmBt = button("DelConfirmBt", QString::fromUtf8("Löschen obwohl Bezüge vorhanden sind"));
  auto* head = new QStackedLayout;
  head->addWidget(HeadLab);
  head->addWidget(DelConfirmBt);
  RelObjLB = named(new QListWidget, "RelObjLB");
  QLabel* hint = label("HintLb", "Durch Doppelklick auf eine Zeile kann das Makro direkt bearbeitet werden");
  hint->setAlignment(Qt::AlignCenter);
  QPushButton* ok = button("OKBtn", "&OK");
  ok->setDefault(true);
  // The stacked layout has to stay the first entry, because showEvent fetches it at index 0 and
  // casts it.
  setLayout(column({head, RelObjLB, hint, row({nullptr, ok, nullptr})}));
  connect(DelConfirmBt, &QPushButton::clicked, this, &TRelObjF::DelConfirmBtClick);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(RelObjLB, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { RelObjLBDblClick(RelObjLB->row(item)); });
}

void TRelObjF::Suche() {
  RelObjLB->clear();
  PosList.clear();
  objs_.clear();
  AnzEintr = 0;
  for (const model::ObjectRef& r : model::FindObjectRefs(project_, AktName)) {
    RelObjLB->addItem(q(r.obj->ObjNam + "  :  " + r.text));
    objs_.push_back(r.obj);
    PosList.push_back(std::to_string(r.line));
  }
  AnzEintr = static_cast<int>(PosList.size());
  HeadLab->setText(q(RefsHeader(AktName, AnzEintr)));
}

void TRelObjF::showEvent(QShowEvent* event) {
  auto* head = static_cast<QStackedLayout*>(layout()->itemAt(0)->layout());
  head->setCurrentWidget(NoDeleteMsg ? static_cast<QWidget*>(HeadLab) : static_cast<QWidget*>(DelConfirmBt));
  QDialog::showEvent(event);
}

void TRelObjF::DelConfirmBtClick() {
  // A search gives 0 or more, so -1 tells a confirmed deletion from OK, which accepts the dialog
  // too.
  AnzEintr = -1;
  accept();
}

void TRelObjF::RelObjLBDblClick(int row) {
  if (row < 0 || row >= static_cast<int>(PosList.size())) return;
  if (!RelObjLB->item(row)->text().contains(":  ")) return;
  const int line = std::stoi(PosList[static_cast<std::size_t>(row)]);
  // The position goes out one higher than the stored line: a stored 4 is passed as 5.
  if (goToObj_) goToObj_(objs_[static_cast<std::size_t>(row)], 2, 1, line + 1, 0, 0);
  // Rebuilds the rows, so that they match the project as it stands after the call.
  Suche();
}

}  // namespace logic
