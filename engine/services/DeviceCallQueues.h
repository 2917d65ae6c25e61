#pragma once
// One queue per device destination (host and port of a central, an
// interface or a link program), each with a thread of its own that makes
// the destination's calls in the order they were queued: a destination
// that answers slowly or not at all holds up only its own calls, never the
// pushes or the calls to another. The destinations past the first 64 share
// the 64th one's queue and thread, in the order of their calls. A write of
// a datapoint that is still queued for the same destination replaces the
// queued one in its place, so the last value always goes out and the bound
// counts distinct datapoints; a full queue drops its oldest call for a new
// one (a log line when it fills, and the number dropped once it has room
// again).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/core/EngineState.h"

namespace engine::services {

// Calls that may wait for one destination.
inline constexpr std::size_t kDeviceCallQueueCapacity = 1024;
// Destinations with a thread of their own; any further ones share the last.
inline constexpr std::size_t kDeviceCallDestinations = 64;

class DeviceCallQueues {
 public:
  using Call = std::function<void()>;

  explicit DeviceCallQueues(EngineState& state, std::size_t capacity = kDeviceCallQueueCapacity);
  // Ends after the calls in progress; queued calls are not made.
  ~DeviceCallQueues();
  DeviceCallQueues(const DeviceCallQueues&) = delete;
  DeviceCallQueues& operator=(const DeviceCallQueues&) = delete;

  // Queues the call behind the destination's others. A call with a
  // datapoint (the one it writes) replaces a queued call of the same
  // destination and datapoint. false when the queue was full and its oldest
  // call was dropped for this one.
  bool post(const std::string& destination, Call call, const std::string& datapoint = {});
  // Waits up to `bound` until every queue is empty and no call is made.
  bool drain(std::chrono::milliseconds bound);
  // Calls queued or in progress for the destination.
  std::size_t pending(const std::string& destination);

 private:
  struct Entry {
    std::string destination;
    std::string key;  // destination, NUL and the datapoint; empty: none
    Call call;
  };
  struct Line {
    std::string destination;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Entry> queue;
    // The queued entry of each key (a deque keeps its elements in place
    // when its ends change).
    std::unordered_map<std::string, Entry*> byKey;
    bool busy = false;
    std::string busyDestination;  // of the call in progress
    bool stop = false;
    bool fullLogged = false;
    std::string fullDestination;  // whose call found the queue full
    std::size_t dropped = 0;      // since the queue filled
    std::thread thread;
  };

  Line& lineOf(const std::string& destination);
  // The line serving the destination, null before its first call.
  Line* servingLine(const std::string& destination);
  void run(Line& line);
  // The front entry off the queue (and off its key).
  static Entry takeFront(Line& line);

  EngineState& state_;
  std::size_t capacity_;
  std::mutex linesMutex_;
  std::map<std::string, std::unique_ptr<Line>> lines_;
  Line* shared_ = nullptr;  // the line of the destinations beyond the limit
};

}  // namespace engine::services
