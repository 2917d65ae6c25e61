// Panorel's view windows against the real Taskrunner running the compiled
// house, through the real library: the start view opens with its elements
// and list, showing values sends nothing back, an engine stop with a dialog
// open cancels it and the views come back, and umlauts arrive as they are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "configurator/shell/controls/EingabeF.h"
#include "platform/SettingsStore.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/qt/testing/WindowFixture.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/TempDir.h"
#include "visual/Blinds.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/Gauge.h"
#include "visual/ObjectFrame.h"
#include "visual/Slider.h"
#include "visual/TextFrame.h"
#include "visuclient/core/EngineLink.h"
#include "visuclient/model/ValueText.h"
#include "visuclient/ui/AnwSimTabF.h"
#include "visuclient/ui/ColorLightF.h"
#include "visuclient/ui/MakroTimesTabF.h"
#include "visuclient/ui/ObjTimeTableF.h"
#include "visuclient/ui/PanorelMainF.h"
#include "visuclient/ui/QtVoice.h"
#include "visuclient/ui/ThermostatDialogs.h"
#include "visuclient/ui/ViewWindows.h"

namespace {

using namespace std::chrono_literals;
using platform::qt::harness::processEvents;

// Works off Qt events between two looks at the condition, without which the windows and the
// connection would stand still. The condition is looked at first, so one already met returns at
// once; false means the time ran out.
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

// Replaces every from by to, without searching the inserted text again. With "a\r\nb" the first
// find gives 1, "a" and "\n" are appended, at becomes 3 and the remaining "b" ends the loop. from
// must not be empty, as it would match at the same place for ever.
std::string lines(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(from, at);
    out.append(text, at, next == std::string::npos ? std::string::npos : next - at);
    if (next == std::string::npos) return out;
    out += to;
    at = next + from.size();
  }
}

// A test calls startEngine, then configure, then startClient: the first finds the two ports, the
// second writes them into the client's settings and the third builds the window that reads them.
// Each test has its own directory, engine process and library.
class ViewsAgainstTaskrunner : public platform::qt::harness::WindowFixture {
 protected:
  // The house with a free engine port, changed by edit, compiled and started.
  void startEngine(const std::function<void(std::string&)>& edit = {}) {
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/engine/services/tests/fixtures/visu-house/Act_File.$$$",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string source = s.str();
    // The first "PORT" in the source is a placeholder. With 0 in its place the engine takes any
    // free port, so tests running side by side do not collide; the real number is read from the
    // process further down.
    const std::size_t at = source.find("PORT");
    ASSERT_NE(at, std::string::npos);
    source.replace(at, 4, "0");
    if (edit) {
      // The edits see lines ending in "\n"; the file keeps its "\r\n".
      source = lines(source, "\r\n", "\n");
      edit(source);
      source = lines(source, "\n", "\r\n");
    }
    // The stream is a temporary, so it is closed and written out at the end of this statement,
    // before the compiler opens the file.
    std::ofstream(dir.file("Act_File.$$$"), std::ios::binary) << source;
    testsupport::Child compiler({std::string(ORV_BIN_DIR) + "/OVCompile", dir.file("Act_File.$$$"),
                                 std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/lang/"});
    ASSERT_EQ(compiler.wait(60s), 0) << compiler.err();
    testsupport::ChildOptions options;
    // The engine is given the compiled file by its bare name, so it has to run in the directory
    // where the source was compiled.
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
    // A listening port does not yet mean a running program, so the state is asked up to 200 times
    // with 50 ms between, about ten seconds in all.
    for (int i = 0; i < 200; ++i) {
      if (link.command(200, "", 64, "127.0.0.1", enginePort).result == 1) return;
      std::this_thread::sleep_for(50ms);
    }
    FAIL() << "the engine does not run its program";
  }
  // Needs the ports found by startEngine and must run before the client is built, so that the
  // client finds the engine, the callback port and the start view in its settings.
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

  // The main window connected at start; the start view's window shown.
  std::unique_ptr<visu::TPanorelMainF> startClient() {
    // The voice only records, so no speech output is needed. The wait is an expectation and not an
    // assertion: the window is returned even when no view opened, so a caller must check window(0)
    // before using it.
    visu::TPanorelMainF::Options options;
    options.ProgramDir = std::string(ORV_BIN_DIR) + "/";
    options.StartIP = "127.0.0.1:" + std::to_string(enginePort);
    options.Voices = [] { return std::make_unique<visu::RecordingVoice>(); };
    auto w = std::make_unique<visu::TPanorelMainF>(port, options);
    EXPECT_TRUE(w->libraryReady());
    w->show();
    EXPECT_TRUE(waitFor([&] { return w->viewWindows().window(0) != nullptr; }))
        << w->StatusPanel->text().toStdString() << " / " << w->ViewBox->count() << " / "
        << (port.texts().empty() ? std::string("-") : port.texts().front());
    return w;
  }
  int engineCommand(int code) {
    const visu::EngineLink link(library->exports());
    return link.command(code, "", 64, "127.0.0.1", enginePort).result;
  }

  void TearDown() override {
    // The callback server can be stopped only while the library is still loaded, so this comes
    // before the reset. The library is null when startEngine gave up early. The engine process
    // goes after it and the base fixture last.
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
  std::unique_ptr<visu::TPanorelMainF> w = startClient();
  ASSERT_NE(w->viewWindows().window(0), nullptr);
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
  EXPECT_EQ(outside->ValueTxt, " 12,5");  // the object's one decimal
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
  // The local value is spoiled on purpose. Only a load that really brings 12.5 from the engine can
  // make the text right again; without this line an old local value would pass the check.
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
  // isHidden is true only for a widget hidden itself. A check that it is not visible would also
  // pass if just the window around it were not shown.
  EXPECT_TRUE(bell->isHidden());

  w->close();
  processEvents();
}

// Objects for the dialogs of the view windows, all on "Wohnzimmer": a
// switch with the state choice, a room and a radiator thermostat, a white
// dimmer with its lamp, two colour lights and a number in the list grid.
const char kDialogObjects[] =
    "@Object=Wahl\nOK=U\nOTI=Schalter;1Z:aus;2Z:an\nOT=Schalter\nSV=0\nON=8\n#CREATE\n"
    "@Plan\nWohnzimmer;Wahl;600;40;80;30\n@Visu\nWahl;P;0;UF=1;IN=1\n@C\n"
    "@Object=Raum\nOK=N\nODC=10010\nSV=21\nON=13\n#CREATE\n"
    "@Plan\nWohnzimmer;Regler;600;300;120;60\n@Visu\nRegler;R;0;NF=3\n@C\n"
    "@Object=Radiator\nOK=N\nODC=10020\nSV=20\nON=9\n#CREATE\n"
    "@Plan\nWohnzimmer;FHT;600;200;120;60\n@Visu\nFHT;R;0;NF=3\n@C\n"
    "@Object=Weisslicht\nOK=N\nODC=1260\nOVC=40060\nSV=0\nON=10\n#CREATE\n"
    "@Plan\nWohnzimmer;Weiss;400;220;150;60\n@C\n"
    "@Object=Farblicht\nOK=S\nODC=1400\nSV=1%0%100%1000%100%3000\nON=11\n#CREATE\n"
    "@Plan\nWohnzimmer;Farbe;400;300;180;60\n@C\n"
    "@Object=Farbe7\nOK=N\nODC=1410\nSV=0\nON=12\n#CREATE\n"
    "@Plan\nWohnzimmer;Sieben;400;380;180;60\n@C\n"
    "@Object=Sollwert\nOK=N\nSV=5\nON=14\n#CREATE\n@C\n";

// Works on "\n" line ends, to which startEngine converts the source before it calls an edit. An
// assertion that fails here only leaves this function, and the caller goes on with the source as
// it then is.
void addDialogObjects(std::string& source) {
  const std::size_t sun = source.find("@SUN");
  ASSERT_NE(sun, std::string::npos);
  source.insert(sun, kDialogObjects);
  // "Sollwert" in the list grid.
  const std::string list = "-ObjCnt=2\n-Obj=X;Stehlampe;1;0\n-Obj=X;Notiz;1;0\n";
  const std::size_t at = source.find(list);
  ASSERT_NE(at, std::string::npos);
  // The count and the entries have to agree, so 2 becomes 3 together with the added line.
  // "Sollwert" is the third entry and therefore row 2 of the grid, the row clicked by the list
  // grid case.
  source.replace(at, list.size(), "-ObjCnt=3\n-Obj=X;Stehlampe;1;0\n-Obj=X;Notiz;1;0\n-Obj=X;Sollwert;1;0\n");
}

// Elements carry their object names in capitals: the source's "Wahl" is looked up as "WAHL". A
// missing one is reported as a failure and comes back as null.
QWidget* element(visu::TPanorelShowF& w, const char* name) {
  auto* e = w.PaintBox->findChild<QWidget*>(name);
  EXPECT_NE(e, nullptr) << name;
  return e;
}

// Gives the lamp part of an element, the place whose click opens the light dialog. A missing
// element, one of another type or one without a lamp gives null, which click() leaves alone.
template <class T>
QWidget* lampOf(visu::TPanorelShowF& w, const char* name) {
  auto* e = dynamic_cast<T*>(element(w, name));
  EXPECT_NE(e, nullptr) << name;
  return e != nullptr && e->Shape != nullptr ? static_cast<QWidget*>(e->Shape) : nullptr;
}

// Calls fn with the first modal dialog shown from now on, unless the
// returned watch is deleted first.
std::unique_ptr<QTimer> onModal(std::function<void(QDialog*)> fn) {
  // The caller owns the timer here, so dropping the returned pointer ends the watch even if no
  // dialog has come. It must be kept while the dialog is being opened; a discarded result would
  // watch nothing.
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(20);
  QTimer* t = timer.get();
  QObject::connect(t, &QTimer::timeout, [t, fn] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || !d->isVisible()) return;
    // Stopped first, since fn may run events while the dialog is still up and must not be called
    // for it again.
    t->stop();
    fn(d);
  });
  timer->start();
  return timer;
}

// One way to bring up a dialog. The type check in is() keeps a case from passing with some other
// dialog that happened to open.
struct DialogCase {
  const char* name;
  std::function<bool(QDialog*)> is;
  // The operator's act that opens the dialog (and returns once it closed).
  std::function<void(visu::TPanorelMainF&, visu::TPanorelShowF&)> open;
};

template <class T>
std::function<bool(QDialog*)> isA() {
  return [](QDialog* d) { return dynamic_cast<T*>(d) != nullptr; };
}

// Null has already been reported by the lookup. The click is then left out, no dialog appears and
// the test stops at its check that one was shown.
void click(QWidget* w) {
  if (w != nullptr) platform::qt::harness::mouseClick(w);
}

const DialogCase kDialogCases[] = {
    {"value input", isA<shell::TEingabeF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { click(element(v, "STEHLAMPE")); }},
    {"list grid input", isA<shell::TEingabeF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) {
       // The value cell of "Sollwert", a number.
       ASSERT_NE(v.ShowGrid, nullptr);
       const QRect cell = v.ShowGrid->visualRect(v.ShowGrid->model()->index(2, 1));
       QTest::mouseClick(v.ShowGrid->viewport(), Qt::LeftButton, {}, cell.center());
     }},
    {"state choice", isA<shell::TEingabeF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { click(element(v, "WAHL")); }},
    {"room thermostat", isA<visu::TRoomContrWinF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { click(element(v, "RAUM")); }},
    {"radiator thermostat", isA<visu::TFHTContrWinF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { click(element(v, "RADIATOR")); }},
    {"colour light of a dimmer", isA<visu::TfmColorLight>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) {
       click(lampOf<visual::TDimmerPanel>(v, "WEISSLICHT"));
     }},
    {"colour light", isA<visu::TfmColorLight>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) {
       click(lampOf<visual::TColorLight>(v, "FARBLICHT"));
     }},
    {"seven colours", isA<visu::TfmSelectColor7>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { click(lampOf<visual::TColorLight>(v, "FARBE7")); }},
    {"switching times", isA<visu::TObjTimeTableF>(),
     [](visu::TPanorelMainF& w, visu::TPanorelShowF& v) {
       QWidget* lamp = element(v, "STEHLAMPE");
       if (lamp == nullptr) return;
       QTest::mouseClick(lamp, Qt::RightButton, {}, lamp->rect().center());
       visu::TViewInput* input = w.viewWindows().input(0);
       ASSERT_NE(input, nullptr);
       // The right click is needed for its choice of object, which the menu entry then works on.
       // The menu itself is hidden and the entry triggered directly; trigger() returns when the
       // dialog has closed.
       input->ObjPopUpMn->hide();
       input->TimeTableMp->trigger();
     }},
    {"presence simulation", isA<visu::TAnwSimTabF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { v.PreSimMp->trigger(); }},
    {"macro times", isA<visu::TMakroTimesTabF>(),
     [](visu::TPanorelMainF&, visu::TPanorelShowF& v) { v.MacroTimesMp->trigger(); }},
};

// The engine stops while a dialog of a view window is open: the dialog ends
// as cancelled, the windows close, and after the restart the start view
// shows again.
TEST_F(ViewsAgainstTaskrunner, EngineStopWithADialogOpenCancelsItAndTheViewsComeBack) {
  startEngine(addDialogObjects);
  configure();
  std::unique_ptr<visu::TPanorelMainF> w = startClient();
  ASSERT_NE(w->viewWindows().window(0), nullptr);
  // Each round opens one dialog, stops the engine from inside it with 110, checks what is left and
  // starts the engine again with 100. All rounds share one client, so each also tests that it
  // recovered from the round before.
  for (const DialogCase& c : kDialogCases) {
    SCOPED_TRACE(c.name);
    // Waits for the restart ordered by the previous round. A window alone is not enough: the
    // connection must be active and no longer waiting for a new engine, or the next act could meet
    // a half-restored client.
    ASSERT_TRUE(waitFor(
        [&] {
          return w->viewWindows().window(0) != nullptr && w->connection().ActiveConnection &&
                 !w->connection().WaitingForNewTaskrunner;
        },
        60000));
    processEvents();
    // Valid only until the engine stops, because the stop closes this window. After c.open the
    // window must be asked for again through viewWindows().
    visu::TPanorelShowF& living = *w->viewWindows().window(0);
    // The handlers keep their own shares of these flags, so one that runs late still writes to
    // live memory.
    auto shown = std::make_shared<bool>(false), stuck = std::make_shared<bool>(false);
    // -1 is neither Accepted nor Rejected, so a dialog that never reported its end fails the check
    // below.
    auto result = std::make_shared<int>(-1);
    std::unique_ptr<QTimer> watch = onModal([&, shown, stuck, result](QDialog* d) {
      *shown = c.is(d);
      QObject::connect(d, &QDialog::finished, d, [result](int r) { *result = r; });
      // Were the stop not to end it, the dialog ends after 20 s.
      QTimer::singleShot(20000, d, [d, stuck] {
        *stuck = true;
        d->reject();
      });
      engineCommand(110);
    });
    // Blocks until the dialog has ended. The watch, the stop of the engine and the client's
    // reaction to it all run in the dialog's event loop during this call.
    c.open(*w, living);
    // Had no dialog come up, the timer would still be waiting and would seize one that belongs to
    // something else.
    watch.reset();
    ASSERT_TRUE(*shown);
    EXPECT_FALSE(*stuck);
    EXPECT_EQ(*result, QDialog::Rejected);
    EXPECT_EQ(w->viewWindows().window(0), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The windows closed under the dialog go once it returned.
    processEvents();
    EXPECT_EQ(engineCommand(100), 1);
  }
  ASSERT_TRUE(waitFor([&] { return w->viewWindows().window(0) != nullptr; }, 60000));
  processEvents();
  EXPECT_TRUE(w->viewWindows().window(0)->isVisible());
  EXPECT_EQ(w->viewWindows().window(0)->windowTitle(), "Wohnzimmer");
  w->close();
  processEvents();
}

// Umlauts of view, object and state names reach the window title and the
// list grid as they are.
TEST_F(ViewsAgainstTaskrunner, UmlautsReachTheTitleAndTheGrid) {
  startEngine([](std::string& source) {
    // Changes the first match and reports a missing one. The assertion leaves only this lambda, so
    // the swaps after a failed one still run.
    const auto swap = [&source](const std::string& from, const std::string& to) {
      const std::size_t at = source.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      source.replace(at, from.size(), to);
    };
    // The bytes \xfc, \xdf and \xf6 are ü, ß and ö in Latin-1, while the checks below expect the
    // same letters from UTF-8. This is the conversion under test.
    swap("-ObjCnt=2\n-Obj=X;Stehlampe;1;0\n-Obj=X;Notiz;1;0\n",
         "-ObjCnt=3\n-Obj=X;Stehlampe;1;0\n-Obj=X;T\xfcrnotiz;1;0\n-Obj=X;Temperatur;1;0\n");
    // The list finds its objects by name, so the object must be renamed together with its list
    // entry above. The literal is split after \xdf because the "e" that follows would be read as
    // one more hex digit.
    swap("@Object=Notiz\n",
         "@Object=T\xfcrnotiz\nOD=Gr\xfc\xdf"
         "e an alle\n");
    // The pattern runs on to "OSI", so that it fits only a switch whose next line starts that way.
    // The second state, formerly "an", becomes "geöffnet"; its literal is split since "f" is a hex
    // digit too.
    swap("OTI=Schalter;1Z:aus;2Z:an\nOT=Schalter\nOSI",
         "OTI=Schalter;1Z:zu;2Z:ge\xf6"
         "ffnet\nOT=Schalter\nOSI");
  });
  configure();
  std::unique_ptr<visu::TPanorelMainF> w = startClient();
  visu::TPanorelShowF* living = w->viewWindows().window(0);
  ASSERT_NE(living, nullptr);
  ASSERT_NE(living->ShowGrid, nullptr);
  QTableWidget& grid = *living->ShowGrid;
  // Asserted before the cells are read, since item() gives null for a row that does not exist. The
  // rows follow the order of the list entries: lamp, note, temperature.
  ASSERT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(grid.item(0, 0)->text(), "Lampe am Sofa");
  // The lamp stands at its second state, so its cell shows the renamed text where the start view
  // test sees "an".
  EXPECT_EQ(grid.item(0, 1)->text(), QString::fromUtf8("geöffnet"));
  // The row of "Türnotiz", found by its name, shows its description.
  EXPECT_EQ(grid.item(1, 0)->text(), QString::fromUtf8("Grüße an alle"));
  EXPECT_EQ(grid.item(2, 0)->text(), QString::fromUtf8("Außentemperatur"));
  auto* outside = living->PaintBox->findChild<visual::TPSTrackPnl*>("TEMPERATUR");
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->toolTip(), QString::fromUtf8("Außentemperatur"));

  w->connection().OpenView(1);
  visu::TPanorelShowF* kitchen = w->viewWindows().window(1);
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->windowTitle(), QString::fromUtf8("Küche"));
  // Closed here, while the engine and the library still run; TearDown takes both away afterwards.
  w->close();
  processEvents();
}

}  // namespace
