/*
 * Drives the updater window as a user would, from the command-line argument to the started
 * package, against a local server and real processes. SetUp builds a world in which just the
 * product is out of date; tests that need another one change settings, page or package before
 * open(), where the page is loaded. Message boxes are scripted through prompt_, so an answer has
 * to be queued before the click that asks for it. Results are read from the widgets, the server's
 * request log and the marker file written by the package script.
 */
#include "updaters/tk/OVTKUpdateMainF.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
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
#include "platform/qt/WaitRunner.h"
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

class OVTKUpdateTest : public fixture::UpdaterWindowTest<tk::TOVTKUpdateMainF> {
 public:
  void SetUp() override {
    // Must come first: it sets pgm_ and server_ and redirects the settings folder, without which
    // setSetting would write into the user's own configuration.
    UpdateWorld::SetUp();
    // The installed module version is read from this table, "2.5 (210615)", and equals the one
    // offered below.
    fs::copy_file(std::string(ORV_SOURCE_DIR) + "/updaters/tests/fixtures/home/data/program/MOD6000.KVR",
                  pgm_ + "MOD6000.KVR");
    // Of the installed versions only this one is behind: key 210112 against the offered 210615.
    // Client and control program match the page.
    setSetting("OrvantiumTK\\INITALL", "REL", "Version 4.2 (210112)");
    setSetting("Panorel\\INIT", "REL", "2.0 (200101)");
    setSetting("TaskrunnerWin\\FILES", "REL", "1.5 (200101)");
    setSetting("Updaters\\SETTINGS", "UpdateServer", server_->host());
    setSetting("Updaters\\SETTINGS", "CountServer", server_->host());
    server_->put("updates/OVHMTKInfo.php",
                 "<html><!MSG=AEin neues Update//ist da><!PACK=TKQuenta;TKStandard>"
                 "<!APP=Orvantium TK Quenta><!UPDNAME=Orvantium TK Quenta f&uuml;r Sie>"
                 "<!LINK=" +
                     server_->url("/files/") +
                     ">"
                     "<!OVTKR=Version 4.3 (210615);1000;1 kB><!OVPNR=2.0 (200101);200;200 B>"
                     "<!OVTRR=1.5 (200101);300;300 B><!OVMOD=2.5 (210615);50;50 B>"
                     "<!LIST=Zusatzmodul eins;5;100><!INFOLINK=Neuigkeiten&http://127.0.0.1/news></html>");
    // The updater asks for this page before it fetches the package, and without it the update
    // stops, as the failure test shows.
    server_->put("cgi-bin/UpdateCount.php", "ok");
    marker_ = root_ + "/installer-ran";
    // The package is a shell script whose one effect is the marker file, so the marker proves that
    // it ran. marker_ has to be set before this line builds the script.
    putPackage("#!/bin/sh\necho installed > '" + marker_ + "'\n", true);
  }
  // With sign false a .sig from an earlier call stays on the server, so the new script then stands
  // beside a signature that does not fit it.
  void putPackage(const std::string& script, bool sign) {
    const std::string path = root_ + "/www/files/TKQuenta.exe";
    server_->put("files/TKQuenta.exe", script);
    if (sign) key_->sign(path);
  }
  // A start cancelled in the constructor is not shown. Otherwise the call returns when loading has
  // ended, after at most 20 s, so that callers can check the finished window.
  tk::TOVTKUpdateMainF& open(const char* argument) {
    window_ = std::make_unique<tk::TOVTKUpdateMainF>(prompt_, argument, pgm_);
    if (!window_->CancelPgm) window_->show();
    platform::qt::harness::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->loading(); }, 20000));
    return *window_;
  }
  // Messages scripted, waits real: the programs the updater ends run on
  // their own clock.
  platform::qt::EventLoopWaitRunner realWaits_;
  // The inner function captures the fixture and not the local port, which is gone after the
  // return. realWaits_ is declared before prompt_ and therefore exists when prompt_ is built.
  platform::testing::ScriptedPort prompt_ = [this] {
    platform::testing::ScriptedPort port;
    port.runEvents = [this](int ms) { realWaits_.wait(ms); };
    return port;
  }();
};

TEST_F(OVTKUpdateTest, MenuStartShowsTheOfferAndTicksByTheVersionKeys) {
  open("m;S");
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_FALSE(window_->CancelPgm);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Update"));
  EXPECT_EQ(label("MsgLb"), QStringLiteral("Ein neues Update\nist da"));
  EXPECT_EQ(label("OVVersionLb"), QStringLiteral("Orvantium TK Quenta für Sie"));
  EXPECT_EQ(label("TKInstLb"), QStringLiteral("Version 4.2 (210112)"));
  EXPECT_EQ(label("TKAvailLb"), QStringLiteral("Version 4.3 (210615)"));
  EXPECT_EQ(label("TKSizeLb"), QStringLiteral("1 kB"));
  EXPECT_EQ(label("PNInstLb"), QStringLiteral("2.0 (200101)"));
  EXPECT_EQ(label("PNAvailLb"), QStringLiteral("2.0 (200101)"));
  EXPECT_EQ(label("TRWSizeLb"), QStringLiteral("300 B"));
  EXPECT_EQ(label("MODInstLb"), QStringLiteral("2.5 (210615)"));
  // 210112 < 210615: the product box, and with it the fixed module box.
  EXPECT_TRUE(c<QCheckBox>("UpdateTKCB")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("UpdateMODCB")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("UpdateMODCB")->isEnabled());
  EXPECT_TRUE(c<QPushButton>("UpdateBt")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("SpecUpdatesBt")->isHidden());
  EXPECT_TRUE(c<QWidget>("DownloadPn")->isHidden());
  EXPECT_NE(label("InfoLinkLb").indexOf("Neuigkeiten"), -1);
  // The installed version is sent without its blanks, "Version 4.2 (210112)" as
  // "Version4.2(210112)", followed by the letter from the argument.
  EXPECT_NE(server_->requests().find("GET /updates/OVHMTKInfo.php?CR=Version4.2(210112)&UC=S|"),
            std::string::npos);
  expectSound();

  // Clearing the product box frees the module box and the further updates.
  platform::qt::harness::mouseClick(c<QCheckBox>("UpdateTKCB"));
  EXPECT_FALSE(c<QCheckBox>("UpdateMODCB")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("UpdateMODCB")->isEnabled());
  EXPECT_TRUE(c<QPushButton>("SpecUpdatesBt")->isEnabled());
  platform::qt::harness::mouseClick(c<QPushButton>("SpecUpdatesBt"));
  EXPECT_FALSE(c<QListWidget>("SpecUpdateLB")->isHidden());
  expectSound();
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  // With the list of further updates open and no entry chosen, a start ends in this message. The
  // exact comparison also shows that no box came up earlier.
  EXPECT_EQ(prompt_.utf8Texts(), (std::vector<std::string>{"Kein Eintrag ausgewählt"}));
}

TEST_F(OVTKUpdateTest, StartEndsTheProgramsDownloadsAndStartsTheSignedPackage) {
  fixture::StandIn product("Orvantium TK Quenta", false);
  fixture::StandIn engine(pgm_ + "Taskrunner", false);
  for (int i = 0; i < 250 && !(platform::findProcess("Orvantium TK Quenta") &&
                               platform::findProcess(pgm_ + "Taskrunner"));
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  open("m;S");
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));

  // One box in all: the question. An error later in the run would have added a second.
  ASSERT_EQ(prompt_.utf8Texts(),
            (std::vector<std::string>{"Alle Programme der Anwendung werden jetzt beendet. Ist das ok?"}));
  // Waits until the child has ended and reaps it; the test would hang here if the updater had left
  // it running.
  EXPECT_EQ(::waitpid(product.pid(), nullptr, 0), product.pid());
  EXPECT_EQ(::waitpid(engine.pid(), nullptr, 0), engine.pid());
  for (int i = 0; i < 100 && readText(marker_).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(readText(marker_), "installed\n");
  EXPECT_FALSE(c<QLabel>("MsgOKPn")->isHidden());
  // 1000 + 200 + 300 = 1500, the sizes the page gives for product, client and control program. The
  // 50 of the modules are not in it, and the real length of the script does not count.
  EXPECT_EQ(c<QProgressBar>("Gauge")->maximum(), 1500);
  EXPECT_EQ(c<QProgressBar>("Gauge")->value(), 1500);
  EXPECT_EQ(label("lbVersion"), QStringLiteral("Version 1.9"));  // the updater's, not the package
  EXPECT_FALSE(window_->isVisible());
  const std::string log = server_->requests();
  // The "|" closes the path in the log, so the search for the package cannot match the request for
  // its .sig.
  const std::size_t count = log.find("GET /cgi-bin/UpdateCount.php?CR=Version4.2(210112)|");
  const std::size_t head = log.find("HEAD /files/TKQuenta.exe|");
  const std::size_t get = log.find("GET /files/TKQuenta.exe|");
  const std::size_t sig = log.find("GET /files/TKQuenta.exe.sig|");
  // The order is fixed: count the update, ask for the package with HEAD, fetch it, then fetch its
  // signature.
  EXPECT_TRUE(count != std::string::npos && count < head && head < get && get < sig) << log;
}

// The real engine and FHZ interface program, started from the program
// folder, are found by their titles and end in order before the package
// runs; their records are gone afterwards.
TEST_F(OVTKUpdateTest, StartEndsTheRealEngineAndInterfaceProgramInOrder) {
  const std::string engineTitle = fixture::placeProgram("Taskrunner", pgm_);
  const std::string linkTitle = fixture::placeProgram("Fhz2000Link", pgm_);
  platform::replaceFileAtomically(pgm_ + "Haus.KEP", fixture::kSmallEngineProgram, 0644);
  // The interface program's ports are its own choice, its engine is nowhere.
  fs::create_directories(root_ + "/config/Velmorandi");
  platform::replaceFileAtomically(root_ + "/config/Velmorandi/Fhz2000Link.ini",
                                  "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n", 0600);
  fixture::RunningProgram engine(engineTitle, {pgm_ + "Haus.KEP", "NOHDW"}, pgm_);
  fixture::RunningProgram fhz(linkTitle, {"127.0.0.1:1"}, pgm_);
  // If a program does not come up, its output is added to the failure text.
  ASSERT_TRUE(fixture::waitForTitle(engineTitle)) << readText(pgm_ + "out.txt");
  ASSERT_TRUE(fixture::waitForTitle(linkTitle)) << readText(pgm_ + "out.txt");
  platform::RegisteredProcess found;
  ASSERT_TRUE(platform::findProcess(engineTitle, &found));
  EXPECT_EQ(found.pid, engine.pid());

  open("m;S");
  prompt_.answer(true);
  c<QPushButton>("UpdateBt")->click();
  // The exit codes tell an ordered end from a forced one: the test expects 1 from the engine and 0
  // from the interface program.
  EXPECT_EQ(engine.waitExit(std::chrono::seconds(15)), 1);  // the engine's ordered end
  EXPECT_EQ(fhz.waitExit(std::chrono::seconds(15)), 0);
  EXPECT_FALSE(platform::findProcess(engineTitle));
  EXPECT_FALSE(platform::findProcess(linkTitle));
  // UpdateWorld points the runtime folder at run/, so an empty folder means that both programs
  // removed their records.
  EXPECT_TRUE(fs::is_empty(root_ + "/run/orvantium"));
  for (int i = 0; i < 100 && readText(marker_).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(readText(marker_), "installed\n");
}

TEST_F(OVTKUpdateTest, ModuleTablesAloneAreFetchedSignedIntoTheProgramFolder) {
  // Only the tables are newer; of the four table files only MOD6000.KVR is
  // installed, so only it is fetched.
  server_->put("updates/OVHMTKInfo.php", "<!PACK=TKQuenta><!LINK=" + server_->url("/files/") +
                                             "><!OVTKR=Version 4.2 (210112);1;1><!OVPNR=2.0 (200101);1;1>"
                                             "<!OVTRR=1.5 (200101);1;1><!OVMOD=2.6 (210701);50;50 B>");
  const std::string table = "new module table";
  server_->put("files/MOD6000.KVR", table);
  // Signing the file where it is served puts the .sig beside it, at the address the updater asks
  // for.
  key_->sign(root_ + "/www/files/MOD6000.KVR");
  open("m;S");
  // Product, client and control program equal the installed versions; only the modules' key 210701
  // is above 210615, so their box is ticked alone.
  EXPECT_FALSE(c<QCheckBox>("UpdateTKCB")->isChecked());
  ASSERT_TRUE(c<QCheckBox>("UpdateMODCB")->isChecked());
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  EXPECT_EQ(prompt_.utf8Texts().size(), 1u);
  EXPECT_EQ(readText(pgm_ + "MOD6000.KVR"), table);
  // After a successful fetch the box is cleared and locked, which is why the second attempt below
  // has to enable and tick it by hand.
  EXPECT_FALSE(c<QCheckBox>("UpdateMODCB")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("UpdateMODCB")->isEnabled());
  EXPECT_TRUE(c<QProgressBar>("Gauge")->isHidden());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(server_->requests().find("DEV6000.KVR"), std::string::npos);

  // A table whose signature fails stays out of the program folder.
  server_->put("files/MOD6000.KVR", "tampered table");
  c<QCheckBox>("UpdateMODCB")->setEnabled(true);
  c<QCheckBox>("UpdateMODCB")->setChecked(true);
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  EXPECT_EQ(prompt_.utf8Texts().back(),
            "Die Signatur des Update-Pakets ist ungültig, es wird nicht installiert");
  // The first table is still in place, so the signature is checked before the file in the program
  // folder is replaced.
  EXPECT_EQ(readText(pgm_ + "MOD6000.KVR"), table);
  EXPECT_TRUE(c<QProgressBar>("Gauge")->isHidden());
}

TEST_F(OVTKUpdateTest, ATamperedPackageIsRefusedAndNotStarted) {
  putPackage("#!/bin/sh\necho tampered > '" + marker_ + "'\n", false);  // the old signature stays
  open("m;S");
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  // A wrongly started script would run on its own, so it gets 200 ms to leave its marker before
  // the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(marker_));
  // The download worked: the box names the signature, and no full bar stays.
  EXPECT_EQ(prompt_.utf8Texts().back(),
            "Die Signatur des Update-Pakets ist ungültig, es wird nicht installiert");
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(c<QLabel>("MsgOKPn")->isHidden());
  EXPECT_TRUE(c<QProgressBar>("Gauge")->isHidden());
  EXPECT_EQ(label("lbVersion"), QStringLiteral("Version 1.9"));
}

TEST_F(OVTKUpdateTest, AHungServerLeavesTheWindowShownBusyAndClosable) {
  // Takes the connection and never answers.
  testsupport::ListeningSocket hung;
  setSetting("Updaters\\SETTINGS", "UpdateServer", "127.0.0.1:" + std::to_string(hung.port()));

  // open() is passed as a function because it does not return while the page is loading, here up
  // to its limit of 20 s.
  expectShownBusyAndClosable([&] { open("m;S"); });
  // Waiting for the silent server must not bring up a message box.
  EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(OVTKUpdateTest, FailuresAreToldInGerman) {
  struct Case {
    const char* name;
    std::function<void(OVTKUpdateTest&)> setUp;
    std::string shown;
  } cases[] = {
      {"the counting page is missing",
       [](OVTKUpdateTest& t) { fs::remove(t.root_ + "/www/cgi-bin/UpdateCount.php"); },
       "Keine Verbindung zum Update-Server: HTTP-Fehler 404 beim Abruf"},
      {"the package is missing", [](OVTKUpdateTest& t) { fs::remove(t.root_ + "/www/files/TKQuenta.exe"); },
       "Fehler beim Download"},
  };
  TearDown();  // each case makes its own world
  for (const Case& k : cases) {
    SetUp();
    k.setUp(*this);
    open("m;S");
    // prompt_ belongs to the fixture and outlives SetUp and TearDown, so messages of the previous
    // case would still be in it.
    prompt_.clear();
    prompt_.answer(true);
    platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
    // Stops before back() is called on an empty list.
    ASSERT_FALSE(prompt_.utf8Texts().empty()) << k.name;
    EXPECT_EQ(prompt_.utf8Texts().back(), k.shown) << k.name;
    EXPECT_TRUE(c<QProgressBar>("Gauge")->isHidden()) << k.name;
    TearDown();
  }
}

TEST_F(OVTKUpdateTest, AProgramThatDoesNotEndStopsTheUpdate) {
  fixture::StandIn stuck(pgm_ + "Fhz1xxxLink", true);
  for (int i = 0; i < 250 && !platform::findProcess(pgm_ + "Fhz1xxxLink"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  open("m;S");
  // Shortens the wait for the stuck program; it has to be set before the click, which runs the
  // whole closing step.
  window_->programEndLimitMs = 400;
  prompt_.answer(true);
  platform::qt::harness::mouseClick(c<QPushButton>("UpdateBt"));
  EXPECT_EQ(prompt_.utf8Texts().back(),
            "Das Programm " + pgm_ + "Fhz1xxxLink konnte nicht beendet werden, der Update wird abgebrochen");
  // No request under /files/ shows that the programs are ended before any download, so a failure
  // here costs nothing but the attempt.
  EXPECT_EQ(server_->requests().find("/files/"), std::string::npos);
  EXPECT_FALSE(fs::exists(marker_));
}

TEST_F(OVTKUpdateTest, StartsThatEndAtOnce) {
  struct Case {
    const char* name;
    std::function<void(OVTKUpdateTest&)> setUp;
    const char* argument;
    std::vector<std::string> shown;
  } cases[] = {
      {"automatic, all offered versions equal the installed ones",
       [](OVTKUpdateTest& t) {
         t.server_->put("updates/OVHMTKInfo.php",
                        "<!OVTKR=Version 4.2 (210112);1;1><!OVPNR=2.0 (200101);1;1><!OVTRR=1.5 (200101);1;1>"
                        "<!OVMOD=2.5 (210615);1;1>");
       },
       "a;S",
       {}},
      {"automatic with the hint box set",
       [](OVTKUpdateTest&) { setSetting("OrvantiumTK\\INITALL", "NOUPDATE", "1"); },
       "a;S",
       {}},
      {"automatic, no server",
       [](OVTKUpdateTest&) { setSetting("Updaters\\SETTINGS", "UpdateServer", "127.0.0.1:1"); },
       "a;S",
       {}},
      {"no product installed, from the menu",
       [](OVTKUpdateTest&) { setSetting("OrvantiumTK\\INITALL", "REL", ""); },
       "m;S",
       {"Momentan steht kein neues Update zur Verfügung"}},
      {"no product installed, automatic",
       [](OVTKUpdateTest&) { setSetting("OrvantiumTK\\INITALL", "REL", ""); },
       "a;S",
       {}},
  };
  TearDown();  // each case makes its own world
  for (const Case& k : cases) {
    SetUp();
    // Runs after SetUp so that it can override the page and settings made there, and before
    // open(), which reads them.
    k.setUp(*this);
    prompt_.clear();
    open(k.argument);
    // All cases end with CancelPgm set, but only the menu start says why. An automatic start stays
    // silent, even when the server cannot be reached.
    EXPECT_TRUE(window_->CancelPgm) << k.name;
    EXPECT_EQ(prompt_.utf8Texts(), k.shown) << k.name;
    TearDown();
  }
}

}  // namespace
