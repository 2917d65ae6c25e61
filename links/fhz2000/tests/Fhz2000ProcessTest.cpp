// The running program with raw TCP units and the Python stand-in engine.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "links/core/tests/NetSupport.h"

namespace {

using namespace std::chrono_literals;
using linktest::call;
using linktest::params;
using Clock = std::chrono::steady_clock;

// The value brings its own type word, as in "int:17", so a comparison covers the argument's type
// as well as its text.
std::string ev(const std::string& address, const std::string& key, const std::string& value) {
  return "event|string:10070|string:" + address + "|string:" + key + "|" + value;
}

// The next text the program sent to a unit, without its NUL; minute time
// telegrams are left out.
std::string nextText(linktest::Client& unit, std::chrono::milliseconds wait = 2s) {
  for (;;) {
    std::string text;
    // Reading one byte at a time stops exactly at the NUL and leaves the next telegram unread. The
    // wait applies to each byte; when it runs out the text so far is returned, so "" is how the
    // tests assert silence.
    for (std::string c = unit.receive(1, wait); !c.empty() && c[0] != '\0'; c = unit.receive(1, wait))
      text += c;
    if (text.rfind("ti", 0) != 0) return text;
  }
}

// Each test drives a real child process through its TCP and XML-RPC ports. SetUp starts it without
// extra arguments, and a test that needs others calls restart, which ends that first child and
// starts a new one.
class Fhz2000Process : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }
  void TearDown() override {
    // A test may have ended the program itself; then there is no child left to take ENDPGM.
    if (!program || program->pid() <= 0) return;
    command("ENDPGM");
    EXPECT_EQ(program->wait(5s), 0);
  }

  // host: the address the program listens on (extraSettings "Bind=").
  void start(std::vector<std::string> extra, bool debugFile = false, const std::string& extraSettings = "",
             const std::string& host = "127.0.0.1") {
    ASSERT_GT(engine.port(), 0);
    // Port 0 for both: the program binds free ports, read back from it.
    dir.write("Velmorandi/Fhz2000Link.ini",
              "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n" + extraSettings);
    // The file must exist before the child starts; the debug log test later reads the trace from
    // it.
    if (debugFile) dir.write("FHZ2000Debug.cfg", "");
    std::vector<std::string> argv = {testsupport::builtProgram("Fhz2000Link"), engine.hostPort()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    linktest::LinkPorts ports{linktest::LinkPorts::kAmbiguous};
    // The starting value is ambiguous so that the loop runs at least once. When the two ports
    // cannot be told apart, a new child gets new ones, five attempts at most.
    for (int attempt = 0; attempt < 5 && ports.ambiguous(); ++attempt) {
      program.reset();
      program = std::make_unique<linktest::Child>(
          argv,
          linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.path()}, dir.path(), dir.path() + "/out.txt"});
      ports = linktest::waitForLinkPorts(program->pid());
    }
    unitPort = ports.device;
    rpcPort = ports.rpc;
    ASSERT_TRUE(linktest::listensOn(program->pid(), {rpcPort, unitPort}, host));
  }
  void restart(std::vector<std::string> extra, bool debugFile = false, const std::string& extraSettings = "",
               const std::string& host = "127.0.0.1") {
    // Ending the old program this way also checks its exit code before the next one starts.
    TearDown();
    program.reset();
    start(std::move(extra), debugFile, extraSettings, host);
  }

  int command(const std::string& word) {
    return linktest::firstInt(call(rpcPort, "command", params({word})));
  }
  // A result of 1 means the call was accepted, not that a telegram went out, so tests also read at
  // the unit.
  int setValue(const std::string& address, const std::string& key, const XmlRpc::XmlRpcValue& value) {
    return linktest::firstInt(call(rpcPort, "setValue", params({address, key, value})));
  }
  // A unit from its own loopback address, signed on under its name.
  std::unique_ptr<linktest::Client> unit(const std::string& source, const std::string& name) {
    // This only sends the sign-on; a test must read "ok" before it relies on the unit being known.
    auto c = std::make_unique<linktest::Client>(unitPort, source);
    EXPECT_TRUE(c->send("SiFHZ2000," + name + "\r\n"));
    return c;
  }
  std::string file(const std::string& name) {
    std::ifstream in(dir.path() + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Members are destroyed in reverse order, so the child object goes before the directory and the
  // engine it was started with.
  linktest::FakeEngine engine;
  linktest::TempDir dir;
  std::unique_ptr<linktest::Child> program;
  int unitPort = 0, rpcPort = 0;
};

TEST_F(Fhz2000Process, SignOnAndLinesGiveTheExactEvents) {
  // The name is sent in lower case and must come back as LAN1, because signOnName upper-cases it.
  auto lan = unit("127.0.0.2", "lan1");
  EXPECT_EQ(nextText(*lan), "ok");
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{ev("LAN1", "IFSIGNON", "int:0")});
  EXPECT_EQ(command("IFCOUNT"), 1);
  // Lines end with CR, LF or NUL; one arrives split over two blocks.
  ASSERT_TRUE(lan->send("fs12340111\r\nfh12344200D2\rfh12344300"));
  // The pause makes the rest of the line arrive as a block of its own, so the assembler has to
  // keep "fh12344300" until "01" and the line end come.
  std::this_thread::sleep_for(30ms);
  ASSERT_TRUE(lan->send("01\nhm12340015524322\nks11512364\n"));
  // The text has 22 characters; length 23 includes the literal's NUL, which serves as the line
  // end.
  ASSERT_TRUE(lan->send(std::string("em01050034121000FF00CD", 23)));
  std::vector<std::string> want = {
      ev("123401", "FS20", "int:17"),           ev("1234", "TEMPERATURE", "double:46.6"),
      ev("1234", "TEMPERATURE", "double:21.5"), ev("1234", "HUMIDITYF", "double:43.5"),
      ev("WS12", "TEMPERATURE", "double:21.5"), ev("WS12", "HUMIDITYF", "double:46.3"),
      ev("05", "ENKWH", "double:4660.0"),       ev("05", "ENKWHAV", "double:16.0"),
      ev("05", "ENKWHMAX", "double:255.0"),
  };
  std::vector<std::string> got = engine.waitFor(want.size());
  // Each address keeps its order; addresses may interleave.
  std::vector<std::string> sortedGot = got, sortedWant = want;
  std::sort(sortedGot.begin(), sortedGot.end());
  std::sort(sortedWant.begin(), sortedWant.end());
  EXPECT_EQ(sortedGot, sortedWant);
  // Both temperatures belong to address 1234, so their order is fixed although sorting hid it
  // above.
  EXPECT_LT(std::find(got.begin(), got.end(), want[1]), std::find(got.begin(), got.end(), want[2]));
}

TEST_F(Fhz2000Process, SetValueCallsBecomeTheExactLinesAtTheUnits) {
  auto lan1 = unit("127.0.0.2", "LAN1");
  ASSERT_EQ(nextText(*lan1), "ok");
  auto lan2 = unit("127.0.0.3", "LAN2");
  ASSERT_EQ(nextText(*lan2), "ok");
  ASSERT_EQ(nextText(*lan1), "ok");  // every signed-on unit hears a sign-on
  EXPECT_EQ(setValue("LAN1:123401", "FS20", 17), 1);
  EXPECT_EQ(nextText(*lan1), "fs12340111");
  EXPECT_EQ(setValue(":123401", "ISTATE", 0), 1);
  EXPECT_EQ(nextText(*lan1), "fs12340100");
  EXPECT_EQ(nextText(*lan2), "fs12340100");
  // Neither call may reach a unit: without a colon the device stays empty, and LAN9 has not signed
  // on. Both still return 1. The next text at LAN2 being the SETPOINT telegram, and the silence at
  // LAN1 at the end, prove that nothing was sent.
  EXPECT_EQ(setValue("123401", "FS20", 17), 1);
  EXPECT_EQ(setValue("LAN9:123401", "FS20", 17), 1);
  EXPECT_EQ(setValue("LAN2:1234", "SETPOINT", 21.5), 1);
  EXPECT_EQ(nextText(*lan2), "fh123441002B");
  // The call runs in its own thread so that the first telegram can be read and timed whether or
  // not the call has returned. The 150 ms bound leaves room for a late first read.
  std::thread caller([&] { EXPECT_EQ(setValue("LAN2:1234", "FHTKOFFER", 0x1234), 1); });
  EXPECT_EQ(nextText(*lan2), "fh12343F0012");
  const auto first = Clock::now();
  EXPECT_EQ(nextText(*lan2), "fh1234400034");
  EXPECT_GE(Clock::now() - first, 150ms);  // spaced by 200 ms after the named send
  caller.join();
  EXPECT_EQ(nextText(*lan1, 100ms), "");
  // The setValue calls opened the engine gate; nothing else was sent to it
  // (the two units' sign-ons in either order).
  std::vector<std::string> sent = engine.waitFor(2);
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent,
            (std::vector<std::string>{ev("LAN1", "IFSIGNON", "int:0"), ev("LAN2", "IFSIGNON", "int:0")}));
}

// Another host of the LAN switches nothing through "setValue"; the XML-RPC
// port listens on the Bind address only.
TEST_F(Fhz2000Process, SetValueFromAnotherHostIsRefusedAndTheXmlRpcPortFollowsBind) {
  const std::string lan = linktest::nonLoopbackAddress();
  if (lan.empty()) GTEST_SKIP() << "no IPv4 address outside loopback";
  // The settings are appended to the defaults, so this second Bind line has to win over the
  // loopback one.
  restart({}, false, "Bind=" + lan + "\nNetworks=" + lan + "/32\n", lan);
  EXPECT_EQ(testsupport::listeningAddresses(program->pid()), std::set<std::string>{lan});
  linktest::Client lan1(unitPort, lan, lan);
  ASSERT_TRUE(lan1.send("SiFHZ2000,LAN1\r\n"));
  ASSERT_EQ(nextText(lan1), "ok");
  EXPECT_EQ(linktest::firstInt(
                linktest::callFrom(lan, lan, rpcPort, "setValue", params({"LAN1:123401", "FS20", 17}))),
            -999);
  EXPECT_EQ(linktest::firstInt(linktest::callFrom(lan, lan, rpcPort, "command", params({"ENDPGM"}))), -999);
  // Checks the effect as well as the answer: the refused call must not have sent a telegram
  // either.
  EXPECT_EQ(nextText(lan1, 300ms), "");
  // A result of -1 means the program is still running, so the refused ENDPGM did not end it. The
  // signal below does that instead.
  EXPECT_EQ(program->wait(100ms), -1);
  program->signal(SIGTERM);
  EXPECT_EQ(program->wait(2s), 0);
}

TEST_F(Fhz2000Process, BadUnitsAreDroppedAndTheOthersGoOn) {
  auto good = unit("127.0.0.2", "GOOD");
  ASSERT_EQ(nextText(*good), "ok");
  linktest::Client garbage(unitPort, "127.0.0.3"), endless(unitPort, "127.0.0.4");
  // Each client hits a different fault of the assembler: 0x81 is outside the printable range, and
  // 1500 characters without a line end exceed the limit of 1024.
  ASSERT_TRUE(garbage.send(std::string("\x81\x06\xC9\x2C\x02\x01", 6)));
  ASSERT_TRUE(endless.send(std::string(1500, 'x')));
  EXPECT_TRUE(garbage.closedByPeer());
  EXPECT_TRUE(endless.closedByPeer());
  // A second sign-on in a signed-on slot changes nothing.
  ASSERT_TRUE(good->send("SiFHZ2000,OTHER\nfs12340111\n"));
  EXPECT_EQ(engine.waitFor(2),
            (std::vector<std::string>{ev("GOOD", "IFSIGNON", "int:0"), ev("123401", "FS20", "int:17")}));
  EXPECT_EQ(setValue("GOOD:123401", "FS20", 1), 1);
  // Getting this telegram first shows that the second sign-on drew no "ok" and that the unit kept
  // the name GOOD.
  EXPECT_EQ(nextText(*good), "fs12340101");
  EXPECT_EQ(nextText(*good, 100ms), "");
}

TEST_F(Fhz2000Process, LearningModeSendsLearningEventsToTheTargetOnly) {
  restart({"CFG"});
  auto lan = unit("127.0.0.2", "LAN1");
  ASSERT_EQ(nextText(*lan), "ok");
  // One line for each road: the FS20 event goes out once, to the target; the HMS readings have
  // only the closed engine road and vanish; the FHT mode passes whatever the gate says. A setValue
  // call here would open the gate and spoil the test.
  ASSERT_TRUE(lan->send("fs12340111\nhm12340015524322\nfh12343E0002\n"));
  // The target is the first argument (here the stand-in engine); the gate
  // to the engine is closed, FHT values and the sign-on go in any case.
  std::vector<std::string> got = engine.waitFor(3);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{ev("123401", "FS20", "int:17"), ev("1234", "FHTMODE", "int:2"),
                                           ev("LAN1", "IFSIGNON", "int:0")}));
  std::this_thread::sleep_for(200ms);
  // The three expected events were already taken by waitFor, so anything recorded now would be a
  // surplus event.
  EXPECT_EQ(engine.recorded(), std::vector<std::string>{});
}

TEST_F(Fhz2000Process, EndpgmAndSigtermEndWithinATurnAndTheDebugLogTraces) {
  restart({}, true);
  auto lan = unit("127.0.0.2", "LAN1");
  ASSERT_EQ(nextText(*lan), "ok");
  const auto asked = Clock::now();
  EXPECT_EQ(command("ENDPGM"), 1);
  EXPECT_EQ(program->wait(1s), 0);
  EXPECT_LT(Clock::now() - asked, 300ms);
  EXPECT_TRUE(lan->closedByPeer(100ms));
  // Read after the exit, since the closing line is written only when the program ends.
  const std::string log = file("FHZ2000Debug.cfg");
  EXPECT_EQ(log.rfind("FHZ2000 Debug-Log activated at ", 0), 0u) << log;
  EXPECT_NE(log.find("Client connected: 0, IP: 127.0.0.2 :"), std::string::npos) << log;
  EXPECT_NE(log.find("Signon interface LAN1 at "), std::string::npos) << log;
  EXPECT_NE(log.find("Interface ends at "), std::string::npos) << log;

  restart({});
  const auto signalled = Clock::now();
  // Exit code 0 shows that the program handles the signal and ends in order rather than being
  // killed by it.
  program->signal(SIGTERM);
  EXPECT_EQ(program->wait(1s), 0);
  EXPECT_LT(Clock::now() - signalled, 300ms);
}

}  // namespace
