// The callback server inside the loaded library: Python's xmlrpc.client
// calls in as the engine or a central, a fake engine and central answer the
// sign-on and the registration, and the test host's window receives the
// posted messages.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "HostFixture.h"
#include "testsupport/Ports.h"

using XmlRpc::XmlRpcValue;

namespace {

constexpr unsigned kMessage = 1134;

// Whether this process listens on the port (another process may take a
// port once it is free, so a connect would not tell).
bool listensOn(int port) {
  return testsupport::listeningPorts().count(port) > 0;
}

// Starts the server on a free port and answers the port, read back from
// this process's listening sockets, so no other test can take it between.
int startOnFreePort(const host::LoadedLibrary& lib, int* thread = nullptr) {
  const std::set<int> before = testsupport::listeningPorts();
  const int started = lib->StartXMLServer(0);
  if (thread) *thread = started;
  const int port = testsupport::waitForListeningPort(0, before);
  return testsupport::waitForPort(port, std::chrono::seconds(3)) ? port : -1;
}

std::string inputList(const host::LoadedLibrary& lib, int size = 4096, int* left = nullptr) {
  std::vector<char> buffer(size, '#');
  int result = lib->GetInputList(buffer.data(), size);
  if (left) *left = result;
  return std::string(buffer.data());
}

std::string eventBuffer(const host::LoadedLibrary& lib) {
  std::vector<char> buffer(8000, '\0');
  std::strcpy(buffer.data(), "untouched");
  lib->GetEventBuffer(buffer.data());
  return std::string(buffer.data());
}

class CallbackServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(central.running());
    lib->SetParentHandle(window.handle(), kMessage);
    int thread = 0;
    port = startOnFreePort(lib, &thread);
    ASSERT_GT(thread, 1);
    ASSERT_GT(port, 0);
  }
  void TearDown() override {
    if (lib->StopXMLServer) lib->StopXMLServer();
  }

  void signOn() {
    central.answer("comtaskrunner", XmlRpcValue(std::string("0;1;Haus;01.01.2025;0")));
    std::vector<char> request(256);
    std::strcpy(request.data(), ("127.0.0.1;" + std::to_string(port)).c_str());
    ASSERT_EQ(lib->ComTaskrunner(request.data(), 1001, 256, "127.0.0.1", central.port()), 1);
  }
  void registerInterface(const char* id) {
    central.answer("init", XmlRpcValue(""));
    ASSERT_EQ(lib->InitInterface(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str(), id, "127.0.0.1",
                                 central.port()),
              1);
  }

  host::Window window;
  host::FakePeer central;  // engine and central in one
  host::LoadedLibrary lib;
  int port = -1;
};

}  // namespace

TEST_F(CallbackServer, PushedValuesReachTheInputListInArrivalOrder) {
  EXPECT_EQ(host::callIn(port, R"([["setvisuval", [12, "D1"]]])"),
            (std::vector<std::string>{"FAULT refused: not the engine this client signed on to"}));
  EXPECT_EQ(inputList(lib), "");

  signOn();
  std::vector<std::string> answers = host::callIn(port, R"([["setvisuval", [12, "D1"]],
      ["setvisupdate", [7, "VI=0"]], ["setvisuval", [12, "D0"]], ["rpcserverdll", []],
      ["setvisuval", ["12", "D1"]], ["setvisuval", [3]]])");
  ASSERT_EQ(answers.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(answers[i], "OK ''") << i;
  EXPECT_EQ(answers[4].rfind("FAULT type error", 0), 0u) << answers[4];
  EXPECT_EQ(answers[5].rfind("FAULT range error", 0), 0u) << answers[5];
  EXPECT_TRUE(window.waitFor(1));
  for (auto [message, lParam] : window.messages()) {
    EXPECT_EQ(message, kMessage);
    EXPECT_EQ(lParam, 1);
  }

  int left = -5;
  EXPECT_EQ(inputList(lib, 4096, &left), "12=D1\a7=VI=0\a12=D0\a");
  EXPECT_EQ(left, 0);
  EXPECT_EQ(inputList(lib, 4096, &left), "");
  EXPECT_EQ(left, 0);

  // A record that cannot be kept goes back as a fault instead of vanishing.
  answers = host::callIn(port, "[[\"setvisuval\", [1, \"" + std::string(512, 'x') + "\"]]]");
  EXPECT_EQ(answers, (std::vector<std::string>{"FAULT text longer than 511 characters"}));

  // Signed off: the engine's pushes are refused again.
  central.answer("comtaskrunner", XmlRpcValue(std::string("1")));
  std::vector<char> slot(16);
  std::strcpy(slot.data(), "0");
  EXPECT_EQ(lib->ComTaskrunner(slot.data(), 1002, 16, "127.0.0.1", central.port()), 1);
  EXPECT_EQ(host::callIn(port, R"([["setvisuval", [12, "D1"]]])")[0].rfind("FAULT refused", 0), 0u);
}

TEST_F(CallbackServer, DeviceEventsFillTheEventBufferOnlyFromARegisteredInterface) {
  const char* press = R"([["event", ["KEQ0001", "KEQ0001:1", "PRESS_SHORT", true]]])";
  EXPECT_EQ(host::callIn(port, press),
            (std::vector<std::string>{"FAULT refused: not a registered interface"}));
  EXPECT_EQ(eventBuffer(lib), "untouched");

  registerInterface("1081");
  std::vector<std::string> answers = host::callIn(port, R"([
      ["event", ["KEQ0001", "KEQ0001:1", "PRESS_SHORT", true]],
      ["event", ["10070", "1234", "STATE", 2.5]],
      ["enoevent", ["GW1", "0180A3F1", "A5", 83, "ab\"c", 7]],
      ["enoevent", ["GW1", "0180A3F1", "F6", 73, 42, 0]],
      ["enoevent", ["GW1", "0180A3F1", "A5", 70, 21.456, 1]],
      ["enoevent", ["GW1", "0180A3F1", "A5", 70, "x", 1]]])");
  ASSERT_EQ(answers.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(answers[i], "OK ''") << i;
  EXPECT_EQ(answers[5].rfind("FAULT type error", 0), 0u) << answers[5];
  EXPECT_TRUE(window.waitFor(2));
  EXPECT_EQ(eventBuffer(lib),
            "{\"KEQ0001\",\"KEQ0001:1\",\"PRESS_SHORT\",true};"
            "{\"10070\",\"1234\",\"STATE\",2.500000};"
            "{GW1,0180A3F1,A5,S,\"ab\\\"c\",7};"
            "{GW1,0180A3F1,F6,I,42,0};"
            "{GW1,0180A3F1,A5,F,21.46,1}");
  EXPECT_EQ(eventBuffer(lib), "untouched");

  // An event that would reach 8000 characters is refused; the stored one stays.
  const std::string big(7000, 'b'), more(1000, 'm');
  answers = host::callIn(port, "[[\"event\", [\"" + big + "\"]], [\"event\", [\"" + more + "\"]]]");
  EXPECT_EQ(answers, (std::vector<std::string>{"OK ''", "FAULT event buffer full"}));
  EXPECT_EQ(eventBuffer(lib), "{\"" + big + "\"}");

  // Ending the registration ends the trust.
  EXPECT_EQ(lib->InitInterface(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str(), "", "127.0.0.1",
                               central.port()),
            1);
  EXPECT_EQ(host::callIn(port, press)[0].rfind("FAULT refused", 0), 0u);
}

TEST_F(CallbackServer, WithoutAWindowValuesAreIgnoredAndEventsKept) {
  signOn();
  registerInterface("1081");
  lib->SetParentHandle(0, 0);
  std::vector<std::string> answers = host::callIn(
      port, R"([["setvisuval", [12, "D1"]], ["event", ["KEQ0001", "KEQ0001:1", "PRESS_LONG", true]]])");
  EXPECT_EQ(answers, (std::vector<std::string>{"OK ''", "OK ''"}));
  EXPECT_EQ(inputList(lib), "");
  EXPECT_EQ(eventBuffer(lib), "{\"KEQ0001\",\"KEQ0001:1\",\"PRESS_LONG\",true}");
  EXPECT_TRUE(window.messages().empty());
}

TEST_F(CallbackServer, StopEndsTheThreadWithinAPassAndFreesThePort) {
  EXPECT_EQ(lib->StartXMLServer(port), 1);  // already running: no second thread

  auto begin = std::chrono::steady_clock::now();
  lib->StopXMLServer();
  auto took = std::chrono::steady_clock::now() - begin;
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_FALSE(listensOn(port));

  // A new start binds again and serves.
  int thread = 0;
  port = startOnFreePort(lib, &thread);
  EXPECT_GT(thread, 1);
  ASSERT_GT(port, 0);
  signOn();
  EXPECT_EQ(host::callIn(port, R"([["setvisuval", [5, "D1"]]])"), (std::vector<std::string>{"OK ''"}));
  EXPECT_EQ(inputList(lib), "5=D1\a");

  // Unloading the library with its server running ends the thread and
  // closes the port.
  EXPECT_TRUE(lib.unload());
  EXPECT_FALSE(listensOn(port));
}
