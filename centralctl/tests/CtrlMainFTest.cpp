#include "centralctl/CtrlMainF.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "centralctl/core/tests/FakeCentral.h"
#include "platform/SettingsStore.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"

using namespace centralctl;
using centralctl::fixture::FakeCentral;
using centralctl::fixture::uploads;
using platform::qt::harness::control;
namespace fs = std::filesystem;

namespace {

class CtrlMainFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    std::string pattern = fs::temp_directory_path().string() + "/orv-ctrlwin-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ + "/run");
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
    platform::SettingsStore connection("central\\CONNECTION");
    connection.writeString("EXECIP", "127.0.0.1");
    connection.writeInteger("EXECP", 2110);
    connection.save();
    std::ofstream kex(dir_ + "/Haus.KEX");
    kex << "VER=Haus 1.0\n";
    for (int i = 2; i <= 13; ++i) kex << "line " << i << "\n";
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(dir_);
  }
  std::string allSettingsText() const {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(dir_ + "/Velmorandi")) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      all += ss.str();
    }
    return all;
  }

  platform::testing::ScriptedPort prompt_ = [] {
    platform::testing::ScriptedPort port;
    port.runEvents = [](int) { platform::qt::harness::processEvents(); };
    return port;
  }();
  std::string dir_;
};

TEST_F(CtrlMainFTest, ProgramFileCommandLineUploadsInBatchesAndClosesOnceTheEngineRuns) {
  FakeCentral central(R"({"engine": 2, "config": "1"})");
  TCtrlMainF window(prompt_, "&;" + dir_ + "/;Haus.KEX", central.endpoints());
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
  EXPECT_EQ(prompt_.utf8Texts(), std::vector<std::string>{"Ausführungsdatei korrekt übertragen"});
  std::string batch1 = R"([["int", 11], ["string", "VER=Haus 1.0"])";
  for (int i = 2; i <= 11; ++i) batch1 += ", [\"string\", \"line " + std::to_string(i) + "\"]";
  batch1 += "]";
  EXPECT_EQ(
      uploads(central.calls()),
      (std::vector<std::string>{
          R"([["int", 0], ["string", "N"], ["string", "TASKRN.CFG"]])",
          R"([["int", 1], ["string", "AF=/usr/local/Orvantium/Haus.KEX"]])",
          R"([["int", 0], ["string", "E"]])", R"([["int", 0], ["string", "N"], ["string", "CTLTASKRN.CFG"]])",
          R"([["int", 3], ["string", "I127.0.0.1"], ["string", "P2110"], ["string", "TOPM"]])",
          R"([["int", 0], ["string", "E"]])",
          R"([["int", 0], ["string", "N"], ["string", "/usr/local/Orvantium/Haus.KEX"]])", batch1,
          R"([["int", 2], ["string", "line 12"], ["string", "line 13"]])",
          R"([["int", 0], ["string", "E"]])"}));
  EXPECT_EQ(control<QLineEdit>(&window, "TransFileKEXEd")->text(), QStringLiteral("Haus.KEX"));
  EXPECT_EQ(platform::SettingsStore("TaskrunnerWin\\FILES").readString("CUREXECFILE", ""), "Haus.KEX");
}

TEST_F(CtrlMainFTest, ProgramFileRunStaysOpenWhenTheEngineDoesNotRun) {
  FakeCentral central(R"({"states": [8], "config": "1"})");
  TCtrlMainF window(prompt_, "&;" + dir_ + "/;Haus.KEX", central.endpoints());
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.mode == 0; }, 30000));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(control<QLabel>(&window, "StatePn")->text(), QStringLiteral("Task-runner nicht aktiv"));
  window.close();
}

TEST_F(CtrlMainFTest, ConnectionConfigurationCommandLineSendsOnlyTheConfiguration) {
  FakeCentral central(R"({"engine": 1})");
  {
    platform::SettingsStore files("TaskrunnerWin\\FILES");
    files.writeString("TOPM", "T..M");
    files.save();
  }
  TCtrlMainF window(prompt_, "*A1", central.endpoints());
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
  const std::vector<std::string> calls = central.calls();
  // The settings load makes no call in this mode: the connection check is first.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), R"(["readserialno", [["int", 1]]])");
  EXPECT_EQ(uploads(calls),
            (std::vector<std::string>{
                R"([["int", 0], ["string", "N"], ["string", "CTLTASKRN.CFG"]])",
                R"([["int", 3], ["string", "I127.0.0.1"], ["string", "P2110"], ["string", "T..M"]])",
                R"([["int", 0], ["string", "E"]])"}));
  EXPECT_EQ(prompt_.utf8Texts(), std::vector<std::string>{"Verbindungskonfiguration erfolgreich beendet"});
}

TEST_F(CtrlMainFTest, StateCheckShowsTheStateTextAndColour) {
  struct Case {
    int state;
    const char* caption;
    const char* colour;
    bool start, end;
  } cases[] = {{1, "Aktiv", "#00ff00", false, true},
               {2, "Ausführung nicht aktiv", "#ffff00", true, true},
               {8, "Task-runner nicht aktiv", "#ff0000", true, false}};
  for (const Case& c : cases) {
    FakeCentral central("{\"states\": [" + std::to_string(c.state) + "]}");
    TCtrlMainF window(prompt_, "", central.endpoints());
    window.show();
    QLabel* state = control<QLabel>(&window, "StatePn");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->text() != QStringLiteral("..."); }, 10000)) << c.state;
    control<QPushButton>(&window, "ActualBt")->click();
    EXPECT_EQ(state->text(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(state->styleSheet().contains(QLatin1String(c.colour))) << c.state;
    EXPECT_EQ(control<QPushButton>(&window, "StartEngineBt")->isEnabled(), c.start);
    EXPECT_EQ(control<QPushButton>(&window, "EndEngineBt")->isEnabled(), c.end);
    window.close();
  }
}

TEST_F(CtrlMainFTest, DeadCentralShowsTheConnectionErrorAndNotRunning) {
  CentralEndpoints dead;
  dead.controlPort = dead.enginePort = dead.versionPort = dead.fhz2000Port = dead.fhz1xxxPort = "1";
  TCtrlMainF window(prompt_, "", dead);
  window.show();
  QLabel* state = control<QLabel>(&window, "StatePn");
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->text() != QStringLiteral("..."); }, 10000));
  EXPECT_EQ(state->text(), QStringLiteral("Task-runner nicht aktiv"));
  EXPECT_EQ(prompt_.utf8Texts(), std::vector<std::string>{"Fehler bei Verbindungsaufbau mit Zentrale"});
  window.close();
}

TEST_F(CtrlMainFTest, SshPasswordIsStoredSealedAndReadBack) {
  CentralEndpoints dead;
  dead.controlPort = dead.enginePort = "1";
  {
    TCtrlMainF window(prompt_, "*A1", dead);  // no remote call at the first show
    window.show();
    control<QLineEdit>(&window, "edSSHPassw")->setText(QStringLiteral("geheim-4711"));
    window.close();
  }
  const std::string settings = allSettingsText();
  EXPECT_NE(settings.find("SSHPASSW"), std::string::npos);
  EXPECT_EQ(settings.find("geheim"), std::string::npos);
  TCtrlMainF again(prompt_, "*A1", dead);
  again.show();
  QLineEdit* pw = control<QLineEdit>(&again, "edSSHPassw");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pw->text().isEmpty(); }, 5000));
  EXPECT_EQ(pw->text(), QStringLiteral("geheim-4711"));
  EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
  again.close();
}

TEST_F(CtrlMainFTest, SecondInstanceBringsTheFirstToTheFrontAndEnds) {
  platform::qt::SingleInstance first(QStringLiteral("Task-runner Win"));
  ASSERT_TRUE(first.isFirst());
  QSignalSpy asked(&first, &platform::qt::SingleInstance::activationRequested);
  QProcess second;
  second.start(QString::fromLatin1(ORV_BIN_DIR) + QStringLiteral("/TaskrunnerWin"), {});
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(asked.count() > 0 || asked.wait(5000));
}

}  // namespace
