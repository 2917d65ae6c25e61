// The switch sensor dialog over the real libVELMLIB.so and the real
// Fhz2000Link with a unit signed on: "Adresse empfangen" registers with
// the program, the unit's FS20 presses fill the rows one by one, and
// closing withdraws the registration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <set>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/SwitchSensorChannels.h"
#include "configurator/hardware/ui/TBinSensorFS20F.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "links/core/tests/NetSupport.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtText.h"
#include "testsupport/Ports.h"

namespace hardware {
namespace {

using namespace std::chrono_literals;

class SwitchSensorPeer : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    p.Einst.IPTaskR = "127.0.0.1";
    p.Einst.IPCentr = "127.0.0.1";
    ctx.hardware = &hardware;
    port.runEvents = [](int ms) { QTest::qWait(std::max(ms, 1)); };
  }
  void TearDown() override {
    dlg.reset();
    links.setWindowHandle(0);
    links.destroy();
    ActuatorFixture::TearDown();
  }
  std::string cell(int designRow) {
    const QTableWidgetItem* item = c<QTableWidget>("SteGrid")->item(designRow - 1, 2);
    return item ? platform::qt::toCp1252(item->text()) : std::string();
  }

  VelmLib lib;
  InterfaceLinks links{lib, p, port};
  LinkedModuleHardware hardware{lib, links};
  std::unique_ptr<TBinSensorFS20F> dlg;
};

TEST_F(SwitchSensorPeer, Fs20PressesFillTheRowsAndCloseWithdrawsTheRegistration) {
  // The callback server on a free port, read back from this process.
  const std::set<int> before = testsupport::listeningPorts();
  ASSERT_GT(lib.StartXMLServer(0), 0);
  const int callbackPort = testsupport::waitForListeningPort(0, before);
  ASSERT_GT(callbackPort, 0);
  p.Einst.IPAdrOwn = "127.0.0.1";
  p.Einst.PortOwn = callbackPort;
  platform::FunctionReceiver receiver([this](unsigned, std::uintptr_t, std::intptr_t lParam) {
    QMetaObject::invokeMethod(
        qApp, [this, lParam] { links.notify(lParam); }, Qt::QueuedConnection);
  });
  links.setWindowHandle(receiver.handle());

  linktest::FakeEngine engine;
  linktest::TempDir dir;
  dir.write("FHZ2000Debug.cfg", "");
  dir.write("Velmorandi/Fhz2000Link.ini", "Port=0\nRpcPort=12000\nBind=127.0.0.1\nStartDelayMs=50\n");
  linktest::Child link(
      {testsupport::builtProgram("Fhz2000Link"), engine.hostPort()},
      linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.path()}, dir.path(), dir.path() + "/out.txt"});
  const linktest::LinkPorts ports = linktest::waitForLinkPorts(link.pid());
  ASSERT_GT(ports.device, 0);
  ASSERT_TRUE(linktest::waitForPort(12000, 5s));
  linktest::Client unit(ports.device, "127.0.0.2");
  ASSERT_TRUE(unit.send("SiFHZ2000,FHZSERIAL\r\n"));
  std::string ok;
  for (std::string c = unit.receive(1, 3s); !c.empty() && c[0] != '\0'; c = unit.receive(1, 3s)) ok += c;
  ASSERT_EQ(ok, "ok");
  addFhz("LAN", "FHZSERIAL", model::FhzKindLan);

  model::TPSModul* m = module(2401, "K", {"1", "2"}, model::SysFHZ);
  m->ModID = 2401;
  m->ZInfo = kSingleKeys;
  for (auto& d : m->DeviceList) {
    d->ValueType = "PRESS";
    d->AdrS.clear();
  }
  ctx.learnTimeoutSeconds = 20;
  show(dlg, m);
  // Each key once the program has the registration (sent after a wait of
  // 500 ms), the second after the first row is filled (the program may reorder different senders).
  const long long start = port.waitedMs;
  int sent = 0;
  port.onStep = [&](long long ms) {
    if (sent == 0 && ms - start >= 1500) sent = unit.send("fs1B2C3D11\r\n") ? 1 : -1;
    if (sent == 1 && !cell(1).empty() && cell(1) != "1111 1111 - 1111")
      sent = unit.send("fs1B2C3E12\r\n") ? 2 : -1;
  };
  c<QPushButton>("RecAdrBt")->click();
  port.onStep = nullptr;
  EXPECT_TRUE(port.texts().empty());
  EXPECT_EQ(cell(1), "1234 1341 - 1442");
  EXPECT_EQ(cell(2), "1234 1341 - 1443");
  EXPECT_LT(port.waitedMs - start, 20000);  // the wait stopped after the last row
  c<QPushButton>("OKBtn")->click();         // OK keeps the learned addresses
  EXPECT_EQ(m->DeviceList[0]->AdrS, "1B2C3D");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "1B2C3E");

  // The empty id withdrew the registration: a press no longer arrives.
  links.events().clear();
  ASSERT_TRUE(unit.send("fs1B2C3D11\r\n"));
  QTest::qWait(700);
  EXPECT_TRUE(links.events().empty()) << links.events().text();
  EXPECT_EQ(linktest::firstInt(linktest::call(12000, "command", testsupport::params({"ENDPGM"}))), 1);
  EXPECT_EQ(link.wait(5s), 0);
  if (HasFailure()) {
    std::ifstream out(dir.file("FHZ2000Debug.cfg"));  // the program's trace
    ADD_FAILURE() << std::string(std::istreambuf_iterator<char>(out), {});
  }
}

}  // namespace
}  // namespace hardware
