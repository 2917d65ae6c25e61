// Panorel's main window and dialogs on the offscreen platform, against
// FakeEngine.py through the real library; and the built program ended by
// its registry entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "configurator/shell/controls/ExtListBox.h"
#include "help/HelpWindow.h"
#include "help/ProgramHelp.h"
#include "platform/ProcessRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/qt/testing/WindowFixture.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"
#include "testsupport/StandIn.h"
#include "visuclient/tests/FakeEngineCalls.h"
#include "visuclient/ui/CheckSignonF.h"
#include "visuclient/ui/ConListF.h"
#include "visuclient/ui/ConnectF.h"
#include "visuclient/ui/InfoF.h"
#include "visuclient/ui/OptionsF.h"
#include "visuclient/ui/PanorelMainF.h"
#include "visuclient/ui/QtVoice.h"
#include "visuclient/ui/SettingsF.h"
#include "visuclient/ui/SpeechDefF.h"

namespace {

using platform::qt::harness::processEvents;
using namespace std::chrono_literals;

// Runs the event loop until the condition holds, because the window makes progress only while its
// events are handled. The condition is tested first, so one that already holds returns at once,
// and false means the time ran out. The limit is checked between rounds and does not interrupt a
// condition that blocks.
bool waitFor(const std::function<bool()>& done, int ms = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    processEvents();
  }
  return true;
}

// Opens the main window with the fixture's scripted port, which records message boxes so that a
// test can read them. Tests that connect call configure first, since the window is to find its
// settings already saved when it is built.
class PanorelWindow : public platform::qt::harness::WindowFixture {
 protected:
  // Program folder and voice are set here whatever the caller passed; the recording voice keeps
  // the tests independent of an installed speech engine. The caller owns the window, and the
  // fixture only keeps a plain pointer to it.
  std::unique_ptr<visu::TPanorelMainF> open(visu::TPanorelMainF::Options options) {
    options.ProgramDir = std::string(ORV_BIN_DIR) + "/";
    options.Voices = [] { return std::make_unique<visu::RecordingVoice>(); };
    auto w = std::make_unique<visu::TPanorelMainF>(port, options);
    window = w.get();
    return w;
  }
  // Writes the settings the program reads at its start. An own port of 0 lets the system choose a
  // free one. A failed ASSERT leaves only this method: the test is marked as failed but goes on.
  void configure(const std::string& address, int enginePort) {
    platform::SettingsStore connect("Panorel\\CONNECT");
    connect.writeString("IPADRC", address);
    connect.writeInteger("IPPORTC", enginePort);
    connect.writeInteger("IPPORTO", 0);
    ASSERT_TRUE(connect.save());
    // The views file goes to the test's home, not into the program folder.
    platform::SettingsStore startVal("Panorel\\STARTVAL");
    startVal.writeString("DIRBMP", dataHome() + "/");
    ASSERT_TRUE(startVal.save());
  }
};

TEST_F(PanorelWindow, MissingOrBrokenLibraryEndsWithItsBox) {
  // A text file under the library's name: it is found, but cannot be loaded, which has to give a
  // different box from a path that does not exist.
  const std::string broken = configHome() + "/libVELMLIB.so";
  std::ofstream(broken) << "no library";
  const std::pair<std::string, const char*> cases[] = {
      {configHome() + "/fehlt/libVELMLIB.so", visu::kLibraryNotFound},
      {broken, visu::kLibraryLoadError},
      // A library without the six exports.
      {"/lib/x86_64-linux-gnu/libz.so.1", visu::kLibraryLoadError},
  };
  for (const auto& [path, box] : cases) {
    SCOPED_TRACE(path);
    // The port is shared by the three rounds; clearing it makes the comparison below show that
    // each window raised exactly one box.
    port.clear();
    visu::TPanorelMainF::Options options;
    options.LibraryPath = path;
    auto w = open(options);
    EXPECT_FALSE(w->libraryReady());
    EXPECT_EQ(port.errors(), std::vector<std::string>{box});
  }
}

// "&Hilfetexte" shows when the program's help has pages; it and the tool
// button open the help window at Panorel's page.
TEST_F(PanorelWindow, HelpOpensThePanorelPage) {
  {
    // Without HelpAvailable in the options the menu item stays hidden. This window is gone before
    // the help is installed and the second one is built.
    auto w = open({});
    EXPECT_FALSE(platform::qt::harness::control<QAction>(w.get(), "HelpFileMP")->isVisible());
  }
  help::ProgramHelp help;
  help.install();
  visu::TPanorelMainF::Options options;
  options.HelpAvailable = help.available();
  auto w = open(options);
  w->show();
  QAction* item = platform::qt::harness::control<QAction>(w.get(), "HelpFileMP");
  ASSERT_TRUE(item->isVisible());
  platform::qt::harness::mouseClick(platform::qt::harness::control<QToolButton>(w.get(), "HelpBt"));
  ASSERT_NE(help.window(), nullptr);
  EXPECT_EQ(help.window()->Browser->source().fileName(), QStringLiteral("panorel.html"));
  // Closed again so that the window seen as visible further down can only have been opened by the
  // menu item.
  help.window()->close();
  item->trigger();
  processEvents();
  EXPECT_TRUE(help.window()->isVisible());
  help.window()->close();
  w->close();
}

TEST_F(PanorelWindow, AddressOnTheCommandLineConnectsForThisRunOnly) {
  testsupport::StandIn engine("visuclient/tests/FakeEngine.py", {"120"});
  ASSERT_TRUE(engine.running());
  // The saved address differs from the one given as StartIP. Connecting proves that the argument
  // wins, and reading the setting at the end proves that it was not saved.
  configure("10.9.9.9", 2110);
  visu::TPanorelMainF::Options options;
  options.StartIP = "127.0.0.1:" + std::to_string(engine.port());
  auto w = open(options);
  ASSERT_TRUE(w->libraryReady());
  w->show();
  ASSERT_TRUE(waitFor([&] { return w->StatusPanel->text() == QStringLiteral("Verbunden"); }))
      << w->StatusPanel->text().toStdString();
  ASSERT_EQ(w->ViewBox->count(), 2);
  EXPECT_EQ(w->ViewBox->item(0)->text(), QStringLiteral("Wohnzimmer"));
  expectSound(w.get());
  // Connected: the button ends the connection.
  EXPECT_EQ(w->ConnectBt->toolTip(), QStringLiteral("Verbindung beenden"));
  EXPECT_EQ(w->ConnectBt->text(), QStringLiteral("Trennen"));

  w->PgmInfoMpClick();
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
            std::vector<std::string>{"Name des aktuellen Programms: Ansichten vom 17.12.2026 / 06:00:00."});

  w->close();
  const std::vector<std::string> calls = visutest::engineCommands(engine);
  ASSERT_FALSE(calls.empty());
  // Closing the window signs off at the engine, so 1002 has to be the last command it received.
  EXPECT_EQ(calls.back(), "1002 0");
  EXPECT_EQ(platform::SettingsStore("Panorel\\CONNECT").readString("IPADRC", ""), "10.9.9.9");
  EXPECT_EQ(platform::SettingsStore("Panorel\\INIT").readString("REL", ""), "2.78 / 210514");
}

// Pushes from the engine's side reach the window through the library's
// callback server and message 1134: a program started by argument vector in
// its folder, then the engine's stop closing the connection once.
TEST_F(PanorelWindow, PushedInstructionsAndTheEnginesStop) {
  testsupport::StandIn engine("visuclient/tests/FakeEngine.py", {"120"});
  ASSERT_TRUE(engine.running());
  configure("127.0.0.1", engine.port());
  // The library's port is found by comparing the listening ports before and after the connection.
  // The fake engine already listens at this point, so its own port cannot be taken for the new
  // one.
  const std::set<int> before = testsupport::listeningPorts();
  visu::TPanorelMainF::Options options;
  options.StartIP = engine.hostPort();
  auto w = open(options);
  ASSERT_TRUE(w->libraryReady());
  w->show();
  ASSERT_TRUE(waitFor([&] { return w->StatusPanel->text() == QStringLiteral("Verbunden"); }));
  // The library's callback server, bound to a free port in this process.
  int callbackPort = 0;
  for (int p : testsupport::listeningPorts())
    if (!before.count(p)) callbackPort = p;
  ASSERT_GT(callbackPort, 0);
  // Has the fake engine send one record, an index and a text, to the callback port. The parameters
  // are nested as [port, [[index, text]]].
  auto push = [&](int index, const std::string& text) {
    XmlRpc::XmlRpcValue records;
    records[0][0] = index;
    records[0][1] = text;
    XmlRpc::XmlRpcValue params;
    params[0] = callbackPort;
    params[1] = records;
    return engine.call("fake.push", params);
  };

  const std::string folder = dataHome() + "/work";
  std::filesystem::create_directories(folder);
  // The text holds program, arguments and folder, separated by commas. The quoted name with a
  // space has to arrive as one argument, giving the two files \"neue Datei\" and \"zweite\". Both
  // names are relative, so finding them in the folder also proves the working directory.
  ASSERT_TRUE(push(0, "ISW=/usr/bin/touch, \"neue Datei\" zweite, " + folder).valid());
  ASSERT_TRUE(waitFor([&] {
    return std::filesystem::exists(folder + "/neue Datei") && std::filesystem::exists(folder + "/zweite");
  }));

  ASSERT_TRUE(push(-2, "IE").valid());
  // The stop is handled through the event loop, some time after the push has returned, so the
  // state is waited for before the rest is checked.
  ASSERT_TRUE(waitFor([&] { return w->connection().WaitingForNewTaskrunner; }));
  EXPECT_EQ(w->StatusPanel->text(), QStringLiteral("Keine Verbindung"));
  EXPECT_FALSE(w->connection().ActiveConnection);
  EXPECT_EQ(w->ViewBox->count(), 0);
  w->close();
}

TEST_F(PanorelWindow, DialogsShowSoundAndTakeTheirValues) {
  visu::ClientSettings settings;
  std::string saved;
  visu::TConnectF connect(settings.Config, saved, port);
  connect.show();
  expectSound(&connect);
  // One entry tests three conversions: the scheme is dropped, padded numbers lose their zeros
  // (001.010 becomes 1.10), and the port after the colon goes to a field of its own.
  platform::qt::harness::typeInto(connect.IPAdrCentEd, QStringLiteral("http://192.168.001.010:2111"));
  connect.IPAdrCentEdExit();
  connect.OKBtClick();
  EXPECT_EQ(settings.Config.IPAdrCent, "192.168.1.10");
  EXPECT_EQ(settings.Config.IPPortCent, 2111);
  EXPECT_EQ(saved, "192.168.1.10");

  connect.show();
  connect.IPPortOwnLbDblClick();
  // 31a is no number, so OK must show the error and leave the dialog open. The expected text is in
  // Windows-1252, where FC is the letter ü.
  platform::qt::harness::typeInto(connect.IPPortOwnEd, QStringLiteral("31a"));
  connect.OKBtClick();
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Ung\xFCltige Portangabe"});
  EXPECT_TRUE(connect.isVisible());
  connect.reject();

  bool bitmaps = false;
  settings.ConfiguratorFound = true;
  visu::TOptionsF options(settings, {QStringLiteral("Wohnzimmer")}, [&](bool on) { bitmaps = on; });
  options.show();
  expectSound(&options);
  // This box acts on the click: callback and setting are checked before OK is pressed. The speech
  // box and the start view are checked after OK.
  options.NoBitmapLockCB->click();
  EXPECT_TRUE(bitmaps);
  EXPECT_TRUE(settings.Config.NoBitmapLock);
  options.DisableSpeechCB->setChecked(true);
  platform::qt::harness::choose(options.StartViewCB, QStringLiteral("Wohnzimmer"));
  options.OKBtClick();
  EXPECT_TRUE(settings.Config.DisableSpeech);
  EXPECT_EQ(settings.Config.StartView, "Wohnzimmer");

  visu::TSettingsF pictures(settings.Config.DirBMP);
  pictures.show();
  expectSound(&pictures);
  platform::qt::harness::typeInto(pictures.SysLibBMPEdt, QStringLiteral("/srv/Bilder/"));
  pictures.OKBtClick();
  EXPECT_EQ(settings.Config.DirBMP, "/srv/Bilder/");

  visu::TInfoF info;
  info.show();
  expectSound(&info);

  std::vector<visu::TUsers> users = {{"anna", "&"}};
  // The function given here plays the engine's password check: \"1\" accepts and \"0\" refuses.
  visu::CheckSignon signon(users, port,
                           [](const std::string&, const std::string& p) { return p == "pw" ? "1" : "0"; });
  visu::TCheckSignonF login(signon);
  login.show();
  expectSound(&login);
  platform::qt::harness::typeInto(login.NameEd, QStringLiteral("anna"));
  platform::qt::harness::typeInto(login.PasswEd, QStringLiteral("pw"));
  login.OKBtClick();
  EXPECT_EQ(login.result(), QDialog::Accepted);
  EXPECT_EQ(login.CurIdx(), 0);

  visu::SpeechDefinition speech(std::make_unique<visu::RecordingVoice>(), settings.Speech);
  visu::TSpeechDefF speechForm(speech);
  speechForm.show();
  expectSound(&speechForm);
  // The index counts from 0, so 1 selects the voice named Stimme 2, and OK stores that index in
  // the settings.
  speechForm.SpeakerCB->setCurrentIndex(1);
  EXPECT_EQ(speechForm.AktSpeakerLB->text(), QStringLiteral("Name: Stimme 2"));
  speechForm.VolumeTB->setValue(30);
  speechForm.OkBtClick();
  EXPECT_EQ(settings.Speech.Volume, 30);
  EXPECT_EQ(settings.Speech.SpeakerIndex, 1);
}

// Runs the built program as a child process, as a user would start it, and ends it through the
// process registry. What it did is seen only from its exit code and from the commands the fake
// engine received.
TEST_F(PanorelWindow, CloseRequestEndsTheProgramWithItsSignOff) {
  testsupport::StandIn engine("visuclient/tests/FakeEngine.py", {"120"});
  ASSERT_TRUE(engine.running());
  configure("127.0.0.1", engine.port());
  {
    platform::SettingsStore connect("Panorel\\CONNECT");
    // Nobody can press the connect button in the child, so it has to connect by itself.
    connect.writeBool("AUTOCON", true);
    ASSERT_TRUE(connect.save());
  }
  testsupport::ChildOptions childOptions;
  // The offscreen platform needs no display. Leak detection is off because a leak report would
  // change the exit code checked below.
  childOptions.env = {"QT_QPA_PLATFORM=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
  testsupport::Child panorel({testsupport::builtProgram("Panorel")}, childOptions);
  QElapsedTimer t;
  t.start();
  bool signedOn = false;
  std::vector<std::string> seen;
  // The child runs its own event loop, so sleeping between the queries is enough here. Command
  // 1000 is taken as the sign that it has signed on.
  while (!signedOn && t.elapsed() < 20000) {
    for (const std::string& c : visutest::engineCommands(engine)) {
      seen.push_back(c);
      signedOn = signedOn || c == "1000";
    }
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(signedOn) << panorel.err();
  ASSERT_TRUE(platform::findProcess("Panorel"));
  // A second start asks the first to come to the front and ends.
  testsupport::Child second({testsupport::builtProgram("Panorel")}, childOptions);
  EXPECT_EQ(second.wait(20s), 0) << second.err();
  EXPECT_TRUE(panorel.running());
  ASSERT_TRUE(platform::requestClose("Panorel"));
  EXPECT_EQ(panorel.wait(20s), 0) << panorel.err();
  // The loop above has already fetched the earlier commands, so the sign-off stands alone. Had the
  // second start signed on as well, its commands would show here too.
  EXPECT_EQ(visutest::engineCommands(engine), std::vector<std::string>{"1002 0"});
}

}  // namespace

namespace {

// Takes the dialog through its modes, showing, new and changing, and then checks the caller's list
// after accept. The dialog opens on the first entry in show mode, where there is nothing to save.
TEST_F(PanorelWindow, ConnectionListEditsAndKeepsTheDraggedOrder) {
  visu::ConnectionList list = {{"Haus", {"192.168.1.5"}}, {"Garten", {"10.0.0.2:2111"}}};
  visu::TConListF dialog(list);
  dialog.show();
  expectSound(&dialog);
  EXPECT_EQ(dialog.ConNameEd->text(), QStringLiteral("Haus"));
  EXPECT_EQ(dialog.ModeLb->text(), QStringLiteral("Anzeigen"));
  EXPECT_FALSE(dialog.SaveBt->isVisible());

  dialog.NewBtClick();
  EXPECT_EQ(dialog.ModeLb->text(), QStringLiteral("Neu"));
  // A new entry is not in the list yet, so there is nothing to delete.
  EXPECT_FALSE(dialog.DeleteBt->isEnabled());
  platform::qt::harness::typeInto(dialog.ConNameEd, QStringLiteral("Keller"));
  platform::qt::harness::typeInto(dialog.URLEd, QStringLiteral("10.0.0.3"));
  dialog.SaveBtClick();
  EXPECT_EQ(dialog.ConnectionsLB->currentItem()->text(), QStringLiteral("Keller"));

  // Editing outside new mode switches to edit mode; cancel shows the entry.
  ASSERT_TRUE(platform::qt::harness::clickItem(dialog.ConnectionsLB, QStringLiteral("Garten")));
  platform::qt::harness::typeInto(dialog.URLEd, QStringLiteral("x"));
  EXPECT_TRUE(dialog.EditMode);
  EXPECT_EQ(dialog.ModeLb->text(), QStringLiteral("\u00c4ndern"));
  dialog.CancelBtClick();
  EXPECT_EQ(dialog.URLEd->text(), QStringLiteral("10.0.0.2:2111"));

  // The entry dragged to the top comes first in the list.
  dialog.ConnectionsLB->setCurrentRow(2);
  // Before the drop the rows are Haus, Garten, Keller; after it Keller, Haus, Garten. Row 1 is
  // therefore Haus, and deleting it leaves Keller and Garten in the order checked below.
  dialog.ConnectionsLB->DragDrop(dialog.ConnectionsLB, 2, 1);
  dialog.ConnectionsLB->setCurrentRow(1);
  dialog.DeleteBtClick();
  dialog.accept();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].first, "Keller");
  EXPECT_EQ(list[0].second.URL, "10.0.0.3");
  EXPECT_EQ(list[1].first, "Garten");
}

}  // namespace

namespace {

TEST_F(PanorelWindow, ThreeRefusedLogonsAtAConnectEndTheProgram) {
  testsupport::StandIn engine("visuclient/tests/FakeEngine.py", {"120"});
  ASSERT_TRUE(engine.running());
  XmlRpc::XmlRpcValue answers, refusals;
  // The answer to 1001 names the user anna, which makes the connection ask for a logon. Each logon
  // goes out as 1003 and is refused with 0.
  answers[0] = std::string("1;3;P;D;0@USR:1#User=anna;;#@NONCE:0123456789abcdef0123456789abcdef");
  refusals[0] = std::string("0");
  engine.call("fake.answer", testsupport::params({1001, answers}));
  engine.call("fake.answer", testsupport::params({1003, refusals}));
  configure("127.0.0.1", engine.port());
  auto w = open({});
  w->show();
  // The work of the first showing has to be over before the connection is started by hand.
  ASSERT_TRUE(waitFor([&] { return !w->connection().FirstShow; }));

  // The login dialog gets a wrong password each time it asks.
  int tries = 0;
  QTimer typist;
  // ConnectMpClick returns only after its modal dialogs are closed, so the test cannot type from
  // outside. The timer fires inside the dialog's own event loop and fills in whichever login
  // dialog is active; at other times the cast gives null and it does nothing.
  QObject::connect(&typist, &QTimer::timeout, [&] {
    if (auto* login = qobject_cast<visu::TCheckSignonF*>(QApplication::activeModalWidget())) {
      ++tries;
      platform::qt::harness::typeInto(login->NameEd, QStringLiteral("anna"));
      platform::qt::harness::typeInto(login->PasswEd, QStringLiteral("falsch"));
      login->OKBtClick();
    }
  });
  typist.start(20);
  w->ConnectMpClick();
  typist.stop();
  // Three tries and three error boxes also show that no fourth dialog was opened.
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(port.errors().size(), 3u);
  ASSERT_TRUE(waitFor([&] { return !w->isVisible(); })) << "the program ends";
  const std::vector<std::string> calls = visutest::engineCommands(engine);
  // Only the start of the command is compared, up to the user name; what follows it is left open.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.rfind("1003 1;anna;", 0) == 0; }),
            3);
  // The sign-off carries 1 after the refused logons, where the other tests see 0.
  EXPECT_EQ(calls.back(), "1002 1");
}

}  // namespace

namespace {

// Uses the speech engine of the machine and is skipped where there is none. Volume and rate are
// read back from the voice after being set, so the test needs no sound output.
TEST(QtVoice, InstalledVoiceTakesVolumeAndRate) {
  platform::qt::harness::ensureApplication();
  std::unique_ptr<visu::SpeechVoice> voice = visu::QtVoice::create();
  if (!voice) GTEST_SKIP() << "no speech engine installed";
  // Voice 0 can be selected only if the list has an entry, so an empty list ends the test here.
  ASSERT_FALSE(voice->voices().empty());
  voice->selectVoice(0);
  voice->setVolume(40);
  voice->setRate(-5);
  EXPECT_EQ(voice->volume(), 40);
  EXPECT_EQ(voice->rate(), -5);
}

}  // namespace
