#pragma once
// One outgoing device command (and the push of its display text), and the
// queue from the execution thread to the main thread's sender.
#include <cstdint>
#include <string>

#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueRecord.h"

namespace engine {

struct CommandRecord {
  std::int32_t interfaceIndex = -1;  // -1: the central named by "HDWIP="
  std::uint8_t changeKind = 0;       // 0 and 2 are never sent
  std::uint8_t requestKind = 0;      // 0 write, 2 read back, 10 composite text
  char addressType = 0;
  std::string address;    // at most kMaxAddress characters
  std::string datapoint;  // at most kMaxDatapoint characters
  std::int32_t addressPort = 0;
  std::int32_t extraCode = 0;
  std::int32_t objectIndex = -1;
  std::int32_t deviceCode = 0;
  std::uint8_t skip = 1;  // 1: push only
  ValueRecord value;      // its text is the display text
  std::int32_t system = 0;
  std::int32_t bus = 0;

  static constexpr std::size_t kMaxAddress = 31;
  static constexpr std::size_t kMaxDatapoint = 48;
};

constexpr std::size_t kCommandQueueCapacity = 1024;

// Statements that write a device at once try 51 times 5 ms apart, then 0.
constexpr WaitPolicy kStatementCommandWait{50, std::chrono::milliseconds(5)};

class CommandQueue {
 public:
  CommandQueue() : queue_(kCommandQueueCapacity) {}

  // False when the queue stayed full for the wait. An address too
  // long for the record is stored empty; a datapoint too long is refused.
  bool post(CommandRecord command, WaitPolicy wait) {
    if (command.address.size() > CommandRecord::kMaxAddress) command.address.clear();
    if (command.datapoint.size() > CommandRecord::kMaxDatapoint) return false;
    return queue_.push(std::move(command), wait) == PushResult::Queued;
  }

  std::vector<CommandRecord> takeAll() { return queue_.takeAll(); }
  std::size_t size() const { return queue_.size(); }
  std::size_t freeSlots() const { return kCommandQueueCapacity - queue_.size(); }

 private:
  BoundedQueue<CommandRecord> queue_;
};

}  // namespace engine
