#pragma once
// The eight visualisation slots: a slot is free (port 0), signed on (active)
// or remembered (inactive, port kept: its client failed to take a push).
// Shared by the server thread (sign-on, sign-off, log-on, input) and the
// main thread (pushes); every access takes the slots' lock. The signed-on
// count of the engine follows the number of active slots.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine::services {

inline constexpr int kVisuSlotCount = 8;
inline constexpr std::size_t kVisuHostMax = 23;
// Refused log-ons after which a slot is signed off.
inline constexpr int kMaxRefusedLogons = 3;

struct VisuSlot {
  bool active = false;
  std::string host;
  std::int32_t port = 0;
  std::int64_t failureTime = 0;
  char typeLetter = 'V';
  std::string nonce;  // empty when spent or when the program lists no users
  int user = -1;      // position in the program's user list; -1 none
  int refusedLogons = 0;
  std::uint64_t session = 0;  // new at every sign-on and reactivation
};

// Where one push goes.
struct PushTarget {
  int slot = 0;
  std::string host;
  std::int32_t port = 0;
  char typeLetter = 'V';
  std::uint64_t session = 0;  // of the slot when the target was taken
};

class VisuSlots {
 public:
  explicit VisuSlots(std::atomic<std::int32_t>& signedOnCount) : count_(signedOnCount) {}

  enum class Use { Active, Reactivated, Free };
  // A value from the slot's client: a remembered slot becomes active again.
  Use useForInput(int slot);

  // Sign-on of a client's callback server: the slot already held by host
  // and port, else the lowest free one (forgetting every remembered slot
  // when none is free). -1 when no slot is left. withNonce draws a fresh
  // log-on nonce for the slot.
  struct SignOn {
    int slot = -1;
    std::string nonce;
  };
  SignOn signOn(const std::string& host, std::int32_t port, char typeLetter, bool withNonce);
  // Frees the slot when its host is the caller's (mayEnd, asked under the
  // lock); false, nothing changed, for a slot outside 0 to 7 or of another
  // host. host receives the slot's host.
  bool signOff(int slot, const std::function<bool(const std::string& host)>& mayEnd, std::string& host);
  // 4 slot outside 0 to 7, 3 inactive, 1 active for host, 2 active for another.
  int check(int slot, const std::string& host) const;

  // The slot's state for a log-on or an input: copies, under the lock.
  bool snapshot(int slot, VisuSlot& out) const;
  // A log-on that passed: binds the user and spends the nonce.
  void bindUser(int slot, int user);
  // A refused log-on; true when it was the last allowed and the slot has
  // been signed off.
  bool refuseLogon(int slot);

  // True for the first call within each second `now` (local seconds): a
  // sign-on that finds every slot taken probes the clients at most once a
  // second, however many sign-ons come.
  bool takeProbeTurn(std::int64_t now);

  std::vector<PushTarget> activeTargets() const;
  bool anyActive() const;
  // A push to the slot failed: it becomes inactive and keeps host and port.
  void markFailed(int slot, const std::string& host, std::int32_t port, std::int64_t now);
  // The same for a target: nothing when the slot has been signed on anew
  // since the target was taken. True when the slot became inactive.
  bool markFailed(const PushTarget& target, std::int64_t now);
  // Frees every active slot; the slots that were active.
  std::vector<PushTarget> freeAll();
  void reset();

 private:
  void updateCount();  // with the lock held

  std::atomic<std::int32_t>& count_;
  mutable std::mutex mutex_;
  std::array<VisuSlot, kVisuSlotCount> slots_{};
  std::uint64_t lastSession_ = 0;
  std::int64_t probeSecond_ = -1;
};

// 32 lowercase hexadecimal characters from the system's random source.
std::string freshNonce();

}  // namespace engine::services
