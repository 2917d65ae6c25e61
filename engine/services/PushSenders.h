#pragma once
// One sender per visualisation slot: a thread with its own bounded queue
// that sends the slot's pushes in the order they were queued, so a client
// that answers slowly or not at all holds up only itself. A push that
// fails marks the slot as failed and drops what its client still had
// queued; a queue that is full drops the client the same way, with one
// log line.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/services/PushItem.h"
#include "engine/services/VisuSlots.h"
#include "xmlrpc/XmlRpcClient.h"

namespace engine::services {

// Pushes that may wait for one client: several full command queues.
inline constexpr std::size_t kPushQueueCapacity = 4096;

// The connection a sender keeps open to its client between pushes; made
// anew for each sign-on and after a failed push.
struct KeptConnection {
  std::uint64_t session = 0;
  std::unique_ptr<XmlRpc::XmlRpcClient> client;
};

// A queued push, one for all the slots it goes to: the item and, made once
// when queued, the encoded call that most clients take.
struct QueuedPush : PushItem {
  explicit QueuedPush(const PushItem& item) : PushItem(item) {}
  std::string encoded;  // empty: none made
};

class PushSenders {
 public:
  // send makes one call, on the kept connection when it has one, and
  // answers whether the client took it.
  using Send = std::function<bool(const PushTarget&, const QueuedPush&, KeptConnection&)>;
  // encode makes the shared encoded call of an item.
  using Encode = std::function<std::string(const PushItem&)>;

  PushSenders(EngineState& state, VisuSlots& slots, Send send, std::size_t capacity = kPushQueueCapacity,
              Encode encode = {});
  ~PushSenders();
  PushSenders(const PushSenders&) = delete;
  PushSenders& operator=(const PushSenders&) = delete;

  // Every item to every target, in order, without waiting.
  void queue(const std::vector<PushTarget>& targets, const std::vector<PushItem>& items);
  // The last push to each target, after what it has queued (never refused
  // for room); then waits up to `bound` until every sender has sent or
  // given up. False when the bound ran out.
  bool finish(const std::vector<PushTarget>& targets, const PushItem& last, std::chrono::milliseconds bound);
  // Waits up to `bound` until no sender has anything queued or in a call.
  bool drain(std::chrono::milliseconds bound);

 private:
  // Shared by the slots' queues: nothing is copied per slot.
  struct Entry {
    std::shared_ptr<const PushTarget> target;
    std::shared_ptr<const QueuedPush> push;
  };
  struct Sender {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Entry> queue;
    bool busy = false;
    bool stop = false;
    std::uint64_t droppedSession = 0;  // a client given up: its pushes are skipped
    KeptConnection connection;         // the sender thread's own
    std::thread thread;
  };

  void run(Sender& s);
  void start(Sender& s);
  void dropClient(Sender& s, const PushTarget& target);
  void queueShared(const std::vector<PushTarget>& targets,
                   const std::vector<std::shared_ptr<const QueuedPush>>& pushes, bool bounded);

  EngineState& state_;
  VisuSlots& slots_;
  Send send_;
  Encode encode_;
  std::size_t capacity_;
  std::array<Sender, kVisuSlotCount> senders_;
};

}  // namespace engine::services
