#pragma once
// A beeper that records the beeps while it lives, in place of the sound.
#include <vector>

#include "platform/qt/Beeper.h"

namespace platform::qt::harness {

class RecordingBeeper : public Beeper {
 public:
  RecordingBeeper() { Beeper::install(this); }
  ~RecordingBeeper() override { Beeper::install(nullptr); }
  void beep(Beep kind) override { beeps.push_back(kind); }
  std::vector<Beep> beeps;
};

}  // namespace platform::qt::harness
