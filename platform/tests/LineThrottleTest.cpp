/*
 * Drives LineThrottle through a collecting sink and a hand-set clock, so that windows of 30 s pass
 * without waiting. Each kind of message gets three written lines per window; further ones are only
 * counted. The count comes out as one line, either from flush() or ahead of the next line of that
 * kind once the window has run out.
 */
#include <gtest/gtest.h>

#include "platform/LineThrottle.h"

namespace platform {
namespace {

class LineThrottleTest : public ::testing::Test {
 protected:
  // The callbacks reach lines and nowMs, which are declared later and so constructed after the
  // throttle: neither may be called while the throttle is being constructed.
  LineThrottle throttle{[this](const std::string& line) { lines.push_back(line); }, [this] { return nowMs; }};
  std::vector<std::string> lines;
  std::int64_t nowMs = 1000;

  void connects(int n, const std::string& address = "127.0.0.1") {
    for (int i = 0; i < n; ++i)
      throttle.write("Neuer Client angemeldet", "Neuer Client angemeldet. IP " + address);
  }
};

TEST_F(LineThrottleTest, AFloodWritesThreeLinesThenOneCountPerWindow) {
  connects(5139);
  throttle.write("Verbindung abgewiesen", "Verbindung abgewiesen, IP 10.0.0.9");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Neuer Client angemeldet. IP 127.0.0.1");
  EXPECT_EQ(lines[2], "Neuer Client angemeldet. IP 127.0.0.1");
  // Another kind keeps its own allowance.
  EXPECT_EQ(lines[3], "Verbindung abgewiesen, IP 10.0.0.9");

  EXPECT_EQ(throttle.msUntilDue(), 30000);
  nowMs += 29999;
  throttle.flush();
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(throttle.msUntilDue(), 1);
  nowMs += 1;
  throttle.flush();
  ASSERT_EQ(lines.size(), 5u);
  // 5139 calls less the 3 written leave 5136.
  EXPECT_EQ(lines[4], "Neuer Client angemeldet: 5136 weitere Meldungen in 30 s zurueckgehalten");
  EXPECT_EQ(throttle.msUntilDue(), -1);
  throttle.flush();
  EXPECT_EQ(lines.size(), 5u);

  // After the report the next lines open a new window.
  connects(4, "127.0.0.2");
  // Five lines so far plus three of the four new ones; the fourth is held.
  EXPECT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], "Neuer Client angemeldet. IP 127.0.0.2");
}

TEST_F(LineThrottleTest, ALineAfterTheWindowReportsTheHeldOnesFirst) {
  connects(7);
  EXPECT_EQ(lines.size(), 3u);
  nowMs += 30000;
  connects(1, "127.0.0.5");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "Neuer Client angemeldet: 4 weitere Meldungen in 30 s zurueckgehalten");
  EXPECT_EQ(lines[4], "Neuer Client angemeldet. IP 127.0.0.5");
  // The new line was written, not held, so no report is pending.
  EXPECT_EQ(throttle.msUntilDue(), -1);
  // Few lines are never held.
  nowMs += 60000;
  connects(3);
  EXPECT_EQ(lines.size(), 8u);
  EXPECT_EQ(throttle.msUntilDue(), -1);
}

}  // namespace
}  // namespace platform
