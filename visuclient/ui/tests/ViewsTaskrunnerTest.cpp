// Panorel's view windows against the real Taskrunner running the compiled
// house, through the real library: the start view opens with its elements
// and list, and showing values sends nothing back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QThread>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/SettingsStore.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/qt/testing/WindowFixture.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/TempDir.h"
#include "visual/Blinds.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visuclient/core/EngineLink.h"
#include "visuclient/model/ValueText.h"
#include "visuclient/ui/PanorelMainF.h"
#include "visuclient/ui/QtVoice.h"
#include "visuclient/ui/ViewWindows.h"

namespace {

using namespace std::chrono_literals;
using platform::qt::harness::processEvents;

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    processEvents();
    QThread::msleep(5);
  }
  return true;
}

class ViewsAgainstTaskrunner : public platform::qt::harness::WindowFixture {
 protected:
  // The house with a free engine port, compiled and started.
  void startEngine() {
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/engine/services/tests/fixtures/visu-house/Act_File.$$$",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string source = s.str();
    const std::size_t at = source.find("PORT");
    ASSERT_NE(at, std::string::npos);
    source.replace(at, 4, "0");
    std::ofstream(dir.file("Act_File.$$$"), std::ios::binary) << source;
    testsupport::Child compiler({std::string(ORV_BIN_DIR) + "/OVCompile", dir.file("Act_File.$$$"),
                                 std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/lang/"});
    ASSERT_EQ(compiler.wait(60s), 0) << compiler.err();
    testsupport::ChildOptions options;
    options.workDir = dir.path();
    options.env = {"ASAN_OPTIONS=detect_leaks=0"};
    engine = std::make_unique<testsupport::Child>(
        std::vector<std::string>{std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"}, options);
    enginePort = testsupport::waitForListeningPort(engine->pid(), {}, 20s);
    ASSERT_GT(enginePort, 0) << engine->err();
    // Execution runs once the engine answers its state with "1".
    library = std::make_unique<visu::VelmlibLibrary>();
    ASSERT_EQ(library->load(visu::FindVelmlib(ORV_BIN_DIR)), visu::VelmlibLibrary::Status::Loaded);
    // The callback server runs on a free port before the window starts it
    // (it finds it running); the engine calls back there.
    const std::set<int> before = testsupport::listeningPorts();
    library->exports().StartXMLServer(0);
    ownPort = testsupport::waitForListeningPort(0, before);
    ASSERT_GT(ownPort, 0);
    const visu::EngineLink link(library->exports());
    for (int i = 0; i < 200; ++i) {
      if (link.command(200, "", 64, "127.0.0.1", enginePort).result == 1) return;
      std::this_thread::sleep_for(50ms);
    }
    FAIL() << "the engine does not run its program";
  }
  void configure() {
    platform::SettingsStore connect("Panorel\\CONNECT");
    connect.writeString("IPADRC", "127.0.0.1");
    connect.writeInteger("IPPORTC", enginePort);
    connect.writeInteger("IPPORTO", ownPort);
    ASSERT_TRUE(connect.save());
    platform::SettingsStore startVal("Panorel\\STARTVAL");
    startVal.writeString("DIRBMP", dataHome() + "/");
    startVal.writeString("STARTVIEW", "Wohnzimmer");
    ASSERT_TRUE(startVal.save());
  }
  visu::TPSObj* object(visu::TPanorelMainF& w, const std::string& name) {
    for (int i = 0; i < w.model().ObjectCount(); ++i)
      if (w.model().Object(i).ObjNam == name) return &w.model().Object(i);
    return nullptr;
  }

  void TearDown() override {
    if (library && library->loaded()) library->exports().StopXMLServer();
    library.reset();
    engine.reset();
    WindowFixture::TearDown();
  }

  testsupport::TempDir dir;
  std::unique_ptr<testsupport::Child> engine;
  std::unique_ptr<visu::VelmlibLibrary> library;
  int enginePort = -1;
  int ownPort = -1;
};

TEST_F(ViewsAgainstTaskrunner, StartViewOpensWithItsElementsAndSendsNothing) {
  startEngine();
  configure();
  visu::TPanorelMainF::Options options;
  options.ProgramDir = std::string(ORV_BIN_DIR) + "/";
  options.StartIP = "127.0.0.1:" + std::to_string(enginePort);
  options.Voices = [] { return std::make_unique<visu::RecordingVoice>(); };
  auto w = std::make_unique<visu::TPanorelMainF>(port, options);
  ASSERT_TRUE(w->libraryReady());
  w->show();
  ASSERT_TRUE(waitFor([&] { return w->viewWindows().window(0) != nullptr; }))
      << w->StatusPanel->text().toStdString() << " / " << w->ViewBox->count() << " / "
      << (port.texts().empty() ? std::string("-") : port.texts().front());
  visu::TPanorelShowF& living = *w->viewWindows().window(0);
  EXPECT_EQ(living.windowTitle(), "Wohnzimmer");
  EXPECT_EQ(living.pos(), QPoint(0, 0));
  EXPECT_EQ(living.size(), QSize(800, 600));
  EXPECT_TRUE(living.isVisible());

  auto* lamp = living.PaintBox->findChild<visual::TPSPanel*>("STEHLAMPE");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->geometry(), QRect(100, 120, 40, 20));
  EXPECT_EQ(lamp->BottomText, "an");
  auto* outside = living.PaintBox->findChild<visual::TPSTrackPnl*>("TEMPERATUR");
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->pos(), QPoint(300, 40));
  EXPECT_FALSE(outside->isEnabled());
  ASSERT_NE(living.ShowGrid, nullptr);
  EXPECT_EQ(living.ShowGrid->geometry(), QRect(20, 10, 300, 180));
  EXPECT_EQ(living.ShowGrid->horizontalHeaderItem(0)->text(), "Name");
  EXPECT_EQ(living.ShowGrid->horizontalHeaderItem(1)->text(), "Wert");

  // Three seconds of update ticks: nothing is marked changed, and the
  // engine still holds 12.5.
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 3000) {
    processEvents();
    QThread::msleep(10);
  }
  for (int i = 0; i < w->model().ObjectCount(); ++i) EXPECT_FALSE(w->model().Object(i).NewValue) << i;
  visu::TPSObj* temp = object(*w, "TEMPERATUR");
  ASSERT_NE(temp, nullptr);
  temp->ValDataList[0].Value.setDouble(0);
  ASSERT_TRUE(w->connection().LoadView(0));
  EXPECT_EQ(visu::ObjValueToText(*temp, w->model().Format), "12,5");

  // "Küche": blinds, the heating's gauge and the hidden door bell.
  w->connection().OpenView(1);
  visu::TPanorelShowF* kitchen = w->viewWindows().window(1);
  ASSERT_NE(kitchen, nullptr);
  EXPECT_NE(kitchen->PaintBox->findChild<visual::TPSJaloPn*>("ROLLO"), nullptr);
  EXPECT_NE(kitchen->PaintBox->findChild<visual::TPSGauge*>("HEIZUNG"), nullptr);
  auto* bell = kitchen->PaintBox->findChild<QWidget*>("KLINGEL");
  ASSERT_NE(bell, nullptr);
  EXPECT_TRUE(bell->isHidden());

  w->close();
  processEvents();
}

}  // namespace
