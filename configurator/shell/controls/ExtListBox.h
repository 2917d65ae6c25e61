#pragma once
// A list whose user reorders its entries by dragging one onto another
// place of the same list; a drag from elsewhere is refused. The rows are
// counted in the pixel height of the list's font (dropTarget).
#include <QListWidget>

namespace shell {

class TExtListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TExtListBox(QWidget* parent = nullptr);

  // Whether a drag from Source may be dropped: only from this list.
  bool DragOver(QObject* Source) const { return Source == this; }
  // Moves the selected entry (with its data) to the row at Y of the
  // viewport; a drop from elsewhere changes nothing.
  void DragDrop(QObject* Source, int X, int Y);
  // The pixel height of the font, by which the rows are counted.
  int RowHeight() const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace shell
