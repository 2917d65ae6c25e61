#include "visual/TrackElement.h"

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
  TB->setTickPosition(QSlider::TicksBelow);
  TB->setRange(0, 10);
  debounce_.onReport = [this] {
    if (HasHandler()) Report();
  };
  QObject::connect(TB, &QSlider::valueChanged, TB, [this] { trackChanged(); });
}

TTrackElement::~TTrackElement() {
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
  if (!ShowValue) return;
  ValueTxt = TrackValueText(tz);
  update();
}

void TTrackElement::SetMax(double max) {
  TB->setMaximum(ScaledLimit(max, aktFakt_));
}
void TTrackElement::SetMin(double min) {
  TB->setMinimum(ScaledLimit(min, aktFakt_));
}

void TTrackElement::SetFaktor(double fakt) {
  aktFakt_ = fakt;
  const int max = ScaledLimit(TB->maximum(), fakt), min = ScaledLimit(TB->minimum(), fakt);
  byCode_ = true;
  TB->setRange(min, max);
  byCode_ = false;
}

void TTrackElement::SetSkala(int freq) {
  TB->setTickInterval(freq);
}

void TTrackElement::ShowSlider(bool b) {
  TB->setStyleSheet(b ? QString()
                      : QStringLiteral("QSlider::handle { background: transparent; border: none; }"));
}

void TTrackElement::MoveByCode(int position) {
  byCode_ = true;
  TB->setValue(position);
  byCode_ = false;
}

void TTrackElement::PositionChanged() {
  SetValueTxt(FormatWidth(AktValue(), VK, NK));
}

void TTrackElement::PlaceTrackBar(const Rect& r) {
  QRect g(r.left, r.top, std::max(r.width(), 0), std::max(r.height(), 0));
  if (TB->geometry() != g) TB->setGeometry(g);
}

void TTrackElement::ShowTrackValue(double val) {
  MoveByCode(PositionForValue(val, aktFakt_));
  SetValueTxt(FormatWidth(val, VK, NK));
}

void TTrackElement::DrawHeader(QPainter& p, Point at) {
  if (NoHeadline) return;
  p.setFont(HeadFont());
  p.setPen(fromBgr(FontColorHead));
  TextOut(p, at.x, at.y, TopText);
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
  if (!ShowSkala) TB->setTickPosition(QSlider::NoTicks);
  if (!byCode_ && HasHandler()) debounce_.movement();
}

}  // namespace visual
