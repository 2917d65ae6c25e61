/*
 * Checks what command words do to a LinkState, what they answer, and when a configuration target
 * lapses. Each table row gets a fresh LinkState, so no row depends on the one before. The LAN and
 * the serial-port profile differ in the short STARTCFG time-out, the lapse rule and whether the
 * engine words are known.
 */
#include <gtest/gtest.h>

#include "links/core/CommandWord.h"

namespace links {
namespace {

LinkProfile lanProfile() {
  LinkProfile p;
  p.startCfgShortMs = 600000;
  p.expiry = TargetExpiry::FromTwo;
  return p;
}

LinkProfile serialProfile() {
  LinkProfile p;
  p.startCfgShortMs = 120000;
  p.expiry = TargetExpiry::AllButOne;
  p.knowsEngineWords = false;
  return p;
}

// A plain copy of the atomics; the case table and flagsOf() fill it by position, so the order of
// the fields matters.
struct Flags {
  bool end, run, startRequest, engineActive;
};

Flags flagsOf(const LinkState& s) {
  return {s.end, s.run, s.startRequest, s.engineActive};
}

TEST(CommandWordTest, WordsSetTheFlagsAndAnswer) {
  struct Case {
    const char* word;
    bool serial;
    int answer;
    Flags after;  // from run set, engine active, nothing else
  } cases[] = {
      {"TRACTIVE", false, 1, {false, true, false, true}},
      {"TRSTOPPED", false, 1, {false, true, false, false}},
      {"ENDPGM", false, 1, {true, false, false, true}},
      {"STOP", false, 1, {false, false, false, true}},
      {"START", false, 1, {false, false, true, true}},
      {"REFRESH", false, 1, {false, true, false, true}},
      {"IFCOUNT", false, 3, {false, true, false, true}},
      {"endpgm", false, 0, {false, true, false, true}},
      {"", false, 0, {false, true, false, true}},
      // The serial-port program knows only the middle six words.
      {"TRSTOPPED", true, 0, {false, true, false, true}},
      {"IFCOUNT", true, 0, {false, true, false, true}},
      {"ENDPGM", true, 1, {true, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + (c.serial ? " serial" : " lan"));
    LinkState s;
    // Starts with run set so that a word which clears it shows; engineActive is true by default.
    s.run = true;
    const LinkProfile p = c.serial ? serialProfile() : lanProfile();
    // The last context value is the count that IFCOUNT answers with, here 3. Unknown words answer
    // 0 and must leave the flags alone.
    EXPECT_EQ(runCommandWord({s, p, 0, 3}, c.word, 0), c.answer);
    const Flags f = flagsOf(s);
    EXPECT_EQ(f.end, c.after.end);
    EXPECT_EQ(f.run, c.after.run);
    EXPECT_EQ(f.startRequest, c.after.startRequest);
    EXPECT_EQ(f.engineActive, c.after.engineActive);
  }
}

TEST(CommandWordTest, StartCfgSetsTheTimeOutAndKeepsTheRegisteredUrl) {
  // Parameters 2, 5 and 9 are expected to select the profile's short time-out, 600000 or 120000;
  // 0, 1, 10 and 30000 are taken as the milliseconds themselves.
  struct Case {
    int param;
    bool serial;
    std::int64_t timeout;
  } cases[] = {{5, false, 600000},    {2, false, 600000}, {9, false, 600000}, {5, true, 120000},
               {30000, false, 30000}, {10, false, 10},    {1, false, 1},      {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    LinkState s;
    s.setTarget("xmlrpc://10.0.0.2:3101", "cfg", 100, 0);
    const LinkProfile p = c.serial ? serialProfile() : lanProfile();
    EXPECT_EQ(runCommandWord({s, p, 5000, 0}, "STARTCFG", c.param), 1);
    const ConfigTarget t = s.target();
    EXPECT_EQ(t.url, "xmlrpc://10.0.0.2:3101");
    EXPECT_EQ(t.timeoutMs, c.timeout);
    // The time-out counts from the context's time 5000, no longer from the 100 of the
    // registration.
    EXPECT_EQ(t.registeredMs, 5000);
  }
  LinkState s;
  s.setTarget("xmlrpc://10.0.0.2:3101", "cfg", 100, 600000);
  EXPECT_EQ(runCommandWord({s, lanProfile(), 0, 0}, "ENDCFG", 0), 1);
  EXPECT_TRUE(s.target().empty());
  EXPECT_EQ(s.target().timeoutMs, 0);
}

TEST(CommandWordTest, TargetLapsesByTheRuleOfItsProgram) {
  struct Case {
    std::int64_t timeout;
    bool fromTwo;
    std::int64_t elapsed;
    bool lapses;
  } cases[] = {
      {600000, true, 600000, false}, {600000, true, 600001, true},  {2, true, 3, true},
      {1, true, 1000000, false},     {0, true, 1000000, false},     {1, false, 1000000, false},
      {0, false, 1000000, false},    {120000, false, 120001, true}, {-5, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.timeout) + (c.fromTwo ? " from two" : " all but one"));
    LinkState s;
    s.setTarget("10.0.0.2:3101", "x", 1000, c.timeout);
    // The target was registered at 1000, so 600000 elapsed means asking at 601000, exactly on the
    // limit and not yet lapsed; one millisecond later it lapses.
    const ConfigTarget lapsed = s.takeLapsedTarget(1000 + c.elapsed, c.fromTwo);
    EXPECT_EQ(!lapsed.empty(), c.lapses);
    // A target that did not lapse must stay registered.
    EXPECT_EQ(s.target().empty(), c.lapses);
    if (c.lapses) {
      EXPECT_EQ(lapsed.url, "10.0.0.2:3101");
    }
  }
}

}  // namespace
}  // namespace links
