#pragma once
// The eight visualisation slots as the server methods see them: a slot is
// free (port 0), signed on (active) or remembered (inactive, port kept).
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace engine::services {

inline constexpr int kVisuSlotCount = 8;

struct VisuSlot {
  bool active = false;
  std::string host;
  std::int32_t port = 0;
  std::int64_t failureTime = 0;
  char typeLetter = 'V';
};

class VisuSlots {
 public:
  enum class Use { Active, Reactivated, Free };
  // A value from the slot's client: a remembered slot becomes active again.
  Use useForInput(int slot);
  // 4 slot outside 0 to 7, 3 inactive, 1 active for host, 2 active for another.
  int check(int slot, const std::string& host) const;
  void reset();

 private:
  mutable std::mutex mutex_;
  std::array<VisuSlot, kVisuSlotCount> slots_{};
};

}  // namespace engine::services
