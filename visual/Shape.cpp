#include "visual/Shape.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/BgrColor.h"

namespace visual {

TShape::TShape(QWidget* owner) : QWidget(owner) {}

void TShape::SetBrushColor(Colour c) {
  // The owner sets it from its paint; a repaint of the unchanged shape
  // would repaint the owner again.
  if (c == BrushColor) return;
  BrushColor = c;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(platform::qt::fromBgr(BrushColor));
  const int side = std::min(width(), height()) - 1;
  p.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

void TShape::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnMouseUp) OnMouseUp();
}

}  // namespace visual
