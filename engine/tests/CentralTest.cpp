// The engine against a stand-in HomeMatic central on a loopback address of
// its own: registration on the three ports, events single and in batches,
// de-registration at the end, recovery after the central restarts, and a
// central that never answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/taskrunner/Engine.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "engine/tests/FakeCentral.h"
#include "xmlrpc/XmlRpcClient.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using XmlRpc::XmlRpcValue;

using testing::Call;
using testing::count;
using testing::FakeCentral;
using testing::textOf;
using testing::waitUntil;

// A button and a switch on the central's radio port, registered through the
// interface "CCU" with a short watch.
std::string houseProgram(const std::string& central) {
  return "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
         "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
         "HDWIP=" +
         central +
         ";127.0.0.1;0\r\n"
         "HIC=1\r\nHIF=0;CCU;10;" +
         central +
         ";2001;6000\r\n"
         "RPCWATCH=2\r\nRPCPINGWAIT=1\r\nRPCOUTCONN=1\r\nRPCOUTANS=1\r\n"
         "@INIT\r\nVARCNT=3\r\nOBJCNT=3\r\nDEVCNT=2\r\nSYLSI=0\r\nSYSLOG=1\r\n"
         "@VAR=0\r\nNA=LEVEL.LEVEL\r\nOI=0\r\nVT=3\r\nSV=3\r\n"
         "@VAR=1\r\nNA=TASTER.TASTER\r\nOI=1\r\nVT=2\r\nSV=0\r\n"
         "@VAR=2\r\nNA=LICHT.LICHT\r\nOI=2\r\nVT=2\r\nSV=0\r\n"
         "@OBJECT=0\r\nNA=LEVEL\r\nIV=0\r\nOK=N\r\n@ENDOBJ\r\n"
         "@OBJECT=1\r\nNA=TASTER\r\nIV=1\r\nOK=N\r\nMA=3\r\n"
         "&DEV\r\nAD=LEQ0000001:1\r\nVK=PRESS\r\nSY=6000\r\nBT=2001\r\n@ENDOBJ\r\n"
         "@OBJECT=2\r\nNA=LICHT\r\nIV=2\r\nOK=N\r\nMA=2\r\n"
         "&DEV\r\nAD=LEQ0000002:1\r\nVK=STATE\r\nSY=6000\r\nBT=2001\r\n@ENDOBJ\r\n"
         "@SUN\r\n@END\r\n";
}

class CentralTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    dir.write("Haus.KEP", houseProgram(central.address()));
  }
  void TearDown() override { stop(); }

  void start() {
    runner = std::thread([this] { exitCode = engine.run({dir.file("Haus.KEP"), dir.path() + "/", false}); });
    ASSERT_TRUE(waitUntil([&] { return engine.serverPort() > 0; }));
  }
  void stop() {
    endSignal.store(true);
    if (runner.joinable()) runner.join();
  }
  std::string valueOf(int object) {
    XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(engine.serverPort())).c_str());
    XmlRpcValue p, r;
    p[0] = object;
    if (!client.execute("getvarvali", p, r) || client.isFault()) return "no answer";
    return textOf(r[0]);
  }
  std::string log() { return dir.read("syslog.txt"); }
  std::string callback() { return "string:xmlrpc://127.0.0.1:" + std::to_string(engine.serverPort()); }

  testing::TempFolder dir;
  FakeCentral central;
  EngineState state;
  std::atomic<bool> endSignal{false};
  Engine engine{state, endSignal};
  std::thread runner;
  int exitCode = 0;
};

constexpr int kTaster = 1;
constexpr int kLicht = 2;

TEST_F(CentralTest, RegistersTakesEventsSingleAndBatchedAndEndsTheRegistration) {
  start();
  ASSERT_TRUE(waitUntil([&] { return central.countCalls(2010, "init") == 1; })) << log();
  std::vector<std::string> start;
  for (const Call& c : central.calls())
    if (c.method != "ping") start.push_back(c.line);
  const std::string port = std::to_string(engine.serverPort());
  EXPECT_EQ(start, (std::vector<std::string>{
                       "2000 init " + callback() + " string:CCU_70",
                       "3456 rcvccudata string:127.0.0.1 int:" + port + " int:0 string:" + central.address() +
                           " string:CCU",
                       "2001 init " + callback() + " string:CCU_71",
                       "2010 init " + callback() + " string:CCU_80",
                   }));

  EXPECT_EQ(central.send(2001, {{"LEQ0000001:1", "PRESS_SHORT", true}}), 1);
  EXPECT_TRUE(waitUntil([&] { return valueOf(kTaster) == "1"; })) << valueOf(kTaster);
  EXPECT_EQ(central.send(2001, {{"LEQ0000001:1", "PRESS_LONG", true}}), 1);
  EXPECT_TRUE(waitUntil([&] { return valueOf(kTaster) == "2"; })) << valueOf(kTaster);

  // One batch: applied in order, so the short press comes last.
  EXPECT_EQ(central.send(2001,
                         {{"LEQ0000001:1", "PRESS_LONG", true},
                          {"LEQ0000002:1", "STATE", true},
                          {"UNKNOWN0001:1", "STATE", true},
                          {"LEQ0000001:1", "PRESS_SHORT", true}},
                         true),
            4);
  EXPECT_TRUE(waitUntil([&] { return valueOf(kLicht) == "1"; }));
  EXPECT_EQ(valueOf(kTaster), "1");

  EXPECT_EQ(central.send(2001, {{"LEQ0000001:0", "UNREACH", true}}), 1);
  EXPECT_TRUE(waitUntil([&] {
    return log().find("CE1 - Kommunikationsfehler bei Objekt TASTER") != std::string::npos;
  })) << log();

  stop();
  EXPECT_EQ(exitCode, 1);
  std::vector<std::string> ends;
  for (const Call& c : central.calls())
    if (c.method == "init" && c.line.ends_with(" string:")) ends.push_back(c.line);
  EXPECT_EQ(ends, (std::vector<std::string>{
                      "2000 init " + callback() + " string:", "2001 init " + callback() + " string:",
                      "2010 init " + callback() + " string:"}));
}

TEST_F(CentralTest, BusyPortsAreLeftAloneAndARestartedCentralIsRegisteredAgain) {
  start();
  ASSERT_TRUE(waitUntil([&] { return central.registered(2001) && central.countCalls(2010, "init") == 1; }));
  // Events every 0.4 s on the radio port for longer than the watch: only the
  // silent ports are pinged.
  for (int i = 0; i < 12; ++i) {
    central.send(2001, {{"LEQ0000002:1", "STATE", i % 2 == 0}});
    std::this_thread::sleep_for(400ms);
  }
  EXPECT_EQ(central.countCalls(2001, "ping"), 0u);
  EXPECT_EQ(central.countCalls(2001, "init"), 1u);
  EXPECT_GE(central.countCalls(2000, "ping"), 1u);
  // Silent but answering the ping: not registered again.
  EXPECT_EQ(central.countCalls(2000, "init"), 1u);

  // The central restarts: it forgets the engine and refuses calls a while.
  XmlRpcValue seconds(1.5);
  central.set("reboot", seconds);
  const auto rebooted = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitUntil([&] { return central.registered(2001); }, 10s)) << log();
  // Watch interval 2 s plus ping wait 1 s, with room for one failed try.
  EXPECT_LT(std::chrono::steady_clock::now() - rebooted, 6s);
  EXPECT_EQ(central.send(2001, {{"LEQ0000001:1", "PRESS_LONG", true}}), 1);
  EXPECT_TRUE(waitUntil([&] { return valueOf(kTaster) == "2"; }));
  EXPECT_TRUE(waitUntil([&] {
    return testing::count(log(), "HM2 - Verbindung zur Zentrale wieder hergestellt: CCU_71") == 1;
  })) << log();
  EXPECT_EQ(testing::count(log(), "HM1 - Keine Verbindung zur Zentrale, Anmeldung wird erneuert: CCU_71"), 1u)
      << log();
}

TEST_F(CentralTest, ACentralThatNeverAnswersHoldsTheMainLoopForOneTimeOutAtMost) {
  central.set("hang", 2000, true);
  start();
  ASSERT_TRUE(waitUntil([&] { return central.registered(2010); })) << log();
  EXPECT_NE(log().find("HM1 - Keine Verbindung zur Zentrale, Anmeldung wird erneuert: CCU_70"),
            std::string::npos);
  // The main loop keeps trying the silent port; a query it answers comes
  // through within one answer time-out (1 s) of the waiting call.
  for (int i = 0; i < 3; ++i) {
    XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(engine.serverPort())).c_str());
    XmlRpcValue p, r;
    p[0] = 6000;
    p[1] = 10;
    p[2] = central.address() + ":3456";
    const std::size_t before = central.countCalls(3456, "setinterface");
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.execute("getinterfaces", p, r));
    EXPECT_EQ(static_cast<std::string&>(r[0]), std::string(1, '\x01'));
    ASSERT_TRUE(waitUntil([&] { return central.countCalls(3456, "setinterface") == before + 1; }, 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2500ms);
  }
  const Call* answered = nullptr;
  for (const Call& c : central.calls())
    if (c.method == "setinterface") answered = &c;
  ASSERT_NE(answered, nullptr);
  EXPECT_EQ(answered->line, "3456 setinterface string:CCU int:6000 int:10 string:" + central.address());
  // Events on the other ports still arrive.
  EXPECT_EQ(central.send(2001, {{"LEQ0000002:1", "STATE", true}}), 1);
  EXPECT_TRUE(waitUntil([&] { return valueOf(kLicht) == "1"; }));
}

// The whole road: a button event from the central runs the button's
// macro, whose assignment switches the light, and the light's command goes
// back to the central as "setValue".
TEST_F(CentralTest, ButtonEventRunsItsMacroAndTheLightIsSwitchedAtTheCentral) {
  std::string program = houseProgram(central.address());
  // TASTER runs on device events: LICHT = 1.
  const std::string taster = "NA=TASTER\r\nIV=1\r\nOK=N\r\nMA=3\r\n";
  program.replace(program.find(taster), taster.size(),
                  taster + "EX=1\r\n&CODE=12\r\nB0 01 08 02 00 00 00 A9 01 01 01 FF *E\r\n");
  // LICHT is an output.
  const std::string licht = "NA=LICHT\r\nIV=2\r\nOK=N\r\nMA=2\r\n";
  program.replace(program.find(licht), licht.size(), licht + "HT=1\r\n");
  dir.write("Haus.KEP", program);
  start();
  ASSERT_TRUE(waitUntil([&] { return central.registered(2001); })) << log();
  EXPECT_EQ(central.send(2001, {{"LEQ0000001:1", "PRESS_SHORT", true}}), 1);
  EXPECT_TRUE(waitUntil([&] { return valueOf(kLicht) == "1"; })) << log();
  EXPECT_TRUE(waitUntil([&] {
    for (const Call& c : central.calls())
      if (c.line == "2001 setValue string:LEQ0000002:1 string:STATE boolean:true") return true;
    return false;
  })) <<
      [&] {
        std::string all;
        for (const Call& c : central.calls()) all += c.line + "\n";
        return all;
      }();
  // The button's own change came from the device: it is not sent back.
  for (const Call& c : central.calls())
    EXPECT_EQ(c.line.find("LEQ0000001:1 string:PRESS"), std::string::npos) << c.line;
}

// A macro's direct datapoint write reaches the central as "setValue": the
// alias becomes its key, the value takes the key's type, and the object's
// own value stays as it was.
TEST_F(CentralTest, DatapointStatementIsSentAsSetValue) {
  std::string program = houseProgram(central.address());
  const auto replace = [&](const std::string& what, const std::string& with) {
    program.replace(program.find(what), what.size(), with);
  };
  replace("VARCNT=3", "VARCNT=4");
  // A text variable holding the datapoint's alias.
  replace("@OBJECT=0", "@VAR=3\r\nNA=#3\r\nOI=-1\r\nVT=5\r\nSV=zustand\r\n@OBJECT=0");
  replace("@SUN", "@VALKEYS=1\r\nB;STATE;ZUSTAND\r\n@SUN");
  // TASTER runs on device events: $SETVALUE(LICHT, #3, 1).
  const std::string taster = "NA=TASTER\r\nIV=1\r\nOK=N\r\nMA=3\r\n";
  replace(taster,
          taster +
              "EX=1\r\n&CODE=22\r\nB1 39 28 04 08 02 00 00 00 2C 01 08 03 00 00 00 2C 01 01 01 29 FF *E\r\n");
  dir.write("Haus.KEP", program);
  start();
  ASSERT_TRUE(waitUntil([&] { return central.registered(2001); })) << log();
  EXPECT_EQ(central.send(2001, {{"LEQ0000001:1", "PRESS_SHORT", true}}), 1);
  EXPECT_TRUE(waitUntil([&] {
    for (const Call& c : central.calls())
      if (c.line == "2001 setValue string:LEQ0000002:1 string:STATE boolean:true") return true;
    return false;
  })) << log();
  EXPECT_EQ(valueOf(kLicht), "0");
}

// Without saved values the devices marked for it are read at start, a
// button never; the answer reaches the object as a device value.
TEST_F(CentralTest, MarkedDevicesAreReadAtStart) {
  std::string program = houseProgram(central.address());
  const auto replace = [&](const std::string& what, const std::string& with) {
    program.replace(program.find(what), what.size(), with);
  };
  replace("NA=TASTER\r\nIV=1\r\n", "NA=TASTER\r\nIV=1\r\nHC=2\r\n");
  replace("NA=LICHT\r\nIV=2\r\n", "NA=LICHT\r\nIV=2\r\nHC=2\r\n");
  dir.write("Haus.KEP", program);
  start();
  EXPECT_TRUE(waitUntil([&] { return valueOf(kLicht) == "1"; })) << log();
  std::vector<std::string> reads;
  for (const Call& c : central.calls())
    if (c.method == "getValue") reads.push_back(c.line);
  EXPECT_EQ(reads, std::vector<std::string>{"2001 getValue string:LEQ0000002:1 string:STATE"});
}

// A thermostat reports a set point above "CCMAXT=": the engine keeps the
// maximum and sends it back to the thermostat.
TEST_F(CentralTest, ASetPointAboveTheCoolingMaximumGoesBackToTheThermostatCapped) {
  std::string program = houseProgram(central.address());
  auto replace = [&](const std::string& from, const std::string& to) {
    program.replace(program.find(from), from.size(), to);
  };
  replace("RPCWATCH=2\r\n", "RPCWATCH=2\r\nCCMAXT=25\r\n");
  replace("VARCNT=3\r\nOBJCNT=3\r\nDEVCNT=2", "VARCNT=5\r\nOBJCNT=4\r\nDEVCNT=3");
  replace("@OBJECT=0\r\n",
          "@VAR=3\r\nNA=THERMO.THERMO\r\nOI=3\r\nVT=4\r\nSV=20\r\n"
          "@VAR=4\r\nNA=THERMO.IST\r\nOI=3\r\nVT=4\r\nSV=0\r\n@OBJECT=0\r\n");
  replace("@SUN\r\n",
          "@OBJECT=3\r\nNA=THERMO\r\nIV=3\r\nOK=N\r\nHT=3\r\nDC=10011\r\n"
          "&DEV\r\nAD=LEQ0000009:2\r\nVK=SET_TEMPERATURE\r\nSY=6000\r\nBT=2001\r\nEI=4;4;4;4;4\r\n"
          "@ENDOBJ\r\n@SUN\r\n");
  dir.write("Haus.KEP", program);
  start();
  ASSERT_TRUE(waitUntil([&] { return central.registered(2001); })) << log();
  auto setValues = [&] {
    std::vector<std::string> lines;
    for (const Call& c : central.calls())
      if (c.method == "setValue") lines.push_back(c.line);
    return lines;
  };
  EXPECT_EQ(central.send(2001, {{"LEQ0000009:2", "SET_TEMPERATURE", 28.0}}), 1);
  EXPECT_TRUE(waitUntil([&] { return valueOf(3) == "25"; })) << valueOf(3);
  EXPECT_TRUE(waitUntil([&] { return !setValues().empty(); }));
  EXPECT_EQ(setValues(),
            std::vector<std::string>{"2001 setValue string:LEQ0000009:2 string:SET_TEMPERATURE double:25"});
  // A measured value and a set point within the cap stay with the device.
  EXPECT_EQ(
      central.send(2001,
                   {{"LEQ0000009:1", "ACTUAL_TEMPERATURE", 21.3}, {"LEQ0000009:2", "SET_TEMPERATURE", 22.0}},
                   true),
      2);
  EXPECT_TRUE(waitUntil([&] { return valueOf(3) == "22"; })) << valueOf(3);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(setValues().size(), 1u);
}

}  // namespace
}  // namespace engine
