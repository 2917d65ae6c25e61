#pragma once
// The queues and lists that the engine's threads hand work through, each
// with its own lock, its designed capacity and bounded writer waits.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/CommandRecord.h"
#include "engine/core/EventRecord.h"
#include "engine/core/MailJob.h"
#include "engine/core/PlatformPieces.h"
#include "engine/core/state/WakeSignal.h"

namespace engine {

// Push list B holds at most 32 instruction texts; the mail queue 21 jobs.
constexpr std::size_t kPushTextCapacity = 32;
constexpr std::size_t kMailQueueCapacity = 21;
constexpr int kMailResultCount = 5;

// Waits of the list writers.
constexpr WaitPolicy kPushListAWait{1, std::chrono::milliseconds(5)};
constexpr WaitPolicy kPushListBWait{50, std::chrono::milliseconds(5)};
constexpr WaitPolicy kMailStatementWait{1, std::chrono::milliseconds(5)};
constexpr WaitPolicy kQueueMailWait{1, std::chrono::milliseconds(100)};

struct SharedLists {
  EventQueue events;                        // server thread and device polls write; execution thread takes
  CommandQueue commands;                    // execution thread writes; main thread takes
  BoundedQueue<std::int32_t> pushListA{1};  // execution thread writes; main thread takes
  BoundedQueue<std::string> pushListB{kPushTextCapacity};  // execution thread writes; main thread takes
  BoundedQueue<std::int32_t> runList{1};                   // execution thread
  BoundedQueue<std::int32_t> changeList{1};                // execution thread
  std::atomic<std::int32_t> changeListPending{0};          // execution thread
  std::atomic<bool> deviceStatePushPending{false};         // execution thread; main thread clears it
  // Commands or pushes queued: wakes the main loop for a send pass.
  WakeSignal sendWork;

  std::atomic<bool> pollRunning{false};        // the hardware-poll thread
  std::atomic<bool> pollStopRequested{false};  // execution thread

  BoundedQueue<MailJob> mailQueue{kMailQueueCapacity};  // execution thread writes; mail thread takes
  std::atomic<bool> mailThreadRunning{false};           // the mail thread
  // The last mail results, newest first; written by the mail thread.
  void addMailResult(std::string text);
  std::array<std::string, kMailResultCount> mailResults() const;
  void clearMailResults();

  // The run lists sized by the object count and the push capacity.
  void sizeRunLists(std::int32_t objects, std::int32_t pushCapacity);

 private:
  mutable std::mutex mailResultsMutex_;
  std::array<std::string, kMailResultCount> mailResults_{};
};

}  // namespace engine
