/*
 * Computes child, box and text rectangles for several kinds of element from panel size, frame
 * width d and text sizes measured by the caller. The functions keep no state and draw nothing.
 * Slider, dimmer and colour light share a scheme: TrackHeaderBand reserves the top for header and
 * value, the track bar takes what is below, and headerEnd limits the header. Dimmer and colour
 * light also take their button column from LayoutButtons, so widths in these functions must change
 * together.
 */
#include "visual/core/ElementLayout.h"

#include <algorithm>

namespace visual {

std::string ValueBoxSample(std::string_view text) {
  return text.size() < 4 ? std::string("2222") : std::string(text);
}

int TrackHeaderBand(int thHead, int thVal) {
  // Integer halves are added: heights 16 and 20 give 24 and 30, so the band is 30.
  return std::max(thHead + thHead / 2, thVal + thVal / 2);
}

namespace {

// The header runs from its start to a gap before what sits at its right.
int headerEnd(Point header, int rightNeighbour) {
  // Never less than the start, so a crowded panel gives the header zero width instead of a
  // negative one.
  return std::max(header.x, rightNeighbour - 2);
}

}  // namespace

TrackPanelLayout LayoutTrackPanel(int pw, int ph, int d, int thHead, int thVal, int valueWidth,
                                  int textHeight, bool noValue) {
  TrackPanelLayout l;
  const int a = TrackHeaderBand(thHead, thVal);
  l.header = {d + 5, d + thHead / 3};
  // The terms cancel to a right edge of pw - d - 3 and a bottom of ph - d - 5; the band a moves
  // just the top.
  l.trackBar = {d + 2, d + a, d + 2 + pw - 2 * d - 5, d + a + ph - a - 2 * d - 5};
  l.valueBox.left = pw - valueWidth - d - 15;
  l.valueBox.top = d + 3;
  l.valueBox.right = l.valueBox.left + valueWidth;
  l.valueBox.bottom = l.valueBox.top + textHeight + 3;
  l.valueText = {l.valueBox.left + valueWidth / 5, d + textHeight / 3};
  // Without a value the header may run up to the frame at pw - d.
  l.headerRight = headerEnd(l.header, noValue ? pw - d : l.valueBox.left);
  return l;
}

ButtonPair LayoutButtons(int pw, int ph, int d, int buttonWidth, int fontSize) {
  ButtonPair b;
  const int left = pw - buttonWidth - d - 7;
  const int height = ph / 2 - d - 4;
  // Both buttons share one height. For ph 60 and d 2 it is 24, so on covers 6..30 and off 30..54;
  // an odd ph leaves one row between them.
  b.on = {left, d + 4, left + buttonWidth, d + 4 + height};
  const int offTop = ph - height - d - 4;
  b.off = {left, offTop, left + buttonWidth, offTop + height};
  b.captions = fontSize + 3 < height;
  return b;
}

DimmerLayout LayoutDimmer(int kind, char mode, int pw, int ph, int d, int thHead, int thVal, int buttonWidth,
                          int buttonFontSize, int lampWidth, int valueWidth, int textHeight, bool noValue) {
  DimmerLayout l;
  const int a = TrackHeaderBand(thHead, thVal);
  l.header = {d + 5, d + thHead / 3};
  int left = d + 2, width = pw - 2 * d - buttonWidth - 10;
  if (mode != 'H' && kind == 3) {
    // The lamp pushes the left edge right by lampWidth + 4 and takes the same from the width, so
    // the bar still ends one pixel before the button column.
    left = d + lampWidth + 6;
    width = pw - 2 * d - buttonWidth - lampWidth - 14;
  }
  if (kind == 2) {
    // The space below the band is halved between slider and colour bar: ph 80, a 30 and d 2 leave
    // 41, so 20 rows for each. This kind has no buttons, though the width still leaves their
    // column free.
    const int h2 = (ph - a - 2 * d - 5) / 2;
    l.trackBar = {left, d + a, left + width, d + a + h2};
    l.thumbLength = h2;
    l.colourBar = Rect{left + 5, d + a + h2, left + width - 5, d + a + 2 * h2};
  } else {
    l.trackBar = {left, d + a, left + width, d + a + ph - a - 2 * d - 5};
    l.buttons = LayoutButtons(pw, ph, d, buttonWidth, buttonFontSize);
  }
  l.valueBox.left = pw - valueWidth - d - buttonWidth - 15;
  l.valueBox.top = d + 3;
  l.valueBox.right = l.valueBox.left + valueWidth;
  l.valueBox.bottom = l.valueBox.top + textHeight + 3;
  l.valueText = {l.valueBox.left + valueWidth / 5, d + textHeight / 3};
  int right = noValue ? pw - d : l.valueBox.left;
  // Matters when noValue is set: the value box already starts valueWidth + 8 pixels left of the
  // buttons.
  if (l.buttons) right = std::min(right, l.buttons->on.left);
  l.headerRight = headerEnd(l.header, right);
  return l;
}

Rect DimmerLampRect(int constructionHeight) {
  // A square in the lower half: height 60 gives side 30, from (4, 30) to (34, 60).
  const int s = constructionHeight / 2;
  return {4, s, 4 + s, 2 * s};
}

ColorLightLayout LayoutColorLight(int pw, int ph, int d, int thHead, int thVal, int buttonWidth,
                                  int buttonFontSize, int valueWidth, int textHeight, bool noValue) {
  ColorLightLayout l;
  // Six rows stay free above and below; a panel lower than 12 gets an empty lamp instead of an
  // inverted one.
  const int lampSide = std::max(ph - 12, 0);
  const int lampTop = (ph - lampSide) / 2;
  l.lamp = {d + 4, lampTop, d + 4 + lampSide, lampTop + lampSide};
  l.header = {d + lampSide + 4, d + thHead / 3};
  const int a = TrackHeaderBand(thHead, thVal);
  const int left = d + lampSide + 4;
  l.trackBar = {left, d + a, left + pw - 2 * d - buttonWidth - lampSide - 10, d + a + ph - a - 2 * d - 5};
  l.buttons = LayoutButtons(pw, ph, d, buttonWidth, buttonFontSize);
  // Ten pixels further left and ten wider than in LayoutDimmer, so the box ends at the same place
  // and the text has a fixed indent of 5.
  l.valueBox.left = pw - valueWidth - d - buttonWidth - 25;
  l.valueBox.top = d + 3;
  l.valueBox.right = l.valueBox.left + valueWidth + 10;
  l.valueBox.bottom = l.valueBox.top + textHeight + 3;
  l.valueText = {l.valueBox.left + 5, d + textHeight / 3};
  l.headerRight = headerEnd(l.header, std::min(noValue ? pw - d : l.valueBox.left, l.buttons.on.left));
  return l;
}

RoomContrLayout LayoutRoomContr(int devCode, bool showHumidity, bool noValue, int pw, int ph, int thHead,
                                int thVal, int boxWidth, int cWidth) {
  RoomContrLayout l;
  const int x0 = thHead / 2;
  l.header = {x0, (ph - thHead) / 4 - 3};
  const int top = ph - thHead - thHead / 2 - 3;
  const int bottom = top + thVal + 3;
  // This device code centres the set box; for others it lines up with the header.
  const int setLeft = devCode == 10060 ? (pw - boxWidth) / 2 : x0;
  l.setBox = {setLeft, top, setLeft + boxWidth + 3, bottom};
  if (showHumidity) {
    // The third box ends 2 * x0 + cWidth pixels before the measured box, whose place is kept free
    // even when noValue leaves it out.
    const int left = pw - 2 * boxWidth - 4 * x0;
    l.thirdBox = Rect{left, top, left + boxWidth - cWidth, bottom};
  }
  if (!noValue) l.measuredBox = Rect{pw - boxWidth - 2 * x0, top, pw - 2 * x0, bottom};
  return l;
}

FHTLayout LayoutFHT(int modus, int pw, int ph, int th, int setWidth, int w2) {
  FHTLayout l;
  l.th = th;
  const int x0 = th / 2;
  // The gap grows with both panel and font: pw 320 and th 16 give 10 + 4 = 14.
  const int g = pw / 32 + th / 4;
  l.header = {x0, (ph - th) / 4 - 3};
  const int top = ph - th - th / 2 - 3;
  const int bottom = top + th + 3;
  l.setBox = {x0, top, x0 + setWidth + 3, bottom};
  const int modeLeft = x0 + 5 + w2;
  l.modeBox = {modeLeft, top, modeLeft + w2 + g + 3 + (modus >= 2 ? 4 : 0), bottom};
  const int m = modeLeft + 3;
  int e;
  if (modus < 2) {
    l.modeText = {m + g, top + 2};
    e = m + g;
  } else {
    l.caseSymbol = Point{m, top + 2};
    l.modeText = {m + th / 2 + 5, top + 2};
    // From modus 2 on there is no g before the text, so the symbols sit g further left than in the
    // other modes. With th 16, setWidth unused here, w2 40 and g 14, m is 56 and they start at 110
    // instead of 124.
    e = m;
  }
  l.symbols = {e + w2 + g, top + 2};
  l.bar = Rect{pw - 2 * g, 3, pw - g, 3 + ph / 2 - 2};
  l.windowSymbol = {l.symbols.x + th + g, top + 2};
  l.measuredBox = {pw - w2 - x0, top, pw - x0, bottom};
  return l;
}

Rect SymbolSquare(Point p, int s) {
  // The square is half as large again and starts a quarter above and left, which centres the
  // symbol: size 16 at (20, 20) gives (16, 16) to (40, 40).
  const int side = s + s / 2;
  return {p.x - s / 4, p.y - s / 4, p.x - s / 4 + side, p.y - s / 4 + side};
}

ObjPnlChild LayoutObjPnlChild(int mode, int pw, int ph, int textWidth, int th) {
  ObjPnlChild c;
  c.frameWidth = pw;
  const int top = ph / 8;
  const int side = ph - 2 * top;
  if (mode == 1) {
    // The child is placed from the widened frame. For ph 80, pw 100 and textWidth 120, side is 60,
    // the frame becomes 180 wide and the child starts at 105. A mode other than 1 and 2 leaves the
    // child empty.
    if (pw < textWidth) c.frameWidth = textWidth + side;
    const int left = c.frameWidth - side - side / 4;
    c.child = {left, top, left + side, top + side};
  } else if (mode == 2) {
    if (pw < textWidth) c.frameWidth = textWidth + side + th;
    const int left = c.frameWidth - top - side;
    c.child = {left, top, left + side, top + side};
  }
  return c;
}

}  // namespace visual
