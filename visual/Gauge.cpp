/*
 * Paints a gauge from its fields: optional frame, bar, value text, header, selection. Init() and
 * each paint run compute(), which derives the frame inset and the bar's top from the header font,
 * so changed fonts or bevels take effect at the next paint. The paint also stores the bar and the
 * text it drew, which LastBar() and LastValueText() return.
 */
#include "visual/Gauge.h"

#include "platform/qt/BgrColor.h"
#include "visual/core/TextLayout.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TEGauge::TEGauge(QWidget* owner) : TPanel(owner) {
  // Stays hidden until Init() shows it, so the owner can set the fields first.
  hide();
}

void TEGauge::SetValue(double v) {
  value_ = v;
  update();
}

void TEGauge::compute(const QFont& head) {
  d_ = GaugeFrame(BevelWidth, BorderWidth);
  ht_ = TextHeight(head) + 4;
  h_ = GaugeBarTop(d_, ht_, NoHeadline, Direction);
}

void TEGauge::Init() {
  compute(HeadFont());
  show();
  update();
}

void TEGauge::Paint(QPainter& p) {
  const int pw = width(), ph = height();
  QFont head = HeadFont();
  compute(head);
  QFont val = ValFont();
  const QColor face = fromBgr(Color);
  // The gauge draws its own black frame only when the panel has no border and its inner bevel is
  // not Space.
  if (BorderWidth == 0 && !BorderSingle && BevelInner != BevelCut::Space) {
    FillRect(p, {d_, d_, pw - d_, ph - d_}, face);
    FrameRect(p, {d_, d_, pw - d_, ph - d_}, Qt::black);
    DrawLine(p, {{d_, h_}, {pw - d_ - 1, h_}, 1}, Qt::black);
  }
  bar_ = ComputeGaugeBar({pw, ph, d_, h_, MinValue, MaxValue, value_, Direction});
  valueText_.clear();
  // Without a bar the paint ends here. The text was cleared before, so LastValueText() does not
  // return that of an earlier paint.
  if (!bar_.drawn) return;
  FillRect(p, bar_.bar, fromBgr(BkColor));
  if (bar_.hasZeroLine) DrawLine(p, bar_.zeroLine, Qt::black);

  if (AutoSize) {
    // The fit tries sizes through the callback, which measures Header in the value font at size s.
    GaugeFit fit = FitGaugeFont(val.pointSize(), pw, ph, Direction, d_, [&](int s) {
      QFont f = val;
      f.setPointSize(s);
      return TextWidth(f, Header);
    });
    val.setPointSize(fit.size);
    if (fit.styleCleared) val = ElementFont(FontNameVal, fit.size, {});
    compute(val);
  }
  const bool vertical = Direction != 0;
  // The value is drawn without styles, whatever FontStyleVal says; name and size remain.
  val.setBold(false);
  val.setItalic(false);
  val.setUnderline(false);
  val.setStrikeOut(false);
  valueText_ = GaugeValueText(Kind, value_, DezSt, DecimalSep, MaxValue);
  if (NoValue) valueText_.clear();
  if (!valueText_.empty()) {
    const int tw = TextWidth(val, valueText_);
    // A vertical gauge drops text that does not fit: at a width of 30, a text of 25 pixels is
    // drawn and one of 26 is not. A horizontal gauge draws it at any width.
    if (!(vertical && tw >= pw - 4)) {
      p.setFont(val);
      p.setPen(fromBgr(FontColorVal));
      // Centres the text between h_ and ph - d_. With ph 60, h_ 20, d_ 2 and a text height of 14
      // the top is 32.
      TextOut(p, pw / 2 - tw / 2, (ph + h_ - d_ - TextHeight(val)) / 2, valueText_, face);
    } else {
      valueText_.clear();
    }
  }
  if (!NoHeadline) {
    const int tw = TextWidth(head, Header);
    if (!(vertical && tw >= pw - 4)) {
      p.setFont(head);
      p.setPen(fromBgr(FontColorHead));
      TextOut(p, (pw - tw) / 2, d_ + 2, Header, face);
    }
  }
  if (Selected) DrawSelection(p, 2);
}

}  // namespace visual
