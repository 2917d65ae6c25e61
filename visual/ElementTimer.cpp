/*
 * Supplies the debounce tick sources: the one from MakeTickSource() if there is one, otherwise a
 * QTimer whose timeouts are passed on to onTick.
 */
#include "visual/ElementTimer.h"

namespace visual {

QtTickSource::QtTickSource() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Tested at each timeout, so onTick may be set after construction or left empty.
    if (onTick) onTick();
  });
}

void QtTickSource::start(int intervalMs) {
  timer_.start(intervalMs);
}
void QtTickSource::stop() {
  timer_.stop();
}
bool QtTickSource::active() const {
  return timer_.isActive();
}

std::unique_ptr<TickSource> ElementTimer() {
  std::unique_ptr<TickSource> t = MakeTickSource();
  return t ? std::move(t) : std::make_unique<QtTickSource>();
}

}  // namespace visual
