/*
 * Provides the base panel and the font and drawing helpers the elements share. Each paint first
 * runs PaintBase(), which draws borders, face and caption, and then the element's own Paint() over
 * it with the same painter. Texts arrive as code page 1252 bytes and are converted both for
 * measuring and for drawing, so widths match what is shown.
 */
#include "visual/Panel.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>

#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"

namespace visual {

using platform::qt::fromBgr;

QString InstalledFamily(const std::string& name) {
  // The design's Windows fonts are not installed on Linux: the sans-serif
  // family stands in for them.
  static const char* const kSans[] = {"MS Sans Serif",        "Arial",   "Tahoma", "Verdana",
                                      "Microsoft Sans Serif", "Segoe UI"};
  for (const char* s : kSans)
    if (name == s) return QStringLiteral("DejaVu Sans");
  QString family = platform::qt::fromCp1252(name);
  // An empty or unknown name also falls back to DejaVu Sans.
  return family.isEmpty() || !QFontDatabase::hasFamily(family) ? QStringLiteral("DejaVu Sans") : family;
}

QFont ElementFont(const std::string& name, int size, const FontStyles& styles) {
  QFont f(InstalledFamily(name));
  // Qt rejects point sizes of 0 or less, so these become 8.
  f.setPointSize(size > 0 ? size : 8);
  f.setBold(styles.bold);
  f.setItalic(styles.italic);
  f.setUnderline(styles.underline);
  f.setStrikeOut(styles.strikeOut);
  return f;
}

int TextWidth(const QFont& font, const std::string& text) {
  return QFontMetrics(font).horizontalAdvance(platform::qt::fromCp1252(text));
}

int TextHeight(const QFont& font) {
  return QFontMetrics(font).height();
}

TPanel::TPanel(QWidget* owner) : QWidget(owner) {
  // Tells Qt not to clear the background, so PaintBase() must cover every pixel of the panel.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBase(p);
  Paint(p);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the panel cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

namespace {

// Draws nested one pixel frames and leaves r as the area inside them: 100 x 50 with width 2
// becomes 96 x 46. The loop stops when nothing is left. The bottom and right lines come last, so
// they own the shared corners.
void frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width) {
  for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    r.adjust(1, 1, -1, -1);
  }
}

void bevel(QPainter& p, QRect& r, BevelCut cut, const QColor& face, int width) {
  const QColor light = fromBgr(clBtnHighlight), shadow = fromBgr(clBtnShadow);
  switch (cut) {
    case BevelCut::Raised:
      frame3D(p, r, light, shadow, width);
      break;
    case BevelCut::Lowered:
      frame3D(p, r, shadow, light, width);
      break;
    case BevelCut::Space:
      // Space takes up the bevel's width in the face colour, whereas None leaves r as it is.
      frame3D(p, r, face, face, width);
      break;
    case BevelCut::None:
      break;
  }
}

}  // namespace

void TPanel::PaintBase(QPainter& p) {
  const QColor face = fromBgr(Color);
  QRect r = rect();
  // The order runs from outside to inside, as each step shrinks r for the next. With only a raised
  // outer bevel of width 1 and BorderWidth 2, the face starts 3 pixels in.
  if (BorderSingle) frame3D(p, r, fromBgr(clWindowFrame), fromBgr(clWindowFrame), 1);
  bevel(p, r, BevelOuter, face, BevelWidth);
  frame3D(p, r, face, face, BorderWidth);
  bevel(p, r, BevelInner, face, BevelWidth);
  p.fillRect(r, face);
  if (!Caption.empty()) {
    p.setPen(fromBgr(clBtnText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter, platform::qt::fromCp1252(Caption));
  }
}

void TPanel::TextOut(QPainter& p, int x, int y, const std::string& text, std::optional<QColor> bg) {
  if (text.empty()) return;
  const QString t = platform::qt::fromCp1252(text);
  QFontMetrics fm(p.font());
  if (bg) p.fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), *bg);
  // Callers give the top of the text, but drawText wants the baseline, hence the added ascent.
  p.drawText(x, y + fm.ascent(), t);
}

void TPanel::FillRect(QPainter& p, const Rect& r, const QColor& colour) {
  // Right and bottom are exclusive, and an empty or inverted rectangle draws nothing.
  if (r.width() > 0 && r.height() > 0) p.fillRect(QRect(r.left, r.top, r.width(), r.height()), colour);
}

void TPanel::FrameRect(QPainter& p, const Rect& r, const QColor& colour) {
  if (r.width() <= 0 || r.height() <= 0) return;
  QRect q(r.left, r.top, r.width(), r.height());
  // A copy, because frame3D shrinks the rectangle it is given; the frame lies inside r.
  QRect inner = q;
  frame3D(p, inner, colour, colour, 1);
}

void TPanel::DrawLine(QPainter& p, const Line& l, const QColor& colour) {
  // Saved and restored so that the caller's pen survives the line.
  p.save();
  p.setPen(QPen(colour, l.width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(l.from.x, l.from.y, l.to.x, l.to.y);
  p.restore();
}

void TPanel::DrawSelection(QPainter& p, int penWidth) const {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::red, penWidth, Qt::DotLine, Qt::FlatCap));
  // Pixels 2 .. width - 3: the right and bottom ends excluded.
  p.drawRect(QRect(2, 2, width() - 5, height() - 5));
  p.restore();
}

}  // namespace visual
