/*
 * Runs the uni updater window against a local test server, from the fetched page to the started
 * installer. SetUp fills the world with settings, a page and a signed package; a test changes what
 * it needs, then open builds the window and waits until loading has ended. Messages and questions
 * go to prompt_, where answers are queued beforehand and the texts are read afterwards. The
 * package is a shell script that writes marker_, so that file tells whether the installer ran.
 * Settings, page and answers have to be in place before the open or click that uses them.
 */
#include "updaters/uni/OVUniUpdateMainF.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/ProcessRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Ports.h"
#include "updaters/core/tests/UpdateWorld.h"
#include "updaters/tests/RealPrograms.h"
#include "updaters/tests/UpdaterWindowTest.h"

using namespace updaters;
namespace fs = std::filesystem;

namespace {

using fixture::readText;
using fixture::setSetting;

class OVUniUpdateTest : public fixture::UpdaterWindowTest<uni::TOVUniUpdateMainF> {
 public:
  void SetUp() override {
    UpdateWorld::SetUp();
    setSetting("Updaters\\SETTINGS", "UpdateServer", "127.0.0.1:1");  // the fallback answers
    setSetting("Updaters\\SETTINGS", "FallbackServer", server_->host());
    // The page's REGKEY and REGVAL lead to this entry. Its text differs from the version passed as
    // the fourth argument, so a test can tell which of the two the window shows.
    setSetting("Panorel\\INIT", "REL", "3.0 (210101) aus den Einstellungen");
    page(
        "<!WCAPTION=Update Panorel!><!INFO=Eine neue Version von Panorel!><!PGMNAME=Panorel!>"
        "<!REGROOT=HKEY_LM!><!REGKEY=Software\\Velmorandi\\Panorel\\INIT!><!REGVAL=REL!>"
        "<!VERSION=3.1 (210615)!><!SHOWSIZE=1 kB!><!SIZE=1000!><!ULINK=" +
        server_->url("/files/") + "!><!UFILE=PanorelSetup.exe!>");
    marker_ = root_ + "/installer-ran";
    server_->put("files/PanorelSetup.exe", "#!/bin/sh\necho installed > '" + marker_ + "'\n");
    // Signed after it is written, because the signature covers these bytes. The tampered package
    // case replaces the file without signing it again.
    key_->sign(root_ + "/www/files/PanorelSetup.exe");
  }
  void page(const std::string& content) { server_->put("updates/Panorel.php", content); }
  // Returns once loading() is false, so the checks that follow see the final labels. A window that
  // asks to be closed at once is never shown, but still stays in window_ for inspection.
  uni::TOVUniUpdateMainF& open(std::vector<std::string> arguments,
                               QLocale locale = QLocale(QLocale::German)) {
    window_ = std::make_unique<uni::TOVUniUpdateMainF>(prompt_, arguments, pgm_, locale);
    if (!window_->closeAtOnce()) window_->show();
    platform::qt::harness::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->loading(); }, 30000));
    return *window_;
  }
  // The window is given prompt_, yet window_ lives in the base class and would be destroyed after
  // this member. TearDown resets window_ first, while prompt_ still exists. runEvents keeps Qt
  // events moving when the port is asked to run them.
  platform::testing::ScriptedPort prompt_ = [] {
    platform::testing::ScriptedPort port;
    port.runEvents = [](int) { platform::qt::harness::processEvents(); };
    return port;
  }();
};

TEST_F(OVUniUpdateTest, ShowsThePageValuesAndUpdatesItsProgram) {
  fixture::StandIn panorel("Panorel", false);
  for (int i = 0; i < 250 && !platform::findProcess("Panorel"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  fs::create_directories(pgm_ + "_updatetemp");  // empty: removed at the start
  open({"/updates/Panorel.php", "http://127.0.0.1/download", "Panorel", "3.0 (210101)"});
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_FALSE(fs::exists(pgm_ + "_updatetemp"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Update Panorel"));
  EXPECT_EQ(label("InfoLb"), QStringLiteral("Eine neue Version von Panorel"));
  EXPECT_EQ(label("PgmNameLb"), QStringLiteral("Panorel"));
  EXPECT_EQ(label("ActVersLb"),
            QStringLiteral("3.0 (210101) aus den Einstellungen"));  // the settings replace arg 4
  EXPECT_EQ(label("NewVersLb"), QStringLiteral("3.1 (210615)"));
  EXPECT_EQ(label("SizeLb"), QStringLiteral("1 kB"));
  EXPECT_EQ(label("TxtCurVersionLb"), QStringLiteral("aktuelle Version"));
  EXPECT_EQ(c<QProgressBar>("Gauge")->maximum(), 1000);
  // With a page loaded the link shows its ULINK, not the download address passed as the second
  // argument.
  EXPECT_NE(label("UpdateSeiteLb").indexOf(QString::fromStdString(server_->url("/files/"))), -1);
  EXPECT_NE(server_->requests().find("GET /updates/Panorel.php|"), std::string::npos);
  expectSound();

  // Queued before the click, because the question is asked while the click is being handled.
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  EXPECT_EQ(prompt_.utf8Texts(),
            (std::vector<std::string>{
                "Das aktuelle Programm wird jetzt automatisch beendet, bitte beenden Sie auch alle "
                "anderen laufenden Programme dieser Anwendung bevor Sie fortfahren."}));
  EXPECT_EQ(::waitpid(panorel.pid(), nullptr, 0), panorel.pid());
  // The installer runs as a process of its own and may write the marker after the click has
  // returned, hence up to 2 s of polling.
  for (int i = 0; i < 100 && readText(marker_).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(readText(marker_), "installed\n");
  EXPECT_EQ(prompt_.waitedMs, 1000);
  EXPECT_FALSE(window_->isVisible());
}

// The real Shelly interface program is ended by its title, the full path
// of its executable, and ends in order with its record removed.
TEST_F(OVUniUpdateTest, TheRealShellyProgramIsEndedByItsTitle) {
  const std::string title = fixture::placeProgram("ShellyLink", pgm_);
  fs::create_directories(root_ + "/config/Velmorandi");
  platform::replaceFileAtomically(root_ + "/config/Velmorandi/ShellyLink.ini",
                                  "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n", 0600);
  fixture::RunningProgram shelly(title, {"127.0.0.1:1"}, pgm_);
  ASSERT_TRUE(fixture::waitForTitle(title)) << readText(pgm_ + "out.txt");

  open({"/updates/Panorel.php", "http://127.0.0.1/download", title, "3.0 (210101)"});
  prompt_.answer(true);
  c<QPushButton>("UpdateBt")->click();
  // Zero proves an orderly end: waitExit gives -2 after a signal and -1 if the program still runs
  // after 15 s.
  EXPECT_EQ(shelly.waitExit(std::chrono::seconds(15)), 0) << readText(pgm_ + "out.txt");
  EXPECT_FALSE(platform::findProcess(title));
  EXPECT_TRUE(fs::is_empty(root_ + "/run/orvantium"));
  for (int i = 0; i < 100 && readText(marker_).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(readText(marker_), "installed\n");
}

TEST_F(OVUniUpdateTest, UserEndsTheProgramsHimselfAndAPageWithoutFileDownloadsNothing) {
  page("<!VERSION=3.1!><!SIZE=12 MB!><!ULINK=" + server_->url("/files/") + "!><!REGROOT=HKEY_XX!>");
  open({"/updates/Panorel.php", "http://127.0.0.1/download", "d", "3.0"});
  EXPECT_EQ(label("ActVersLb"), QString());  // an unknown root gives no version
  // SIZE is "12 MB" here and not a plain number such as 1000, so the gauge gets no maximum.
  EXPECT_EQ(c<QProgressBar>("Gauge")->maximum(), 0);
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  EXPECT_EQ(prompt_.utf8Texts(),
            (std::vector<std::string>{
                "Bitte beenden Sie alle laufenden Programme dieser Anwendung bevor Sie fortfahren."}));
  EXPECT_FALSE(fs::exists(pgm_ + "_updatetemp"));
  EXPECT_EQ(server_->requests().find("/files/"), std::string::npos);
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(OVUniUpdateTest, RefusedStartsAndDownloads) {
  // One refused run: setUp alters the fresh world, arguments start the window, click says whether
  // the update is begun, and shown lists the expected messages in order.
  struct Case {
    const char* name;
    std::function<void(OVUniUpdateTest&)> setUp;
    std::vector<std::string> arguments;
    bool click;
    std::vector<std::string> shown;
  } cases[] = {
      {"too few arguments",
       [](OVUniUpdateTest&) {},
       {"/updates/Panorel.php"},
       false,
       {"Fehlende Parameter beim Aufruf des Updates"}},
      {"no server answers",
       [](OVUniUpdateTest&) { setSetting("Updaters\\SETTINGS", "FallbackServer", "127.0.0.1:1"); },
       {"/updates/Panorel.php", "http://127.0.0.1/download"},
       false,
       {"Keine Verbindung zum Internet oder ungültige URL"}},
      {"a tampered package",
       [](OVUniUpdateTest& t) { t.server_->put("files/PanorelSetup.exe", "#!/bin/sh\nexit 0\n"); },
       {"/updates/Panorel.php", "http://127.0.0.1/download", "d"},
       true,
       {"Bitte beenden Sie alle laufenden Programme dieser Anwendung bevor Sie fortfahren.",
        "Die Signatur des Update-Pakets ist ungültig, es wird nicht installiert"}},
      {"a file name that leaves the download folder",
       [](OVUniUpdateTest& t) {
         // Joined to the _updatetemp folder, this name would land in pgm_ itself, which is where
         // the check for PanorelSetup.exe below looks.
         t.page("<!ULINK=" + t.server_->url("/files/") + "!><!UFILE=../PanorelSetup.exe!>");
       },
       {"/updates/Panorel.php", "http://127.0.0.1/download", "d"},
       true,
       {"Bitte beenden Sie alle laufenden Programme dieser Anwendung bevor Sie fortfahren.",
        "Fehler beim Download"}},
  };
  // The test framework has already run SetUp for this test; that world is taken down so that each
  // case builds its own.
  TearDown();
  for (const Case& k : cases) {
    SetUp();
    k.setUp(*this);
    // prompt_ belongs to the fixture object and outlives SetUp and TearDown, so texts of the
    // previous case would otherwise be compared again.
    prompt_.clear();
    prompt_.answer(true);
    open(k.arguments);
    if (k.click) platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
    EXPECT_EQ(prompt_.utf8Texts(), k.shown) << k.name;
    if (k.click) EXPECT_TRUE(c<QProgressBar>("Gauge")->isHidden()) << k.name;
    EXPECT_FALSE(fs::exists(marker_)) << k.name;
    EXPECT_FALSE(fs::exists(pgm_ + "PanorelSetup.exe")) << k.name;
    TearDown();
  }
}

TEST_F(OVUniUpdateTest, HungServersLeaveTheWindowShownBusyAndClosable) {
  // Takes the connection and never answers.
  testsupport::ListeningSocket hung;
  const std::string server = "127.0.0.1:" + std::to_string(hung.port());
  // Both settings name the same silent port. If closing merely moved on to the fallback server,
  // that second wait could run past the 4 s that expectShownBusyAndClosable allows.
  setSetting("Updaters\\SETTINGS", "UpdateServer", server);
  setSetting("Updaters\\SETTINGS", "FallbackServer", server);

  // Closing ends the wait; the fallback server is not tried.
  expectShownBusyAndClosable([&] { open({"/updates/Panorel.php", "http://127.0.0.1/download"}); });
}

TEST_F(OVUniUpdateTest, NoConnectionSpeaksGermanUnderTheCLocale) {
  // SetUp already points UpdateServer at this port, so now neither server answers.
  setSetting("Updaters\\SETTINGS", "FallbackServer", "127.0.0.1:1");
  open({"/updates/Panorel.php", "http://127.0.0.1/download"}, QLocale::c());
  EXPECT_EQ(prompt_.utf8Texts(),
            (std::vector<std::string>{"Keine Verbindung zum Internet oder ungültige URL"}));
  EXPECT_EQ(c<QPushButton>("UpdateBt")->text(), QStringLiteral("Update starten"));
  EXPECT_TRUE(label("NoConnectionLb").startsWith(QStringLiteral("Da keine Verbindung zum Internet besteht")));
  prompt_.clear();
  expectSound();
}

TEST_F(OVUniUpdateTest, NoConnectionShowsTheDownloadPageInEnglish) {
  setSetting("Updaters\\SETTINGS", "FallbackServer", "127.0.0.1:1");
  open({"/updates/Panorel.php", "http://127.0.0.1/download"}, QLocale(QLocale::English));
  EXPECT_EQ(prompt_.utf8Texts(), (std::vector<std::string>{"No connection to internet or invalid URL"}));
  EXPECT_FALSE(c<QPushButton>("UpdateBt")->isEnabled());
  EXPECT_FALSE(c<QWidget>("DownloadPn")->isHidden());
  // No page was fetched that could supply a link, so the address comes from the second argument.
  EXPECT_NE(label("UpdateSeiteLb").indexOf("http://127.0.0.1/download"), -1);
  EXPECT_EQ(c<QPushButton>("UpdateBt")->text(), QStringLiteral("Start update"));
  EXPECT_EQ(c<QPushButton>("CloseBt")->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(label("TxtSizeLb"), QStringLiteral("Size"));
  expectSound();
}

}  // namespace
