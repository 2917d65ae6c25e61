// Calls to a peer that accepts and never answers, over the real
// libVELMLIB.so: the window's event loop keeps running (a timer's ticks
// are counted during the call) until the library's time-out, the wait
// cursor is on meanwhile, and the failure's message still arrives.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <chrono>
#include <set>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/ModuleHardware.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/ui/ChannelFields.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "platform/qt/testing/WindowFixture.h"
#include "testsupport/Ports.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;

class SilentPeer : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    p.Einst.IPAdrOwn = "127.0.0.1";
    // The callback server on a free port, read back from this process.
    const std::set<int> before = testsupport::listeningPorts();
    ASSERT_GT(lib.StartXMLServer(0), 0);
    p.Einst.PortOwn = testsupport::waitForListeningPort(0, before);
    ASSERT_GT(p.Einst.PortOwn, 0);
    p.Einst.IPCentr = "127.0.0.1";
    ctx.hardware = &hardware;
    port.runEvents = [](int ms) { QTest::qWait(std::max(ms, 1)); };
    links.busy = [this](bool on) { busy.push_back(on ? "an" : "aus"); };
    QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
  }
  void TearDown() override {
    links.destroy();
    WindowFixture::TearDown();
  }
  // Runs call with the ticker going; the ticks counted until it returned.
  template <class Call>
  void timed(Call call) {
    ticks = 0;
    ticker.start(100);
    const auto start = std::chrono::steady_clock::now();
    call();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ticker.stop();
  }

  testsupport::ListeningSocket silent;  // never accepts: connects complete, no answer comes
  VelmLib lib;
  model::Project p;
  InterfaceLinks links{lib, p, port};
  LinkedModuleHardware hardware{lib, links};
  ModuleDialogContext ctx{p, port};
  QTimer ticker;
  int ticks = 0;
  double seconds = 0;
  Strings busy;
};

TEST_F(SilentPeer, AnEnOceanGatewayThatNeverAnswersLeavesTheWindowRunning) {
  testing::AddGateway(p, "Eno", model::ITypeEnOcean, model::SysEnOcean, "127.0.0.1", silent.port());
  bool connected = true;
  timed([&] { connected = ConnectEnOceanGateway(ctx, "Eno"); });
  EXPECT_FALSE(connected);
  EXPECT_EQ(port.errors(), Strings{kGatewayConnectError});
  EXPECT_GT(seconds, 2.0);  // it waited for the library's time-out
  EXPECT_GT(ticks, static_cast<int>(seconds * 10 / 2));
  EXPECT_EQ(busy, (Strings{"an", "aus"}));
}

TEST_F(SilentPeer, AnInterfaceProgramThatNeverAnswersLeavesTheWindowRunning) {
  timed([&] { links.DisConnectFromCommonInterface(silent.port()); });
  EXPECT_EQ(port.warnings(), Strings{kCommonInterfaceError});
  EXPECT_GT(seconds, 2.0);
  EXPECT_GT(ticks, static_cast<int>(seconds * 10 / 2));
  EXPECT_EQ(busy, (Strings{"an", "aus"}));
}

}  // namespace
}  // namespace hardware
