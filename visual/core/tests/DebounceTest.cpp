/*
 * Drives the debounce by hand through ManualTicks, without real waiting. A movement starts the
 * timer, the report comes one tick after the given count, and movements in between postpone it
 * without a restart.
 */
#include "visual/core/Debounce.h"

#include <gtest/gtest.h>

#include "visual/core/testing/ManualTicks.h"

namespace visual {
namespace {

TEST(Debounce, OneMovementReportsOnTheEleventhTick) {
  auto timer = std::make_unique<testing::ManualTicks>();
  // The raw pointer is taken before the move empties timer, and is valid only as long as d keeps
  // the object.
  testing::ManualTicks* t = timer.get();
  Debounce d(std::move(timer), 100, 10);
  int reports = 0;
  d.onReport = [&] { ++reports; };
  EXPECT_FALSE(d.running());
  d.movement();
  EXPECT_TRUE(d.running());
  EXPECT_EQ(t->interval, 100);
  t->tick(10);
  EXPECT_EQ(reports, 0);
  t->tick();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(d.running());
  t->tick(30);  // a stopped timer does not tick
  EXPECT_EQ(reports, 1);
}

TEST(Debounce, MovementsWhileRunningKeepTheRhythm) {
  auto timer = std::make_unique<testing::ManualTicks>();
  testing::ManualTicks* t = timer.get();
  Debounce d(std::move(timer), 100, 10);
  std::vector<int> reportedAt;
  d.onReport = [&] { reportedAt.push_back(t->now()); };
  // Movements at 0, 550 and 1050 ms: the timer started at 0 keeps ticking
  // at 100, 200, ...; the report comes on the 11th tick after the last.
  d.movement();
  t->advance(550);
  d.movement();
  t->advance(500);
  d.movement();
  EXPECT_EQ(t->starts, 1);
  t->advance(3000);
  ASSERT_EQ(reportedAt.size(), 1u);
  // The ticks after 1050 fall at 1100, 1200 and so on; the eleventh is at 2100, which is 1050 ms
  // after the last movement.
  EXPECT_GE(reportedAt[0] - 1050, 1000);
  EXPECT_LE(reportedAt[0] - 1050, 1100);
}

TEST(Debounce, ColourLightDelay) {
  auto timer = std::make_unique<testing::ManualTicks>();
  testing::ManualTicks* t = timer.get();
  Debounce d(std::move(timer), 200, 15);
  int reports = 0;
  d.onReport = [&] { ++reports; };
  d.movement();
  t->tick(15);
  EXPECT_EQ(reports, 0);
  t->tick();
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace visual
