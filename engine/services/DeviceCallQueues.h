#pragma once
// One queue per device destination (host and port of a central, an
// interface or a link program), each with a thread of its own that makes
// the destination's calls in the order they were queued: a destination
// that answers slowly or not at all holds up only its own calls, never the
// pushes or the calls to another. A full queue takes no more calls (one log
// line until it has room again).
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

  // Queues the call behind the destination's others; false when its queue
  // is full (the call is not made).
  bool post(const std::string& destination, Call call);
  // Waits up to `bound` until every queue is empty and no call is made.
  bool drain(std::chrono::milliseconds bound);
  // Calls queued or in progress for the destination.
  std::size_t pending(const std::string& destination);

 private:
  struct Line {
    std::string destination;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Call> queue;
    bool busy = false;
    bool stop = false;
    bool fullLogged = false;
    std::thread thread;
  };

  Line& lineOf(const std::string& destination);
  void run(Line& line);

  EngineState& state_;
  std::size_t capacity_;
  std::mutex linesMutex_;
  std::map<std::string, std::unique_ptr<Line>> lines_;
  Line* shared_ = nullptr;  // the line of the destinations beyond the limit
};

}  // namespace engine::services
