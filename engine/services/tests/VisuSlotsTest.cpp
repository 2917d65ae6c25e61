// Visualisation slots, the user list of the sign-on and the log-on check.
#include <gtest/gtest.h>

#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/services/VisuSlots.h"
#include "engine/services/VisuUsers.h"
#include "format/UserPassword.h"
#include "xmlrpc/HmacMd5.h"

namespace engine::services {
namespace {

// The counter stands before the slots because members are built in order and the slots keep
// counting in it. Each test starts with a fresh pair.
struct Slots : ::testing::Test {
  std::atomic<std::int32_t> count{0};
  VisuSlots slots{count};
};

// A client is host and port together: one host with ports 3100 to 3107 fills all eight slots.
// Signing on 3103 again returns slot 3 and leaves the count at 8, even though no slot is free.
TEST_F(Slots, NinthClientGetsNoSlotAndTheSameClientKeepsItsOwn) {
  for (int i = 0; i < kVisuSlotCount; ++i) EXPECT_EQ(slots.signOn("10.0.0.1", 3100 + i, 'V', false).slot, i);
  EXPECT_EQ(slots.signOn("10.0.0.9", 3100, 'V', false).slot, -1);
  EXPECT_EQ(slots.signOn("10.0.0.1", 3103, 'V', false).slot, 3);
  EXPECT_EQ(count.load(), 8);
}

// A failed client leaves the count at once, but its slot stays remembered for it. With all eight
// remembered, a new host finds none free, so the memories are dropped and it takes slot 0. Slot 1
// then checks as 3, the code for a slot without a client.
TEST_F(Slots, RememberedSlotsAreForgottenWhenNoneIsFree) {
  for (int i = 0; i < kVisuSlotCount; ++i) {
    slots.signOn("10.0.0.1", 3100 + i, 'V', false);
    slots.markFailed(i, "10.0.0.1", 3100 + i, 100);
  }
  EXPECT_EQ(count.load(), 0);
  EXPECT_EQ(slots.signOn("10.0.0.2", 3100, 'V', false).slot, 0);
  EXPECT_EQ(slots.check(1, "10.0.0.1"), 3);
  // The forgotten clients no longer find their slot.
  EXPECT_EQ(slots.useForInput(1), VisuSlots::Use::Free);
}

// Input alone brings a remembered slot back, and the count goes from 0 to 1. After a second
// failure the first sign-on reactivates slot 0 and the next one finds it active, so the count must
// stay at 1.
TEST_F(Slots, RememberedSlotWakesOnInputAndCountFollowsActiveSlots) {
  slots.signOn("10.0.0.1", 3100, 'V', false);
  slots.markFailed(0, "10.0.0.1", 3100, 100);
  EXPECT_EQ(count.load(), 0);
  EXPECT_EQ(slots.useForInput(0), VisuSlots::Use::Reactivated);
  EXPECT_EQ(count.load(), 1);
  // Signing on again into the remembered slot does not count it twice.
  slots.markFailed(0, "10.0.0.1", 3100, 100);
  EXPECT_EQ(slots.signOn("10.0.0.1", 3100, 'V', false).slot, 0);
  EXPECT_EQ(slots.signOn("10.0.0.1", 3100, 'V', false).slot, 0);
  EXPECT_EQ(count.load(), 1);
}

// The codes are 4 for an index outside 0 to 7, 1 for the slot's own host, 2 for another host and 3
// for a slot nobody holds. Only slot 0 is taken here, so slot 1 gives 3 whatever the host.
TEST_F(Slots, SlotCheck) {
  slots.signOn("10.0.0.1", 3100, 'V', false);
  for (auto [slot, host, expected] : {std::tuple{-1, "10.0.0.1", 4},
                                      {8, "10.0.0.1", 4},
                                      {0, "10.0.0.1", 1},
                                      {0, "10.0.0.2", 2},
                                      {1, "10.0.0.1", 3}})
    EXPECT_EQ(slots.check(slot, host), expected) << slot << " " << host;
}

// Both sign-ons are the same client and land in slot 0, yet each gets its own nonce. The refusals
// count per slot: two return false, the third returns true and has already freed the slot.
TEST_F(Slots, NonceIsFreshAndThirdRefusalSignsOff) {
  const auto a = slots.signOn("10.0.0.1", 3100, 'V', true);
  const auto b = slots.signOn("10.0.0.1", 3100, 'V', true);
  EXPECT_EQ(a.nonce.size(), 32u);
  EXPECT_EQ(a.nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a.nonce, b.nonce);
  EXPECT_FALSE(slots.refuseLogon(0));
  EXPECT_FALSE(slots.refuseLogon(0));
  EXPECT_TRUE(slots.refuseLogon(0));
  EXPECT_EQ(slots.check(0, "10.0.0.1"), 3);
  EXPECT_EQ(count.load(), 0);
}

TEST_F(Slots, EndOfExecutionFreesEveryActiveSlot) {
  slots.signOn("10.0.0.1", 3100, 'V', false);
  slots.signOn("10.0.0.2", 3100, 'X', false);
  const auto freed = slots.freeAll();
  // Stops the test here on a wrong size, since the next check indexes the second entry. Entries
  // come in slot order, so 'X' from slot 1 is at index 1.
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_EQ(freed[1].typeLetter, 'X');
  EXPECT_FALSE(slots.anyActive());
  EXPECT_EQ(count.load(), 0);
}

// Builds a line as the program tables hold it: name, scrambled password, view rights, parted by
// semicolons.
std::string userLine(const std::string& name, const std::string& password, const std::string& views) {
  return name + ";" + format::scrambleUserPassword(password, 'A') + ";" + views;
}

// The number after "@USR:" counts the users, and the password field stays empty between its
// semicolons. Without users the whole answer is empty, nonce included.
TEST(VisuUsers, SignOnListCarriesNoPasswordAndEndsWithTheNonce) {
  const std::vector<std::string> users = {userLine("anna", "geheim", "Wohnen:1&"), userLine("bob", "x", "")};
  EXPECT_EQ(signOnUserList(users, "00ff"), "@USR:2#User=anna;;Wohnen:1&#User=bob;;#@NONCE:00ff");
  EXPECT_EQ(signOnUserList({}, "00ff"), "");
  EXPECT_EQ(parseVisuUser(users[0]).password, "geheim");
}

// The result is the index in the list, so Bob gives 1, and -1 means no match. The other cases each
// change one thing: the case of the name, the user and so the password, or the nonce.
TEST(VisuUsers, LogOnNeedsTheExactNameAndTheResponseToTheNonce) {
  const std::vector<std::string> users = {userLine("anna", "geheim", ""), userLine("Bob", "pw", "")};
  const std::string nonce = "0123456789abcdef0123456789abcdef";
  const std::string right = XmlRpc::HmacMd5Hex("pw", nonce);
  EXPECT_EQ(findLogonUser(users, "Bob", right, nonce), 1);
  EXPECT_EQ(findLogonUser(users, "bob", right, nonce), -1);
  EXPECT_EQ(findLogonUser(users, "anna", right, nonce), -1);
  EXPECT_EQ(findLogonUser(users, "Bob", right, "ffff"), -1);
  // A spent nonce takes nothing, even the response it once took.
  EXPECT_EQ(findLogonUser(users, "Bob", XmlRpc::HmacMd5Hex("pw", ""), ""), -1);
}

TEST(VisuUsers, InputRightByViewOfThePlanOrTheList) {
  interp::testing::House h;
  const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::integer(0));
  const std::int32_t other = h.addObject("ANDERE", ValueRecord::integer(0));
  h.obj(lamp).plans = {"Keller;L;0;0;1;1", "Wohnen;L;0;0;1;1"};
  h.tables.views.resize(1);
  h.tables.views[0].name = "Liste;1;1;1;1";
  // The second object is on no plan and gets its right only through this list row.
  h.tables.views[0].listObjects = {{other, 0, {}}};
  const struct {
    std::string views;
    bool lamp, other;
  } cases[] = {
      {"", true, true},                      // no view entries: every right
      {"Wohnen:1&", true, false},            // the second plan line gives the right
      {"Keller:0&Wohnen:0&", false, false},  // view only
      {"Liste:1&", false, true},             // a list-view row
      {"Wohn:1&", false, false},             // names compare whole
  };
  for (const auto& c : cases) {
    const VisuUser u{"u", "", c.views};
    EXPECT_EQ(userMayInput(u, h.obj(lamp), h.tables), c.lamp) << c.views;
    EXPECT_EQ(userMayInput(u, h.obj(other), h.tables), c.other) << c.views;
  }
}

TEST(VisuUsers, SlotHostAgainstCaller) {
  const std::uint32_t loopback = 0x7F000001, lan = 0xC0A80105;  // 127.0.0.1, 192.168.1.5
  for (auto [host, caller, expected] : {std::tuple{"localhost", loopback, true},
                                        {"127.0.0.1", loopback, true},
                                        {"127.1.2.3", 0x7F000002u, true},
                                        {"192.168.1.5", lan, true},
                                        {"192.168.1.6", lan, false},
                                        {"localhost", lan, false},
                                        {"192.168.1.5", loopback, false},
                                        {"pc-wohnzimmer", lan, false},
                                        {"0.0.0.0", 0u, false}})
    EXPECT_EQ(hostIsCaller(host, caller), expected) << host;
}

}  // namespace
}  // namespace engine::services
