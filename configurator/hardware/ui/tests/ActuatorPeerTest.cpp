// The actuator dialogs over the real libVELMLIB.so: "Adresse einstellen"
// to the FHZ programs' ports (a recording stand-in, then the real
// Fhz2000Link with a unit signed on) and "Adresse empfangen" with the
// EnOcean gateway stand-in sending its telegrams.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <set>
#include <thread>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"
#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "links/core/tests/NetSupport.h"
#include "platform/WindowMessages.h"
#include "testsupport/Ports.h"
#include "testsupport/StandIn.h"

namespace hardware {
namespace {

using namespace std::chrono_literals;
using platform::qt::harness::processEvents;

// Runs the dialog against the loaded library. The member order matters: links is built on lib, and
// hardware on both, so each must be declared after what it refers to.
class ActuatorPeer : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    p.Einst.IPTaskR = "127.0.0.1";
    // ctx belongs to the base class and exists before hardware does, so the pointer can only be
    // set here.
    ctx.hardware = &hardware;
    // Real waits: the library's messages arrive through the event loop.
    port.runEvents = [](int ms) { QTest::qWait(std::max(ms, 1)); };
  }
  void TearDown() override {
    // The dialog goes before the links it works through, and the links are destroyed while lib
    // still exists.
    dlg.reset();
    links.destroy();
    ActuatorFixture::TearDown();
  }
  void open(model::TPSModul* m) { show(dlg, m); }
  model::TPSModul* fs20() {
    model::TPSModul* m = module(2001, "", {"1"}, model::SysFHZ);
    m->ModID = 2001;
    // Replaces the imported address with the six digits that both FS20 tests expect to find in
    // what is sent.
    m->DeviceList[0]->AdrS = "1B2C3D";
    return m;
  }

  VelmLib lib;
  InterfaceLinks links{lib, p, port};
  LinkedModuleHardware hardware{lib, links};
  std::unique_ptr<TBinAktorFS20F> dlg;
};

// The selected interface's kind decides which port is called: LAN goes to 12000 and PC to 12001.
// Both sends carry the same device address, so only the serial prefix and the port tell them
// apart.
TEST_F(ActuatorPeer, SendingAnFs20AddressCallsTheFhzProgramOfTheInterfaceKind) {
  testsupport::StandIn fhz("configurator/hardware/ui/tests/FhzProgramStandIn.py");
  ASSERT_TRUE(fhz.running());
  addFhz("LAN", "HZ1", model::FhzKindLan);
  addFhz("PC", "HZ2", model::FhzKindPC);
  open(fs20());
  c<QComboBox>("InterfCB")->setCurrentText("LAN");
  dlg->SendAddrBtClick();
  c<QComboBox>("InterfCB")->setCurrentText("PC");
  dlg->SendAddrBtClick();
  EXPECT_TRUE(port.texts().empty());
  const XmlRpc::XmlRpcValue calls = fhz.takeCalls();
  ASSERT_EQ(calls.size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(calls[i][0]), "setValue");
    // A recorded call holds the method name, then the parameters as pairs of type and value, then
    // the port. Index [1][0][1] is therefore the value of the first parameter, the interface's
    // address joined to the device's by a colon.
    EXPECT_EQ(std::string(calls[i][1][0][1]), i == 0 ? "HZ1:1B2C3D" : "HZ2:1B2C3D");
    EXPECT_EQ(std::string(calls[i][1][1][1]), "ISTATE");
    EXPECT_EQ(std::string(calls[i][1][2][0]), "int");
    EXPECT_EQ(int(calls[i][1][2][1]), 0);
    EXPECT_EQ(int(calls[i][2]), i == 0 ? 12000 : 12001);
  }
}

TEST_F(ActuatorPeer, TheFhz2000LinkHandsTheAddressToTheUnitOfThatSerial) {
  linktest::FakeEngine engine;
  linktest::TempDir dir;
  // Port=0 leaves the device port to the system, which is why it is read back from the running
  // process below. RpcPort must stay 12000, the port used for the LAN kind.
  dir.write("Velmorandi/Fhz2000Link.ini", "Port=0\nRpcPort=12000\nBind=127.0.0.1\nStartDelayMs=50\n");
  linktest::Child link(
      {testsupport::builtProgram("Fhz2000Link"), engine.hostPort()},
      linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.path()}, dir.path(), dir.path() + "/out.txt"});
  const linktest::LinkPorts ports = linktest::waitForLinkPorts(link.pid());
  ASSERT_GT(ports.device, 0);
  ASSERT_TRUE(linktest::waitForPort(12000, 5s));
  linktest::Client unit(ports.device, "127.0.0.2");
  ASSERT_TRUE(unit.send("SiFHZ2000,FHZSERIAL\r\n"));
  auto nextText = [&unit] {
    std::string text;
    // Texts end with a zero byte, so they are read one byte at a time. An empty receive also ends
    // the loop, so a silent link yields a short or empty text and not a hang.
    for (std::string c = unit.receive(1, 3s); !c.empty() && c[0] != '\0'; c = unit.receive(1, 3s)) text += c;
    return text;
  };
  ASSERT_EQ(nextText(), "ok");
  addFhz("LAN", "FHZSERIAL", model::FhzKindLan);
  open(fs20());
  dlg->SendAddrBtClick();
  EXPECT_TRUE(port.texts().empty());
  std::string text = nextText();
  while (text.rfind("ti", 0) == 0) text = nextText();  // minute time telegrams
  EXPECT_EQ(text, "fs1B2C3D00");
  // Ending the program by its own command lets the test check the exit code as well as the answer.
  EXPECT_EQ(linktest::firstInt(linktest::call(12000, "command", testsupport::params({"ENDPGM"}))), 1);
  EXPECT_EQ(link.wait(5s), 0);
}

// Three telegrams are sent during one wait, and only the second may end up in the address field:
// the first has the wrong kind and the third comes too late.
TEST_F(ActuatorPeer, TheEnOceanReceiveWaitTakesTheFirstA5Telegram) {
  // The callback server on a free port, read back from this process.
  const std::set<int> before = testsupport::listeningPorts();
  ASSERT_GT(lib.StartXMLServer(0), 0);
  const int callbackPort = testsupport::waitForListeningPort(0, before);
  ASSERT_GT(callbackPort, 0);
  p.Einst.IPAdrOwn = "127.0.0.1";
  p.Einst.PortOwn = callbackPort;
  // The handler only queues the notification, so links.notify runs later from the Qt event loop
  // and not inside the message callback. The wait must keep that loop turning, which runeEvents in
  // SetUp does.
  platform::FunctionReceiver receiver([this](unsigned, std::uintptr_t, std::intptr_t lParam) {
    QMetaObject::invokeMethod(
        qApp, [this, lParam] { links.notify(lParam); }, Qt::QueuedConnection);
  });
  links.setWindowHandle(receiver.handle());

  testsupport::StandIn eno("configurator/hardware/core/tests/EnOceanGatewayStandIn.py");
  ASSERT_TRUE(eno.running());
  testing::AddEnOceanStandIn(p, "Eno", eno.announced());
  model::TPSModul* m = module(14001, "", {"1"}, model::SysEnOcean);
  m->ModID = 14001;
  m->DeviceList[0]->AdrS = "0";
  obj(m, 0).DevCode = 10050;
  // The upper limit of the wait; the check on waitedMs below shows that a telegram ended it, not
  // the timeout.
  ctx.learnTimeoutSeconds = 30;
  open(m);
  c<QComboBox>("InterfCB")->setCurrentText("Eno");
  auto send = [&](const char* device, const char* kind) {
    XmlRpc::XmlRpcValue event;
    event[0] = device;
    event[1] = kind;
    event[2] = static_cast<int>('I');
    event[3] = 8;
    event[4] = 1;
    EXPECT_TRUE(bool(eno.call("send", event)));
  };
  bool sent = false;
  port.onStep = [&](long long ms) {
    // Holds the telegrams back until the wait has reached 200 ms, and the flag keeps later steps
    // from sending them again.
    if (sent || ms < 200) return;
    sent = true;
    send("0180AB12", "D5");
    send("0180AB13", "A5");
    send("0180AB14", "A5");
  };
  dlg->SendAddrBtClick();
  EXPECT_TRUE(port.texts().empty());
  EXPECT_EQ(c<TELVSpezInp>("AdressEd")->Value(), "0180AB13");
  EXPECT_LT(port.waitedMs, 30000);
  // The step handler captures locals by reference, so it is removed before they go out of scope.
  // The window handle is reset for the same reason, as receiver is a local too.
  port.onStep = nullptr;
  links.setWindowHandle(0);
}

}  // namespace
}  // namespace hardware
