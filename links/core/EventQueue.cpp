/*
 * Spreads posted events over several sender threads while keeping the events of one address in
 * order. post() picks a lane under routeMutex_ and queues the event there; runLane() sends it
 * outside that lock and then calls finished(), which gives back the counts post() took. stop()
 * first lets the lanes drain, then tells them to give up what is left.
 */
#include "links/core/EventQueue.h"

#include <functional>
#include <string>

namespace links {

EventQueue::EventQueue(std::size_t capacity, int lanes, Sender sender, ResultHook onResult)
    : sender_(std::move(sender)), onResult_(std::move(onResult)), capacity_(capacity > 0 ? capacity : 1) {
  if (lanes < 1) lanes = 1;
  // Each lane could hold everything; the shared bound limits them together.
  for (int i = 0; i < lanes; ++i) lanes_.push_back(std::make_unique<Lane>(capacity_ + 1));
  // The threads start only once lanes_ is complete, because runLane() walks it to find its own
  // index.
  for (auto& lane : lanes_) lane->thread = std::thread([this, l = lane.get()] { runLane(*l); });
}

EventQueue::~EventQueue() {
  stop(std::chrono::milliseconds(0));
  // A lane still inside a call ends when the call's time-outs have passed.
  for (auto& lane : lanes_)
    if (lane->thread.joinable()) lane->thread.join();
}

bool EventQueue::post(LinkEvent event) {
  std::lock_guard lock(routeMutex_);
  if (stopping_ || pending_ >= capacity_) {
    ++dropped_;
    return false;
  }
  auto [it, fresh] = routes_.try_emplace(event.address);
  Route& route = it->second;
  if (fresh) {
    // A new route begins at lane 0 and moves only to a strictly smaller load: loads 2, 1, 1 choose
    // lane 1.
    for (std::size_t i = 1; i < lanes_.size(); ++i)
      if (lanes_[i]->load < lanes_[route.lane]->load) route.lane = i;
  }
  Lane& lane = *lanes_[route.lane];
  ++route.pending;
  ++lane.load;
  ++pending_;
  lane.queue.push(std::move(event));
  ++posted_;
  return true;
}

void EventQueue::finished(std::size_t lane, const std::string& address) {
  std::lock_guard lock(routeMutex_);
  auto it = routes_.find(address);
  // The route goes with its last pending event; dropped earlier, the address could enter a second
  // lane and overtake itself.
  if (it != routes_.end() && --it->second.pending == 0) routes_.erase(it);
  --lanes_[lane]->load;
  --pending_;
}

void EventQueue::runLane(Lane& lane) {
  std::size_t index = 0;
  while (lanes_[index].get() != &lane) ++index;
  for (;;) {
    std::vector<LinkEvent> batch = lane.queue.takeAllWaiting(std::chrono::milliseconds(100));
    for (const LinkEvent& event : batch) {
      // Abandoned events are not sent but still pass through finished(), so pending_ and the
      // routes stay right.
      if (!abandon_) {
        const int result = sender_(event);
        ++(result < 0 ? failed_ : sent_);
        if (onResult_) onResult_(event, result);
      }
      finished(index, event.address);
    }
    if (abandon_ || (stopping_ && lane.queue.empty())) break;
  }
  lane.done = true;
}

std::size_t EventQueue::pending() const {
  std::lock_guard lock(routeMutex_);
  return pending_;
}

bool EventQueue::stop(std::chrono::milliseconds drain) {
  if (lanes_.empty()) return true;
  {
    std::lock_guard lock(routeMutex_);
    // Set under the lock post() holds while queueing, so a lane that sees stopping_ and an empty
    // queue can't miss a late event.
    stopping_ = true;
  }
  for (auto& lane : lanes_) lane->queue.wake();
  const auto deadline = std::chrono::steady_clock::now() + drain;
  auto allDone = [&] {
    for (auto& lane : lanes_)
      if (!lane->done) return false;
    return true;
  };
  while (!allDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  abandon_ = true;
  for (auto& lane : lanes_) lane->queue.wake();
  // A lane inside a call ends when the call's own time-outs have passed.
  const auto grace = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  while (!allDone() && std::chrono::steady_clock::now() < grace)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  bool joined = true;
  for (auto& lane : lanes_) {
    // Only lanes that report done are joined, so stop() doesn't wait here for a call in progress.
    if (lane->done && lane->thread.joinable()) lane->thread.join();
    if (!lane->done) joined = false;
  }
  return joined;
}

}  // namespace links
