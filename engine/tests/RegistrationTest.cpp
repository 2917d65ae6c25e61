// The registration calls and the watch on a clock the test sets, against
// the stand-in central.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Registration.h"
#include "engine/tests/FakeCentral.h"
#include "platform/tests/FakeTimeSource.h"

namespace engine::services {
namespace {

using namespace std::chrono_literals;
using testing::FakeCentral;
using testing::waitUntil;

class RegistrationTest : public ::testing::Test {
 protected:
  RegistrationTest() : state(time), registration(state) {
    state.config.ownAddress = "192.168.1.20";
    state.config.ownPort = 2110;
    RegistrationSettings s;
    s.watchMs = 180000;
    s.pingWaitMs = 30000;
    s.timeouts = {1000, 1000};
    registration.setSettings(s);
  }
  // An interface of the type at the stand-in's address.
  void addInterface(const std::string& name, std::int32_t type) {
    auto r = std::make_unique<InterfaceRecord>();
    r->name = name;
    r->ifType = type;
    r->hostAddress = central.address();
    r->port = 2001;
    r->sysId = 6000;
    tables.interfaces.push_back(std::move(r));
    if (type < 50) state.counts.centrals.fetch_add(1);
  }
  std::vector<std::string> inits() {
    std::vector<std::string> out;
    for (const testing::Call& c : central.calls())
      if (c.method == "init") out.push_back(c.line);
    return out;
  }
  void at(std::int64_t seconds) { time.setMs(seconds * 1000); }

  FakeCentral central;
  platform::testing::FakeTimeSource time;
  EngineState state;
  ProgramTables tables;
  Registration registration;
};

TEST_F(RegistrationTest, CentralOfTheProgramFileAndInterfacesGetTheirIds) {
  // The central of "HDWIP=" alone: ids by port.
  state.config.centralAddress = central.address();
  registration.initCentralInterfaces(tables);
  EXPECT_TRUE(state.run.centralInit2000Ok.load() && state.run.centralInit2001Ok.load() &&
              state.run.centralInit2010Ok.load());
  const std::string cb = "string:xmlrpc://192.168.1.20:2110";
  EXPECT_EQ(inits(),
            (std::vector<std::string>{"2000 init " + cb + " string:70", "2001 init " + cb + " string:71",
                                      "2010 init " + cb + " string:80"}));
  registration.endRegistrations(tables);
  EXPECT_EQ(inits().back(), "2010 init " + cb + " string:");

  // A second central type (not a CCU) gets 2001 and 2010 only after
  // "interfacestart", then its state.
  addInterface("CCU", 10);
  addInterface("LAN", 20);
  tables.interfaces[0]->regState = 3;
  registration.serviceInterfaceStart(tables);
  EXPECT_EQ(tables.interfaces[1]->regState.load(), 3);
  EXPECT_EQ(tables.interfaces[1]->initOk2000.load(), 0);
  EXPECT_EQ(tables.interfaces[1]->initOk2010.load(), 1);
  EXPECT_EQ(central.countCalls(2000, "init"), 2u);
  EXPECT_EQ(inits().back(), "2010 init " + cb + " string:LAN_80");
  EXPECT_EQ(central.countCalls(3456, "setcentstate"), 1u);
  EXPECT_EQ(central.calls().back().line, "3456 setcentstate int:2");

  // Without hardware nothing is called and "init" counts as done.
  state.run.noHardware.store(true);
  const std::size_t before = central.calls().size();
  EXPECT_EQ(registration.sendCentralInit(tables, 1, kPortRadio, true), 1);
  EXPECT_EQ(registration.sendCentralInit(tables, 7, kPortRadio, true), 1);
  state.run.noHardware.store(false);
  EXPECT_EQ(registration.sendCentralInit(tables, 7, kPortRadio, true), 0);
  EXPECT_EQ(central.calls().size(), before);

  // A query for a system and type that no interface has sends nothing.
  registration.answerInterfaceQuery(tables, 14000, 10, central.address() + ":3456");
  registration.answerInterfaceQuery(tables, 6000, 20, central.address() + ":3456");
  EXPECT_EQ(central.countCalls(3456, "setinterface"), 1u);
  EXPECT_EQ(central.calls().back().line,
            "3456 setinterface string:LAN int:6000 int:20 string:" + central.address());
}

TEST_F(RegistrationTest, TheWatchPingsSilentPortsAndRegistersForgottenOnesAgain) {
  addInterface("CCU", 10);
  at(0);
  registration.initCentralInterfaces(tables);
  ASSERT_EQ(inits().size(), 3u);
  // Events within the watch interval: nothing is called.
  at(100);
  registration.noteEvent("CCU_71");
  at(179);
  registration.watchTurn(tables);
  EXPECT_EQ(central.calls().size(), 4u);

  // 180 s after the registration 2000 is silent: one ping per turn, the
  // answer (a "PONG" event) keeps the port registered.
  at(180);
  registration.watchTurn(tables);
  EXPECT_EQ(central.countCalls(2000, "ping"), 1u);
  EXPECT_EQ(central.calls().back().line, "2000 ping string:CCU_70");
  registration.noteEvent("CCU_70");
  // 2001 had an event at 100 s; 2010 is due now.
  registration.watchTurn(tables);
  EXPECT_EQ(central.countCalls(2010, "ping"), 1u);
  EXPECT_EQ(central.countCalls(2001, "ping"), 0u);

  // The central forgets everything: a ping is answered, but no event
  // follows; after the ping wait the port is registered again.
  central.set("reboot", 0);
  at(280);
  registration.watchTurn(tables);
  EXPECT_EQ(central.countCalls(2001, "ping"), 1u);
  at(309);
  registration.watchTurn(tables);
  EXPECT_EQ(central.countCalls(2001, "init"), 1u);
  at(310);
  registration.watchTurn(tables);
  EXPECT_EQ(central.countCalls(2001, "init"), 2u);
  EXPECT_TRUE(central.registered(2001));
  EXPECT_EQ(tables.interfaces[0]->initOk2001.load(), 1);

  // A central that is still booting answers with a page: a failed "init",
  // tried again after the ping wait.
  central.set("page", true);
  at(360);
  registration.watchTurn(tables);                   // 2000: ping fails
  EXPECT_EQ(central.countCalls(2000, "ping"), 1u);  // a page is no call
  registration.watchTurn(tables);                   // 2000: init fails
  EXPECT_EQ(tables.interfaces[0]->initOk2000.load(), 0);
  central.set("page", false);
  at(389);
  registration.watchTurn(tables);  // 2000 waits out the ping wait
  at(390);
  registration.watchTurn(tables);
  registration.watchTurn(tables);
  EXPECT_EQ(tables.interfaces[0]->initOk2000.load(), 1);
  EXPECT_TRUE(central.registered(2000));
}

TEST_F(RegistrationTest, OneWatchTurnWaitsForOneTimeOutAtMost) {
  addInterface("CCU", 10);
  at(0);
  registration.initCentralInterfaces(tables);
  for (int port : {2000, 2001, 2010}) central.set("hang", port, true);
  at(1000);
  for (int turn = 0; turn < 3; ++turn) {
    const auto begun = std::chrono::steady_clock::now();
    registration.watchTurn(tables);
    const auto took = std::chrono::steady_clock::now() - begun;
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 1900ms);
  }
  std::vector<Registration::Phase> phases;
  for (const auto& w : registration.watched()) phases.push_back(w.phase);
  EXPECT_EQ(phases, std::vector<Registration::Phase>(3, Registration::Phase::NeedInit));
}

}  // namespace
}  // namespace engine::services
