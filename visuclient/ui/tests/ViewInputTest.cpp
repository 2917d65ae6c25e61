// The operator's clicks on the elements of parsed views, through the
// window's handlers and the connection's update tick, against
// FakeEngine.py: the exact setobjvalidx texts and time-table commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "configurator/shell/controls/EingabeF.h"
#include "platform/SystemClock.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "visual/ColorButton.h"
#include "visual/ColorLight.h"
#include "visual/Dimmer.h"
#include "visual/ObjectFrame.h"
#include "visual/TextFrame.h"
#include "visuclient/core/tests/ConnectionFixture.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/ui/ColorLightF.h"
#include "visuclient/ui/MakroTimesTabF.h"
#include "visuclient/ui/ObjTimeTableF.h"
#include "visuclient/ui/PanorelShowF.h"
#include "visuclient/ui/ThermostatDialogs.h"
#include "visuclient/ui/ViewWindows.h"
#include "visuclient/ui/tests/ViewFixtures.h"

namespace visutest {
namespace {

using platform::qt::harness::processEvents;

// "Keller": the operator's controls. Head
// index&name&description&kind&format&valcode&devcode&hdw&hidden&beep;bits,
// then value type, value and the keyed fields.
const std::string kCellar =
    "Keller="
    "[21&Stufe&Lichtstufe&U&0&0&0&0&0&0;0&2&0&TI=[1Z:aus;2Z:halb;3Z:an;]&PL=[Keller;S;10;10;80;40]"
    "&VI=[S;O;0;UF=1;IN=0]]"
    "[22&Farbe&Farblicht&N&0&0&1400&0&0&0;0&2&1%0%100%1000%100%3000&PL=[Keller;F;100;10;150;80]]"
    "[23&Weiss&Weisslicht&N&0&40060&1260&0&0&0;0&2&1%20%2700&MI=0&MA=100&PL=[Keller;W;260;10;150;80]]"
    "[24&Wand&Wandlicht&N&0&0&1250&0&0&0;0&2&1%20&MI=0&MA=100&PL=[Keller;D;420;10;150;80]]"
    "[25&Klingel&Klingel&B&0&0&0&0&0&0;0&2&1&TI=[1Z:aus;2Z:an;]&PL=[Keller;B;10;100;80;30]]"
    "[26&Zahl&Sollzahl&N&0&0&0&0&0&0;0&3&7&PL=[Keller;Z;100;100;80;40]&VI=[Z;T;0;NF=5]]"
    "[27&Modus&Betriebsart&U&0&0&0&0&0&0;0&2&0&TI=[1Z:aus;2Z:an;]&PL=[Keller;M;200;100;80;40]"
    "&VI=[M;O;0;UF=1;IN=2]]"
    "[28&Taster&Taster&U&0&0&0&0&0&0;0&2&0&TI=[Taster;1Z:aus;2Z:an;]&OU=[ Wohnzimmer ]"
    "&PL=[Keller;T;300;100;80;40]&VI=[T;O;0;UF=2;IN=0]]"
    "[29&Zaehler&Zähler&N&0&0&1000&0&0&0;0&3&5&PL=[Keller;C;400;100;80;40]&VI=[C;T;0;NF=5]]"
    "[30&ABEND&Abendmakro&M&0&0&0&0&0&0;0&2&0&PL=[Keller;A;10;200;80;40]&VI=[A;O;0;UF=1;IN=0]]"
    "[31&Voll&Vollbild&B&0&0&0&0&0&0;0&2&0&TI=[ vollbild ]&PL=[Keller;V;100;200;80;30]]"
    "[32&Raum&Raumregler&N&1&0&10011&0&0&0;0&4&21,5%0%20,5&PL=[Keller;R;10;300;150;80]&VI=[R;X;0;NF=3]]"
    "]";

// The windows' way to the outside during these tests: table commands really travel to the fake
// engine, while requests to open a view, load all objects or come to the front are only recorded.
// The three pointers and the port must be set before the first use, which SetUp does.
class Services : public visu::InputServices {
 public:
  std::optional<std::string> command(int code, const std::string& request) override {
    const visu::EngineLink::Answer a =
        link->command(code, request, visu::kTableBuffer, "127.0.0.1", enginePort);
    // A result of zero or less counts as no answer, so the caller gets nullopt and not whatever
    // text came with it. An empty text with a positive result is still an answer.
    if (a.result <= 0) return std::nullopt;
    return a.text;
  }
  void loadAllObjects() override { ++loads; }
  void openView(const std::string& name) override { opened.push_back(name); }
  void bringMainToFront() override { ++fronts; }
  platform::UserPort& port() override { return *userPort; }
  std::int64_t nowMs() override { return platform::monotonicMilliseconds(); }
  std::vector<std::string> opened;
  int loads = 0, fronts = 0;
  const visu::EngineLink* link = nullptr;
  int enginePort = 0;
  platform::UserPort* userPort = nullptr;
};

// Runs fn with the next modal dialog once it is shown.
void onModal(std::function<void(QDialog*)> fn) {
  // The call must come before the act that opens the dialog: that act returns only once the dialog
  // has closed, and this timer fires in the dialog's own event loop. It polls until it meets a
  // visible modal dialog, so each call needs an act that does open one.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, fn] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || !d->isVisible()) return;
    // Stopped before fn runs, because fn may process events and a further tick would call it a
    // second time for the same dialog. The timer is inside its own signal here, hence deleteLater
    // instead of delete.
    timer->stop();
    timer->deleteLater();
    fn(d);
  });
  timer->start();
}

// The status line of the last input form that refused its text at OK.
QString refusal;

// The input form's answer: the text typed over the shown one, then OK; a
// form that refuses the text stays open and is cancelled.
void typeAndOK(const QString& text) {
  // Cleared for each input, so an accepted text leaves "" and a case can tell it from the refusal
  // of the case before.
  refusal.clear();
  onModal([text](QDialog* d) {
    auto* edit = d->findChild<QLineEdit*>("EingFeld");
    ASSERT_NE(edit, nullptr);
    platform::qt::harness::typeInto(edit, text);
    d->findChild<QPushButton*>("OKBtn")->click();
    // An accepted form is hidden by the click on OK; one still visible has refused the text. Its
    // message is read first and then it is cancelled, since the click that opened the form would
    // otherwise never return.
    if (!d->isVisible()) return;
    refusal = d->findChild<QStatusBar*>("StatusBar")->currentMessage();
    EXPECT_EQ(edit->text(), edit->selectedText()) << "the refused text stays, selected";
    d->findChild<QPushButton*>("CancelBtn")->click();
  });
}

class ViewInput : public ConnectionTest {
 protected:
  // The engine comes first because its port goes into StartIP, and FormShow then connects. The two
  // views it reports are filled from the fixed texts: index 0 gets the living room, index 1 the
  // cellar. The services are wired before any window opens, and taking the calls last keeps those
  // of the connecting out of a test's exact comparison.
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    startFakeEngine();
    conn->StartIP = "127.0.0.1:" + std::to_string(fake->port());
    conn->FormShow();
    ASSERT_TRUE(conn->ActiveConnection);
    ASSERT_EQ(model.ViewCount(), 2);
    ASSERT_TRUE(visu::ParseViewContents(model, kLivingRoom, 0, visu::kItemsOfView));
    ASSERT_TRUE(visu::ParseViewContents(model, kCellar, 1, visu::kItemsOfView));
    services.link = link.get();
    services.enginePort = fake->port();
    services.userPort = &port;
    windows.Services = &services;
    takeCalls();
  }
  void TearDown() override { windows.closeAll(); }

  // Index 0 is the living room and 1 the cellar. The pending events are worked off before the
  // window is handed out, so a test finds it laid out; the reference holds until closeAll.
  visu::TPanorelShowF& Open(int index, bool inputOK = true) {
    windows.open(index, inputOK, false);
    processEvents();
    return *windows.window(index);
  }
  // Looks an element up by its widget name, which is the second head field of the view text, such
  // as "Stufe" in [21&Stufe&...]. A wrong name or type T is reported as a failure and gives null.
  template <class T = QWidget>
  T* Element(visu::TPanorelShowF& w, const char* name) {
    auto* e = w.PaintBox->findChild<T*>(name);
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
  // The update tick's sends since the last look.
  std::vector<std::string> sent() {
    // A click only marks the object as changed; the sending is done by the update tick. Calling
    // the tick by hand makes the result independent of the timer. Reading the commands also uses
    // them up, so the next call shows only newer ones.
    conn->UpdateVisuTimerTimer();
    return commands();
  }
  // value(21, "halb") gives "setobjvalidx:[int:11, int:21, string:halb]", the form in which the
  // fake engine records the call.
  static std::string value(int idx, const std::string& text) {
    return "setobjvalidx:[int:11, int:" + std::to_string(idx) + ", string:" + text + "]";
  }
  visu::TPSObj& Obj(int mainIdx) { return *model.FindObject(mainIdx); }

  // The comma expression is there for its side effect: members are built in the order of
  // declaration, before SetUp runs, so the application must exist before the dialogs and windows
  // below. Keep this member above them.
  bool app = (platform::qt::harness::ensureApplication(), true);
  Services services;
  visu::ClientLightDialogs lightDialogs;
  visu::ViewWindows windows{model, settings, nullptr};
};

// The object starts at 0 in the list aus, halb, an. Each click moves one state on, 0 to 1 to 2,
// and the third wraps back to 0, so the texts sent are "halb", "an" and "aus".
TEST_F(ViewInput, ThreeStatesStepOnEachClick) {
  visu::TPanorelShowF& w = Open(1);
  auto* e = Element(w, "Stufe");
  for (const char* state : {"halb", "an", "aus"}) {
    platform::qt::harness::mouseClick(e);
    EXPECT_EQ(sent(), std::vector<std::string>{value(21, state)}) << state;
  }
}

TEST_F(ViewInput, LightsThroughTheirDialogs) {
  visu::TPanorelShowF& w = Open(1);
  // The colour light: brightness and saturation moved, OK.
  onModal([](QDialog* d) {
    d->findChild<QSlider*>("tbBright")->setValue(200);
    d->findChild<QSlider*>("tbSat")->setValue(200);
    d->findChild<QPushButton*>("btOK")->click();
  });
  // The object starts as 1%0%100%1000%100%3000. Both sliders go to 200, so the third and the fifth
  // field change and the other four must come back as they were.
  platform::qt::harness::mouseClick(Element<visual::TColorLight>(w, "Farbe")->Shape);
  EXPECT_EQ(sent(), std::vector<std::string>{value(22, "1%0%200%1000%200%3000")});
  // The report still pending from the moves repeats those values: nothing
  // more is sent.
  QTest::qWait(2200);
  EXPECT_EQ(sent(), std::vector<std::string>{});

  // The dimmer with colour temperature.
  onModal([](QDialog* d) {
    EXPECT_EQ(d->height(), 320);
    EXPECT_EQ(d->findChild<QSlider*>("tbBright")->maximum(), 100);
    d->findChild<QSlider*>("tbBright")->setValue(55);
    d->findChild<QSlider*>("tbColorTemp")->setValue(3000);
    d->findChild<QPushButton*>("btOK")->click();
  });
  // This object starts as 1%20%2700. The dialog changes the last two fields to 55 and 3000 and
  // leaves the leading 1 alone.
  auto* white = Element<visual::TDimmerPanel>(w, "Weiss");
  ASSERT_NE(white->Shape, nullptr);
  platform::qt::harness::mouseClick(white->Shape);
  EXPECT_EQ(sent(), std::vector<std::string>{value(23, "1%55%3000")});

  // The dimmer with state: its track bar, reported after the debounce.
  auto* wall = Element<visual::TDimmerPanel>(w, "Wand");
  wall->TB->setValue(55);
  // The track bar reports late, so a tick straight after setValue could find nothing to send. The
  // wait ends with the change mark or after ten seconds; in the latter case the comparison below
  // fails instead of the test hanging.
  QElapsedTimer t;
  t.start();
  while (!Obj(24).NewValue && t.elapsed() < 10000) processEvents();
  EXPECT_EQ(sent(), std::vector<std::string>{value(24, "1%55")});
}

TEST_F(ViewInput, ButtonsResendAndCarryInstructions) {
  visu::TPanorelShowF& w = Open(1);
  w.show();
  // The object already holds 1, which is "an", and the click sends "an" all the same: a button of
  // this kind repeats its value, unlike the typed number in TypedNumbersAreReadNotStripped, which
  // is not sent twice.
  Element<visual::TPSButton>(w, "Klingel")->click();
  EXPECT_EQ(sent(), std::vector<std::string>{value(25, "an")});
  // Its state list is tried as a view name too (no view has it).
  EXPECT_EQ(services.opened, std::vector<std::string>{"1Z:aus;2Z:an"});
  services.opened.clear();

  EXPECT_FALSE(w.WinFullMode);
  // The state text " vollbild " is an instruction to the window: it switches to full mode and is
  // not passed on as a view name, so opened stays empty. The object's value is still sent once.
  Element<visual::TPSButton>(w, "Voll")->click();
  EXPECT_TRUE(w.WinFullMode);
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_TRUE(services.opened.empty());

  // One click does two things here: the state goes from 0 to "an", and the view named in the OU
  // field opens. That field holds " Wohnzimmer " with blanks around it, and the name arrives
  // without them.
  platform::qt::harness::mouseClick(Element(w, "Taster"));
  EXPECT_EQ(sent(), std::vector<std::string>{value(28, "an")});
  EXPECT_EQ(services.opened, std::vector<std::string>{"Wohnzimmer"});
}

TEST_F(ViewInput, TypedValues) {
  visu::TPanorelShowF& w = Open(1);
  struct Case {
    const char* element;
    const char* typed;
    std::vector<std::string> sends;
  };
  const Case cases[] = {
      {"Zahl", "42", {value(26, "42")}},
      // The integer field drops the letter as it is typed.
      {"Zahl", "4x3", {value(26, "43")}},
      // A text the field lets through but that is no integer.
      {"Zahl", "4-2", {}},
      {"Zahl", "-", {}},
      {"Modus", "an", {value(27, "an")}},
      {"Modus", "ann", {}},
  };
  // The cases share one window and the same objects, so their order counts: a refused text must
  // leave the value of the case before. typeAndOK has to come first, as the click blocks until the
  // form is closed.
  for (const Case& c : cases) {
    typeAndOK(c.typed);
    platform::qt::harness::mouseClick(Element(w, c.element));
    EXPECT_EQ(sent(), c.sends) << c.element << " " << c.typed;
  }
  // What is left of all the cases: 43 from "4x3", which the two refused texts after it did not
  // touch, and 1, the place of "an" in the list aus, an.
  EXPECT_EQ(Obj(26).ValDataList[0].Value.asInt(), 43);
  EXPECT_EQ(Obj(27).ValDataList[0].Value.asInt(), 1);
}

TEST_F(ViewInput, TypedNumbersAreReadNotStripped) {
  // A real set point with one decimal beside the integer "Zahl".
  ASSERT_TRUE(visu::ParseViewContents(
      model, "Keller=[33&Soll&Sollwert&N&1&0&0&0&0&0;0&4&20,0&PL=[Keller;Q;200;300;80;40]&VI=[Q;T;0;NF=5]]]",
      1, visu::kItemsOfView));
  // Opened only after the extra object has been parsed, so that the window has an element for it.
  // "Zahl" from SetUp stays in the view beside it.
  visu::TPanorelShowF& w = Open(1);
  struct Case {
    const char* element;
    const char* typed;
    std::vector<std::string> sends;
    const char* refusal;
  };
  // The values build on each other: 20,0 becomes 21,5, the same number with a point changes
  // nothing, and 19.25 follows. The last is sent as "19,3" because the object's format has one
  // decimal. "Zahl" takes whole numbers only, so "21,5" must be refused and not shrink to 215 or
  // 21.
  const Case cases[] = {
      {"Soll", "21,5", {value(33, "21,5")}, ""},
      {"Soll", "21.5", {}, ""},  // the same value again: nothing new to send
      {"Soll", "19.25", {value(33, "19,3")}, ""},
      {"Soll", "abc", {}, "Bitte eine Zahl eingeben, z. B. 21,5"},
      {"Zahl", "21,5", {}, "Bitte eine ganze Zahl eingeben"},
      {"Zahl", "21.5", {}, "Bitte eine ganze Zahl eingeben"},
      {"Zahl", "21", {value(26, "21")}, ""},
  };
  for (const Case& c : cases) {
    typeAndOK(c.typed);
    platform::qt::harness::mouseClick(Element(w, c.element));
    EXPECT_EQ(sent(), c.sends) << c.element << " " << c.typed;
    EXPECT_EQ(refusal.toStdString(), c.refusal) << c.element << " " << c.typed;
  }
  // The object keeps the number as typed; rounding to 19,3 happened only in the text that was
  // sent. The refused "abc" afterwards did not change it.
  EXPECT_DOUBLE_EQ(Obj(33).ValDataList[0].Value.asDouble(), 19.25);
}

TEST_F(ViewInput, ThermostatDialogAndBackgroundDoubleClick) {
  visu::TPanorelShowF& w = Open(1);
  w.show();
  onModal([](QDialog* d) {
    auto* room = dynamic_cast<visu::TRoomContrWinF*>(d);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->ObjNamLb->text(), "Raumregler");
    // The object's text is 21,5%0%20,5 and the box shows its first field. Choosing another
    // temperature sends that number alone, not the whole text with its percent signs.
    EXPECT_EQ(room->SollTempCB->currentText(), "21,5");
    ASSERT_TRUE(platform::qt::harness::choose(room->SollTempCB, "19,5"));
    room->OKBtn->click();
  });
  platform::qt::harness::mouseClick(Element(w, "Raum"));
  EXPECT_EQ(sent(), std::vector<std::string>{value(32, "19,5")});

  // The point 700,500 lies outside every element of the cellar, so the double click reaches the
  // background. The setting alone decides whether it calls for the main window, and the counter is
  // reset for each round.
  for (bool front : {false, true}) {
    settings.Config.MainActDblClick = front;
    services.fronts = 0;
    QTest::mouseDClick(w.PaintBox, Qt::LeftButton, {}, QPoint(700, 500));
    EXPECT_EQ(services.fronts, front ? 1 : 0);
  }
}

TEST_F(ViewInput, PopUpOnlyForObjectsWithSwitchingTimes) {
  visu::TPanorelShowF& w = Open(1);
  w.show();
  visu::TViewInput* input = windows.input(1);
  ASSERT_NE(input, nullptr);
  QTest::mouseClick(Element(w, "Zaehler"), Qt::RightButton);
  EXPECT_FALSE(input->ObjPopUpMn->isVisible());
  // -1 stands for no object chosen, so a refused menu must not leave a tag behind. After a menu
  // has opened, the tag is the object's ObjIdx and not its main index 21.
  EXPECT_EQ(input->PopUpTag, -1);
  QTest::mouseClick(Element(w, "Stufe"), Qt::LeftButton);  // the left button opens none
  EXPECT_FALSE(input->ObjPopUpMn->isVisible());
  commands();
  QTest::mouseClick(Element(w, "Stufe"), Qt::RightButton);
  EXPECT_TRUE(input->ObjPopUpMn->isVisible());
  EXPECT_EQ(input->PopUpTag, Obj(21).ObjIdx);
  input->ObjPopUpMn->hide();
}

// A right click as the window system gives it: the press, then the
// context-menu event at the same place, passed up while it is ignored.
void rightClick(QWidget* at, QPoint pos) {
  // QTest sends only the press and the release, so the context-menu event is added by hand. A
  // window that reacted to both would open two menus, which the test below would notice.
  QTest::mouseClick(at, Qt::RightButton, {}, pos);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, at->mapToGlobal(pos));
  QApplication::sendEvent(at, &menu);
  processEvents();
}

TEST_F(ViewInput, OneRightClickOpensOneMenu) {
  visu::TPanorelShowF& w = Open(1);
  w.show();
  visu::TViewInput* input = windows.input(1);
  ASSERT_NE(input, nullptr);
  struct Case {
    const char* element;  // nullptr: the view's background
    bool objectMenu, viewMenu;
  };
  // Each place has one right outcome: the object's menu alone, no menu at all for an object
  // without switching times, or the view's menu alone on the background. Both menus are hidden
  // after each case, since an open one would spoil the next.
  const Case cases[] = {{"Stufe", true, false}, {"Zaehler", false, false}, {nullptr, false, true}};
  for (const Case& c : cases) {
    if (c.element != nullptr)
      rightClick(Element(w, c.element), QPoint(5, 5));
    else
      rightClick(w.PaintBox, QPoint(700, 500));
    const char* where = c.element != nullptr ? c.element : "background";
    EXPECT_EQ(input->ObjPopUpMn->isVisible(), c.objectMenu) << where;
    EXPECT_EQ(w.PopupMenu1->isVisible(), c.viewMenu) << where;
    input->ObjPopUpMn->hide();
    w.PopupMenu1->hide();
  }
}

TEST_F(ViewInput, SwitchingTimesTwiceWaitSixSeconds) {
  script(1110, {std::string("1;21;62&25200&0&an;")});
  visu::TPanorelShowF& w = Open(1);
  visu::TViewInput* input = windows.input(1);
  QTest::mouseClick(Element(w, "Stufe"), Qt::RightButton);
  input->ObjPopUpMn->hide();
  QElapsedTimer sinceOK;
  qint64 waited = -1;
  for (int round = 0; round < 2; ++round) {
    // trigger() below returns only when the dialog has closed, so the handler is set first. The
    // clock starts at the OK of round 0 and is read when the dialog of round 1 is up. waited
    // begins at -1, so a second dialog that never came fails the check for 6000.
    onModal([&, round](QDialog* d) {
      auto* table = qobject_cast<visu::TObjTimeTableF*>(d);
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(table->SteGrid->columnCount(), 3);
      if (round == 1) waited = sinceOK.elapsed();
      table->OKBt->click();
      sinceOK.start();
    });
    input->TimeTableMp->trigger();
  }
  // The second table was fetched only 6 s after the first was sent.
  EXPECT_GE(waited, 6000);
  const std::vector<std::string> calls = commands();
  // The fetched entry 62&25200&0&an goes back as 2&62&25200&0: the state moves to the front and
  // becomes its place in the list aus, halb, an, counted from 0.
  const std::string table = "[int:1111, string:O&Stufe&1;2&62&25200&0;]";
  ASSERT_EQ(calls,
            (std::vector<std::string>{"[int:1110, string:21]", table, "[int:1110, string:21]", table}));
}

TEST_F(ViewInput, EmptiedMacroTimesAreSent) {
  script(1130, {std::string("1;30&3&25200;")});
  visu::TPanorelShowF& w = Open(1);
  onModal([](QDialog* d) {
    auto* table = qobject_cast<visu::TMakroTimesTabF*>(d);
    ASSERT_NE(table, nullptr);
    QTableWidget* g = table->SteGrid;
    // The click makes the only row the current one, which is the row the deletion then takes. The
    // deletion is called directly because the button is disabled at this size.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    processEvents();
    table->DelBtnClick();  // the last row (the button is off below three rows)
    processEvents();
    d->findChild<QPushButton*>("OKBtn")->click();
  });
  w.MacroTimesMp->trigger();
  // The objects are loaded once on the way to the dialog. The emptied table must still be sent, as
  // "0;", or the engine would keep its old times.
  EXPECT_EQ(services.loads, 1);
  EXPECT_EQ(commands(), (std::vector<std::string>{"[int:1130, string:]", "[int:1131, string:0;]"}));
}

TEST_F(ViewInput, GridClicks) {
  struct Case {
    bool inputOK;
    bool onHeader;
    std::vector<std::string> sends;
  };
  const Case cases[] = {
      {true, false, {value(3, "aus")}},
      {true, true, {}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    // inputOK is given when a window opens, so each case needs a fresh one. The lamp is put back
    // to 1, "an", because the first case steps it to "aus"; only from 1 does a click send that
    // text.
    windows.closeAll();
    Obj(3).ValDataList[0].Value.setInt(1);
    visu::TPanorelShowF& w = Open(0, c.inputOK);
    w.show();
    QTableWidget* g = w.ShowGrid;
    ASSERT_NE(g, nullptr);
    commands();
    if (c.onHeader) {
      QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    } else {
      // Row 0 is the lamp, object 3, and column 1 shows its value. visualRect counts from the
      // viewport, so the click has to go to the viewport and not to the grid itself.
      const QRect cell = g->visualRect(g->model()->index(0, 1));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(sent(), c.sends) << c.inputOK << c.onHeader;
  }
}

}  // namespace
}  // namespace visutest
