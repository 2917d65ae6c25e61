#pragma once
// TResizeControl: the move and resize handles of the one selected element
// of the view designer. Eight square handles around the element, a move
// by dragging the element (snapped to the grid), a resize by dragging a
// handle, a yellow label with position or size while dragging and the
// right click passed to the designer as one NotifyParent signal. It
// filters the element's mouse events while it exists; its destruction
// gives the element back its own handling, cursor and tooltip.
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>

#include "configurator/model/Records.h"
#include "visual/Panel.h"

namespace designer {

class TResizeControl : public QObject {
  Q_OBJECT

 public:
  // surface: the design surface (its size is the surface's); grid: the
  // grid step.
  TResizeControl(QWidget* Component, bool AShowPos, int APointSize, visual::Colour APointColor, int ADirs,
                 int Grid, QWidget* surface, int Width, int Height);
  ~TResizeControl() override;

  QPointer<QWidget> Comp;  // the element; it may go before the handles
  int ParHeight, Parwidth;
  bool ShowPos;
  bool LockPosition = false;
  int PointSize;
  visual::Colour PointColor;
  int GridSize;
  int Dirs;
  model::TPSObj* ObjP = nullptr;

  // After a change of GridSize: the dead zone anew, the grab point at the
  // element's centre.
  void DrawGridInit();
  // A press on the element or a handle (sender), at pos relative to it.
  void panelsMouseDown(QWidget* sender, Qt::MouseButtons buttons, QPoint pos);

  int MoveSize() const { return moveSize_; }
  bool Dragging() const { return dragging_; }
  QPoint GrabPoint() const { return {downX_, downY_}; }
  visual::TPanel* Handle(int i) const {
    return alive_[static_cast<std::size_t>(i)] ? panels_[static_cast<std::size_t>(i)] : nullptr;
  }
  visual::TPanel* Label() const { return lblAlive_ ? lblPos_ : nullptr; }

 signals:
  // The right click: wParam 1, lParam 0; connected directly.
  void NotifyParent(int wParam, int lParam);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void panelsMouseMove(QWidget* sender, QPoint pos);
  void panelsMouseUp();
  void PlaceHandles();
  int handleOf(QObject* o) const;

  // Children of the surface: gone with it when the designer closes first
  // (alive_ tells).
  std::array<visual::TPanel*, 8> panels_{};
  std::array<QPointer<QObject>, 8> alive_{};
  visual::TPanel* lblPos_ = nullptr;
  QPointer<QObject> lblAlive_;
  QPointer<QWidget> surface_;
  QCursor memCursor_;
  bool hadCursor_ = false;
  QString memToolTip_;
  int downX_ = 0, downY_ = 0;
  int moveSize_ = 0;
  bool dragging_ = false;
};

}  // namespace designer
