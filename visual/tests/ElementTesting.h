#pragma once
// Helpers of the element tests: grabbing a control into an image, counting
// pixels of a colour, and hand-driven debounce timers.
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/qt/BgrColor.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "visual/core/testing/ManualTicks.h"

namespace visual::testing {

inline QImage grabbed(QWidget* w) {
  w->show();
  platform::qt::harness::processEvents();
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool near(QRgb a, QColor b, int tolerance = 8) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

inline int countColour(const QImage& image, QColor c, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += near(image.pixel(x, y), c, 0);
  return n;
}

// Installs a factory of ManualTicks for the elements created while it
// lives; timers() are the ones made, in order.
class ManualTimers {
 public:
  ManualTimers() {
    SetTickSourceFactory([this] {
      auto t = std::make_unique<ManualTicks>();
      timers_.push_back(t.get());
      return t;
    });
  }
  ~ManualTimers() { SetTickSourceFactory({}); }
  ManualTicks& last() { return *timers_.back(); }

 private:
  std::vector<ManualTicks*> timers_;
};

}  // namespace visual::testing
