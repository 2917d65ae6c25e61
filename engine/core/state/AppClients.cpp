/*
 * Keeps the sign-on state of the app clients in a fixed set of records. signOn claims a record,
 * append adds each change to all active ones, and takePending hands a client its text and empties
 * it. The public methods take the mutex and the Locked helpers rely on that; a helper locking
 * again would deadlock. Whatever frees or claims a record must recount afterwards, or the shared
 * count goes stale.
 */
#include "engine/core/state/AppClients.h"

namespace engine {

AppClients::AppClients(std::atomic<std::int32_t>& count) : count_(count), random_(std::random_device{}()) {}

AppClients::Record* AppClients::findLocked(std::int32_t id) {
  // Free records carry id 0, so without this range check a request with id 0 would match one.
  if (id < kAppIdLow || id > kAppIdHigh) return nullptr;
  for (Record& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

void AppClients::freeLocked(Record& r) {
  r.id = 0;
  r.pending.clear();
  r.overflow = false;
  r.lastActivity = 0;
}

void AppClients::recountLocked() {
  std::int32_t n = 0;
  for (const Record& r : records_) n += r.id > 0 ? 1 : 0;
  count_.store(n);
}

std::optional<std::int32_t> AppClients::signOn(std::int64_t now) {
  std::lock_guard lock(mutex_);
  Record* chosen = nullptr;
  for (Record& r : records_)
    if (r.id == 0) {
      chosen = &r;
      break;
    }
  if (!chosen)
    for (Record& r : records_)
      if (now - r.lastActivity > kAppTakeOverSeconds) {
        chosen = &r;
        break;
      }
  if (!chosen) return std::nullopt;
  std::uniform_int_distribution<std::int32_t> draw(kAppIdLow, kAppIdHigh);
  std::int32_t id = 0;
  do {
    id = draw(random_);
  } while (findLocked(id) && findLocked(id) != chosen);
  chosen->id = id;
  chosen->pending.clear();
  chosen->lastActivity = now;
  recountLocked();
  return id;
}

bool AppClients::check(std::int32_t id, std::int64_t now, bool touch) {
  std::lock_guard lock(mutex_);
  Record* r = findLocked(id);
  if (!r) return false;
  // In whole seconds this is the same limit as the take-over: 31 idle seconds pass both tests, 30
  // neither.
  if (now - r->lastActivity >= kAppIdleSeconds) {
    freeLocked(*r);
    recountLocked();
    return false;
  }
  if (touch) r->lastActivity = now;
  return true;
}

bool AppClients::signOff(std::int32_t id) {
  std::lock_guard lock(mutex_);
  Record* r = findLocked(id);
  if (!r) return false;
  freeLocked(*r);
  recountLocked();
  return true;
}

std::string AppClients::takePending(std::int32_t id) {
  std::lock_guard lock(mutex_);
  Record* r = findLocked(id);
  if (!r) return std::string();
  std::string out;
  // After an overflow the collected text lacks changes, so it is dropped and only the mark is
  // returned.
  if (r->overflow) {
    out = "*OVERFLOW";
    r->overflow = false;
  } else {
    out.swap(r->pending);
  }
  r->pending.clear();
  return out;
}

void AppClients::clearPending(std::int32_t id) {
  std::lock_guard lock(mutex_);
  if (Record* r = findLocked(id)) {
    r->pending.clear();
    r->overflow = false;
  }
}

void AppClients::append(std::string_view item) {
  std::lock_guard lock(mutex_);
  for (Record& r : records_) {
    if (r.id <= 0 || r.overflow) continue;
    // The size is tested before appending, so text at 127999 still takes a whole item and may end
    // above the limit.
    if (r.pending.size() >= kAppPendingLimit)
      r.overflow = true;
    else
      r.pending += item;
  }
}

void AppClients::expire(std::int64_t now) {
  std::lock_guard lock(mutex_);
  for (Record& r : records_)
    if (r.id > 0 && now - r.lastActivity >= kAppIdleSeconds) freeLocked(r);
  recountLocked();
}

void AppClients::clear() {
  std::lock_guard lock(mutex_);
  for (Record& r : records_) freeLocked(r);
  recountLocked();
}

}  // namespace engine
