#include "engine/services/VisuSlots.h"

namespace engine::services {

VisuSlots::Use VisuSlots::useForInput(int slot) {
  std::lock_guard lock(mutex_);
  if (slot < 0 || slot >= kVisuSlotCount) return Use::Free;
  VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.active) return Use::Active;
  if (s.port == 0) return Use::Free;
  s.active = true;
  s.failureTime = 0;
  return Use::Reactivated;
}

int VisuSlots::check(int slot, const std::string& host) const {
  std::lock_guard lock(mutex_);
  if (slot < 0 || slot >= kVisuSlotCount) return 4;
  const VisuSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (!s.active) return 3;
  return s.host == host ? 1 : 2;
}

void VisuSlots::reset() {
  std::lock_guard lock(mutex_);
  slots_ = {};
}

}  // namespace engine::services
