/*
 * Makes device calls away from the posting thread, on one worker thread per line. A post finds or
 * makes the line under linesMutex_, changes its queue under the line's own mutex and wakes the
 * worker. The worker takes the front entry, makes the call with the mutex released and signals the
 * same condition variable once the queue is empty, which is what a drain waits for. Lines stay in
 * the map until the destructor runs, so a Line reference remains usable after linesMutex_ is
 * released.
 */
#include "engine/services/DeviceCallQueues.h"

namespace engine::services {

namespace {
constexpr char kMsgQueueFull[] = "CE4 - Befehle nicht gesendet, Warteschlange voll: ";
constexpr int kQueueFullLevel = 1;
}  // namespace

DeviceCallQueues::DeviceCallQueues(EngineState& state, std::size_t capacity)
    : state_(state), capacity_(capacity) {}

DeviceCallQueues::~DeviceCallQueues() {
  std::lock_guard lines(linesMutex_);
  for (auto& [name, line] : lines_) {
    {
      // Set under the line's mutex, or a worker between testing its condition and going to sleep
      // would miss the wake-up.
      std::lock_guard lock(line->mutex);
      line->stop = true;
    }
    line->changed.notify_all();
  }
  // Joined only after every line has its stop flag, so the calls in progress finish side by side.
  for (auto& [name, line] : lines_)
    if (line->thread.joinable()) line->thread.join();
}

DeviceCallQueues::Line& DeviceCallQueues::lineOf(const std::string& destination) {
  std::lock_guard lock(linesMutex_);
  if (auto found = lines_.find(destination); found != lines_.end()) return *found->second;
  // With 64 lines made, a new destination gets the shared line and no map entry of its own.
  if (lines_.size() >= kDeviceCallDestinations && shared_) return *shared_;
  auto line = std::make_unique<Line>();
  line->destination = destination;
  Line& made = *line;
  // The thread keeps a reference to the Line on the heap, which does not move when the unique_ptr
  // goes into the map.
  made.thread = std::thread([this, &made] { run(made); });
  lines_.emplace(destination, std::move(line));
  if (lines_.size() >= kDeviceCallDestinations) shared_ = &made;
  return made;
}

// Needs the line's mutex held and a queue that is not empty. The key goes with the entry, since
// byKey would otherwise point at a removed element.
DeviceCallQueues::Entry DeviceCallQueues::takeFront(Line& line) {
  Entry entry = std::move(line.queue.front());
  line.queue.pop_front();
  if (!entry.key.empty()) line.byKey.erase(entry.key);
  return entry;
}

DeviceCallQueues::Line* DeviceCallQueues::servingLine(const std::string& destination) {
  std::lock_guard lock(linesMutex_);
  if (auto found = lines_.find(destination); found != lines_.end()) return found->second.get();
  return shared_;
}

bool DeviceCallQueues::post(const std::string& destination, Call call, const std::string& datapoint) {
  Line& line = lineOf(destination);
  // A line may serve several destinations: the key names the destination.
  const std::string key = datapoint.empty() ? std::string() : destination + '\0' + datapoint;
  bool logFull = false, room = true;
  {
    std::lock_guard lock(line.mutex);
    if (!key.empty()) {
      if (auto queued = line.byKey.find(key); queued != line.byKey.end()) {
        queued->second->call = std::move(call);
        return true;
      }
    }
    // The second test matters for a capacity of 0: nothing is taken from an empty queue, and one
    // call can still wait.
    if (line.queue.size() >= capacity_ && !line.queue.empty()) {
      takeFront(line);
      ++line.dropped;
      room = false;
      if (!line.fullLogged) {
        logFull = line.fullLogged = true;
        line.fullDestination = destination;
      }
    }
    line.queue.push_back(Entry{destination, key, std::move(call)});
    if (!key.empty()) line.byKey[key] = &line.queue.back();
  }
  line.changed.notify_all();
  if (logFull) state_.log.writeLog(kQueueFullLevel, kMsgQueueFull, destination);
  return room;
}

void DeviceCallQueues::run(Line& line) {
  std::unique_lock lock(line.mutex);
  for (;;) {
    line.changed.wait(lock, [&] { return line.stop || !line.queue.empty(); });
    if (line.stop) return;
    Entry entry = takeFront(line);
    // Set under the same lock as the removal, so drain and pending never see the entry neither
    // queued nor busy.
    line.busy = true;
    line.busyDestination = std::move(entry.destination);
    lock.unlock();
    entry.call();
    entry.call = nullptr;  // what it holds goes outside the lock
    lock.lock();
    line.busy = false;
    line.busyDestination.clear();
    // Room again: the number dropped is told, and a queue that fills anew
    // says so again.
    if (line.queue.size() < capacity_ / 2 && line.fullLogged) {
      // With a capacity of 1024 this is reached at 511 or fewer waiting calls. The counters are
      // read and reset before unlocking, because a post may fill the queue again during the log
      // write.
      const std::size_t dropped = line.dropped;
      line.fullLogged = false;
      line.dropped = 0;
      const std::string destination = std::move(line.fullDestination);
      lock.unlock();
      state_.log.writeLog(kQueueFullLevel, kMsgQueueFull,
                          destination + ", verworfen: " + std::to_string(dropped));
      lock.lock();
    }
    if (line.queue.empty()) line.changed.notify_all();
  }
}

bool DeviceCallQueues::drain(std::chrono::milliseconds bound) {
  // One deadline covers all lines together, not `bound` for each.
  const auto until = std::chrono::steady_clock::now() + bound;
  std::vector<Line*> lines;
  {
    std::lock_guard lock(linesMutex_);
    for (auto& [name, line] : lines_) lines.push_back(line.get());
  }
  bool all = true;
  for (Line* line : lines) {
    std::unique_lock lock(line->mutex);
    // The wait stands before `&& all`, so a line is still checked after an earlier one has timed
    // out.
    all = line->changed.wait_until(lock, until, [&] {
      return line->stop || (line->queue.empty() && !line->busy);
    }) && all;
  }
  return all;
}

std::size_t DeviceCallQueues::pending(const std::string& destination) {
  Line* line = servingLine(destination);
  if (!line) return 0;
  std::lock_guard lock(line->mutex);
  std::size_t n = line->busy && line->busyDestination == destination ? 1 : 0;
  for (const Entry& entry : line->queue) n += entry.destination == destination;
  return n;
}

}  // namespace engine::services
