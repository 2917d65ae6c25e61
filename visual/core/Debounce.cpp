/*
 * Merges a burst of movements into one report: movement zeroes the shared count and tick raises
 * it, so a delay of 3 reports on the fourth undisturbed tick.
 */
#include "visual/core/Debounce.h"

namespace visual {

namespace {

TickSourceFactory& factory() {
  static TickSourceFactory f;
  return f;
}

}  // namespace

void SetTickSourceFactory(TickSourceFactory f) {
  factory() = std::move(f);
}

std::unique_ptr<TickSource> MakeTickSource() {
  return factory() ? factory()() : nullptr;
}

Debounce::Debounce(std::unique_ptr<TickSource> timer, int intervalMs, int delay)
    : TimerDelay(delay), timer_(std::move(timer)), interval_(intervalMs) {
  if (timer_) timer_->onTick = [this] { tick(); };
}

void Debounce::movement() {
  Timercnt = 0;
  if (timer_ && !timer_->active()) timer_->start(interval_);
}

bool Debounce::running() const {
  return timer_ && timer_->active();
}

void Debounce::stop() {
  if (timer_) timer_->stop();
}

void Debounce::tick() {
  ++Timercnt;
  if (Timercnt > TimerDelay) {
    // Stopped before the report, so that a movement made inside onReport can start the timer
    // again.
    timer_->stop();
    if (onReport) onReport();
  }
}

}  // namespace visual
