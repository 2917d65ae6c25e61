#include "engine/services/PushSenders.h"

#include <algorithm>

namespace engine::services {

namespace {
constexpr char kMsgQueueFull[] = "VQV - Visu abgemeldet, Warteschlange voll: ";
constexpr int kQueueFullLevel = 1;
}  // namespace

PushSenders::PushSenders(EngineState& state, VisuSlots& slots, Send send, std::size_t capacity)
    : state_(state), slots_(slots), send_(std::move(send)), capacity_(capacity) {}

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

void PushSenders::start(Sender& s) {
  if (!s.thread.joinable()) s.thread = std::thread([this, &s] { run(s); });
}

void PushSenders::queue(const std::vector<PushTarget>& targets, const std::vector<PushItem>& items) {
  if (items.empty()) return;
  for (const PushTarget& target : targets) {
    if (target.slot < 0 || target.slot >= kVisuSlotCount) continue;
    Sender& s = senders_[static_cast<std::size_t>(target.slot)];
    bool full = false;
    {
      std::lock_guard lock(s.mutex);
      if (s.droppedSession == target.session) continue;
      full = s.queue.size() + items.size() > capacity_;
      if (!full) {
        for (const PushItem& item : items) s.queue.push_back({target, item});
        start(s);
      }
    }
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
    std::erase_if(s.queue, [&](const Entry& e) { return e.target.session == target.session; });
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
    if (e.target.session == s.droppedSession) {
      if (s.queue.empty()) s.changed.notify_all();
      continue;
    }
    s.busy = true;
    lock.unlock();
    if (s.connection.session != e.target.session) s.connection = KeptConnection{e.target.session, nullptr};
    const bool sent = send_(e.target, e.item, s.connection);
    if (!sent) s.connection = KeptConnection{};
    // A client that failed takes no more pushes: the slot is remembered
    // and what was queued for it goes.
    if (!sent) slots_.markFailed(e.target, state_.clock.localNow());
    lock.lock();
    if (!sent) {
      s.droppedSession = e.target.session;
      std::erase_if(s.queue, [&](const Entry& q) { return q.target.session == e.target.session; });
    }
    s.busy = false;
    if (s.queue.empty()) s.changed.notify_all();
  }
}

bool PushSenders::finish(const std::vector<PushTarget>& targets, const PushItem& last,
                         std::chrono::milliseconds bound) {
  for (const PushTarget& target : targets) {
    if (target.slot < 0 || target.slot >= kVisuSlotCount) continue;
    Sender& s = senders_[static_cast<std::size_t>(target.slot)];
    {
      std::lock_guard lock(s.mutex);
      if (s.droppedSession == target.session) continue;
      s.queue.push_back({target, last});
      start(s);
    }
    s.changed.notify_all();
  }
  return drain(bound);
}

bool PushSenders::drain(std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  bool all = true;
  for (Sender& s : senders_) {
    std::unique_lock lock(s.mutex);
    all = s.changed.wait_until(lock, until, [&] { return s.stop || (s.queue.empty() && !s.busy); }) && all;
  }
  return all;
}

}  // namespace engine::services
