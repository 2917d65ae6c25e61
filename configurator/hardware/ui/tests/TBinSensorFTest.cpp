// "Taster- und Binärsensoren" offscreen: rows and labels by module id, the
// serial carried to every channel, the address change, the macro of a key,
// the learn functions against a recording hardware and the close box.
#include "configurator/hardware/ui/TBinSensorF.h"

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/LearnWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <set>

#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/shell/controls/CancelF.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/core/AccessRights.h"
#include "platform/ServiceManager.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using platform::qt::harness::processEvents;
using Texts = std::vector<std::string>;

// Answers the dialog's hardware calls without a device. Two of the calls are written as one line
// of text each into a list, in call order, so a test can compare address, host and port in one
// expectation.
struct RecordingHardware : ModuleHardware {
  int SetValue(const std::string&, const std::string&, const std::string&, int, const std::string&,
               int) override {
    // This call and BuildConnectionToEnoInterface leave no entry in calls, so a test cannot tell
    // from that list whether the dialog made one.
    return -1;
  }
  int BuildConnectionToEnoInterface(const std::string&, int) override { return -1; }
  // Hands out a reference to the queue that the tests fill, so an event added in the middle of a
  // wait is there for the next read.
  PendingEvents& events() override { return pending; }
  int ReportValueUsage(const std::string& address, const std::string& key, int count, const std::string& host,
                       int port) override {
    calls.push_back(address + " " + key + " " + std::to_string(count) + " " + host + " " +
                    std::to_string(port));
    return usage;
  }
  bool ConnectToPCBidCos(int port) override {
    calls.push_back("bidcos " + std::to_string(port));
    return true;
  }
  Texts calls;
  // Result of the next ReportValueUsage calls. The tests set 0 for a refusal by the central and 1
  // for a success.
  int usage = 1;
  PendingEvents pending;
};

// Holds the hardware next to the dialog. Members are destroyed in reverse order, so dlg, declared
// last, is gone before hw.
class BinSensor : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ctx.hardware = &hw;
    p.Einst.IPAdrOwn = "10.0.0.2";
    p.Einst.IPCentr = "10.0.0.5";
  }
  // Builds a module with the channels "1" to n. With n = 3 and the serial "ABC0012345" the tests
  // rely on the device addresses "ABC0012345:1" to "ABC0012345:3".
  model::TPSModul* keys(int id, const std::string& serial, int n) {
    std::vector<std::string> channels;
    for (int i = 1; i <= n; ++i) channels.push_back(std::to_string(i));
    model::TPSModul* m = module(id, serial, channels);
    // Puts the devices on the radio bus before the dialog is opened on them; the learn and
    // registration tests expect port 2001 with this bus.
    for (auto& d : m->DeviceList) d->BusTyp = model::BusBidCoSRF;
    return m;
  }
  // Both bounds are handed on as they are. The tests here leave them at -1.
  void open(model::TPSModul* m, int minChannel = -1, int maxChannel = -1) {
    show(dlg, m, minChannel, maxChannel);
  }
  QTableWidget* grid() { return c<QTableWidget>("SteGrid"); }
  // Rows count from 1, as in SteGridSelectCell, but the arguments come the other way round:
  // at(row, column) against SteGridSelectCell(column, row). Column 0 is the label, 1 the macro, 2
  // the address, so at(2, 2) reads item(1, 2). A missing cell gives an empty text, and the
  // comparison fails instead of the test crashing.
  std::string at(int row, int column) {
    const QTableWidgetItem* item = grid()->item(row - 1, column);
    return item ? item->text().toStdString() : std::string();
  }
  // Events queued at the first step of the dialog's wait.
  void eventsOnWait(const std::vector<std::string>& records) {
    // The records are copied into the hook because the caller's list is gone by the time the
    // dialog waits. The flag inside the lambda lets them go out once; a further eventsOnWait call
    // replaces the hook and starts with a fresh flag.
    port.onStep = [this, records, sent = false](long long) mutable {
      if (sent) return;
      sent = true;
      for (const std::string& r : records) hw.pending.add(r);
    };
  }
  RecordingHardware hw;
  std::unique_ptr<TBinSensorF> dlg;
};

TEST_F(BinSensor, RowsAndLabelsByModuleId) {
  model::TPSModul* wheel = keys(6851, "ABC0000001", 2);
  open(wheel);
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text().toStdString(), "Richtung");
  EXPECT_EQ(grid()->rowCount(), 2);
  EXPECT_EQ(at(1, 0), "links");
  EXPECT_EQ(at(2, 0), "rechts");
  EXPECT_EQ(at(2, 2), "ABC0000001:2");
  EXPECT_EQ(at(1, 1), "frei");
  EXPECT_FALSE(c<QLineEdit>("ModNamEdt")->isVisibleTo(dlg.get()));  // a channel range

  model::TPSModul* display = keys(6418, "ABC0000002", 18);
  open(display);
  EXPECT_EQ(grid()->rowCount(), 18);
  EXPECT_EQ(at(1, 0), "1");
  EXPECT_EQ(at(17, 0), "17");
  // Of the 18 rows the last one carries a word in place of its number; row 17 above it still shows
  // "17".
  EXPECT_EQ(at(18, 0), "Display");
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text().toStdString(), "");
  EXPECT_TRUE(c<QWidget>("PicturePnl")->isVisibleTo(dlg.get()));

  model::TPSModul* two = keys(6051, "ABC0000003", 2);
  open(two);
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text().toStdString(), "Taste");
  EXPECT_EQ(grid()->rowCount(), 2);
  EXPECT_TRUE(c<QLineEdit>("ModNamEdt")->isVisibleTo(dlg.get()));
  expectSound(dlg.get());

  model::TPSModul* display2 = keys(6430, "ABC0000004", 2);
  open(display2);
  // This module offers registration as a whole and not key by key, so exactly one of the two
  // buttons may show.
  EXPECT_FALSE(c<QPushButton>("RegisterButtonBt")->isVisible());
  EXPECT_TRUE(c<QPushButton>("RegisterModulBt")->isVisible());
}

TEST_F(BinSensor, TheAddressCellNeedsTheReleaseAndItsSerialReachesEveryChannel) {
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  open(m);
  // Column 2, row 1 is the address cell of the first channel. Without the tick in AdressEditCB the
  // selection ends in an error and no input field opens.
  dlg->SteGridSelectCell(2, 1);
  EXPECT_EQ(port.errors(), (Texts{kManualAddressMsg}));
  EXPECT_FALSE(c<QLineEdit>("AdrInp")->isVisible());
  // Drops the expected error, so the empty check further down speaks for the released edit alone.
  port.clear();

  c<QCheckBox>("AdressEditCB")->click();
  dlg->SteGridSelectCell(2, 1);
  auto* edit = c<QLineEdit>("AdrInp");
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text().toStdString(), "ABC0012345:1");
  // The serial changes and the suffix stays. The second channel must keep its own ":2" and not
  // take over the typed ":1".
  edit->setText("XYZ7654321:1");
  dlg->SteGridSelectCell(1, 2);  // another row: the shown channel is saved
  EXPECT_TRUE(port.errors().empty());
  EXPECT_EQ(m->AdrS, "XYZ7654321");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "XYZ7654321:1");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "XYZ7654321:2");
  EXPECT_EQ(at(2, 2), "XYZ7654321:2");
}

// A wall switch made by hand shows its channels' numbers; the serial typed
// over the first reaches both.
TEST_F(BinSensor, ASerialTypedOverAHandMadeChannelReachesEveryChannel) {
  model::TPSModul* m = keys(6025, "", 2);
  // The module has no serial, so the addresses consist of the channel number alone.
  m->DeviceList[0]->AdrS = ":1";
  m->DeviceList[1]->AdrS = ":2";
  open(m);
  c<QCheckBox>("AdressEditCB")->click();
  dlg->SteGridSelectCell(2, 1);
  auto* edit = c<QLineEdit>("AdrInp");
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text().toStdString(), ":1");
  // Typed without a suffix. The dialog has to add the channel numbers itself, giving
  // "LEQ7654321:1" and "LEQ7654321:2".
  edit->setText("LEQ7654321");
  dlg->SteGridSelectCell(1, 2);
  EXPECT_EQ(m->AdrS, "LEQ7654321");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "LEQ7654321:1");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "LEQ7654321:2");
  EXPECT_EQ(at(2, 2), "LEQ7654321:2");
}

// Enter in the address cell takes the address and keeps the dialog open.
TEST_F(BinSensor, EnterInTheAddressCellTakesTheAddressAndKeepsTheDialog) {
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  open(m);
  c<QCheckBox>("AdressEditCB")->click();
  dlg->SteGridSelectCell(2, 1);
  auto* edit = c<QLineEdit>("AdrInp");
  ASSERT_TRUE(edit->isVisible());
  edit->setText("XYZ7654321:1");
  // In a QDialog, Return can also press the default button, which would close the window; the
  // field has to use up the key.
  QTest::keyClick(edit, Qt::Key_Return);
  processEvents();
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(at(1, 2), "XYZ7654321:1");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "XYZ7654321:1");
}

// The channel control switches as a row selection does, puts the grid
// cursor on the channel's macro cell and follows the grid; a refused name
// keeps the shown channel.
TEST_F(BinSensor, TheChannelControlSwitchesTheChannelAndFollowsTheGrid) {
  model::TPSModul* m = keys(6002, "ABC0012345", 3);
  open(m);
  auto* channel = c<QSpinBox>("AktChannel");
  EXPECT_EQ(channel->value(), 1);
  EXPECT_EQ(channel->maximum(), 3);
  // Typed before the switch and not confirmed in any way, so it reaches the object only if the
  // switch saves the shown channel first.
  c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Flur"));
  channel->setValue(3);
  EXPECT_EQ(obj(m, 0).ObjDescr, "Flur");  // the shown channel saved
  EXPECT_EQ(c<QLineEdit>("ObjNamEdt")->text().toStdString(), obj(m, 2).ObjNam);
  // The counts differ by one: channel 3 is AktDevIdx 2 and grid row 2, but AktSteGridrOW 3, which
  // counts from 1.
  EXPECT_EQ(dlg->AktDevIdx, 2);
  EXPECT_EQ(grid()->currentRow(), 2);
  EXPECT_EQ(grid()->currentColumn(), 1);
  EXPECT_EQ(dlg->AktSteGridrOW, 3);
  EXPECT_EQ(dlg->AktSteGridCol, 1);

  // Qt's row 1 is the second row, so the channel control must go to 2.
  grid()->setCurrentCell(1, 1);
  EXPECT_EQ(channel->value(), 2);
  EXPECT_EQ(dlg->AktDevIdx, 1);

  // Channel 2 is shown and gets the name of channel 1. Leaving it is refused, so the control,
  // already set to 1, must jump back to 2 and the grid cursor must stay on row 1.
  c<QLineEdit>("ObjNamEdt")->setText(QString::fromStdString(obj(m, 0).ObjNam));
  channel->setValue(1);
  EXPECT_EQ(port.errors(), Texts{model::kDuplicateObjectMessage});
  EXPECT_EQ(channel->value(), 2);
  EXPECT_EQ(dlg->AktDevIdx, 1);
  EXPECT_EQ(grid()->currentRow(), 1);
}

TEST_F(BinSensor, AddressChangeKeepsSuffixesAndNumbersTheOthers) {
  model::TPSModul* m = keys(6061, "OLD0000001", 3);
  // With no suffix to keep, the device is numbered by its place in the list: index 2 becomes ":3".
  m->DeviceList[2]->AdrS = "OLD0000001";  // no ":"
  open(m);
  // Answer and input are queued first, because the click runs through the warning and the prompt
  // before it returns.
  port.answer(true);
  port.type("ABC1234567");
  dlg->ChangeAddrBtClick();
  EXPECT_EQ(m->AdrS, "ABC1234567");
  EXPECT_EQ(m->SerNo, "ABC1234567");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "ABC1234567:1");
  EXPECT_EQ(m->DeviceList[2]->AdrS, "ABC1234567:3");
  EXPECT_EQ(at(3, 2), "ABC1234567:3");
  port.answer(false);  // No to the warning leaves it
  dlg->ChangeAddrBtClick();
  EXPECT_EQ(m->AdrS, "ABC1234567");
}

TEST_F(BinSensor, SelectingAMacroReplacesACallAndRefusesOwnStatements) {
  model::TPSObj* target = model::AddNewObject(p, "Licht_aus", true, false);
  target->Used = true;
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  model::TPSObj& key = obj(m, 0);
  key.AnwList = {
      "-\x1C"
      "Makro aufrufen Alt"};
  open(m);
  // SelectMakroBtnClick does not return while the choice is open. The timer is therefore set
  // beforehand and fires inside the modal window's own event loop.
  QTimer::singleShot(0, [] {
    auto* choose = qobject_cast<logic::TSelectMakroF*>(QApplication::activeModalWidget());
    ASSERT_NE(choose, nullptr);
    auto* list = choose->findChild<QListWidget*>("MakroLB");
    const auto found = list->findItems("Licht_aus", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    choose->OKBtnClick();
  });
  dlg->SelectMakroBtnClick();
  // char(28) is the same character as \x1C in the list above. The old call is replaced in its
  // place, so there is still one entry.
  EXPECT_EQ(key.AnwList, (Texts{std::string("-") + char(28) + "Makro aufrufen Licht_aus"}));
  EXPECT_EQ(at(1, 1), "Licht_aus");
  // Cancelling the choice keeps the call.
  QTimer::singleShot(0, [] {
    if (QWidget* choose = QApplication::activeModalWidget()) qobject_cast<QDialog*>(choose)->reject();
  });
  dlg->SelectMakroBtnClick();
  EXPECT_EQ(key.AnwList, (Texts{std::string("-") + char(28) + "Makro aufrufen Licht_aus"}));

  // Two statements of its own instead of a single call, which the choice must not overwrite. The
  // literals are split because a hex escape takes in all hex digits that follow: in "\x1CDann" the
  // letters D and a would become part of the number.
  key.AnwList = {
      "-\x1C"
      "Wenn A = ein",
      "-\x1C"
      "Dann B = aus"};
  dlg->SelectMakroBtnClick();
  EXPECT_EQ(port.errors(), (Texts{kOnlyEmptyMacroMsg}));
  EXPECT_EQ(key.AnwList.size(), 2u);
  port.answer(true);
  dlg->DelMakroBtnClick();
  EXPECT_TRUE(key.AnwList.empty());
  // Column 1 shows "frei" for an empty macro, the target's name for a single call, and "ja" for
  // other statements, as the object editor test expects.
  EXPECT_EQ(at(1, 1), "frei");
}

TEST_F(BinSensor, TheObjectEditorOpensOnTheKeyAndItsMacroIsShownAfterwards) {
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  Texts opened;
  // Takes the place of the object editor. It notes its arguments and gives the object two
  // statements, so the dialog has to read the macro again after the call. The last three numbers
  // are written without blanks, hence "000".
  ctx.goToObj = [&](model::TPSObj& o, int code, int page, int pos, int view, int visu) {
    opened.push_back(o.ObjNam + " " + std::to_string(code) + " " + std::to_string(page) + " " +
                     std::to_string(pos) + std::to_string(view) + std::to_string(visu));
    o.AnwList = {
        "-\x1C"
        "Wenn A = ein",
        "-\x1C"
        "Dann B = aus"};
  };
  open(m);
  dlg->SteGridSelectCell(1, 2);
  dlg->WorkMakroClick();
  dlg->VisuBtClick();
  // Both buttons open the object of the selected second key; they differ in code and page, 1 and 1
  // for the macro, 0 and 4 for the visualisation.
  EXPECT_EQ(opened, (Texts{obj(m, 1).ObjNam + " 1 1 000", obj(m, 1).ObjNam + " 0 4 000"}));
  EXPECT_EQ(at(2, 1), "ja");
  port.answer(false);  // the two statements stay
  dlg->DelMakroBtnClick();
  EXPECT_EQ(port.texts(), (Texts{DeleteMacroQuestion(2)}));
  EXPECT_EQ(obj(m, 1).AnwList.size(), 2u);
}

TEST_F(BinSensor, TheAccessMaskLocksMacrosAndLearning) {
  // Set before the dialog opens, so the locks are in force when its controls are set up.
  ctx.accessMask = [] { return shell::kLockMakros | shell::kLockModulCfg; };
  open(keys(6051, "ABC0012345", 2));
  for (const char* name : {"SteGrid", "WorkMakro", "SelectMakroBtn", "DelMakroBtn", "ObjNamEdt", "RecAdrBt",
                           "RegisterButtonBt", "ModNamEdt", "Memo1", "LocationEd"}) {
    // The same check runs for ten controls; the trace names the one that failed.
    SCOPED_TRACE(name);
    EXPECT_FALSE(c<QWidget>(name)->isEnabled());
  }
  // The description is covered by neither lock and must stay editable.
  EXPECT_TRUE(c<QWidget>("ObjDescrEdt")->isEnabled());
}

TEST_F(BinSensor, ALearntAddressFillsTheCellAndTheDevice) {
  model::TPSModul* m = keys(6061, "ABC0012345", 3);
  m->DeviceList[2]->AdrS = "";
  open(m);
  dlg->SteGridSelectCell(1, 3);
  // The first event has the right serial but reports INSTALL_TEST and must be passed over; taking
  // it would put ":9" into the cell. The key press that follows is the one to learn.
  eventsOnWait(
      {"{\"81\",\"ABC0012345:9\",\"INSTALL_TEST\",true}", "{\"81\",\"ABC0012345:3\",\"PRESS_SHORT\",true}"});
  dlg->RecAdrBtClick();
  EXPECT_EQ(at(3, 2), "ABC0012345:3");
  EXPECT_EQ(m->DeviceList[2]->AdrS, "ABC0012345:3");
  EXPECT_TRUE(c<QPushButton>("OKBtn")->isEnabled());
  EXPECT_EQ(hw.calls, (Texts{"bidcos 2001"}));

  // Another address is asked about; No waits on until the time-out.
  ctx.learnTimeoutSeconds = 2;
  eventsOnWait({"{\"81\",\"KEQ0000009:1\",\"PRESS_SHORT\",true}"});
  port.answer(false);
  dlg->RecAdrBtClick();
  EXPECT_EQ(m->DeviceList[2]->AdrS, "ABC0012345:3");
  // port was not cleared after the first run, so this list also shows that an address with the
  // module's own serial is taken without a question.
  EXPECT_EQ(port.texts(), (Texts{AddressReceivedQuestion("KEQ0000009:1"), NoAddressReceivedMsg(2)}));
}

TEST_F(BinSensor, RegistrationFalseIsARefusalAndTheHostFollowsTheRule) {
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  m->ModTyp = "HmIP-MIO16-PCB";
  open(m);
  hw.usage = 0;  // the central answered false
  dlg->RegisterButtonBtClick();
  EXPECT_EQ(port.warnings(), (Texts{RegisterRefusedMsg("10.0.0.2", 2001)}));
  EXPECT_EQ(hw.calls.back(), "ABC0012345:1 PRESS 1 10.0.0.2 2001");
  port.clear();
  hw.usage = 1;
  dlg->RegisterButtonBtClick();
  EXPECT_EQ(port.texts(), (Texts{kKeyRegisteredMsg}));
}

TEST_F(BinSensor, TheCloseBoxDropsTheShownChannelsEditsAndOkKeepsThem) {
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  // Kept as the object has it, since the expected text after closing is whatever the fixture gave
  // it.
  const std::string before = obj(m, 0).ObjDescr;
  open(m);
  c<QLineEdit>("ObjDescrEdt")->setText("Flur links");
  c<QLineEdit>("LocationEd")->setText("Flur");
  dlg->close();  // the close box
  EXPECT_EQ(obj(m, 0).ObjDescr, before);
  EXPECT_EQ(m->DeviceList[0]->Location, "");
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
  // The same two edits again on the same module, so the way of closing is the one difference
  // between the halves.
  open(m);
  c<QLineEdit>("ObjDescrEdt")->setText("Flur links");
  c<QLineEdit>("LocationEd")->setText("Flur");
  dlg->OKBtnClick();
  EXPECT_EQ(obj(m, 0).ObjDescr, "Flur links");
  EXPECT_EQ(m->DeviceList[0]->Location, "Flur");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(BinSensor, NameFieldKeepsIdentifiersOnlyAndRefusesTakenNames) {
  model::TPSModul* m = keys(6051, "ABC0012345", 2);
  open(m);
  auto* name = c<shell::TExtInpEdt>("ObjNamEdt");
  // Emptied first, so the text compared at the end consists of the typed characters alone.
  name->setText("");
  name->setFocus();
  QTest::keyClicks(name, "T");
  // Built by hand so that the character arrives as the event's text, without a key code for it.
  QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00fc"));
  QApplication::sendEvent(name, &umlaut);
  QStatusBar* bar = c<QStatusBar>("StatusBar");
  EXPECT_EQ(platform::qt::toCp1252(bar->currentMessage()), kObjNameCharsStatus);
  // The next change clears the note.
  QTest::keyClicks(name, "r");
  EXPECT_EQ(bar->currentMessage(), "");
  QTest::keyClicks(name, "-");
  EXPECT_EQ(platform::qt::toCp1252(bar->currentMessage()), kObjNameCharsStatus);
  QTest::keyClicks(name, "1");
  // Of the five characters sent, T, r and 1 are kept; the umlaut and the hyphen are dropped and
  // leave just the note in the status bar.
  EXPECT_EQ(name->text().toStdString(), "Tr1");
  EXPECT_EQ(bar->currentMessage(), "");
  // The second key's name typed into the first: the row change is refused and the index stays at
  // 0.
  name->setText(QString::fromStdString(obj(m, 1).ObjNam));
  dlg->SteGridSelectCell(1, 2);
  EXPECT_EQ(port.errors(), (Texts{model::kDuplicateObjectMessage}));
  EXPECT_EQ(dlg->AktDevIdx, 0);
}

TEST_F(BinSensor, RegistrationWaitsForConfigPendingAndThePress) {
  model::TPSModul* m = keys(6061, "ABC0012345", 3);
  open(m);
  dlg->SteGridSelectCell(1, 3);
  std::string pending;
  // Plays the device in step with the wait: configuration pending at step 20, the status text read
  // at 30, the key press at 40. The text has to be read between the two events, while the dialog
  // is still waiting.
  port.onStep = [&, step = 0](long long) mutable {
    ++step;
    if (step == 20) hw.pending.add("{\"81\",\"ABC0012345:0\",\"CONFIG_PENDING\",true}");
    if (step == 30) pending = platform::qt::toCp1252(c<QStatusBar>("StatusBar")->currentMessage());
    if (step == 40) hw.pending.add("{\"81\",\"ABC0012345:3\",\"PRESS_LONG\",true}");
  };
  dlg->RegisterButtonBtClick();
  EXPECT_EQ(pending, kConfigPendingText);
  EXPECT_EQ(port.texts(), (Texts{kKeyRegisteredMsg}));
  EXPECT_EQ(hw.calls.back(), "ABC0012345:3 PRESS 1 10.0.0.2 2001");

  // The remote display control only asks for the press at the device.
  port.clear();
  // Without the hook no event can arrive, so the hint must come without a key press.
  port.onStep = nullptr;
  m->ModTyp = "HmIP-WRCD";
  dlg->RegisterButtonBtClick();
  EXPECT_EQ(port.texts(), (Texts{kPressKeyNowMsg}));
}

// Adds the registration by way of the interface. Its entries go into the same list with "gw" in
// front, so the order of both ways can be checked together.
struct ModuleRegistration : RecordingHardware {
  bool InterfaceReportValueUsage(const std::string& address, const std::string& key, const std::string& name,
                                 int bus) override {
    // An empty name leaves two blanks in a row, as in "gw ABC0012345:1 PRESS  2001".
    calls.push_back("gw " + address + " " + key + " " + name + " " + std::to_string(bus));
    return refused.count(address) == 0;
  }
  // Addresses that get false from InterfaceReportValueUsage; the others get true.
  std::set<std::string> refused;
};

TEST_F(BinSensor, ModuleRegistrationRetriesLaterChannelsAtTheCentral) {
  ModuleRegistration reg;
  ctx.hardware = &reg;
  p.Einst.DeactivateBidCos = true;
  model::TPSModul* m = keys(6430, "ABC0012345", 3);
  open(m);
  reg.refused = {"ABC0012345:2"};
  // The central refuses as well. Channel 2 thus fails both ways and is reported, yet channel 3 is
  // still tried and the closing message still appears.
  reg.usage = 0;
  dlg->RegisterModulBtClick();
  EXPECT_EQ(reg.calls, (Texts{"gw ABC0012345:1 PRESS  2001", "gw ABC0012345:2 PRESS  2001",
                              "ABC0012345:2 PRESS 1 10.0.0.5 2001", "gw ABC0012345:3 PRESS  2001"}));
  EXPECT_EQ(port.texts(), (Texts{ChannelRegisterFailedMsg("ABC0012345:2"), kDisplayRegisteredMsg}));

  port.clear();
  reg.calls.clear();
  // A refusal on the first channel ends the run at once: one call, no second try at the central
  // and no further channels.
  reg.refused = {"ABC0012345:1"};
  dlg->RegisterModulBtClick();
  EXPECT_EQ(reg.calls.size(), 1u);
  EXPECT_EQ(port.errors(), (Texts{kRegisterFailedMsg}));
}

TEST_F(BinSensor, OneChannelModuleIsNamedByItsObject) {
  // Needed for its name, which is the taken one later on.
  model::TPSModul* other = keys(6051, "XYZ0000001", 2);
  model::TPSModul* m = keys(6065, "ABC0012345", 1);
  open(m);
  EXPECT_FALSE(c<QLineEdit>("ModNamEdt")->isVisibleTo(dlg.get()));
  auto* name = c<shell::TExtInpEdt>("ObjNamEdt");
  name->setText("Klingel");
  // Called directly, because setText does not move the focus and so leaves no field.
  dlg->ObjNamEdtExit();
  EXPECT_EQ(m->Name, "Klingel");
  // A taken name gives a message and the module keeps "Klingel".
  name->setText(QString::fromStdString(other->Name));
  dlg->ObjNamEdtExit();
  EXPECT_EQ(port.texts(), (Texts{kModuleNameTakenMsg}));
  EXPECT_EQ(m->Name, "Klingel");
}

TEST_F(BinSensor, ShowingStartsTheBidCosServiceUnlessTheCentralRunsTheEngine) {
  platform::FakeServiceManager services;
  services.services["BidCos-Service"].script = {platform::ServiceState::Stopped};
  // The start is counted but fails, so one run shows both the attempt and the message.
  services.services["BidCos-Service"].refuseStart = true;
  ctx.services = &services;
  p.Einst.TaskRInCent = false;
  open(keys(6051, "ABC0012345", 2));
  EXPECT_EQ(port.errors(), (Texts{kBidCosStartMsg}));
  EXPECT_EQ(services.services["BidCos-Service"].starts, 1);
  port.clear();
  p.Einst.TaskRInCent = true;
  // The service still reads as stopped, so the count staying at 1 is due to the setting and not to
  // the service's state.
  open(keys(6051, "ABC0012346", 2));
  EXPECT_TRUE(port.texts().empty());
  EXPECT_EQ(services.services["BidCos-Service"].starts, 1);
}

TEST_F(BinSensor, TheLearnWaitEndsOnAbbruch) {
  model::TPSModul* m = keys(6061, "ABC0012345", 3);
  open(m);
  port.onStep = [this](long long ms) {
    if (ms < 500) return;
    // The test has no pointer to the cancel window, so it looks among the top-level widgets and
    // sets the flag on the visible one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* cancel = qobject_cast<shell::TCancelF*>(w); cancel && cancel->isVisible())
        cancel->CancelState = true;
  };
  dlg->RecAdrBtClick();
  EXPECT_LT(port.waitedMs, 5000);
  // Neither a time-out nor a success is reported after a cancel, the OK button is usable again,
  // and the address stays as it was.
  EXPECT_TRUE(port.texts().empty());
  EXPECT_TRUE(c<QPushButton>("OKBtn")->isEnabled());
  EXPECT_EQ(m->DeviceList[0]->AdrS, "ABC0012345:1");
}

}  // namespace
}  // namespace hardware
