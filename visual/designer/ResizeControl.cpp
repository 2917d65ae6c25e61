/*
 * Puts eight drag handles around a widget and turns mouse events on the widget or a handle into
 * moves and resizes. An event filter on all of them feeds press, move and release to the
 * panelsMouse methods, which ask the handle rules for new bounds, apply them and let PlaceHandles
 * follow. The widget's tool tip and cursor are borrowed for that time and given back by the
 * destructor.
 */
#include "visual/designer/ResizeControl.h"

#include <QMouseEvent>
#include <string>

#include "visual/designer/core/HandleRules.h"

namespace designer {

namespace {

Qt::CursorShape ShapeOf(HandleCursor c) {
  switch (c) {
    case HandleCursor::DiagonalNwSe:
      return Qt::SizeFDiagCursor;
    case HandleCursor::DiagonalNeSw:
      return Qt::SizeBDiagCursor;
    case HandleCursor::Vertical:
      return Qt::SizeVerCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

}  // namespace

// Component must not be null. Its tool tip is cleared while the handles exist, and the original
// text is kept for the destructor.
TResizeControl::TResizeControl(QWidget* Component, bool AShowPos, int APointSize, visual::Colour APointColor,
                               int ADirs, int Grid, QWidget* surface, int Width, int Height)
    : QObject(nullptr),
      Comp(Component),
      ParHeight(Height),
      Parwidth(Width),
      ShowPos(AShowPos),
      PointSize(APointSize),
      PointColor(APointColor),
      GridSize(Grid),
      Dirs(ADirs),
      surface_(surface) {
  moveSize_ = MoveSizeOnCreate(GridSize);
  memToolTip_ = Comp->toolTip();
  Comp->setToolTip(QString());
  QWidget* parent = Comp->parentWidget();
  for (int i = 0; i < 8; ++i) {
    // Handles are siblings of the element, so their coordinates and the element's share one
    // origin. The parent may delete them first, which the QPointer in alive_ then shows.
    auto* h = new visual::TPanel(parent);
    h->setObjectName(QStringLiteral("ResizeHandle%1").arg(i));
    h->BevelOuter = visual::BevelCut::None;
    h->BevelInner = visual::BevelCut::None;
    h->Color = PointColor;
    h->resize(PointSize, PointSize);
    h->setCursor(ShapeOf(HandleCursorOf(i)));
    h->installEventFilter(this);
    panels_[static_cast<std::size_t>(i)] = h;
    alive_[static_cast<std::size_t>(i)] = h;
  }
  // Remembers whether the element had a cursor of its own. If not, it must be unset later, since
  // setting the saved one would stop it inheriting its parent's.
  hadCursor_ = Comp->testAttribute(Qt::WA_SetCursor);
  memCursor_ = Comp->cursor();
  Comp->setCursor(Qt::SizeAllCursor);
  const DirsRule rule = ApplyDirs(Dirs);
  if (rule.lockPosition) {
    LockPosition = true;
    if (hadCursor_)
      Comp->setCursor(memCursor_);
    else
      Comp->unsetCursor();
  }
  for (int i = 0; i < 8; ++i)
    panels_[static_cast<std::size_t>(i)]->setVisible(rule.visible[static_cast<std::size_t>(i)]);
  PlaceHandles();
  Comp->installEventFilter(this);
  lblPos_ = new visual::TPanel(parent);
  lblPos_->setObjectName(QStringLiteral("ResizePosLabel"));
  lblPos_->BevelOuter = visual::BevelCut::None;
  lblPos_->Color = visual::clYellow;
  lblPos_->resize(80, 16);
  lblPos_->hide();
  lblAlive_ = lblPos_;
}

// Either side may go first: the element is restored only if it still exists, and deleting an
// already vanished handle or label is a delete of null.
TResizeControl::~TResizeControl() {
  if (Comp) {
    Comp->removeEventFilter(this);
    Comp->setToolTip(memToolTip_);
    if (hadCursor_)
      Comp->setCursor(memCursor_);
    else
      Comp->unsetCursor();
  }
  for (const QPointer<QObject>& h : alive_) delete h.data();
  delete lblAlive_.data();
}

// Sets the grab point to the element's centre, so 100 by 40 gives 50,20. It does not start a drag.
void TResizeControl::DrawGridInit() {
  moveSize_ = MoveSizeAfterGridChange(GridSize);
  downX_ = Comp->width() / 2;
  downY_ = Comp->height() / 2;
}

int TResizeControl::handleOf(QObject* o) const {
  for (int i = 0; i < 8; ++i)
    if (alive_[static_cast<std::size_t>(i)].data() == o) return i;
  return -1;
}

// Returning true consumes press, move and release, so the element does not react to them itself.
// Other events, double clicks included, pass through.
bool TResizeControl::eventFilter(QObject* watched, QEvent* event) {
  if (!Comp || (watched != Comp.data() && handleOf(watched) < 0)) return false;
  auto* w = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      panelsMouseDown(w, me->buttons(), me->position().toPoint());
      return true;
    }
    case QEvent::MouseMove:
      panelsMouseMove(w, static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      panelsMouseUp();
      return true;
    default:
      return false;
  }
}

void TResizeControl::panelsMouseDown(QWidget*, Qt::MouseButtons buttons, QPoint pos) {
  // A right button held at the press asks the owner for its menu and starts no drag.
  if (buttons & Qt::RightButton) {
    emit NotifyParent(1, 0);
    return;
  }
  downX_ = pos.x();
  downY_ = pos.y();
  dragging_ = true;
  if (ShowPos) lblPos_->show();
}

void TResizeControl::panelsMouseMove(QWidget* sender, QPoint pos) {
  if (!dragging_) return;
  const int x = pos.x(), y = pos.y();
  if (sender == Comp) {
    if (!LockPosition) {
      const MoveStep s = MoveElement(Comp->x(), Comp->y(), downX_, downY_, x, y, GridSize, moveSize_);
      if (!s.moved) return;
      Comp->move(s.left, s.top);
      // The move rule may ask for the pointer to return to the grab point, so that the next offset
      // is measured from there again.
      if (s.pointerBack) QCursor::setPos(Comp->mapToGlobal(QPoint(downX_, downY_)));
      if (Comp->parentWidget()) Comp->parentWidget()->update();
    }
    if (ShowPos) lblPos_->Caption = "[" + std::to_string(Comp->x()) + "/" + std::to_string(Comp->y()) + "]";
  } else {
    const int h = handleOf(sender);
    const ElementBounds e = ResizeElement({Comp->x(), Comp->y(), Comp->width(), Comp->height()}, h,
                                          sender->x(), sender->y(), downX_, downY_, x, y);
    Comp->setGeometry(e.left, e.top, e.width, e.height);
    if (ShowPos)
      lblPos_->Caption = "[" + std::to_string(Comp->width()) + "/" + std::to_string(Comp->height()) + "]";
  }
  PlaceHandles();
  if (ShowPos) {
    // The position is relative to the sender; adding the sender's own position gives parent
    // coordinates, and 10 pixels more keep the label below the pointer.
    lblPos_->move(x + sender->x(), y + sender->y() + 10);
    lblPos_->raise();
    lblPos_->update();
  }
  const ElementBounds least = AtLeastTen({Comp->x(), Comp->y(), Comp->width(), Comp->height()});
  if (least.width != Comp->width() || least.height != Comp->height()) Comp->resize(least.width, least.height);
}

void TResizeControl::panelsMouseUp() {
  // A release without a drag, such as after a right click, changes nothing.
  if (!dragging_) return;
  dragging_ = false;
  lblPos_->hide();
}

// Also raises each handle, since a sibling could otherwise cover it.
void TResizeControl::PlaceHandles() {
  if (!Comp) return;
  const auto places = HandlePlaces(Comp->x(), Comp->y(), Comp->width(), Comp->height(), PointSize);
  for (int i = 0; i < 8; ++i) {
    visual::TPanel* h = Handle(i);
    if (!h) continue;
    h->move(places[static_cast<std::size_t>(i)].left, places[static_cast<std::size_t>(i)].top);
    h->raise();
  }
}

}  // namespace designer
