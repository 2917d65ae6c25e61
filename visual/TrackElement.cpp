/*
 * Holds a track bar together with its value text and decides which moves get reported. Every
 * change of position arrives at trackChanged, which refreshes the text and, unless the byCode_
 * flag marks the move as the program's own, starts the debounce. When the debounce runs out, the
 * subclass's Report is called. Positions are integers; the factor converts between them and the
 * values shown.
 */
#include "visual/TrackElement.h"

#include <QFontMetrics>

#include "platform/qt/BgrColor.h"
#include "platform/qt/QtText.h"
#include "visual/ElementTimer.h"
#include "visual/core/TrackValue.h"
#include "visual/core/ValueTexts.h"

namespace visual {

using platform::qt::fromBgr;

TTrackElement::TTrackElement(QWidget* owner, int intervalMs, int delay)
    : TPanel(owner), TB(new QSlider(Qt::Horizontal, this)), debounce_(ElementTimer(), intervalMs, delay) {
  TB->setObjectName(QStringLiteral("TB"));
  TB->setCursor(Qt::PointingHandCursor);
  TB->setRange(0, 10);
  UpdateTicks();
  // The handler is tested again here because it may have been removed between the move and the
  // report.
  debounce_.onReport = [this] {
    if (HasHandler()) Report();
  };
  QObject::connect(TB, &QSlider::valueChanged, TB, [this] { trackChanged(); });
}

TTrackElement::~TTrackElement() {
  // The callback holds a bare this, so no report may come due once destruction has begun.
  debounce_.stop();
}

double TTrackElement::AktValue() const {
  return ValueForPosition(TB->value(), aktFakt_);
}

void TTrackElement::SetTopText(const std::string& tz) {
  TopText = tz;
  update();
}

void TTrackElement::SetValueTxt(const std::string& tz) {
  // With ShowValue off the previous text is kept, not cleared.
  if (!ShowValue) return;
  ValueTxt = TrackValueText(tz);
  update();
}

void TTrackElement::SetMax(double max) {
  TB->setMaximum(ScaledLimit(max, aktFakt_));
  UpdateTicks();
}
void TTrackElement::SetMin(double min) {
  TB->setMinimum(ScaledLimit(min, aktFakt_));
  UpdateTicks();
}

// Rescales the limits the bar has now; limits set later are scaled by SetMax and SetMin with the
// new factor. A narrower range can force the position to move, and the flag keeps that from being
// reported as an operator's move.
void TTrackElement::SetFaktor(double fakt) {
  aktFakt_ = fakt;
  const int max = ScaledLimit(TB->maximum(), fakt), min = ScaledLimit(TB->minimum(), fakt);
  byCode_ = true;
  TB->setRange(min, max);
  byCode_ = false;
  UpdateTicks();
}

void TTrackElement::SetSkala(int freq) {
  TB->setTickInterval(freq);
  UpdateTicks();
}

void TTrackElement::ShowSlider(bool b) {
  TB->setStyleSheet(b ? QString()
                      : QStringLiteral("QSlider::handle { background: transparent; border: none; }"));
}

void TTrackElement::MoveByCode(int position) {
  // QSlider emits valueChanged inside setValue, so the flag needs to be set only around the call.
  byCode_ = true;
  TB->setValue(position);
  byCode_ = false;
}

void TTrackElement::PositionChanged() {
  SetValueTxt(TrackNumberText(AktValue(), VK, NK, DecimalSep));
}

void TTrackElement::PlaceTrackBar(const Rect& r) {
  QRect g(r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0));
  // Paint calls this each time; leaving an unchanged geometry alone avoids needless layout and
  // tick work.
  if (TB->geometry() == g) return;
  TB->setGeometry(g);
  UpdateTicks();
}

void TTrackElement::ShowTrackValue(double val) {
  MoveByCode(PositionForValue(val, aktFakt_));
  // Needed although the move also sets the text: an unchanged position emits no signal, and this
  // shows val itself instead of the value read back from the integer position.
  SetValueTxt(TrackNumberText(val, VK, NK, DecimalSep));
}

void TTrackElement::DrawHeader(QPainter& p, Point at, int right) {
  if (NoHeadline || TopText.empty()) return;
  const QFont font = HeadFont();
  const QFontMetrics fm(font);
  const QString text = fm.elidedText(platform::qt::fromCp1252(TopText), Qt::ElideRight, right - at.x);
  if (text.isEmpty()) return;
  p.setFont(font);
  p.setPen(fromBgr(FontColorHead));
  // drawText expects the baseline, so the ascent is added to the top edge.
  p.drawText(at.x, at.y + fm.ascent(), text);
}

void TTrackElement::DrawValueBox(QPainter& p, const Rect& box, Point text) {
  if (NoValue) return;
  FillRect(p, box, fromBgr(ValColor));
  p.setFont(ValFont());
  p.setPen(fromBgr(FontColorVal));
  TextOut(p, text.x, text.y, ValueTxt);
}

namespace {

void place(QWidget* w, const Rect& r) {
  QRect g(r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0));
  if (w->geometry() != g) w->setGeometry(g);
}

}  // namespace

void TTrackElement::PlaceButtons(QPushButton* on, QPushButton* off, const ButtonPair& where) {
  place(on, where.on);
  place(off, where.off);
  const QString onText = where.captions ? platform::qt::fromCp1252(TextV_On) : QString();
  const QString offText = where.captions ? platform::qt::fromCp1252(TextV_Off) : QString();
  // Setting a caption only when it differs spares the button a needless repaint.
  if (on->text() != onText) on->setText(onText);
  if (off->text() != offText) off->setText(offText);
}

QPushButton* TTrackElement::LightButton(const char* name) {
  auto* b = new QPushButton(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(ElementFont("Arial", 8, {}));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

void TTrackElement::trackChanged() {
  PositionChanged();
  // With ShowSkala off the ticks remain until the first change of position, then stay away for
  // good, since ticksCleared_ is never reset.
  if (!ShowSkala && !ticksCleared_) {
    ticksCleared_ = true;
    UpdateTicks();
  }
  if (!byCode_ && HasHandler()) debounce_.movement();
}

void TTrackElement::UpdateTicks() {
  // Without an interval of its own the track bar draws one tick per page step.
  const int interval = TB->tickInterval() > 0 ? TB->tickInterval() : TB->pageStep();
  const bool ticks = !ticksCleared_ && TicksFit(TB->minimum(), TB->maximum(), interval, TB->width());
  const QSlider::TickPosition want = ticks ? QSlider::TicksBelow : QSlider::NoTicks;
  if (TB->tickPosition() != want) TB->setTickPosition(want);
}

}  // namespace visual
