#pragma once
// The road of events from the device side to the engine: lanes, each sent in
// order by a thread of its own, under one bound for everything pending, so a
// slow engine never stops the reading of the devices. An address whose
// events are still pending keeps its lane, so its events keep their order;
// otherwise it takes the least loaded lane.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "links/core/LinkEvent.h"
#include "platform/BoundedQueue.h"

namespace links {

class EventQueue {
 public:
  // Sends one event; the result (0 sent, below 0 failed) goes to onResult.
  using Sender = std::function<int(const LinkEvent&)>;
  using ResultHook = std::function<void(const LinkEvent&, int result)>;

  EventQueue(std::size_t capacity, int lanes, Sender sender, ResultHook onResult = {});
  ~EventQueue();

  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // False, and the event counted as dropped, when the bound is reached.
  bool post(LinkEvent event);

  // Sends what is queued for up to `drain`, then ends the lanes. True when
  // every lane thread has ended; false when one is still inside a call (the
  // destructor then waits for it, bounded by the call's time-outs).
  bool stop(std::chrono::milliseconds drain);

  std::size_t posted() const { return posted_.load(); }
  std::size_t sent() const { return sent_.load(); }
  std::size_t failed() const { return failed_.load(); }
  std::size_t dropped() const { return dropped_.load(); }
  // Queued or being sent.
  std::size_t pending() const;

 private:
  struct Lane {
    explicit Lane(std::size_t capacity) : queue(capacity) {}
    platform::BoundedQueue<LinkEvent> queue;
    std::size_t load = 0;  // queued or being sent; under routeMutex_
    std::atomic<bool> done{false};
    std::thread thread;
  };
  struct Route {
    std::size_t lane = 0;
    std::size_t pending = 0;
  };

  void runLane(Lane& lane);
  void finished(std::size_t lane, const std::string& address);

  Sender sender_;
  ResultHook onResult_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  std::size_t capacity_;
  mutable std::mutex routeMutex_;
  std::unordered_map<std::string, Route> routes_;
  std::size_t pending_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> abandon_{false};
  std::atomic<std::size_t> posted_{0}, sent_{0}, failed_{0}, dropped_{0};
};

}  // namespace links
