#pragma once
// The hardware poll: one pass over the devices marked for it, on a thread
// of its own, asking the central for each device's datapoints with a pause
// between devices and queueing every answer as a device event. IP devices
// are read through a state-read job. The devices to ask are taken from the
// tables when the poll starts, so the pass reads no table while the
// execution thread runs.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/ValueRecord.h"
#include "engine/core/interp/NetworkJobs.h"
#include "engine/core/program/ProgramTables.h"
#include "format/DeviceCodes.h"

namespace engine::interp {

inline constexpr std::int32_t kPollMark = 2;  // "HC=" bit of a polled device
inline constexpr int kPollPauseMs = 2000;
inline constexpr int kPollPauseManyMs = 3000;  // more than 300 devices
inline constexpr std::int32_t kPollManyDevices = 300;
inline constexpr std::int32_t kDevCodeBlind = format::devcode::kBlindSlats;
inline constexpr int kOriginDevice = 2;

// The datapoint of a blind's slats: by its bus.
inline const char* slatsDatapoint(std::int32_t bus) {
  return bus == 2001 ? "LEVEL_SLATS" : "LEVEL_2";
}

// One datapoint read of the pass.
struct PollRead {
  std::string host;  // the central or the interface
  int port = 0;      // the device's bus
  std::string address;
  std::string datapoint;
  std::int32_t system = 0;
  std::int32_t bus = 0;
  std::int32_t statusVariable = -1;  // stored directly instead of queued
};

// The reads of one device, then the pause; or one state-read URL.
struct PollDevice {
  std::vector<PollRead> reads;
  std::int32_t owner = -1;
  std::string stateUrl;
};

// Further datapoints a device of a device code is asked for, at its
// address with the last character replaced by the channel.
struct DatapointGroup {
  std::int32_t devCode;
  char channel;  // 0: the address as is
  std::vector<const char*> points;
};

// A read of the device's own address and bus at the host that serves it;
// no datapoint yet.
PollRead pollReadOf(const DeviceRecord& d, const ProgramTables& tables, const EngineConfig& config);
// The pass's devices from the tables; fills in the default method text of
// IP devices that have none.
std::vector<PollDevice> pollDevices(ProgramTables& tables, const EngineConfig& config);
// The pause between two devices of the program.
int pollPauseMs(const ProgramTables& tables);

class HardwarePoll {
 public:
  // One datapoint of the central; type None when nothing was read.
  using Reader = std::function<ValueRecord(const PollRead&)>;

  HardwarePoll(EngineState& state, NetworkJobs& jobs);
  ~HardwarePoll();
  HardwarePoll(const HardwarePoll&) = delete;
  HardwarePoll& operator=(const HardwarePoll&) = delete;

  void setReader(Reader reader);
  void setTableAccess(NetworkJobs::TableAccess access);
  // Waits for a running pass to end, then starts one over the devices; 1.
  int start(std::vector<PollDevice> devices, int pauseMs);
  // Run end: the pass ends at once and its thread is joined.
  void stop();

 private:
  void pass(std::vector<PollDevice> devices, int pauseMs);
  // False when the poll is being stopped.
  bool pause(int ms);

  EngineState& state_;
  NetworkJobs& jobs_;
  Reader reader_;
  NetworkJobs::TableAccess access_;
  std::mutex mutex_;  // the thread object
  std::thread thread_;
  std::atomic<bool> abort_{false};
  std::mutex pauseMutex_;
  std::condition_variable pauseWake_;
};

}  // namespace engine::interp
