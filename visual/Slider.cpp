#include "visual/Slider.h"

#include "platform/qt/BgrColor.h"
#include "visual/core/ElementLayout.h"
#include "visual/core/TrackValue.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TETrackPnl::TETrackPnl(QWidget* owner) : TTrackElement(owner, 100, 10) {}

void TETrackPnl::SetValue(double val) {
  MoveByCode(PositionForValue(val, Faktor()));
  SetValueTxt(FormatWidth(val, VK, NK));
}

void TETrackPnl::Report() {
  ValChanged(AktValue(), IdxVal);
}

void TETrackPnl::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const QFont head = HeadFont(), val = ValFont();
  const int valueWidth = TextWidth(val, ValueBoxSample(ValueTxt));
  TrackPanelLayout l =
      LayoutTrackPanel(width(), height(), d, TextHeight(head), TextHeight(val), valueWidth, TextHeight(val));
  if (!NoHeadline) {
    p.setFont(head);
    p.setPen(fromBgr(FontColorHead));
    TextOut(p, l.header.x, l.header.y, TopText);
  }
  PlaceTrackBar(l.trackBar);
  if (!NoValue) {
    FillRect(p, l.valueBox, fromBgr(ValColor));
    p.setFont(val);
    p.setPen(fromBgr(FontColorVal));
    TextOut(p, l.valueText.x, l.valueText.y, ValueTxt);
  }
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
