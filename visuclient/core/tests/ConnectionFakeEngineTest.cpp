// The connection's exact calls and boxes against a scripted engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "visuclient/core/tests/ConnectionFixture.h"
#include "xmlrpc/HmacMd5.h"

namespace visutest {
namespace {

// Gives a text argument the form it has in the recorded calls.
std::string request(const std::string& text) {
  return "string:" + text;
}

// Every test gets a fresh scripted engine. The usual course is to script answers, connect, act,
// and compare the recorded calls with the exact list expected.
class FakeEngineConnection : public ConnectionTest {
 protected:
  void SetUp() override { startFakeEngine(); }
  std::string own() const { return "127.0.0.1;" + std::to_string(ownPort); }
  // Connected as at a start with an address on the command line.
  void connect() {
    conn->StartIP = "127.0.0.1:" + std::to_string(fake->port());
    conn->FormShow();
  }
};

// Reading commands() also empties the record, so after ProgramEnd only the sign-off is left to
// compare.
TEST_F(FakeEngineConnection, SignsOnThenListsTheViews) {
  connect();
  EXPECT_EQ(commands(), (std::vector<std::string>{"[int:1001, " + request(own()) + "]", "[int:1000]"}));
  EXPECT_TRUE(conn->ActiveConnection);
  EXPECT_EQ(conn->MyViewHandle, 0);
  EXPECT_EQ(host.status(), "Verbunden");
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer", "Keller"}));
  EXPECT_EQ(conn->PgmName, "Ansichten");
  EXPECT_EQ(conn->PgmDate, "17.12.2026 / 06:00:00");
  EXPECT_TRUE(port.shown().empty());

  conn->ProgramEnd();
  EXPECT_EQ(commands(), (std::vector<std::string>{"[int:1002, string:0]"}));
  // The address given for the run is not the one kept.
  EXPECT_EQ(settings.Config.IPAdrCent, "127.0.0.1");
}

TEST_F(FakeEngineConnection, RefusedSlotsShowTheBoxAndFreeTheSlot) {
  struct Case {
    const char* answer;
    std::vector<std::string> calls;
  };
  const std::string tooMany = visu::kTooManyClients;
  // An answer of "-1" gives no slot, so there is nothing to free. Slot 7 is refused by the client,
  // which has to sign it off with 1002; slot 6 is still accepted, as a later test shows.
  for (const Case& c : {Case{"-1", {"[int:1001, " + request(own()) + "]"}},
                        Case{"7;3;P;D;0", {"[int:1001, " + request(own()) + "]", "[int:1002, string:7]"}}}) {
    SCOPED_TRACE(c.answer);
    port.clear();
    script(1001, {std::string(c.answer)});
    EXPECT_FALSE(conn->SignOnToCentral());
    EXPECT_EQ(commands(), c.calls);
    EXPECT_EQ(port.errors(), std::vector<std::string>{tooMany});
    EXPECT_EQ(conn->MyViewHandle, -1);
  }
}

// The answer "*E" stands in place of a view list: the user gets a warning, and only the
// all-objects view is offered.
TEST_F(FakeEngineConnection, StoppedEngineListsOnlyTheAllObjectsView) {
  script(1000, {std::string("*E")});
  connect();
  EXPECT_EQ(port.warnings(), std::vector<std::string>{"Update der Taskrunner erforderlich"});
  EXPECT_EQ(host.list, (std::vector<std::string>{"Alle Objekte"}));
}

TEST_F(FakeEngineConnection, SlotSixSendsWithSourceSeventeen) {
  script(1001, {std::string("6;3;Ansichten;heute;0")});
  connect();
  // Drops the calls of the sign-on, so that the comparison below sees the send alone.
  takeCalls();
  visu::TPSObj& lamp = addSwitch(42, 2);
  lamp.NewValue = true;
  conn->UpdateVisuTimerTimer();
  EXPECT_EQ(commands(), (std::vector<std::string>{"setobjvalidx:[int:17, int:42, string:2]"}));
  EXPECT_FALSE(lamp.NewValue);
}

// The engine's results of setobjvalidx: what becomes of the value and the
// connection.
TEST_F(FakeEngineConnection, SendResultsKeepDropOrCloseAsTheyMean) {
  // The two middle flags say whether the value stays marked for sending and whether a new sign-on
  // with a warning follows.
  struct Case {
    int result;
    bool valueKept;
    bool signsOnAgain;
    bool connected;
  };
  // Result -1 keeps the value for a later try, 0 and -9 also sign on again, and -3 drops the value
  // without touching the connection.
  for (const Case& c : {Case{-1, true, false, true}, Case{0, true, true, true}, Case{-9, true, true, true},
                        Case{-3, false, false, true}}) {
    SCOPED_TRACE(c.result);
    port.clear();
    // Each case leaves the connection active, so this connects in the first round only.
    if (!conn->ActiveConnection) connect();
    takeCalls();
    // The first send gets the result under test, the second gets 1, so a kept value is done at the
    // next tick.
    scriptSetObj({c.result, 1});
    visu::TPSObj& lamp = addSwitch(100 + c.result, 1);
    lamp.NewValue = true;
    conn->UpdateVisuTimerTimer();
    EXPECT_EQ(lamp.NewValue, c.valueKept);
    EXPECT_EQ(conn->ActiveConnection, c.connected);
    const std::vector<std::string> calls = commands();
    // The send is call 0, so a new sign-on would be call 1.
    const bool signedOn = calls.size() > 1 && calls[1].rfind("[int:1001", 0) == 0;
    EXPECT_EQ(signedOn, c.signsOnAgain);
    EXPECT_EQ(port.warnings().size(), c.signsOnAgain ? 1u : 0u);
    if (c.valueKept) {
      // Kept values go at the next tick.
      conn->UpdateVisuTimerTimer();
      EXPECT_FALSE(lamp.NewValue);
    }
    // Removes the switch, so that the next case sends only its own value.
    model.ClearObjects();
  }
}

TEST_F(FakeEngineConnection, SilentEngineEndsTheConnection) {
  connect();
  silence(0, 12);  // beyond the library's answer time-out
  visu::TPSObj& lamp = addSwitch(5, 1);
  lamp.NewValue = true;
  conn->UpdateVisuTimerTimer();
  EXPECT_EQ(port.warnings(), std::vector<std::string>{visu::kConnectionError});
  EXPECT_FALSE(conn->ActiveConnection);
  EXPECT_EQ(host.status(), "Fehler - keine Verbindung");
  // The model is emptied with the connection, so lamp must not be read after the tick.
  EXPECT_EQ(model.ObjectCount(), 0);
}

TEST_F(FakeEngineConnection, SlotCheckAfterTwentySecondsAndRecoveryReopensTheViews) {
  connect();
  conn->OpenView(1);
  takeCalls();
  conn->TestAliveTimerTimer();
  EXPECT_TRUE(commands().empty()) << "no check within 20 s";

  // Shifting the clock replaces real waiting; 20001 ms is just over the limit, while the tick
  // before it made no call.
  clockOffset += 20001;
  // The answer 3 to the slot check makes the client close its views and wait for the engine.
  script(1300, {3});
  conn->TestAliveTimerTimer();
  EXPECT_EQ(commands(), (std::vector<std::string>{"[int:1300, string:0;127.0.0.1]"}));
  EXPECT_TRUE(conn->WaitingForNewTaskrunner);
  EXPECT_EQ(host.status(), "Keine Verbindung");
  EXPECT_TRUE(host.windows.empty());

  script(1020, {std::string("[7&Lampe& &U&0&1&0&0&0&0;0&3&1]")});
  // Forgets the first opening of the view, so that only the reopening is counted.
  host.opened.clear();
  conn->UpdateVisuTimerTimer();
  // Recovery has an order: sign-on, view list, the 1020 request, and last the view that was open,
  // "Keller" with index 1.
  EXPECT_EQ(commands(), (std::vector<std::string>{"[int:1001, " + request(own()) + "]", "[int:1000]",
                                                  "[int:1020, string:]", "[int:1010, string:Keller]"}));
  EXPECT_FALSE(conn->WaitingForNewTaskrunner);
  EXPECT_EQ(host.status(), "Verbunden");
  EXPECT_EQ(host.opened, (std::vector<int>{1}));
  EXPECT_EQ(conn->UpdateInterval, visu::kResumedInterval);
}

// The open dialog does not hold the views forever: one alive interval after the engine is gone
// they close, and the client waits for a new engine.
TEST_F(FakeEngineConnection, ADialogWaitsOneAliveTickOnAKilledEngine) {
  connect();
  conn->OpenView(1);
  conn->TestAliveTimerTimer();
  takeCalls();
  host.dialog = true;
  fake.reset();  // killed: no "IE", no answer
  clockOffset += visu::kAliveInterval;
  conn->TestAliveTimerTimer();
  EXPECT_TRUE(host.windows.empty()) << "the views and their dialogs close";
  EXPECT_FALSE(conn->ActiveConnection);
  EXPECT_TRUE(conn->WaitingForNewTaskrunner);
  EXPECT_EQ(host.status(), "Verbindung zu Task-runner verloren");
}

// With the alive check switched off no 1300 call is made, yet the pause is still noticed. Slot 0
// is signed off before the new sign-on, then the open view is loaded and shown again.
TEST_F(FakeEngineConnection, PauseOverTwoMinutesSignsOffAndOn) {
  connect();
  conn->OpenView(0);
  conn->TestAliveTimerTimer();  // the first tick notes its time
  takeCalls();
  settings.Config.CheckAliveConnection = false;
  // 121 seconds, one more than the two minutes allowed.
  clockOffset += 121000;
  host.opened.clear();
  conn->TestAliveTimerTimer();
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"[int:1002, string:0]", "[int:1001, " + request(own()) + "]",
                                      "[int:1000]", "[int:1010, string:Wohnzimmer]"}));
  EXPECT_EQ(host.status(), "Verbunden");
  EXPECT_EQ(host.opened, (std::vector<int>{0}));
}

// 3000 entries of more than 200 characters each make over 600000 characters. The assertion on the
// size makes sure the list really exceeds the first buffer, without which the test would prove
// nothing.
TEST_F(FakeEngineConnection, LongAnswerIsFetchedWithALargerBuffer) {
  std::string views = "(3000);";
  for (int i = 0; i < 3000; ++i)
    views += "[Ansicht" + std::to_string(i) + std::string(200, 'x') + ";1;2;3;4;;0];";
  ASSERT_GT(views.size(), static_cast<std::size_t>(visu::kViewListBuffer));
  script(1000, {views});
  connect();
  EXPECT_EQ(host.list.size(), 3000u);
  EXPECT_TRUE(port.warnings().empty());
  std::vector<std::string> calls = commands();
  // The first call finds the buffer too small, the second fetches the whole list, and the user
  // sees no warning.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "[int:1000]"), 2);
  // The next load asks once, with the length the answer needed.
  ASSERT_TRUE(conn->LoadViewList());
  EXPECT_EQ(commands(), std::vector<std::string>{"[int:1000]"});
  EXPECT_EQ(host.list.size(), 3000u);
}

const std::string kNonce = "0123456789abcdef0123456789abcdef";

TEST_F(FakeEngineConnection, UserLogsOnWithTheNonceAndAgainAfterARestart) {
  // Both sign-on answers list the same users but differ in the nonce: the second, "ffff", is for
  // the sign-on after the restart.
  script(1001, {std::string("2;3;P;D;0@USR:2#User=anna;;Wohnzimmer:1&#User=bob;;Keller:0&#@NONCE:" + kNonce),
                std::string("2;3;P;D;0@USR:2#User=anna;;Wohnzimmer:1&#User=bob;;Keller:0&#@NONCE:ffff")});
  // The first password is refused and the second accepted.
  script(1003, {std::string("0"), std::string("1")});
  conn->FirstShow = false;
  host.logins = {{"bob", "falsch"}, {"bob", "pw"}};
  conn->ConnectToCentral();
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"[int:1001, " + request(own()) + "]",
                                      "[int:1003, string:2;bob;" + XmlRpc::HmacMd5Hex("falsch", kNonce) + "]",
                                      "[int:1003, string:2;bob;" + XmlRpc::HmacMd5Hex("pw", kNonce) + "]",
                                      "[int:1000]"}));
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Benutzer oder Kennwort falsch"});
  // Bob is the second user, hence index 1. His entries name only "Keller", so "Wohnzimmer" is not
  // listed.
  EXPECT_EQ(conn->CurUsrIdx, 1);
  EXPECT_EQ(host.list, (std::vector<std::string>{"Keller"}));
  EXPECT_FALSE(model.View(0).InputOK);

  // The engine stopped and runs again: the user logs on without a dialog.
  conn->EngineStopped();
  conn->UpdateVisuTimerTimer();
  const std::vector<std::string> calls = commands();
  ASSERT_GE(calls.size(), 2u);
  // The password from the dialog is hashed again with the new nonce; a response made with the old
  // nonce would differ.
  EXPECT_EQ(calls[1], "[int:1003, string:2;bob;" + XmlRpc::HmacMd5Hex("pw", "ffff") + "]");
  // Both tries took place in one dialog, and the restart opened no other.
  EXPECT_EQ(host.loginsShown, 1);
}

TEST_F(FakeEngineConnection, ThreeRefusedLogonsSignOffAndEndTheProgram) {
  script(1001, {std::string("1;3;P;D;0@USR:1#User=anna;;#@NONCE:" + kNonce)});
  script(1003, {std::string("0")});
  conn->FirstShow = false;
  // "Anna" is not in the list, as names are compared with their case, but the try still goes to
  // the engine and counts.
  host.logins = {{"anna", "a"}, {"Anna", "b"}, {"anna", "c"}};
  conn->ConnectToCentral();
  const std::vector<std::string> calls = commands();
  // One sign-on, three log-ons and the sign-off; the view list is never asked for.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls.back(), "[int:1002, string:1]");
  EXPECT_EQ(port.errors().size(), 3u);
  EXPECT_TRUE(host.closed);
  EXPECT_FALSE(conn->ActiveConnection);
}

// No login is scripted, so the dialog ends without a name. No 1003 is sent, and unlike after three
// refusals the program stays open.
TEST_F(FakeEngineConnection, CancelledLogonAtStartFreesTheSlotAndKeepsRunning) {
  script(1001, {std::string("1;3;P;D;0@USR:1#User=anna;;#@NONCE:" + kNonce)});
  connect();
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"[int:1001, " + request(own()) + "]", "[int:1002, string:1]"}));
  EXPECT_FALSE(host.closed);
  EXPECT_EQ(host.status(), "Keine Verbindung");
}

}  // namespace
}  // namespace visutest
