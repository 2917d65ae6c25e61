#pragma once
// Counts of the tables one program file fills and the object indices its
// "@INIT" section names. Written by the main thread at program load (and
// run end) while no execution run is active; read by every thread.
#include <atomic>
#include <cstdint>

namespace engine {

struct ProgramCounts {
  std::atomic<std::int32_t> objects{0};
  std::atomic<std::int32_t> variables{0};
  std::atomic<std::int32_t> timedObjects{0};
  std::atomic<std::int32_t> devices{0};
  std::atomic<std::int32_t> modules{0};
  std::atomic<std::int32_t> interfaces{0};
  std::atomic<std::int32_t> centrals{0};
  std::atomic<std::int32_t> psi{0};
  std::atomic<std::int32_t> macroTimes{0};
  std::atomic<std::int32_t> users{0};
  std::atomic<std::int32_t> pushCapacity{0};
  std::atomic<std::int32_t> signedOnVisu{0};  // also the server methods, during a run
  std::atomic<std::int32_t> appClients{0};    // also the server methods, during a run
  std::atomic<std::int32_t> specialTimerLast{-1};
};

// -1 when absent.
struct SpecialObjects {
  std::atomic<std::int32_t> psSwitch{-1};      // "PSSWIDX="
  std::atomic<std::int32_t> sam{-1};           // "SAMIDX="
  std::atomic<std::int32_t> cem{-1};           // "CEMIDX="
  std::atomic<std::int32_t> gem{-1};           // "GEMIDX="
  std::atomic<std::int32_t> lbm{-1};           // "LBMIDX="
  std::atomic<std::int32_t> historyLevel{-1};  // "HILEV="
  std::atomic<std::int32_t> logLevel{-1};      // "SYLSI="
  std::atomic<std::int32_t> heating{-1};       // "HEATS="
  std::atomic<std::int32_t> cooling{-1};       // "COOLS="
  void reset();
};

}  // namespace engine
