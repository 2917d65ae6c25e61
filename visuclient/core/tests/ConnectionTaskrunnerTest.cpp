// The connection against the real Taskrunner running a compiled house.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "format/UserPassword.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/TempDir.h"
#include "visuclient/core/tests/ConnectionFixture.h"

namespace visutest {
namespace {

using namespace std::chrono_literals;

const std::string kHouse = "engine/services/tests/fixtures/visu-house/Act_File.$$$";

// The house source with its port placeholder set to 0 (a free port) and
// extra lines after "@Config", compiled with OVCompile; empty on success.
std::string compileHouse(const testsupport::TempDir& dir, const std::string& configLines) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/" + kHouse, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string source = s.str();
  const std::size_t at = source.find("PORT");
  if (at == std::string::npos) return "no PORT";
  source.replace(at, 4, "0");
  const std::size_t config = source.find("@Config\r\n");
  if (config == std::string::npos) return "no @Config";
  source.insert(config + 9, configLines);
  std::ofstream(dir.file("Act_File.$$$"), std::ios::binary) << source;
  testsupport::Child compiler({std::string(ORV_BIN_DIR) + "/OVCompile", dir.file("Act_File.$$$"),
                               std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/lang/"});
  if (compiler.wait(60s) != 0) return "OVCompile failed: " + compiler.err();
  std::ifstream report(dir.file("Act_File.LST"));
  std::string first;
  std::getline(report, first);
  return first.rfind("SUCCESS", 0) == 0 ? std::string() : first;
}

class TaskrunnerConnection : public ConnectionTest {
 protected:
  void startEngine(const std::string& configLines = {}) {
    ASSERT_EQ(compileHouse(dir, configLines), "");
    testsupport::ChildOptions options;
    options.workDir = dir.path();
    options.env = {"ASAN_OPTIONS=detect_leaks=0"};
    engine = std::make_unique<testsupport::Child>(
        std::vector<std::string>{std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"}, options);
    const int enginePort = testsupport::waitForListeningPort(engine->pid(), {}, 20s);
    ASSERT_GT(enginePort, 0) << engine->err();
    makeConnection("127.0.0.1", enginePort);
    // Execution runs once the engine answers its state with "1".
    for (int i = 0; i < 200; ++i) {
      const visu::EngineLink::Answer a = link->command(200, "", 64, "127.0.0.1", enginePort);
      if (a.result == 1) return;
      std::this_thread::sleep_for(50ms);
    }
    FAIL() << "the engine does not run its program";
  }
  int slotState(int slot) {
    return link
        ->command(visu::CmdSlotCheck, std::to_string(slot) + ";127.0.0.1", 32, "127.0.0.1",
                  settings.Config.IPPortCent)
        .result;
  }

  testsupport::TempDir dir;
  std::unique_ptr<testsupport::Child> engine;
};

TEST_F(TaskrunnerConnection, ListsTheHousesViewsAndSignsOffAtTheEnd) {
  startEngine();
  conn->StartIP = "127.0.0.1:" + std::to_string(settings.Config.IPPortCent);
  conn->FormShow();
  EXPECT_EQ(host.status(), "Verbunden");
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer",
                                                 "K\xFC"
                                                 "che"}));
  EXPECT_EQ(conn->PgmName, "Ansichten");
  EXPECT_EQ(conn->PgmDate, "17.12.2026 / 06:00:00");
  EXPECT_TRUE(port.shown().empty()) << port.texts().front();
  const int slot = conn->MyViewHandle;
  ASSERT_GE(slot, 0);
  EXPECT_EQ(slotState(slot), 1) << "the engine knows the slot by the address the client sent";

  // With ALLOBJVIEW the all-objects view follows the views; it loads.
  settings.Config.ShowAllObjects = true;
  ASSERT_TRUE(conn->LoadViewList());
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer",
                                                 "K\xFC"
                                                 "che",
                                                 "Alle Objekte"}));
  EXPECT_TRUE(conn->LoadView(-99));
  EXPECT_GT(model.ObjectCount(), 3);

  conn->ProgramEnd();
  EXPECT_EQ(slotState(slot), 3) << "signed off";
}

TEST_F(TaskrunnerConnection, TheLoggedOnUserSeesOnlyTheirViews) {
  startEngine("USRCNT=2\r\nUser=anna;" + format::scrambleUserPassword("geheim", 'A') +
              ";Wohnzimmer:1&\r\nUser=bob;" + format::scrambleUserPassword("pw", 'B') + ";\r\n");
  conn->FirstShow = false;
  host.logins = {{"anna", "Geheim"}, {"anna", "geheim"}};
  conn->ConnectToCentral();
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Benutzer oder Kennwort falsch"});
  EXPECT_EQ(conn->CurUsrIdx, 0);
  EXPECT_EQ(host.list, (std::vector<std::string>{"Wohnzimmer"}));
  EXPECT_TRUE(model.View(0).InputOK);

  // The engine takes input from the bound user on her view.
  ASSERT_TRUE(conn->LoadView(0));
  visu::TPSObj* lamp = nullptr;
  for (int i = 0; i < model.ObjectCount(); ++i)
    if (model.Object(i).ObjNam == "STEHLAMPE") lamp = &model.Object(i);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(link->setObjValue(conn->MyViewHandle + 11, lamp->ObjIdxMain, "2", "127.0.0.1",
                              settings.Config.IPPortCent),
            1);
  conn->ProgramEnd();
}

}  // namespace
}  // namespace visutest
