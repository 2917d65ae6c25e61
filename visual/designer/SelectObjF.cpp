/*
 * Lists a project's objects by name and hands the chosen one on, either through the InsertObj
 * signal or as a drag. Each entry carries the object's index in its user data, and both ways out
 * read the index from there, so sorting the list does not disturb the link to the project. The
 * list is filled when the window is shown and emptied when it is hidden. ANam has to be set before
 * a refill, since it decides which objects are listed.
 */
#include "visual/designer/SelectObjF.h"

#include <QDrag>
#include <QEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/Beeper.h"
#include "platform/qt/GermanOrder.h"
#include "platform/qt/QtText.h"
#include "visual/designer/core/LayoutRules.h"

namespace designer {

namespace {

// The list drags the selected object's index.
class ObjectList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void startDrag(Qt::DropActions) override {
    QListWidgetItem* item = currentItem();
    if (!item) return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The payload is the index as decimal text, for example "17"; a drop target has to ask for
    // this same MIME type and parse the number.
    mime->setData(QStringLiteral("application/x-orv-objidx"),
                  QByteArray::number(item->data(Qt::UserRole).toInt()));
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
  }
};

}  // namespace

TSelectObjF::TSelectObjF(model::Project& project, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint), project_(project) {
  setObjectName(QStringLiteral("SelectObjF"));
  setModal(false);
  LayObjLB = new ObjectList(this);
  LayObjLB->setObjectName(QStringLiteral("LayObjLB"));
  LayObjLB->setDragEnabled(true);
  LayObjLB->setDragDropMode(QAbstractItemView::DragOnly);
  CloseBtn = new QPushButton(QStringLiteral("&OK"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  SelectBtn = new QPushButton(QStringLiteral("Ü&bertragen"), this);
  SelectBtn->setObjectName(QStringLiteral("SelectBtn"));
  SelectBtn->setDefault(true);
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CloseBtn);
  buttons->addWidget(SelectBtn);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(LayObjLB, 1);
  layout->addLayout(buttons);
  layout->addWidget(Panel1);
  resize(235, 305);
  connect(LayObjLB, &QListWidget::itemClicked, this, &TSelectObjF::LayObjLBClick);
  connect(LayObjLB, &QListWidget::itemDoubleClicked, this, &TSelectObjF::SelectBtnClick);
  // Clearing the list reports row -1, which is ignored here; the button is switched off only when
  // the window is activated without a selection.
  connect(LayObjLB, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SelectBtn->setEnabled(true);
  });
  connect(CloseBtn, &QPushButton::clicked, this, &TSelectObjF::CloseBtnClick);
  connect(SelectBtn, &QPushButton::clicked, this, &TSelectObjF::SelectBtnClick);
}

void TSelectObjF::RefreshView() {
  // The row has to be read before clear() resets it to -1. It is a position, not an object, so
  // after a refill another object may stand there.
  const int remembered = LayObjLB->currentRow();
  LayObjLB->clear();
  std::vector<model::TPSObj*> objs = ListableObjects(project_, ANam);
  const QCollator& collator = platform::qt::germanCollator();
  // The stable sort keeps objects whose names compare equal in the order ListableObjects gave
  // them.
  std::stable_sort(objs.begin(), objs.end(), [&](const model::TPSObj* a, const model::TPSObj* b) {
    return collator.compare(platform::qt::fromCp1252(a->ObjNam), platform::qt::fromCp1252(b->ObjNam)) < 0;
  });
  for (model::TPSObj* o : objs) {
    auto* item = new QListWidgetItem(platform::qt::fromCp1252(o->ObjNam), LayObjLB);
    item->setData(Qt::UserRole, o->ObjIdx);
  }
  const int keep = KeptSelection(remembered, LayObjLB->count());
  if (keep >= 0) LayObjLB->setCurrentRow(keep);
}

model::TPSObj* TSelectObjF::SelectedObject() const {
  QListWidgetItem* item = LayObjLB->currentItem();
  // A list can have a current item that is not selected, so both are checked. The index is tested
  // against the object list as it is now, because the list may be older than the project's data.
  if (!item || !item->isSelected()) return nullptr;
  const int idx = item->data(Qt::UserRole).toInt();
  return idx >= 0 && static_cast<std::size_t>(idx) < project_.ObjList.size() ? project_.ObjList[idx].obj
                                                                             : nullptr;
}

void TSelectObjF::SelectBtnClick() {
  model::TPSObj* o = SelectedObject();
  if (!o) {
    Panel1->setText(QStringLiteral("Kein Eintrag ausgewählt"));
    platform::qt::beep(platform::qt::Beep::Error);
    return;
  }
  Panel1->clear();
  emit InsertObj(0, o->ObjIdx);
}

void TSelectObjF::LayObjLBClick() {
  SelectBtn->setEnabled(true);
}

void TSelectObjF::CloseBtnClick() {
  close();
}

void TSelectObjF::showEvent(QShowEvent* event) {
  RefreshView();
  QDialog::showEvent(event);
}

void TSelectObjF::hideEvent(QHideEvent* event) {
  // This also drops the current row, so the refill at the next show starts without a remembered
  // position.
  LayObjLB->clear();
  QDialog::hideEvent(event);
}

bool TSelectObjF::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) SelectBtn->setEnabled(SelectedObject() != nullptr);
  return QDialog::event(e);
}

}  // namespace designer
