/*
 * Paints a push button by hand in layers, each drawn inside the rectangle the one before left
 * over: focus frame, pressed or raised edge, face, caption. OnDrawButton then runs on top, and the
 * dotted focus and selection frames come last, so a handler cannot cover them. The pressed and
 * disabled states come from QPushButton, while isFocused_ is set through SetButtonStyle.
 */
#include "visual/ColorButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "platform/qt/BgrColor.h"

namespace visual {

using platform::qt::fromBgr;

TColorButton::TColorButton(QWidget* owner) : QPushButton(owner) {}

void TColorButton::SetButtonStyle(bool isDefault) {
  // An unchanged style asks for no repaint.
  if (isDefault == isFocused_) return;
  isFocused_ = isDefault;
  update();
}

void TColorButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click is a second press.
  mousePressEvent(event);
}

void TColorButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
  QPushButton::changeEvent(event);
}

void TColorButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const OwnerDrawState state{isDown(), !isEnabled(), hasFocus()};
  const QRect item = rect();
  QRect r = item;
  const bool focusFrame = isFocused_ || hasFocus() || isDefault();
  // Any of the three focus signs gives the solid frame, which costs one pixel on each side. The
  // dotted frame further down needs both isFocused_ and the real keyboard focus.
  if (focusFrame) {
    p.setPen(fromBgr(clWindowFrame));
    p.setBrush(Qt::NoBrush);
    // drawRect with a one pixel pen reaches one pixel past the rectangle's size, hence the -1 that
    // keeps the line inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (state.selected) {
    p.setPen(fromBgr(clBtnShadow));
    p.setBrush(fromBgr(clBtnFace));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
    // The shift moves face and caption together, which makes the button look pushed in. Without a
    // focus frame, a 40 x 20 button has its face at (2, 2) with 38 x 18 pixels here, against 36 x
    // 16 when raised.
    r.translate(1, 1);
  } else {
    // The push-button frame: light top-left, dark bottom-right.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), fromBgr(clBtnHighlight));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), fromBgr(clBtnHighlight));
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(0x69, 0x69, 0x69));
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(0x69, 0x69, 0x69));
    p.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), fromBgr(clBtnShadow));
    p.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), fromBgr(clBtnShadow));
    r.adjust(2, 2, -2, -2);
  }
  p.fillRect(r, fromBgr(Color));
  p.setFont(font());
  if (state.disabled) {
    // Embossed: a light copy one pixel down and right, the grey text over it.
    p.setPen(fromBgr(clBtnHighlight));
    p.drawText(r.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
    p.setPen(fromBgr(clBtnShadow));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
  } else {
    p.setPen(fromBgr(FontColor));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
  }
  // The handler gets the face rectangle left inside the frames, not the whole button.
  if (OnDrawButton) OnDrawButton(this, r, state);
  if (isFocused_ && hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(item.adjusted(4, 4, -5, -5));
  }
  if (Selected) {
    p.setPen(QPen(Qt::red, 1, Qt::DotLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(2, 2, width() - 5, height() - 5));
  }
}

}  // namespace visual
