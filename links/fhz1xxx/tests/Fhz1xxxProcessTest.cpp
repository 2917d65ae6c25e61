// The running program with a socat pseudo-terminal pair as its serial port,
// a Python stand-in unit on the other end, a raw TCP LAN unit and the
// Python stand-in engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "links/core/tests/NetSupport.h"

namespace {

using namespace std::chrono_literals;
using linktest::call;
using linktest::params;
using Clock = std::chrono::steady_clock;

std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

// The next telegram from the program on a LAN connection, minute time
// telegrams left out.
std::string nextTelegram(linktest::Client& lan) {
  for (;;) {
    const std::string head = lan.receive(2);
    if (head.size() < 2) return hexOf(head);
    const std::string t = head + lan.receive(static_cast<unsigned char>(head[1]));
    if (hexOf(t).rfind("810ac9", 0) != 0) return hexOf(t);
  }
}

class Fhz1xxxProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(engine.port(), 0);
    const std::string a = dir.path() + "/ttyA", b = dir.path() + "/ttyB";
    socat = std::make_unique<linktest::Child>(
        std::vector<std::string>{"/usr/bin/socat", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
    for (int i = 0; i < 200 && !(std::filesystem::exists(a) && std::filesystem::exists(b)); ++i)
      std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(std::filesystem::exists(b));
    unit = std::make_unique<linktest::Child>(std::vector<std::string>{
        testsupport::python(), testsupport::sourceFile("links/fhz1xxx/tests/FakeFhzUnit.py"), b,
        "810b04fb0101a0011234010011", "810c04ef0909a00156784200002c", "810c04c50909a001567843000001"});
    ASSERT_EQ(unit->waitForLine("READY", 5s), "READY");
    // Port 0 for both: the program binds free ports, read back from it
    // (the LAN port opens once the unit has answered).
    dir.write("Velmorandi/Fhz1xxxLink.ini", "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n");
    linktest::LinkPorts ports{linktest::LinkPorts::kAmbiguous};
    for (int attempt = 0; attempt < 5 && ports.ambiguous(); ++attempt) {
      program.reset();
      program = std::make_unique<linktest::Child>(
          std::vector<std::string>{testsupport::builtProgram("Fhz1xxxLink"), a, engine.hostPort(), "x"},
          linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.path()}, "", dir.path() + "/out.txt"});
      ports = linktest::waitForLinkPorts(program->pid(), false);
    }
    rpcPort = ports.rpc;
  }
  void TearDown() override {
    if (!program || program->pid() <= 0) return;
    call(rpcPort, "command", params({"ENDPGM"}));
    EXPECT_EQ(program->wait(5s), 0);
  }

  // The next telegram the unit received, minute time telegrams left out.
  std::string nextRx(std::chrono::milliseconds wait = 5s) {
    for (;;) {
      const std::string line = unit->waitForLine("RX ", wait);
      if (line.rfind("RX 810ac9", 0) == 0) continue;
      return line.empty() ? line : line.substr(3);
    }
  }
  std::vector<int> getValue(const std::string& address, const std::string& key) {
    XmlRpc::XmlRpcValue r = call(rpcPort, "getValue", params({address, key}));
    if (r.getType() != XmlRpc::XmlRpcValue::TypeArray || r.size() != 2) return {};
    return {static_cast<int>(r[0]), static_cast<int>(r[1])};
  }
  int setValue(const std::string& address, const std::string& key, const XmlRpc::XmlRpcValue& value) {
    return linktest::firstInt(call(rpcPort, "setValue", params({address, key, value})));
  }

  linktest::FakeEngine engine;
  linktest::TempDir dir;
  std::unique_ptr<linktest::Child> socat, unit, program;
  int lanPort = 0, rpcPort = 0;
};

TEST_F(Fhz1xxxProcess, TheSerialUnitIsOpenedItsTelegramsBecomeEventsAndSetValueReachesIt) {
  // Opening: register reads 2 and 4, a status poll, unit command 0x96.
  EXPECT_EQ(nextRx(), "810804a9c90184570202");
  EXPECT_EQ(nextRx(), "810804a7c90184510404");
  EXPECT_EQ(nextRx(), "8106c92c02011f0a");
  EXPECT_EQ(nextRx(), "81060462c9019602");
  ASSERT_TRUE(linktest::waitForPort(rpcPort, 5s));
  std::vector<std::string> got = engine.waitFor(2);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"event|string:10070|string:123401|string:FS20|int:17",
                                           "event|string:10070|string:5678|string:TEMPERATURE|double:30.0"}));
  EXPECT_EQ(getValue("COM1", "SERIALNO"), (std::vector<int>{1, 0x12345678}));
  EXPECT_EQ(getValue("COM1", "FHTCODE"), (std::vector<int>{1, 0x5A}));
  EXPECT_EQ(getValue("127.0.0.9", "SERIALNO"), (std::vector<int>{0, 0}));
  EXPECT_EQ(getValue("COM1", "OTHER"), (std::vector<int>{0, 0}));

  EXPECT_EQ(setValue("COM1:123401", "FS20", 17), 1);
  EXPECT_EQ(nextRx(), "8109045c02010112340111");
  EXPECT_EQ(setValue("COM1:123401", "FS20", 0x1101), 1);
  EXPECT_EQ(nextRx(), "810a045d0201011234011101");
  const auto asked = Clock::now();
  EXPECT_EQ(setValue("COM1:1234", "SETPOINT", 21.5), 1);
  EXPECT_EQ(nextRx(),
            "8109043802018312344"
            "12b");
  EXPECT_GE(Clock::now() - asked, 2900ms);
}

TEST_F(Fhz1xxxProcess, ALanUnitGetsTheUnitCommandThePollAndTheRegisterRead) {
  lanPort = testsupport::waitForListeningPort(program->pid(), {rpcPort}, 30s);
  ASSERT_GT(lanPort, 0);
  linktest::Client lan(lanPort, "127.0.0.2");
  EXPECT_EQ(nextTelegram(lan), "81060462c9019602");
  EXPECT_EQ(nextTelegram(lan), "8106c92c02011f0a");
  const auto start = Clock::now();
  EXPECT_EQ(nextTelegram(lan), "810804a7c90184510404");
  EXPECT_GE(Clock::now() - start, 700ms);
  // Its status answer and serial number become its entry.
  ASSERT_TRUE(lan.send(std::string("\x81\x0d\xc9\x00\x02\x01\x1f\x64\x7b\x00\x00\x33\x00\x00\x00", 15)));
  ASSERT_TRUE(lan.send(std::string("\x81\x0b\xc9\x00\x02\x01\x84\x04\x04\x00\x00\x01\x02", 13)));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(getValue("127.0.0.2", "FHTCODE"), (std::vector<int>{1, 0x33}));
  EXPECT_EQ(getValue("127.0.0.2", "SERIALNO"), (std::vector<int>{1, 0x0102}));
  EXPECT_EQ(setValue("*:123401", "ISTATE", 1), 1);
  EXPECT_EQ(nextTelegram(lan), "8109045c02010112340111");
  // A FS20 telegram from the LAN unit becomes an event, also at the end of a
  // block larger than 1024 bytes.
  ASSERT_TRUE(lan.send(std::string(1100, '\0') +
                       std::string("\x81\x0b\x04\xfb\x01\x01\xa0\x01\x12\x34\x01\x00\x11", 13)));
  std::vector<std::string> got = engine.waitFor(3);
  EXPECT_EQ(std::count(got.begin(), got.end(), "event|string:10070|string:123401|string:FS20|int:17"), 2);
}

}  // namespace
