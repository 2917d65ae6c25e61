// Every element kind painted at its smallest and at a large size with
// extreme ranges: each paint ends in bounded time, and an idle element
// paints nothing (no paint that triggers its own repaint).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "visual/Blinds.h"
#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visual/Thermostats.h"
#include "visual/tests/ElementTesting.h"

namespace visual {
namespace {

using platform::qt::harness::processEvents;

// Counts the paint events of a widget and its children.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) {
    w->installEventFilter(this);
    for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

struct Range {
  const char* name;
  double min, max, value;
};
// No maximum is what the client keeps for an object without one.
const Range kRanges[] = {
    {"no maximum", 0, 999999999, 50},
    {"0 to 0", 0, 0, 0},
    {"negative", -40, -10, -25},
    {"negative without limit", -999999999, 0, -5},
};

struct Size {
  int w, h;
};
const Size kSizes[] = {{1, 1}, {20, 10}, {80, 30}, {1600, 400}};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<QWidget>(const Range&)> make;
};

template <typename T>
void track(T& t, const Range& r) {
  t.SetTopText(
      "Au\xdf"
      "entemperatur");
  t.SetMin(r.min);
  t.SetMax(r.max);
  t.SetValue(r.value);
}

std::unique_ptr<QWidget> dimmer(int kind, char mode, int devCode, const Range& r) {
  auto d = std::make_unique<TDimmerPanel>(nullptr, kind);
  d->Mode = mode;
  d->DevCode = devCode;
  d->ShowSkala = mode != 'Z';
  d->ValChanged = [](int, double, int, int) {};
  track(*d, r);
  return d;
}

const Kind kKinds[] = {
    {"text frame",
     [](const Range& r) {
       auto e = std::make_unique<TPSPanel>(nullptr);
       e->SetTopText(
           "K\xfc"
           "che");
       e->SetBottomText(std::to_string(r.value));
       return e;
     }},
    {"bar gauge",
     [](const Range& r) {
       auto e = std::make_unique<TPSGauge>(nullptr);
       e->MinValue = static_cast<int>(r.min);
       e->MaxValue = static_cast<int>(r.max);
       e->Kind = 'P';
       e->Init();
       e->SetValue(r.value);
       return e;
     }},
    {"vertical gauge",
     [](const Range& r) {
       auto e = std::make_unique<TPSGauge>(nullptr);
       e->Direction = 2;
       e->MinValue = static_cast<int>(r.min);
       e->MaxValue = static_cast<int>(r.max);
       e->Init();
       e->SetValue(r.value);
       return e;
     }},
    {"object frame",
     [](const Range&) {
       auto e = std::make_unique<TEObjPnl>(nullptr);
       e->ObjBez = "T\xfcrklingel";
       e->Init(2);
       return e;
     }},
    {"slider",
     [](const Range& r) {
       auto e = std::make_unique<TETrackPnl>(nullptr);
       e->ValChanged = [](double, int) {};
       track(*e, r);
       return e;
     }},
    {"dimmer 1200", [](const Range& r) { return dimmer(1, 'H', 1200, r); }},
    {"dimmer colour bar", [](const Range& r) { return dimmer(2, 'H', 1260, r); }},
    {"dimmer 1250 value code 40060", [](const Range& r) { return dimmer(3, 'Z', 1250, r); }},
    {"dimmer 1260 lamp", [](const Range& r) { return dimmer(3, 'H', 1260, r); }},
    {"colour light",
     [](const Range& r) {
       auto e = std::make_unique<TColorLight>(nullptr);
       e->SetTopText("Farbe");
       e->SetMin(static_cast<int>(r.min));
       e->SetMax(static_cast<int>(r.max));
       e->SetValue(static_cast<int>(r.value));
       return e;
     }},
    {"room thermostat",
     [](const Range& r) {
       auto e = std::make_unique<TRoomContr>(nullptr);
       e->Init(10010, 1);
       e->SetTopText(
           "B\xe4"
           "der");
       e->RoomContrRec.SetPoint = static_cast<float>(r.value);
       e->RoomContrRec.ActTemperature = static_cast<float>(r.min);
       e->RoomContrRec.ActHumidity = static_cast<float>(r.max);
       e->ShowHumidity = true;
       e->ShowValues();
       return e;
     }},
    {"radiator thermostat",
     [](const Range& r) {
       auto e = std::make_unique<TFHTContr>(nullptr);
       e->SetTopText(
           "B\xe4"
           "der");
       e->FHTRec.SetPoint = static_cast<float>(r.value);
       e->FHTRec.CurTemp = static_cast<float>(r.max);
       e->ShowValues();
       return e;
     }},
    {"blinds",
     [](const Range& r) {
       auto e = std::make_unique<TPSJaloPn>(nullptr);
       e->SetTopText("Rollladen");
       e->Init();
       e->SetLevels(static_cast<int>(r.value), static_cast<int>(r.min));
       return e;
     }},
    {"button",
     [](const Range&) {
       auto e = std::make_unique<TPSButton>(nullptr);
       e->setText(QStringLiteral("T\u00fcr"));
       return e;
     }},
};

TEST(PaintBounds, EveryKindPaintsInBoundedTimeAndRestsWhenIdle) {
  platform::qt::harness::ensureApplication();
  testing::ManualTimers timers;  // no debounce report runs by itself
  struct Shown {
    std::string name;
    std::unique_ptr<QWidget> element;
    std::unique_ptr<PaintCounter> paints;
  };
  // One size at a time, every kind and range side by side: one second of
  // idle for all of them.
  for (const Size& s : kSizes) {
    std::vector<Shown> shown;
    for (const Kind& k : kKinds)
      for (const Range& r : kRanges) {
        Shown e{
            std::string(k.name) + ", " + r.name + ", " + std::to_string(s.w) + " x " + std::to_string(s.h),
            k.make(r), nullptr};
        e.element->resize(s.w, s.h);
        QElapsedTimer t;
        t.start();
        const QImage first = testing::grabbed(e.element.get());
        // Under the sanitizers; a tick per step of a range without limit
        // takes seconds.
        EXPECT_LT(t.elapsed(), 1500) << e.name;
        EXPECT_FALSE(first.isNull()) << e.name;
        shown.push_back(std::move(e));
      }
    processEvents();
    for (Shown& e : shown) e.paints = std::make_unique<PaintCounter>(e.element.get());
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1000) {
      processEvents();
      QThread::msleep(5);
    }
    for (const Shown& e : shown) EXPECT_EQ(e.paints->count, 0) << e.name;
  }
}

// At the smallest size a view gives a slider, the header ends before the
// value box instead of running under it.
TEST(PaintBounds, SliderHeaderStopsBeforeTheValueBox) {
  platform::qt::harness::ensureApplication();
  TETrackPnl s;
  s.resize(80, 30);
  s.FontColorHead = clBlue;
  s.ValColor = clRed;
  s.FontColorVal = clBlack;
  s.SetMax(60);
  s.SetTopText(
      "Au\xdf"
      "entemperatur");
  s.SetValue(12);
  const QImage image = testing::grabbed(&s);
  const QColor red = platform::qt::fromBgr(clRed);
  // The value box: the red pixels; no header pixel lies in or right of it.
  int boxLeft = image.width();
  for (int y = 0; y < image.height() / 2; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (testing::near(image.pixel(x, y), red, 0)) boxLeft = std::min(boxLeft, x);
  ASSERT_LT(boxLeft, image.width());
  const QColor blue = platform::qt::fromBgr(clBlue);
  int headerRight = -1;
  for (int y = 0; y < image.height() / 2; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (testing::near(image.pixel(x, y), blue, 60)) headerRight = std::max(headerRight, x);
  EXPECT_GE(headerRight, 5);  // the header is drawn
  EXPECT_LT(headerRight, boxLeft);
}

}  // namespace
}  // namespace visual
