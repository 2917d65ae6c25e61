/*
 * Paints a header above a value, either as one centred line or as several lines from the left. The
 * setters store a text and ask for a repaint; the choice of mode, font fitting and line splitting
 * happen in Paint. Paint also writes back to the fields: it normalises BottomText, may switch
 * AutoSize off and refills the list of drawn lines.
 */
#include "visual/TextFrame.h"

#include "platform/qt/BgrColor.h"
#include "visual/core/TextLayout.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TEPanel::TEPanel(QWidget* owner) : TPanel(owner) {}

void TEPanel::SetTopText(const std::string& tz) {
  TopText = tz;
  update();
}

void TEPanel::SetBottomText(const std::string& tz) {
  BottomText = tz;
  update();
}

void TEPanel::SetText(const std::string& tz) {
  Caption.clear();
  for (std::size_t i = 0; i < tz.size(); ++i) {
    // Skipping the second '<' makes "a<<b" two lines, while a single '<' stays as text; "<<<"
    // gives a break and one '<'.
    if (tz[i] == '<' && i + 1 < tz.size() && tz[i + 1] == '<') {
      Caption += '\n';
      ++i;
    } else {
      Caption += tz[i];
    }
  }
  update();
}

void TEPanel::Paint(QPainter& p) {
  const int d = BevelWidth + BorderWidth;
  const int pw = width(), ph = height();
  BottomText = PanelBottomText(BottomText);
  const bool multi = IsMultiLine(BottomText, RowCount);
  // This clears the public field itself, so AutoSize stays off even if a later text has one line.
  if (multi) AutoSize = false;

  QFont head = HeadFont();
  if (AutoSize && !NoHeadline) {
    head.setFamily(InstalledFamily("Arial"));
    auto at = [&](int h) {
      QFont f = head;
      f.setPixelSize(std::max(h, 1));
      return f;
    };
    int h = FitHeaderHeight(
        HeaderStartHeight(ph, RowCount, d), pw, ph, [&](int px) { return TextWidth(at(px), TopText); },
        [&](int px) { return TextHeight(at(px)); });
    head = at(h);
  }
  p.setFont(head);
  int th = TextHeight(head);
  // Multi-line mode gives the header a band of two text lines; otherwise the rule sits at half
  // height.
  int a = multi ? 2 * th : ph / 2;
  if (!NoHeadline) {
    DrawLine(p, {{d + 3, a}, {pw - 3 - d, a}, 1}, fromBgr(clGray));
    p.setPen(fromBgr(FontColorHead));
    const int y = multi ? th / 2 : (d + a - th) / 2;
    TextOut(p, (pw - TextWidth(head, TopText)) / 2, y, TopText);
  } else if (multi) {
    a = 0;
  }

  QFont val = ValFont();
  p.setPen(fromBgr(FontColorVal));
  drawnLines_.clear();
  if (multi) {
    // Every line whose top lies inside the frame.
    const int top0 = a + th / 3;
    // Rounds up so that a partly visible last line counts. With ph 100, d 1, th 12 and top0 28
    // this is (99 - 28 + 11) / 12 = 6, with tops from 28 to 88; a seventh would start at 100.
    const int maxLines = th > 0 && ph - d > top0 ? (ph - d - top0 + th - 1) / th : 0;
    p.setFont(val);
    drawnLines_ = PanelLines(BottomText, RowCount, RowLength, maxLines);
    const int x = TextWidth(val, "W");
    for (std::size_t i = 0; i < drawnLines_.size(); ++i)
      TextOut(p, x, a + static_cast<int>(i) * th + th / 3, drawnLines_[i]);
  } else {
    if (AutoSize) {
      const int limit = pw - TextWidth(val, "HI");
      int size = FitValueSize(val.pointSize(), limit, [&](int s) {
        QFont f = val;
        f.setPointSize(s);
        return TextWidth(f, BottomText);
      });
      val.setPointSize(size);
    }
    p.setFont(val);
    const int x = (pw - TextWidth(val, BottomText)) / 2;
    // Without a header, a is still half the height, so the line is centred in the panel; otherwise
    // it is centred between the rule and the lower bevel.
    const int y = NoHeadline ? a - th / 2 : (ph + a - d - th) / 2;
    TextOut(p, x, y, BottomText);
  }
  if (Selected) DrawSelection(p, 1);
}

}  // namespace visual
