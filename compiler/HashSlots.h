#pragma once
// An open-addressed table of 32-bit hashes and values: each slot keeps a
// key's hash and a value (a position in the caller's table, -1 for a free
// slot); whether a slot's key is the one asked for is the caller's test.
// It holds no keys, so slots stay small and move without them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace compiler {

class HashSlots {
 public:
  // The value of the first slot of that hash whose value `same` accepts,
  // -1 when none.
  template <typename Same>
  std::int32_t find(std::uint32_t hash, Same same) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.value < 0) return -1;
      if (slot.hash == hash && same(slot.value)) return slot.value;
    }
  }

  // Enters the value, unless a slot of that hash holds one that `same`
  // accepts: the value found then, else the one entered.
  template <typename Same>
  std::int32_t insert(std::uint32_t hash, std::int32_t value, Same same) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.value < 0) {
        slot = {hash, value};
        ++used_;
        return value;
      }
      if (slot.hash == hash && same(slot.value)) return slot.value;
    }
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t value = -1;
  };

  // Twice the room (at least 64 slots); the slots move by their hashes.
  void grow() {
    std::vector<Slot> old(slots_.size() < 32 ? 64 : 2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.value < 0) continue;
      std::size_t at = slot.hash & mask;
      while (slots_[at].value >= 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace compiler
