#include "compiler/HashSlots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Keys of a few hashes only, so that most share their hash with others;
// enough of them to make the table grow several times.
TEST(HashSlots, FindsTheFirstOfEachKeyAmongSharedHashesAcrossGrowth) {
  std::vector<std::string> keys;
  const auto hashOf = [](const std::string& key) { return static_cast<std::uint32_t>(key.size() % 5) * 64; };
  compiler::HashSlots slots;
  for (int i = 0; i < 300; ++i) {
    const std::string key = std::string(static_cast<std::size_t>(i % 13), 'x') + std::to_string(i);
    const auto same = [&](std::int32_t at) { return keys[static_cast<std::size_t>(at)] == key; };
    EXPECT_EQ(slots.find(hashOf(key), same), -1) << key;
    keys.push_back(key);
    EXPECT_EQ(slots.insert(hashOf(key), static_cast<std::int32_t>(keys.size() - 1), same),
              static_cast<std::int32_t>(keys.size() - 1));
    // A second entry of the same key keeps the first.
    keys.push_back(key);
    EXPECT_EQ(slots.insert(hashOf(key), static_cast<std::int32_t>(keys.size() - 1), same),
              static_cast<std::int32_t>(keys.size() - 2));
  }
  for (std::size_t i = 0; i < keys.size(); i += 2) {
    const std::string& key = keys[i];
    EXPECT_EQ(
        slots.find(hashOf(key), [&](std::int32_t at) { return keys[static_cast<std::size_t>(at)] == key; }),
        static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(slots.find(7, [](std::int32_t) { return true; }), -1);
  EXPECT_EQ(compiler::HashSlots().find(0, [](std::int32_t) { return true; }), -1);
}

}  // namespace
