/*
 * Keeps the table of visualisation clients and moves each slot between free, active and
 * remembered. Sign-on fills a slot, a failed push turns it to remembered, input from its client
 * wakes it, and sign-off or too many refused log-ons empty it. Pushes work on copies from
 * activeTargets, so the lock is not held while they run; the session number in each copy tells
 * later whether the slot is still the same sign-on. Changes to the active flag end in updateCount
 * before the lock is released.
 */
#include "engine/services/VisuSlots.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace engine::services {

namespace {
bool inRange(int slot) {
  return slot >= 0 && slot < kVisuSlotCount;
}
}  // namespace

std::string freshNonce() {
  unsigned char bytes[16];
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal; the loop then asks
  // for the rest.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0)
      got += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR) {
      // Without the kernel's source, the C++ random device.
      std::random_device device;
      for (; got < sizeof bytes; ++got) bytes[got] = static_cast<unsigned char>(device());
    }
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xA7 becomes "a7".
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Counts anew instead of adding or subtracting, so callers need not know whether a slot was active
// before.
void VisuSlots::updateCount() {
  std::int32_t n = 0;
  for (const VisuSlot& s : slots_) n += s.active ? 1 : 0;
  count_.store(n);
}

VisuSlots::Use VisuSlots::useForInput(int slot) {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return Use::Free;
  VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.active) return Use::Active;
  if (s.port == 0) return Use::Free;
  s.active = true;
  s.failureTime = 0;
  // A new number makes targets taken before the failure stale, so a late markFailed for one of
  // them cannot switch the slot off again.
  s.session = ++lastSession_;
  updateCount();
  return Use::Reactivated;
}

VisuSlots::SignOn VisuSlots::signOn(const std::string& host, std::int32_t port, char typeLetter,
                                    bool withNonce) {
  std::lock_guard lock(mutex_);
  int found = -1;
  for (int i = 0; i < kVisuSlotCount && found < 0; ++i) {
    const VisuSlot& s = slots_[static_cast<std::size_t>(i)];
    if (s.port != 0 && s.host == host && s.port == port) found = i;
  }
  // The first pass looks for a free slot; if there is none, all remembered slots are emptied and
  // the second pass looks again. With eight active slots both passes find nothing.
  for (int pass = 0; pass < 2 && found < 0; ++pass) {
    for (int i = 0; i < kVisuSlotCount && found < 0; ++i) {
      const VisuSlot& s = slots_[static_cast<std::size_t>(i)];
      if (!s.active && s.port == 0) found = i;
    }
    if (found < 0 && pass == 0)
      for (VisuSlot& s : slots_)
        if (!s.active) s = VisuSlot{};
  }
  if (found < 0) return {};
  VisuSlot& s = slots_[static_cast<std::size_t>(found)];
  // A client that signs on again into its own slot keeps its user; a slot
  // taken anew starts without one.
  const bool same = s.port == port && s.host == host;
  if (!same) s = VisuSlot{};
  s.failureTime = 0;
  s.refusedLogons = 0;
  s.nonce.clear();
  s.host = host;
  s.port = port;
  s.typeLetter = typeLetter;
  if (withNonce) s.nonce = freshNonce();
  s.session = ++lastSession_;
  s.active = true;
  updateCount();
  return {found, s.nonce};
}

bool VisuSlots::signOff(int slot, const std::function<bool(const std::string&)>& mayEnd, std::string& host) {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return false;
  VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  // mayEnd runs with the lock held and must not call back into this object, as the mutex is not
  // recursive.
  if (!mayEnd(s.host)) return false;
  host = s.host;
  s = VisuSlot{};
  updateCount();
  return true;
}

int VisuSlots::check(int slot, const std::string& host) const {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return 4;
  const VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (!s.active) return 3;
  return s.host == host ? 1 : 2;
}

bool VisuSlots::snapshot(int slot, VisuSlot& out) const {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return false;
  out = slots_[static_cast<std::size_t>(slot)];
  return true;
}

void VisuSlots::bindUser(int slot, int user) {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return;
  VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  s.user = user;
  s.nonce.clear();
  s.refusedLogons = 0;
}

bool VisuSlots::refuseLogon(int slot) {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return false;
  VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  // With a limit of 3, two refusals just count and the third empties the slot. A sign-on or a
  // passed log-on starts the count again.
  if (++s.refusedLogons < kMaxRefusedLogons) return false;
  s = VisuSlot{};
  updateCount();
  return true;
}

bool VisuSlots::takeProbeTurn(std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Any different second gives a turn, so a clock set back does not block probing.
  if (now == probeSecond_) return false;
  probeSecond_ = now;
  return true;
}

std::vector<PushTarget> VisuSlots::activeTargets() const {
  std::lock_guard lock(mutex_);
  std::vector<PushTarget> out;
  for (int i = 0; i < kVisuSlotCount; ++i) {
    const VisuSlot& s = slots_[static_cast<std::size_t>(i)];
    if (s.active) out.push_back({i, s.host, s.port, s.typeLetter, s.session});
  }
  return out;
}

bool VisuSlots::anyActive() const {
  std::lock_guard lock(mutex_);
  for (const VisuSlot& s : slots_)
    if (s.active) return true;
  return false;
}

void VisuSlots::markFailed(int slot, const std::string& host, std::int32_t port, std::int64_t now) {
  std::lock_guard lock(mutex_);
  if (!inRange(slot)) return;
  VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  // The slot may have been signed off or taken anew since the push began.
  if (!s.active || s.host != host || s.port != port) return;
  s.active = false;
  s.failureTime = now;
  updateCount();
}

bool VisuSlots::markFailed(const PushTarget& target, std::int64_t now) {
  std::lock_guard lock(mutex_);
  if (!inRange(target.slot)) return false;
  VisuSlot& s = slots_[static_cast<std::size_t>(target.slot)];
  // If the target was taken in session 5 and the client has signed on again as session 6, the old
  // failure is ignored, though host and port still match.
  if (!s.active || s.session != target.session) return false;
  s.active = false;
  s.failureTime = now;
  updateCount();
  return true;
}

std::vector<PushTarget> VisuSlots::freeAll() {
  std::lock_guard lock(mutex_);
  std::vector<PushTarget> out;
  for (int i = 0; i < kVisuSlotCount; ++i) {
    VisuSlot& s = slots_[static_cast<std::size_t>(i)];
    if (s.active) out.push_back({i, s.host, s.port, s.typeLetter, s.session});
    // Remembered slots are left alone and can still be woken by input; reset clears those too.
    if (s.active) s = VisuSlot{};
  }
  updateCount();
  return out;
}

void VisuSlots::reset() {
  std::lock_guard lock(mutex_);
  // lastSession_ keeps counting, so targets from before the reset match no later sign-on.
  slots_ = {};
  updateCount();
}

}  // namespace engine::services
