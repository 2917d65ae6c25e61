#pragma once
// The tick-counting debounce of the track bars: a movement clears the
// count and starts the timer when it is not running (a movement while it
// runs does not restart the rhythm); each tick counts, and when the count
// exceeds the delay the timer stops and the report follows.
#include <functional>
#include <memory>

namespace visual {

// A repeating timer; the elements get a QTimer, tests a hand-driven fake.
class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual void start(int intervalMs) = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
  std::function<void()> onTick;
};

// Makes the timers of new elements (tests install a factory of fakes).
using TickSourceFactory = std::function<std::unique_ptr<TickSource>()>;
void SetTickSourceFactory(TickSourceFactory factory);
std::unique_ptr<TickSource> MakeTickSource();

class Debounce {
 public:
  Debounce(std::unique_ptr<TickSource> timer, int intervalMs, int delay);

  int TimerDelay;
  int Timercnt = 0;

  void movement();
  bool running() const;
  void stop();
  std::function<void()> onReport;

 private:
  void tick();
  std::unique_ptr<TickSource> timer_;
  int interval_;
};

}  // namespace visual
