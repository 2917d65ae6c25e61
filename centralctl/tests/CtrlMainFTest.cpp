#include "centralctl/CtrlMainF.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "centralctl/core/tests/FakeCentral.h"
#include "platform/SettingsStore.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/qt/testing/WindowFixture.h"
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.presenter().mode() == 0; }, 30000));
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
    platform::qt::harness::mouseClick(control<QPushButton>(&window, "ActualBt"));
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
  // The start-up query tells by the state panel, without a box.
  EXPECT_EQ(state->text(), QStringLiteral("Zentrale nicht erreichbar"));
  EXPECT_TRUE(prompt_.utf8Texts().empty());
  // One click: one box, however often the start and the watch try after it.
  platform::qt::harness::mouseClick(control<QPushButton>(&window, "StartEngineBt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.presenter().watchTicks() > 4; }, 10000));
  EXPECT_EQ(prompt_.utf8Texts(), std::vector<std::string>{"Keine Verbindung zur Zentrale"});
  EXPECT_EQ(state->text(), QStringLiteral("Zentrale nicht erreichbar"));
  EXPECT_FALSE(control<QPushButton>(&window, "EndEngineBt")->isEnabled());
  window.close();
}

// A central that takes the connection and never answers.
class HungCentral {
 public:
  HungCentral() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) == 0 && ::listen(fd_, 16) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      port_ = std::to_string(ntohs(a.sin_port));
  }
  ~HungCentral() { ::close(fd_); }
  CentralEndpoints endpoints() const {
    CentralEndpoints e;
    e.centralAddress = "127.0.0.1";
    e.controlPort = e.enginePort = e.versionPort = e.fhz2000Port = e.fhz1xxxPort = port_;
    e.answerTimeoutMs = 2000;
    return e;
  }

 private:
  int fd_ = -1;
  std::string port_;
};

TEST_F(CtrlMainFTest, AHungCentralLeavesTheWindowAliveWithABusyIndicator) {
  HungCentral central;
  TCtrlMainF window(prompt_, "", central.endpoints());
  QElapsedTimer clock;
  qint64 firedAfter = -1;
  bool waiting = false, indicator = false;
  QTimer::singleShot(300, [&] {
    firedAfter = clock.elapsed();
    waiting = window.control().calling();
    indicator = control<QWidget>(&window, "Progressbar")->isVisible();
  });
  clock.start();
  window.show();
  QLabel* state = control<QLabel>(&window, "StatePn");
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->text() != QStringLiteral("..."); }, 10000));
  EXPECT_GE(firedAfter, 300);
  EXPECT_LT(firedAfter, 1000);  // on time although the first call waited 2 s
  EXPECT_TRUE(waiting);
  EXPECT_TRUE(indicator);
  EXPECT_FALSE(control<QWidget>(&window, "Progressbar")->isVisible());
  EXPECT_EQ(state->text(), QStringLiteral("Zentrale nicht erreichbar"));

  // The user ends a wait with "Abbrechen": the rest of the action is given up.
  QTimer::singleShot(
      300, [&] { platform::qt::harness::mouseClick(control<QPushButton>(&window, "CancelCallBt")); });
  clock.restart();
  platform::qt::harness::mouseClick(control<QPushButton>(&window, "StartEngineBt"));
  EXPECT_LT(clock.elapsed(), 1500);
  EXPECT_FALSE(window.control().calling());
  EXPECT_LE(prompt_.utf8Texts().size(), 1u);
  window.close();
}

TEST_F(CtrlMainFTest, CentralTypeIsAskedAtTheEnginePortOfTheSettings) {
  FakeCentral central(R"({"states": [8], "centraltype": "6"})");
  CentralEndpoints at = central.endpoints();
  at.enginePort.clear();  // EXECP decides
  {
    platform::SettingsStore connection("central\\CONNECTION");
    connection.writeInteger("EXECP", std::stoi(at.controlPort));
    connection.save();
  }
  TCtrlMainF window(prompt_, "", at);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.presenter().centralType != 0; }, 10000));
  EXPECT_EQ(window.presenter().centralType, 6);
  platform::qt::harness::mouseClick(control<QPushButton>(&window, "StartEngineBt"));
  const std::vector<std::string> calls = central.calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      R"(["execscript", [["string", "sudo /usr/local/Orvantium/restartFhz2000Link.sh"]]])"),
            calls.end());
  window.close();
}

// Texts fit, names are unique and no box covers the window or dialog.
void expectSound(QWidget* shown) {
  platform::qt::harness::processEvents();
  platform::qt::harness::WindowFixture::expectSound(shown);
}

TEST_F(CtrlMainFTest, EveryTabAndTheInfoDialogShowTheirTextsWhole) {
  CentralEndpoints dead;
  dead.controlPort = dead.enginePort = "1";
  TCtrlMainF window(prompt_, "", dead);
  window.show();
  QLabel* state = control<QLabel>(&window, "StatePn");
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->text() != QStringLiteral("..."); }, 10000));
  auto* tabs = control<QTabWidget>(&window, "PageControl");
  QTabBar* bar = tabs->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    ASSERT_EQ(tabs->currentIndex(), i);
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    EXPECT_TRUE(bar->tabRect(i).right() < bar->width());  // no tab behind scroll arrows
    expectSound(&window);
    fs::create_directories(std::string(ORV_BIN_DIR) + "/../screenshots");
    window.grab().save(QString::fromLatin1(ORV_BIN_DIR) +
                       QStringLiteral("/../screenshots/taskrunnerwin_tab%1.png").arg(i));
  }
  // Hilfe > Info... with the mouse.
  QMenuBar* menus = window.menuBar();
  QMenu* help = window.findChild<QMenu*>(QStringLiteral("Hilfe1"));
  ASSERT_NE(help, nullptr);
  QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(help->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return help->isVisible(); }, 2000));
  QAction* info = help->findChild<QAction*>(QStringLiteral("Info1"));
  ASSERT_NE(info, nullptr);
  QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(info).center());
  auto* dialog = window.findChild<QDialog*>(QStringLiteral("InfoF"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 2000));
  platform::qt::harness::processEvents();
  dialog->grab().save(QString::fromLatin1(ORV_BIN_DIR) +
                      QStringLiteral("/../screenshots/taskrunnerwin_info.png"));
  EXPECT_EQ(platform::qt::harness::clippedTexts(dialog), QStringList());
  EXPECT_EQ(platform::qt::harness::duplicateNames(dialog), QStringList());
  platform::qt::harness::mouseClick(control<QPushButton>(dialog, "InfoOkBt"));
  EXPECT_FALSE(dialog->isVisible());
  window.close();
}

TEST_F(CtrlMainFTest, SshPasswordIsStoredSealedAndReadBack) {
  CentralEndpoints dead;
  dead.controlPort = dead.enginePort = "1";
  {
    TCtrlMainF window(prompt_, "*A1", dead);  // no remote call at the first show
    window.show();
    QTabBar* bar = control<QTabWidget>(&window, "PageControl")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(5).center());
    platform::qt::harness::typeInto(control<QLineEdit>(&window, "edSSHPassw"), QStringLiteral("geheim-4711"));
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
