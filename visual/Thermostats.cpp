/*
 * Paints two thermostat panels from the value records their owner fills in. Setters and ShowValues
 * only request a repaint; Paint turns the record into texts, lets a layout function place the
 * boxes and then draws them. What was drawn is kept in members, so the accessors describe the last
 * paint and not a record changed since.
 */
#include "visual/Thermostats.h"

#include "platform/qt/BgrColor.h"
#include "visual/core/ElementLayout.h"

namespace visual {

using platform::qt::fromBgr;

namespace {

void thermostatLook(TPanel& panel) {
  panel.setCursor(Qt::PointingHandCursor);
  panel.BevelInner = BevelCut::Lowered;
  panel.BevelWidth = 1;
}

// Clamps sizes at 0, since a layout in a very small panel may yield a rectangle whose right edge
// lies left of its left one.
QRect qrect(const Rect& r) {
  return QRect(r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0));
}

}  // namespace

TRoomContr::TRoomContr(QWidget* owner) : TPanel(owner) {
  thermostatLook(*this);
}

void TRoomContr::SetTopText(const std::string& tz) {
  ObjBez = tz;
  update();
}

void TRoomContr::Paint(QPainter& p) {
  texts_ = RoomContrValueTexts(DevCode, RoomContrRec, Format);
  const QFont head = HeadFont(), val = ValFont();
  // The boxes are sized from a sample text, not from the current value, so they keep their width
  // as the value changes.
  const int boxWidth = TextWidth(val, DevCode == kDevCodeRoomOnOff ? "ausx" : "-88.8-C.");
  RoomContrLayout l = LayoutRoomContr(DevCode, ShowHumidity, NoValue, width(), height(), TextHeight(head),
                                      TextHeight(val), boxWidth, TextWidth(val, "C."));
  if (!NoHeadline) {
    p.setFont(head);
    p.setPen(fromBgr(FontColorHead));
    TextOut(p, l.header.x, l.header.y, ObjBez);
  }
  p.setFont(val);
  p.setPen(fromBgr(FontColorVal));
  auto box = [&](const Rect& r, const std::string& text) {
    FillRect(p, r, fromBgr(ValColor));
    TextOut(p, r.left + 5, r.top + 2, text);
  };
  box(l.setBox, texts_.set);
  // The third and measured boxes are optional in the layout; they must be tested before they are
  // dereferenced.
  if (l.thirdBox) box(*l.thirdBox, texts_.third);
  if (l.measuredBox) box(*l.measuredBox, texts_.measured);
  if (Selected) DrawSelection(p, 1);
}

TFHTContr::TFHTContr(QWidget* owner) : TPanel(owner) {
  thermostatLook(*this);
}

void TFHTContr::SetTopText(const std::string& tz) {
  ObjBez = tz;
  update();
}

// Draws in layers, where later fills cover earlier ones: header, set value, mode, sun or moon,
// window state, measured value and last the selection frame. Painter state changed for the symbols
// is saved and restored around them.
void TFHTContr::Paint(QPainter& p) {
  const int pw = width(), ph = height();
  QFont font = ElementFont("MS Sans Serif", 8, {true});
  // The text follows the panel height: 60 pixels give a font of 17. The lower bound of 1 keeps the
  // size valid in a panel under 12 pixels high.
  font.setPixelSize(std::max(ph / 3 - 3, 1));
  const int th = TextHeight(font);
  FHTLayout l = LayoutFHT(FHTRec.Modus, pw, ph, th, TextWidth(font, "-88.8-"), TextWidth(font, "-Manu-"));
  p.setFont(font);
  p.setPen(fromBgr(clBlue));
  TextOut(p, l.header.x, l.header.y, ObjBez);

  p.setPen(Qt::black);
  FillRect(p, l.setBox, Qt::white);
  setText_ = FHTSetText(FHTRec.SetPoint, Format);
  TextOut(p, l.setBox.left + 5, l.setBox.top + 2, setText_);
  FillRect(p, l.modeBox, FHTRec.Modus >= 2 ? fromBgr(clLime) : QColor(Qt::white));
  if (FHTRec.Modus < 2) {
    modeText_ = FHTModeText(FHTRec.Modus);
    TextOut(p, l.modeText.x, l.modeText.y, modeText_);
  } else {
    // The case: a black bar with a white handle above it.
    const Point c = *l.caseSymbol;
    p.save();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(c.x, c.y + th / 4 - th / 4, th / 2, th / 4 + 2));
    p.restore();
    p.fillRect(QRect(c.x - th / 4, c.y + th / 4, th, th / 2 + 2), Qt::black);
    modeText_ = FHTEndText(FHTRec.Modus, FHTRec.Koffer, Format);
    TextOut(p, l.modeText.x, l.modeText.y, modeText_, QColor(Qt::white));
  }
  const int s = th;
  const QRect square = qrect(SymbolSquare(l.symbols, s));
  // Exact comparison: the symbol appears only when the set point equals the stored temperature. If
  // both temperatures are equal both flags are true, and the moon's square then covers the sun.
  sun_ = FHTRec.SetPoint == FHTRec.KomfTemp;
  moon_ = FHTRec.SetPoint == FHTRec.AbsTemp;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRect disc(l.symbols.x, l.symbols.y, s, s);
  if (sun_) {
    p.fillRect(square, fromBgr(clSilver));
    p.setPen(Qt::NoPen);
    p.setBrush(fromBgr(clYellow));
    p.drawEllipse(disc);
    p.setPen(QPen(fromBgr(clGray), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc.adjusted(2, 2, -2, -2));
  }
  if (moon_) {
    p.fillRect(square, fromBgr(clGray));
    p.setPen(Qt::NoPen);
    p.setBrush(fromBgr(clYellow));
    p.drawEllipse(disc.translated(s / 16, 0));
    p.setBrush(fromBgr(clGray));
    // A second disc in the background grey, shifted right and up, cuts the yellow one to a
    // crescent. With s 16 the yellow disc moves 1 right, the grey one 5 right and 2 up, leaving
    // the lower left edge.
    p.drawEllipse(disc.translated(s / 4 + s / 16, -s / 8));
  }
  p.restore();
  if (FHTRec.FenstStat != 0) {
    if (FHTRec.FenstStat & 1) {
      const QRect bar = qrect(*l.bar);
      p.fillRect(bar, Qt::white);
      p.fillRect(QRect(bar.left(), bar.top(), bar.width(), bar.height() / 2), fromBgr(clBlue));
      // The red half takes the rest of the height, so an odd bar has no gap: 7 pixels split into 3
      // blue and 4 red.
      p.fillRect(
          QRect(bar.left(), bar.top() + bar.height() / 2, bar.width(), bar.height() - bar.height() / 2),
          fromBgr(clRed));
      FrameRect(p, *l.bar, Qt::black);
    }
    const QRect sq = qrect(SymbolSquare(l.windowSymbol, s));
    const QRect win(sq.left() + 2, sq.top() + 4, sq.width() - 8, sq.height() - 8);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    // The bits are tested one by one. Both symbols use the same square, so with 0x10 and 0x20 set
    // the aqua one is drawn last and covers the red.
    if (FHTRec.FenstStat & 0x10) {
      p.fillRect(sq, fromBgr(clRed));
      p.drawRect(win);
      p.drawLine(win.center().x(), win.top(), win.center().x(), win.bottom());
      p.drawLine(win.left(), win.center().y(), win.right(), win.center().y());
    }
    if (FHTRec.FenstStat & 0x20) {
      p.fillRect(sq, fromBgr(clAqua));
      p.drawRect(win);
      p.drawLine(win.left(), win.center().y(), win.center().x(), win.center().y());
      p.drawLine(win.right(), win.top(), win.right() + 2, win.top() + 2);
      p.drawLine(win.right() + 2, win.top() + 2, win.right() + 2, win.bottom() + 2);
    }
    p.restore();
  }
  FillRect(p, l.measuredBox, fromBgr(clAqua));
  p.setPen(Qt::black);
  p.setFont(font);
  TextOut(p, l.measuredBox.left + 5, l.measuredBox.top + 2, FHTMeasuredText(FHTRec.CurTemp, Format));
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
