#pragma once
// Drives a program's main-loop turns across minute changes on a fake clock.
#include "links/core/LinkRuntime.h"
#include "platform/tests/FakeTimeSource.h"

namespace linktest {

// n minute changes, one turn each, the process clock moving along.
inline void minuteTurns(platform::testing::FakeTimeSource& time, links::LinkRuntime& runtime,
                        links::DeviceSide& device, int n) {
  for (int i = 0; i < n; ++i) {
    time.advance(60);
    time.setMs(time.monotonicMs() + 60000);
    runtime.turn(&device);
  }
}

}  // namespace linktest
