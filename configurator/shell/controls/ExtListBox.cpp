/*
 * Moves entries by hand instead of leaving it to the view: the enter and move handlers accept a
 * drag only when its source is this list, and the drop turns the pointer's height into a target
 * row, takes the selected item out and inserts it there.
 */
#include "configurator/shell/controls/ExtListBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontInfo>

#include "configurator/shell/controls/core/ListDrop.h"

namespace shell {

TExtListBox::TExtListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

int TExtListBox::RowHeight() const {
  return QFontInfo(font()).pixelSize();
}

void TExtListBox::DragDrop(QObject* Source, int X, int Y) {
  if (!DragOver(Source)) return;
  // The first visible row. indexAt gives row -1 where no entry lies, which max turns into 0.
  const int top = count() > 0 ? std::max(0, indexAt(QPoint(0, 0)).row()) : 0;
  const int selected = currentItem() && currentItem()->isSelected() ? currentRow() : -1;
  const int target = dropTarget(top, Y, RowHeight(), selected, count());
  if (target < 0 || target == selected) return;
  // takeItem passes the item out of the list and insertItem gives it back, so the same object,
  // with its data, stays in use.
  QListWidgetItem* item = takeItem(selected);
  insertItem(target, item);
  setCurrentItem(item);
}

void TExtListBox::dragEnterEvent(QDragEnterEvent* event) {
  if (DragOver(event->source()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TExtListBox::dragMoveEvent(QDragMoveEvent* event) {
  if (DragOver(event->source()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TExtListBox::dropEvent(QDropEvent* event) {
  if (!DragOver(event->source())) {
    event->ignore();
    return;
  }
  QPoint at = event->position().toPoint();
  DragDrop(event->source(), at.x(), at.y());
  // Moved here already: the view must not remove the dragged entry.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace shell
