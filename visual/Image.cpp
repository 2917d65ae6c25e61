/*
 * Draws a picture at the place PictureRect() computes from the fields and the control's size at
 * each paint, and passes on left mouse releases. After writing a field directly, the owner has to
 * call update(); SetPicture() does so itself.
 */
#include "visual/Image.h"

#include <QMouseEvent>
#include <QPainter>

namespace visual {

TImage::TImage(QWidget* owner) : QWidget(owner) {}

void TImage::SetPicture(const QImage& picture) {
  Picture = picture;
  update();
}

QRect TImage::PictureRect() const {
  if (Picture.isNull()) return {};
  QSize size = Picture.size();
  if (Stretch)
    size = this->size();
  else if (Proportional && (size.width() > width() || size.height() > height()))
    size = size.scaled(this->size(), Qt::KeepAspectRatio);
  QPoint at = Center ? QPoint((width() - size.width()) / 2, (height() - size.height()) / 2) : QPoint(0, 0);
  return QRect(at, size);
}

void TImage::paintEvent(QPaintEvent*) {
  if (Picture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!Transparent) p.fillRect(PictureRect(), Qt::white);
  p.drawImage(PictureRect(), Picture);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Runs even if the mouse was released outside the control, unlike OnClick, and comes before it.
  if (OnMouseUp) OnMouseUp();
  if (rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

}  // namespace visual
