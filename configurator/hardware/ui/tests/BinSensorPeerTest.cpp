// "Taster- und Binärsensoren" over the real libVELMLIB.so against the
// stand-in central on a loopback address of its own: a key event fills
// the empty address cell and the device, "Taste registrieren" reports the
// key's use and waits for the press, a refusal gives the warning.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <set>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/ui/TBinSensorF.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "engine/tests/FakeCentral.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtText.h"
#include "testsupport/Ports.h"

namespace hardware {
namespace {

using engine::testing::FakeCentral;
using Texts = std::vector<std::string>;
using XmlRpc::XmlRpcValue;

// Builds one event as the triple of address, key and value, the value being true as for a key
// press.
XmlRpcValue event(const std::string& address, const std::string& key) {
  XmlRpcValue e;
  e[0] = address;
  e[1] = key;
  e[2] = true;
  return e;
}

// Puts the dialog between the loaded library and a central run by the test. Calls go out to the
// central, and its events come back through the callback server, the window message and
// links.notify.
class BinSensorPeer : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    ctx.hardware = &hardware;
    ctx.learnTimeoutSeconds = 20;
    port.runEvents = [](int ms) { QTest::qWait(std::max(ms, 1)); };
    // The server picks its own port, so the ports open beforehand are noted and the new one is
    // found by comparison. Taking this set after the start would hide the port being looked for.
    const std::set<int> before = testsupport::listeningPorts();
    ASSERT_GT(lib.StartXMLServer(0), 0);
    const int callbackPort = testsupport::waitForListeningPort(0, before);
    ASSERT_GT(callbackPort, 0);
    p.Einst.IPAdrOwn = "127.0.0.1";
    p.Einst.PortOwn = callbackPort;
    p.Einst.IPCentr = central.address();
    p.Einst.DeactivateBidCos = true;
    links.setWindowHandle(receiver.handle());
    testing::AddGateway(p, "Haus", model::ITypeCCU, model::SysHomeMatic, central.address());
    // Gives the devices the addresses ABC0012345:1 to ABC0012345:3; the tests work with the third.
    m = module(6061, "ABC0012345", {"1", "2", "3"});
    for (auto& d : m->DeviceList) {
      d->BusTyp = model::BusBidCoSRF;
      d->HdwInterf = "Haus";
    }
  }
  void TearDown() override {
    // The handlers refer to locals of a test that has already ended, so they are dropped before
    // anything else is torn down.
    port.onStep = nullptr;
    dlg.reset();
    links.setWindowHandle(0);
    links.destroy();
    ActuatorFixture::TearDown();
  }
  // Rows count from 1 here and from 0 in the table widget. A cell without an item reads as empty
  // text.
  std::string at(int row, int column) {
    const QTableWidgetItem* item = c<QTableWidget>("SteGrid")->item(row - 1, column);
    return item ? item->text().toStdString() : std::string();
  }
  Texts usageCalls() {
    Texts out;
    for (const engine::testing::Call& call : central.calls())
      if (call.method == "reportValueUsage") out.push_back(call.line);
    return out;
  }
  void control(const char* method, const XmlRpcValue& a, const XmlRpcValue& b = XmlRpcValue(),
               const XmlRpcValue& c3 = XmlRpcValue()) {
    XmlRpcValue params;
    params[0] = a;
    // Parameters left at their default are not valid and are not sent, so the central sees only
    // those the test gave.
    if (b.valid()) params[1] = b;
    if (c3.valid()) params[2] = c3;
    central.control(method, params);
  }

  FakeCentral central;
  VelmLib lib;
  InterfaceLinks links{lib, p, port};
  LinkedModuleHardware hardware{lib, links};
  // Declared after links, which its handler uses, so it is destroyed first. Notifications are
  // queued to the event loop, not handled inside the message callback.
  platform::FunctionReceiver receiver{[this](unsigned, std::uintptr_t, std::intptr_t lParam) {
    QMetaObject::invokeMethod(
        qApp, [this, lParam] { links.notify(lParam); }, Qt::QueuedConnection);
  }};
  model::TPSModul* m = nullptr;
  std::unique_ptr<TBinSensorF> dlg;
};

// The third device starts without an address, and the event for channel 3 must supply it both in
// the grid and in the device itself.
TEST_F(BinSensorPeer, AKeyEventFillsTheEmptyCellAndTheDevice) {
  m->DeviceList[2]->AdrS = "";
  show(dlg, m);
  dlg->SteGridSelectCell(1, 3);
  bool sent = false;
  port.onStep = [&](long long) {
    // Once the wait runs (the gateway registered before).
    if (sent || dlg->findChild<QStatusBar*>("StatusBar")->currentMessage() != "Warte auf Empfang") return;
    sent = true;
    EXPECT_EQ(central.send(2001, {{"ABC0012345:3", "PRESS_SHORT", true}}), 1);
  };
  dlg->RecAdrBtClick();
  EXPECT_TRUE(port.texts().empty()) << port.texts().front();
  EXPECT_EQ(at(3, 2), "ABC0012345:3");
  EXPECT_EQ(m->DeviceList[2]->AdrS, "ABC0012345:3");
  EXPECT_LT(port.waitedMs, 20000);
}

// The events are set up to follow the usage report, so the press arrives without further action by
// the test. The pending configuration comes first, which lets the test see its text in the status
// bar before the success message.
TEST_F(BinSensorPeer, RegisteringAKeyReportsItsUseAndWaitsForThePress) {
  show(dlg, m);
  dlg->SteGridSelectCell(1, 3);
  XmlRpcValue events;
  events[0] = event("ABC0012345:0", "CONFIG_PENDING");
  events[1] = event("ABC0012345:3", "PRESS_SHORT");
  control("on_call", "reportValueUsage", 2001, events);
  std::string shownText;
  port.onStep = [&](long long) {
    // Keeps only the first text that starts with "Bitte", since later messages replace it in the
    // status bar. It is converted to code page 1252 to compare with the constant.
    if (shownText.empty() && dlg->findChild<QStatusBar*>("StatusBar")->currentMessage().startsWith("Bitte"))
      shownText = platform::qt::toCp1252(dlg->findChild<QStatusBar*>("StatusBar")->currentMessage());
  };
  dlg->RegisterButtonBtClick();
  EXPECT_EQ(usageCalls(), (Texts{"2001 reportValueUsage string:ABC0012345:3 string:PRESS int:1"}));
  EXPECT_EQ(shownText, kConfigPendingText);
  EXPECT_EQ(port.texts(), (Texts{kKeyRegisteredMsg}));
  EXPECT_LT(port.waitedMs, 20000);
}

TEST_F(BinSensorPeer, ARefusalOrAFaultGivesTheWarning) {
  show(dlg, m);
  for (const char* answer : {"false", "fault"}) {
    SCOPED_TRACE(answer);
    // Without this the warning of the first round would still be listed in the second.
    port.clear();
    control("usage", answer);
    dlg->RegisterButtonBtClick();
    EXPECT_EQ(port.warnings(), (Texts{RegisterRefusedMsg(central.address(), 2001)}));
  }
  // One report for each of the two answers: a refusal is not followed by a second try.
  EXPECT_EQ(usageCalls().size(), 2u);
}

}  // namespace
}  // namespace hardware
