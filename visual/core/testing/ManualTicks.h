#pragma once
// A hand-driven TickSource for tests: tick() fires while it is active,
// advance() moves a clock and fires the ticks that fall due.
#include "visual/core/Debounce.h"

namespace visual::testing {

class ManualTicks : public TickSource {
 public:
  void start(int intervalMs) override {
    interval = intervalMs;
    active_ = true;
    next_ = now_ + intervalMs;
    ++starts;
  }
  void stop() override { active_ = false; }
  bool active() const override { return active_; }

  void tick(int count = 1) {
    for (int i = 0; i < count && active_; ++i)
      if (onTick) onTick();
  }
  void advance(int ms) {
    const int end = now_ + ms;
    while (active_ && interval > 0 && next_ <= end) {
      now_ = next_;
      next_ += interval;
      if (onTick) onTick();
    }
    now_ = end;
  }
  int now() const { return now_; }

  int interval = 0;
  int starts = 0;

 private:
  bool active_ = false;
  int now_ = 0, next_ = 0;
};

}  // namespace visual::testing
