#pragma once
// One incoming event: a device value, a device status or a client's value
// change, and the queue that carries events to the execution thread.
#include <cstdint>
#include <string>

#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueRecord.h"
#include "engine/core/state/WakeSignal.h"

namespace engine {

struct EventRecord {
  std::uint8_t sourceKind = 0;  // 2 device value, 3 device status, 4 status cleared, 5+ client
  std::string address;          // at most kMaxAddress characters
  std::string valueKey;         // at most kMaxValueKey characters
  std::int32_t objectOrStatus = -1;
  ValueRecord value;
  std::int32_t system = 0;
  std::int32_t bus = 0;

  static constexpr std::size_t kMaxAddress = 31;
  static constexpr std::size_t kMaxValueKey = 48;
};

constexpr std::size_t kEventQueueCapacity = 1024;

// Device writers try 101 times 10 ms apart, then drop the event; server
// methods try 101 times 50 ms apart, then answer -1.
constexpr WaitPolicy kDeviceEventWait{100, std::chrono::milliseconds(10)};
constexpr WaitPolicy kServerEventWait{100, std::chrono::milliseconds(50)};

class EventQueue {
 public:
  EventQueue() : queue_(kEventQueueCapacity) {}

  // False when the queue stayed full for the wait, or when the
  // address or value key is too long for the record (nothing is queued).
  bool post(EventRecord event, WaitPolicy wait) {
    if (event.address.size() > EventRecord::kMaxAddress || event.valueKey.size() > EventRecord::kMaxValueKey)
      return false;
    if (queue_.push(std::move(event), wait) != PushResult::Queued) return false;
    arrived_.notify();
    return true;
  }

  // Noted at every event posted: the execution thread's wake between turns.
  WakeSignal& arrivals() { return arrived_; }

  std::vector<EventRecord> takeAll() { return queue_.takeAll(); }
  std::size_t size() const { return queue_.size(); }

 private:
  BoundedQueue<EventRecord> queue_;
  WakeSignal arrived_;
};

}  // namespace engine
