#pragma once
// Polls a condition every 10 ms for up to 10 seconds.
#include <chrono>
#include <thread>

namespace engine::testing {

template <class Pred>
bool waitUntil(Pred pred) {
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < until) {
    if (pred()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

}  // namespace engine::testing
