#pragma once
// The app clients signed on through "appreq": six records of an id, the
// value changes collected for the client and its last request time. The
// value change appends from any thread, the server thread reads and
// empties, the periodic work expires; one lock guards the records.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kAppClientSlots = 6;
// A client's pending text stops growing here; its overflow mark is set.
inline constexpr std::size_t kAppPendingLimit = 128000;
// A record may be taken over by a new sign-on after this much idle time.
inline constexpr std::int64_t kAppTakeOverSeconds = 30;
// A client without a request for this long is gone.
inline constexpr std::int64_t kAppIdleSeconds = 31;
inline constexpr std::int32_t kAppIdLow = 2;
inline constexpr std::int32_t kAppIdHigh = 65534;

class AppClients {
 public:
  // count mirrors the number of active records.
  explicit AppClients(std::atomic<std::int32_t>& count);

  // A record for a new client: the first free one, else the first idle for
  // more than kAppTakeOverSeconds. The new id, unique among the records;
  // none when every record is in use.
  std::optional<std::int32_t> signOn(std::int64_t now);
  // True when id is held by a record that has not been idle for
  // kAppIdleSeconds; a record found idle that long is freed. With touch the
  // record's last request time becomes now.
  bool check(std::int32_t id, std::int64_t now, bool touch);
  // Frees the record of id; false when none holds it.
  bool signOff(std::int32_t id);
  // The pending text of id, or "*OVERFLOW" once after an overflow; either
  // way the record's pending text is emptied.
  std::string takePending(std::int32_t id);
  // Empties the pending text and clears the overflow mark.
  void clearPending(std::int32_t id);
  // Appends item to every active record below the limit; a record at the
  // limit gets its overflow mark instead.
  void append(std::string_view item);
  // Frees every record idle for kAppIdleSeconds or more.
  void expire(std::int64_t now);
  // Frees every record (run start).
  void clear();

 private:
  struct Record {
    std::int32_t id = 0;  // 0: free
    std::string pending;
    bool overflow = false;
    std::int64_t lastActivity = 0;
  };
  Record* findLocked(std::int32_t id);
  void freeLocked(Record& r);
  void recountLocked();

  std::atomic<std::int32_t>& count_;
  std::mutex mutex_;
  std::array<Record, kAppClientSlots> records_{};
  std::mt19937 random_;
};

}  // namespace engine
