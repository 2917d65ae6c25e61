/*
 * Paints a slider panel and passes its debounced value to a callback. Each paint measures the
 * fonts, computes the layout afresh and moves the child track bar to fit, so a change of size or
 * font needs only a repaint.
 */
#include "visual/Slider.h"

#include "platform/qt/BgrColor.h"
#include "visual/core/ElementLayout.h"
#include "visual/core/TrackValue.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TETrackPnl::TETrackPnl(QWidget* owner) : TTrackElement(owner, 100, 10) {}

void TETrackPnl::SetValue(double val) {
  ShowTrackValue(val);
}

// The base class tests HasHandler before it calls this, so ValChanged is set here.
void TETrackPnl::Report() {
  ValChanged(AktValue(), IdxVal);
}

void TETrackPnl::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const QFont head = HeadFont(), val = ValFont();
  const int valueWidth = TextWidth(val, ValueBoxSample(ValueTxt));
  TrackPanelLayout l = LayoutTrackPanel(width(), height(), d, TextHeight(head), TextHeight(val), valueWidth,
                                        TextHeight(val), NoValue);
  DrawHeader(p, l.header, l.headerRight);
  PlaceTrackBar(l.trackBar);
  DrawValueBox(p, l.valueBox, l.valueText);
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
