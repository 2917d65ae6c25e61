#pragma once
// FHT set values wait a little so that several of one device leave in one
// telegram; a target whose FHT send buffer is full keeps them in a backlog
// until it reports room again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "links/fhz1xxx/FhzTelegram.h"

namespace links::fhz {

class FhtQueue {
 public:
  static constexpr std::int64_t kHoldMs = 3000;
  static constexpr std::int64_t kQueryMs = 4000;
  static constexpr std::size_t kBacklogBytes = 800;

  // Sends the FHT telegram of the pairs to "interface:device".
  using SendFht = std::function<void(const std::string& address, const Bytes& pairs)>;
  // Asks the interface for the state of its FHT send buffer.
  using QueryBuffer = std::function<void(const std::string& interface)>;

  FhtQueue(SendFht send, QueryBuffer query) : send_(std::move(send)), query_(std::move(query)) {}

  void add(const std::string& address, const Bytes& pairs, std::int64_t nowMs);
  // After a "setValue": a queue of more than 8 bytes leaves at once.
  void flushIfFull();
  // Main loop: an old queue leaves; backlogs of targets with room are asked for.
  void turn(std::int64_t nowMs);
  // Answers of the units.
  void lastSentTargetFull(std::int64_t nowMs);
  void queriedTargetHasRoom();

  bool empty() const { return pairs_.empty(); }
  const Bytes& pending() const { return pairs_; }

 private:
  struct Target {
    std::string interface;
    bool busy = false;
    std::int64_t busySinceMs = 0;
    std::int64_t queriedMs = -1000000;
    std::vector<std::pair<std::string, Bytes>> backlog;
    std::size_t backlogBytes = 0;
  };

  void sendQueue();
  Target& targetOf(const std::string& address);

  SendFht send_;
  QueryBuffer query_;
  std::string address_;
  Bytes pairs_;
  std::int64_t addedMs_ = 0;
  Target targets_[3];  // 1 and 2 by name, 0 when both are taken
  int lastSentTarget_ = -1;
  int lastQueriedTarget_ = -1;
};

// The interface part of "interface:device" (up to the first ":" from the
// second character on), and the device part.
std::string interfaceOf(const std::string& address);
std::string deviceOf(const std::string& address);

}  // namespace links::fhz
