/*
 * Pushes go from the caller's thread into one queue per slot, and a thread per slot takes them out
 * and calls send_ with no lock held. The slot's mutex guards queue, busy, stop and droppedSession;
 * one condition variable serves both the sender waiting for work and drain waiting for quiet,
 * hence notify_all. A session that fails or overflows is stored in droppedSession and its later
 * pushes are skipped, while another session on the slot is served.
 */
#include "engine/services/PushSenders.h"

#include <algorithm>

namespace engine::services {

namespace {
constexpr char kMsgQueueFull[] = "VQV - Visu abgemeldet, Warteschlange voll: ";
constexpr int kQueueFullLevel = 1;
}  // namespace

PushSenders::PushSenders(EngineState& state, VisuSlots& slots, Send send, std::size_t capacity, Encode encode)
    : state_(state), slots_(slots), send_(std::move(send)), encode_(std::move(encode)), capacity_(capacity) {}

// Tells every sender to stop before joining any, so that calls still running end side by side. run
// checks stop before the queue, so what is still queued is not sent.
PushSenders::~PushSenders() {
  for (Sender& s : senders_) {
    {
      std::lock_guard lock(s.mutex);
      s.stop = true;
    }
    s.changed.notify_all();
  }
  for (Sender& s : senders_)
    if (s.thread.joinable()) s.thread.join();
}

// Called with the slot's mutex held; the thread starts with the first push.
void PushSenders::start(Sender& s) {
  if (!s.thread.joinable()) s.thread = std::thread([this, &s] { run(s); });
}

void PushSenders::queue(const std::vector<PushTarget>& targets, const std::vector<PushItem>& items) {
  if (items.empty() || targets.empty()) return;
  std::vector<std::shared_ptr<const QueuedPush>> pushes;
  pushes.reserve(items.size());
  for (const PushItem& item : items) {
    auto push = std::make_shared<QueuedPush>(item);
    if (encode_) push->encoded = encode_(item);
    pushes.push_back(std::move(push));
  }
  queueShared(targets, pushes, true);
}

void PushSenders::queueShared(const std::vector<PushTarget>& targets,
                              const std::vector<std::shared_ptr<const QueuedPush>>& pushes, bool bounded) {
  for (const PushTarget& target : targets) {
    if (target.slot < 0 || target.slot >= kVisuSlotCount) continue;
    Sender& s = senders_[static_cast<std::size_t>(target.slot)];
    auto shared = std::make_shared<const PushTarget>(target);
    bool full = false;
    {
      std::lock_guard lock(s.mutex);
      if (s.droppedSession == target.session) continue;
      // A batch goes in whole or not at all: with 4090 waiting and a capacity of 4096, six pushes
      // fit and seven drop the client.
      full = bounded && s.queue.size() + pushes.size() > capacity_;
      if (!full) {
        for (const auto& push : pushes) s.queue.push_back({shared, push});
        start(s);
      }
    }
    // dropClient locks the same non-recursive mutex, so it runs after the block above has released
    // it.
    if (full)
      dropClient(s, target);
    else
      s.changed.notify_all();
  }
}

void PushSenders::dropClient(Sender& s, const PushTarget& target) {
  if (slots_.markFailed(target, state_.clock.localNow()))
    state_.log.writeLog(kQueueFullLevel, kMsgQueueFull, target.host + ":" + std::to_string(target.port));
  {
    std::lock_guard lock(s.mutex);
    s.droppedSession = target.session;
    std::erase_if(s.queue, [&](const Entry& e) { return e.target->session == target.session; });
  }
  s.changed.notify_all();
}

void PushSenders::run(Sender& s) {
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.changed.wait(lock, [&] { return s.stop || !s.queue.empty(); });
    if (s.stop) return;
    Entry e = std::move(s.queue.front());
    s.queue.pop_front();
    const PushTarget& target = *e.target;
    if (target.session == s.droppedSession) {
      if (s.queue.empty()) s.changed.notify_all();
      continue;
    }
    // Set before unlocking, or drain would see an empty queue and take the push in flight for
    // done.
    s.busy = true;
    lock.unlock();
    // A connection made for an earlier session is not reused for this one.
    if (s.connection.session != target.session) s.connection = KeptConnection{target.session, nullptr};
    const bool sent = send_(target, *e.push, s.connection);
    if (!sent) s.connection = KeptConnection{};
    // A client that failed takes no more pushes: the slot is remembered
    // and what was queued for it goes.
    if (!sent) slots_.markFailed(target, state_.clock.localNow());
    lock.lock();
    if (!sent) {
      s.droppedSession = target.session;
      std::erase_if(s.queue, [&](const Entry& q) { return q.target->session == target.session; });
    }
    s.busy = false;
    if (s.queue.empty()) s.changed.notify_all();
  }
}

bool PushSenders::finish(const std::vector<PushTarget>& targets, const PushItem& last,
                         std::chrono::milliseconds bound) {
  auto push = std::make_shared<QueuedPush>(last);
  if (encode_) push->encoded = encode_(last);
  queueShared(targets, {push}, false);
  return drain(bound);
}

bool PushSenders::drain(std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  bool all = true;
  for (Sender& s : senders_) {
    std::unique_lock lock(s.mutex);
    // The wait stands before `&& all` so that every sender is checked even after one ran out; the
    // deadline is shared, not per sender.
    all = s.changed.wait_until(lock, until, [&] { return s.stop || (s.queue.empty() && !s.busy); }) && all;
  }
  return all;
}

}  // namespace engine::services
