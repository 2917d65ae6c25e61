/*
 * Gathers byte pairs for one address into a message and sends it when it is full or has waited
 * long enough. Messages for a target reported full go to that target's backlog; turn() then
 * queries the target at intervals, and queriedTargetHasRoom() sends the backlog in order.
 */
#include "links/fhz1xxx/FhtQueue.h"

namespace links::fhz {

std::string interfaceOf(const std::string& address) {
  // The search starts at index 1, so a leading colon belongs to the name: ":a:12" gives ":a" here
  // and "12" in deviceOf.
  const std::size_t colon = address.find(':', 1);
  return colon == std::string::npos ? address : address.substr(0, colon);
}

std::string deviceOf(const std::string& address) {
  const std::size_t colon = address.find(':', 1);
  return colon == std::string::npos ? std::string() : address.substr(colon + 1);
}

FhtQueue::Target& FhtQueue::targetOf(const std::string& address) {
  const std::string name = interfaceOf(address);
  for (int i = 1; i <= 2; ++i)
    if (targets_[i].interface == name) return targets_[i];
  for (int i = 1; i <= 2; ++i)
    if (targets_[i].interface.empty()) {
      targets_[i].interface = name;
      return targets_[i];
    }
  // Entries 1 and 2 keep the first two interfaces; further names share entry 0.
  targets_[0].interface = name;
  return targets_[0];
}

void FhtQueue::add(const std::string& address, const Bytes& pairs, std::int64_t nowMs) {
  if (!pairs_.empty() && (pairs_.size() + pairs.size() > 9 || address != address_)) sendQueue();
  address_ = address;
  pairs_.insert(pairs_.end(), pairs.begin(), pairs.end());
  // pairs_ already holds the new bytes, so they count twice: 4 into an empty queue give 8 and
  // wait, 4 after 2 give 10 and go out.
  if (pairs.size() + pairs_.size() > 8)
    sendQueue();
  else
    addedMs_ = nowMs;
}

void FhtQueue::flushIfFull() {
  if (pairs_.size() > 8) sendQueue();
}

void FhtQueue::sendQueue() {
  if (pairs_.empty()) return;
  Target& target = targetOf(address_);
  const int index = static_cast<int>(&target - targets_);
  if (target.busy) {
    // A message that would exceed the limit is not kept.
    if (target.backlogBytes + pairs_.size() + address_.size() + 1 <= kBacklogBytes) {
      target.backlog.emplace_back(address_, pairs_);
      target.backlogBytes += pairs_.size() + address_.size() + 1;
    }
  } else {
    send_(address_, pairs_);
    lastSentTarget_ = index;
  }
  pairs_.clear();
  address_.clear();
}

void FhtQueue::turn(std::int64_t nowMs) {
  if (!pairs_.empty()) {
    if (nowMs - addedMs_ > kHoldMs) sendQueue();
    return;
  }
  for (int i = 0; i < 3; ++i) {
    Target& t = targets_[i];
    if (t.backlog.empty() || nowMs - t.queriedMs <= kQueryMs) continue;
    t.queriedMs = nowMs;
    lastQueriedTarget_ = i;
    query_(t.interface);
  }
}

void FhtQueue::lastSentTargetFull(std::int64_t nowMs) {
  if (lastSentTarget_ < 0) return;
  targets_[lastSentTarget_].busy = true;
  targets_[lastSentTarget_].busySinceMs = nowMs;
}

void FhtQueue::queriedTargetHasRoom() {
  if (lastQueriedTarget_ < 0) return;
  Target& t = targets_[lastQueriedTarget_];
  t.busy = false;
  // The backlog leaves in its order now that the buffer has room.
  for (auto& [address, pairs] : t.backlog) {
    send_(address, pairs);
    // Recorded so that a later report of a full buffer marks this target.
    lastSentTarget_ = lastQueriedTarget_;
  }
  t.backlog.clear();
  t.backlogBytes = 0;
}

}  // namespace links::fhz
