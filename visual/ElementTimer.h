#pragma once
// The debounce timers of the elements: a QTimer, unless a test installed
// a factory (SetTickSourceFactory).
#include <QTimer>
#include <memory>

#include "visual/core/Debounce.h"

namespace visual {

class QtTickSource : public TickSource {
 public:
  QtTickSource();
  void start(int intervalMs) override;
  void stop() override;
  bool active() const override;

 private:
  QTimer timer_;
};

std::unique_ptr<TickSource> ElementTimer();

}  // namespace visual
