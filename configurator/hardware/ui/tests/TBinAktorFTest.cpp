// The actuator dialog "Aktoren", driven as a user would.
#include "configurator/hardware/ui/TBinAktorF.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/core/AccessRights.h"
#include "platform/qt/QtText.h"
#include "platform/qt/testing/RecordingBeeper.h"

namespace hardware {
namespace {

using platform::qt::harness::processEvents;
using Texts = std::vector<std::string>;

// Opens the dialog on modules built in memory, fills its fields and its grid of switching times,
// and checks what reaches the module, its devices and their objects. Edits stay in the controls
// until something stores them: leaving a cell or field, changing the channel, or OK. Most tests
// therefore first do the step that stores and then look at the model. Questions are answered from
// replies given to port beforehand, and its recorded texts show which messages appeared.
class Aktoren : public testing::ActuatorFixture {
 protected:
  // The defaults of -1 mean no channel range, so the dialog covers the whole module.
  void open(model::TPSModul* m, int minChannel = -1, int maxChannel = -1) {
    show(dlg, m, minChannel, maxChannel);
  }
  QTableWidget* grid() { return c<QTableWidget>("SteGrid"); }
  // Rows are counted with the heading as row 0, as SteGridSelectCell does, so design row 1 is
  // table row 0. A cell without an item reads as empty. The order here is row, column, while edit
  // and SteGridSelectCell take the column first.
  QString cell(int designRow, int column) {
    const QTableWidgetItem* item = grid()->item(designRow - 1, column);
    return item ? item->text() : QString();
  }
  // Opens the cell's editor, puts text in it and leaves it for the first cell.
  void edit(int column, int designRow, const QString& text) {
    // Each column has its own editor, laid over the selected cell. The text only reaches the grid
    // when another cell is selected, which the last line does.
    dlg->SteGridSelectCell(column, designRow);
    if (column == 0) c<QComboBox>("ValCB")->setCurrentText(text);
    if (column == 1) c<QComboBox>("TagCB")->setCurrentText(text);
    if (column == 2) c<shell::TClockInpE>("ClockEdt")->SetText(text);
    if (column == 3) c<shell::TClockInpE>("DauerEdt")->SetText(text);
    dlg->SteGridSelectCell(1, 1);
  }
  QString statusText() { return c<QStatusBar>("StatusBar")->currentMessage(); }
  std::unique_ptr<TBinAktorF> dlg;
};

TEST_F(Aktoren, OneChannelModuleIsNamedAfterItsObject) {
  model::TPSModul* m = module(6001, "X", {"1"});
  module(6002, "Y", {"1"})->Name = "Taken_Name";
  // The list keeps its own text for each module beside the module's Name, so both are changed to
  // keep them in step.
  p.ModulList.setText(1, "Taken_Name");
  open(m);
  expectSound(dlg.get());
  EXPECT_FALSE(c<QSpinBox>("AktChannelSE")->isVisible());
  EXPECT_FALSE(c<QLineEdit>("ModNamEdt")->isVisible());
  EXPECT_FALSE(c<QLabel>("ChannelBezLb")->isVisible());
  auto* name = c<QLineEdit>("ObjNamEdt");
  // Blanks count as underscores when names are compared, so "Taken Name" collides with
  // "Taken_Name" and the old name stays.
  name->setText("Taken Name");
  dlg->ObjNamEdtExit();
  EXPECT_EQ(port.texts(), Texts{kModuleNameTakenMsg});
  EXPECT_EQ(m->Name, "M6001_X");
  name->setText("Licht Flur");
  dlg->ObjNamEdtExit();
  EXPECT_EQ(m->Name, "Licht_Flur");
  // Leaving the field also renames the entry in the module list, so the module is found under its
  // new name at once.
  EXPECT_EQ(p.ModulList.find("Licht_Flur"), m);
  dlg->OKBtnClick();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(m->Name, "Licht Flur");  // OK: as typed
  EXPECT_EQ(obj(m, 0).ObjNam, "Licht_Flur");
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(Aktoren, GridRulesOfTheSwitchingTimes) {
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  // A stored switching time is value;weekday;time;duration, in the order of the four grid columns.
  obj(m, 0).TimeTabList = std::make_unique<std::vector<std::string>>(Texts{"ein;Montag;07:00:00;00:10:00"});
  open(m);
  ASSERT_EQ(grid()->columnCount(), 4);  // ValCode 2: with duration
  // The grid has 13 rows for entries; the added one is the heading, which the row numbers of the
  // dialog include.
  EXPECT_EQ(grid()->rowCount() + 1, 14);
  EXPECT_EQ(cell(1, 3), "00:10:00");
  edit(0, 1, "aus");
  EXPECT_EQ(cell(1, 0), "aus");
  EXPECT_EQ(cell(1, 3), "");  // "aus" clears the duration
  // The row now says "aus", so its duration cell must refuse with a message and open no editor.
  dlg->SteGridSelectCell(3, 1);
  EXPECT_EQ(port.errors(), Texts{kNoOffDurationMsg});
  EXPECT_FALSE(c<shell::TClockInpE>("DauerEdt")->isVisible());

  edit(0, 2, "ein");
  edit(1, 2, "Dienstag");
  // SA and SU are short forms which the grid replaces with the full words, and these are also what
  // is stored.
  edit(2, 2, "SA");
  EXPECT_EQ(cell(2, 2), "Sonnenaufgang");
  edit(2, 2, "SU");
  EXPECT_EQ(cell(2, 2), "Sonnenuntergang");
  edit(0, 3, "ein");  // no weekday: not stored
  edit(2, 3, "12:00:00");
  edit(2, 3, "");  // the blank time empties the cell
  EXPECT_EQ(cell(3, 2), "");
  // The stored list further down shows the result: 25 hours becomes 23:00:00, not an error.
  edit(2, 1, "25:00:00");  // corrected by the time input

  // Selecting the last row adds one; deleting shrinks only above 14 rows.
  dlg->SteGridSelectCell(0, 13);
  EXPECT_EQ(grid()->rowCount() + 1, 15);
  dlg->SteGridSelectCell(1, 4);
  dlg->DelBtnClick();
  EXPECT_EQ(grid()->rowCount() + 1, 14);
  // Row 4 is empty, so the entries above it survive both deletions. The first goes from 15 rows to
  // 14, the second stays at 14.
  dlg->DelBtnClick();
  EXPECT_EQ(grid()->rowCount() + 1, 14);

  // Leaving channel 1 writes its grid to the object. Row 3 has a value but no weekday and is left
  // out, and the empty durations leave a trailing semicolon.
  c<QSpinBox>("AktChannelSE")->setValue(2);
  EXPECT_EQ(*obj(m, 0).TimeTabList, (Texts{"aus;Montag;23:00:00;", "ein;Dienstag;Sonnenuntergang;"}));
  EXPECT_EQ(cell(1, 0), "");  // channel 2 has none
}

TEST_F(Aktoren, ClockErrorsAndStatusTexts) {
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  open(m);
  platform::qt::harness::RecordingBeeper beeper;
  dlg->SteGridSelectCell(2, 1);
  auto* clock = c<shell::TClockInpE>("ClockEdt");
  clock->setCursorPosition(0);
  // An hour cannot start with 9, so the input corrects the key and says so in the status bar.
  QTest::keyClicks(clock, "9");
  // The expected text is held in the Windows code page, so the Unicode text of the status bar is
  // converted before comparing.
  EXPECT_EQ(platform::qt::toCp1252(statusText()), kTimeCorrectedStatus);
  // Reporting a check without an error clears the status again.
  dlg->timeInputCheck(1, 0);
  EXPECT_EQ(statusText(), "");
  // A wrong time is refused with the form it must have: its editor stays
  // over its cell with the text, and neither a move nor OK goes on.
  clock->SetText("1");
  dlg->SteGridSelectCell(1, 1);
  EXPECT_EQ(port.errors(), Texts{logic::kInvalidClock});
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_TRUE(clock->isVisible());
  EXPECT_TRUE(clock->Text().startsWith("1"));
  // OK has to store the open editor first. That fails on the incomplete time, so the dialog must
  // stay open.
  dlg->OKBtnClick();
  EXPECT_TRUE(dlg->isVisible());
  clock->SetText("07:30:00");
  dlg->SteGridSelectCell(1, 1);
  EXPECT_EQ(cell(1, 2), "07:30:00");
  EXPECT_FALSE(clock->isVisible());
  port.clear();

  auto* name = c<QLineEdit>("ObjNamEdt");
  name->clear();
  // Typed keys go through the field's filter, unlike setText, so this part uses real key events.
  name->setFocus();
  QTest::keyClicks(name, "1");  // a digit first
  EXPECT_EQ(platform::qt::toCp1252(statusText()), kObjNameCharsStatus);
  // The next change clears the note; the next repair shows it again.
  QTest::keyClicks(name, "K");
  EXPECT_EQ(statusText(), "");
  // The umlaut is sent as an event carrying its text, with no key code. It is dropped from the
  // name, which is why "Kche" results below.
  QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00fc"));
  QApplication::sendEvent(name, &umlaut);
  EXPECT_EQ(platform::qt::toCp1252(statusText()), kObjNameCharsStatus);
  QTest::keyClicks(name, "che");
  EXPECT_EQ(name->text(), "Kche");
  EXPECT_EQ(statusText(), "");
  // Four characters are there already, so 28 of the 40 fit before the limit of 32 is reached and
  // the rest are refused.
  QTest::keyClicks(name, QString(40, 'x'));
  EXPECT_EQ(name->text().size(), 32);
  EXPECT_EQ(platform::qt::toCp1252(statusText()), kObjNameLengthStatus);
}

// Changing the channel stores the name first, so a bad name has to stop the change. Otherwise the
// user would be looking at channel 2 while the name of channel 1 is still unresolved.
TEST_F(Aktoren, ATakenOrInvalidNameKeepsTheChannel) {
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  model::AddNewObject(p, "Flurlicht", true, false);
  open(m);
  auto* name = c<QLineEdit>("ObjNamEdt");
  // Differs from the existing object only in case, which is enough to count as a duplicate.
  name->setText("flurlicht");
  c<QSpinBox>("AktChannelSE")->setValue(2);
  EXPECT_EQ(port.errors(), Texts{model::kDuplicateObjectMessage});
  // The number has already moved to 2 when the name is refused, so it must be set back to match
  // AktDevIdx, which counts from 0.
  EXPECT_EQ(c<QSpinBox>("AktChannelSE")->value(), 1);
  EXPECT_EQ(dlg->AktDevIdx, 0);
  name->setText("Kueche 2");
  c<QSpinBox>("AktChannelSE")->setValue(2);
  EXPECT_EQ(obj(m, 0).ObjNam, "Kueche_2");
  // After a successful change the field shows the name of the second channel's object.
  EXPECT_EQ(name->text().toStdString(), obj(m, 1).ObjNam);
  port.clear();
  name->setText("2x");  // pasted past the filter
  dlg->OKBtnClick();
  EXPECT_EQ(port.errors(), Texts{kInvalidObjNameMsg});
  EXPECT_NE(dlg->result(), QDialog::Accepted);
}

TEST_F(Aktoren, AddressChangeKeepsTheSuffixes) {
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  auto d = std::make_unique<model::TDevice>();
  d->ModulP = m;
  // This device has no channel suffix, unlike the other two. The address change gives it one from
  // its position, so it ends as "Y:3".
  d->AdrS = "X";
  d->ObjP = model::AddNewObject(p, "Dritter", true, false);
  // Device and object point at each other. The raw pointer has to be taken before the device is
  // moved into the list.
  d->ObjP->DeviceP = d.get();
  m->DeviceList.push_back(std::move(d));
  // The count is kept apart from the list and must be raised by hand with it.
  m->CntDev = 3;
  open(m);
  c<QSpinBox>("AktChannelSE")->setValue(2);
  EXPECT_TRUE(c<QPushButton>("ChangeAddrBt")->isVisible());
  // Replies are queued before the click, since question and input prompt are both answered while
  // the handler runs.
  port.answer(true);
  port.type("Y");
  dlg->ChangeAddrBtClick();
  EXPECT_EQ(port.texts(), (Texts{kChangeAddressQuestion, "Adresse"}));
  EXPECT_EQ(m->DeviceList[0]->AdrS, "Y:1");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "Y:2");
  EXPECT_EQ(m->DeviceList[2]->AdrS, "Y:3");
  // The field follows the change and shows the address of channel 2, the one open, not that of the
  // module.
  EXPECT_EQ(c<TELVSpezInp>("AdressEd")->Value(), "Y:2");
  port.answer(false);
  dlg->ChangeAddrBtClick();  // "Nein": nothing changes
  EXPECT_EQ(m->AdrS, "Y");
}

TEST_F(Aktoren, WarningsOnEnteringAddressAndInterface) {
  // With an interface in the list the combo box is shown; its warning depends on the user entering
  // it.
  p.HdwIfList.add("CCU", std::make_unique<model::THdwInterface>());
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  open(m);
  EXPECT_TRUE(c<QComboBox>("InterfCB")->isVisible());
  platform::qt::harness::enter(c<QComboBox>("InterfCB"));
  platform::qt::harness::enter(c<TELVSpezInp>("AdressEd"));
  // Entering the box a second time adds no text: each of the two warnings comes once.
  platform::qt::harness::enter(c<QComboBox>("InterfCB"));
  EXPECT_EQ(port.texts(), (Texts{kInterfaceWarning, kAddressWarning}));
  // Built on the same ctx but otherwise new, so a flag kept in the dialog object itself would let
  // the warning appear again here. It is set up by hand and not shown.
  TBinAktorF second(ctx);  // the flag holds for every module dialog of the run
  second.ModulP = m;
  second.Init(0, 6001);
  second.InterfCBEnter();
  EXPECT_EQ(port.texts().size(), 2u);
  m->DeviceList[0]->BusTyp = model::BusIP;
  dlg->AdressEdEnter();
  EXPECT_EQ(port.texts().size(), 2u);
}

// Device code 10010 with value code 10100 brings up the heating part, where the channel is tied to
// a switching object and a profile number.
TEST_F(Aktoren, HeatingAssignmentWithProfilesUpToSeven) {
  model::TPSModul* m = module(6001, "X", {"1"});
  model::TPSModul* actors = module(6002, "A", {"1", "2"});
  obj(actors, 0).ObjNam = "Heizung";
  obj(actors, 1).TypInfo = "1Z:a;2Z:b;3Z:c";  // three states: no switch
  // The names were changed directly in the objects, so the object list has to be brought in line
  // before the dialog reads it.
  model::SyncObjListNames(p);
  obj(m, 0).DevCode = 10010;
  obj(m, 0).ValCode = 10100;
  open(m);
  EXPECT_TRUE(c<QWidget>("BinActorPn")->isVisible());
  EXPECT_EQ(c<QComboBox>("ValCB")->itemText(0), "6,0");
  auto* heat = c<QComboBox>("HeatActorCB");
  QStringList listed;
  for (int i = 0; i < heat->count(); ++i) listed << heat->itemText(i);
  EXPECT_TRUE(listed.contains("Heizung"));
  // An object with three states cannot simply be switched on and off, so it must not be offered.
  EXPECT_FALSE(listed.contains(QString::fromStdString(obj(actors, 1).ObjNam)));
  heat->setCurrentText("Heizung");
  // 9 is above the limit of the field and becomes 7, which is also what is stored as the second
  // part of ExtHdwInfo.
  c<QSpinBox>("HeatProfSE")->setValue(9);
  EXPECT_EQ(c<QSpinBox>("HeatProfSE")->value(), 7);
  dlg->OKBtnClick();
  EXPECT_EQ(m->DeviceList[0]->ExtHdwInfo, "Heizung;7;;0");
  // Opening again checks the way back: object and profile are read from the stored text.
  open(m);
  EXPECT_EQ(c<QComboBox>("HeatActorCB")->currentText(), "Heizung");
  EXPECT_EQ(c<QSpinBox>("HeatProfSE")->value(), 7);
}

TEST_F(Aktoren, TheCloseBoxDropsTheShownChannelAndOkKeepsIt) {
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  open(m);
  c<QLineEdit>("LocationEd")->setText("Keller");
  c<QPlainTextEdit>("Memo1")->setPlainText("Zeile 1\nZeile 2");
  // The close box must not take the path that stores, although the fields hold changed text.
  dlg->close();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(m->DeviceList[0]->Location, "");
  EXPECT_TRUE(obj(m, 0).Note.empty());
  open(m);
  c<QLineEdit>("LocationEd")->setText("Keller");
  c<QPlainTextEdit>("Memo1")->setPlainText("Zeile 1\nZeile 2");
  dlg->OKBtnClick();
  EXPECT_EQ(m->DeviceList[0]->Location, "Keller");
  // Each line of the memo becomes one entry of the note.
  EXPECT_EQ(obj(m, 0).Note, (Texts{"Zeile 1", "Zeile 2"}));
}

TEST_F(Aktoren, RollerShutterRunTimesAreSaved) {
  model::TPSModul* m = module(20130, "R", {"1"}, model::SysShelly);
  m->ModID = 20130;
  // Three states with device code 1300 make this a roller shutter, so the panel with run times
  // replaces the channel panel.
  obj(m, 0).TypInfo = "1Z:oben;2Z:halb;3Z:unten";
  obj(m, 0).DevCode = 1300;
  open(m);
  EXPECT_TRUE(c<QWidget>("RolloPnl")->isVisible());
  EXPECT_FALSE(c<QWidget>("ChannelPnl")->isVisible());
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), "Wert");
  EXPECT_TRUE(c<QLineEdit>("edIPAddr")->isVisible());
  EXPECT_EQ(c<QPushButton>("ChangeAddrBt")->text(), "&Ger\u00e4tename");
  // The total run time is stored under state 1, giving "1V:B44". That is why the box for single
  // states has only two entries, for states 2 and 3.
  c<QSpinBox>("GesLaufSE")->setValue(44);
  auto* state = c<QComboBox>("RolloZustCB");
  ASSERT_EQ(state->count(), 2);
  c<QSpinBox>("ZustLaufSE")->setValue(12);
  state->setCurrentIndex(1);
  // The handler takes the 12 seconds over for the state being left and then loads the next. State
  // 3 has no stored time, so 5 is shown until 7 is entered.
  dlg->RolloZustCBChange();
  EXPECT_EQ(c<QSpinBox>("ZustLaufSE")->value(), 5);
  c<QSpinBox>("ZustLaufSE")->setValue(7);
  dlg->OKBtnClick();
  EXPECT_EQ(obj(m, 0).TypInfo, "1Z:oben;2Z:halb;3Z:unten;1V:B44;2V:B12;3V:B7");
}

// A Shelly device's IP address that is none is refused at its field and
// nothing of it is stored; a good one is.
TEST_F(Aktoren, AShellyIPAddressThatIsNoneIsRefused) {
  model::TPSModul* m = module(20130, "R", {"1"}, model::SysShelly);
  m->DeviceList[0]->AdrSOutput = "10.0.0.7";
  open(m);
  auto* ip = c<QLineEdit>("edIPAddr");
  // Four numbers with dots, but 999 does not fit into a byte, so the form alone is not enough to
  // pass.
  ip->setText("999.1.1.1");
  dlg->OKBtnClick();
  EXPECT_EQ(port.errors(), Texts{kInvalidIPAddressMsg});
  // After the refusal the dialog stays open, so the same window can take the corrected address.
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(m->DeviceList[0]->AdrSOutput, "10.0.0.7");
  port.clear();
  ip->setText("192.168.1.20");
  dlg->OKBtnClick();
  EXPECT_TRUE(port.errors().empty());
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(m->DeviceList[0]->AdrSOutput, "192.168.1.20");
}

TEST_F(Aktoren, AccessLocksAndHelp) {
  model::TPSModul* m = module(6312, "X", {"1", "2"});
  m->ModID = 6312;
  // Set bits lock something, and the mask has to be in place before the dialog opens. The name,
  // the macro button and the times are locked, while the description stays open to editing.
  ctx.accessMask = [] { return shell::kLockMakros | shell::kLockTimeTables; };
  open(m);
  EXPECT_FALSE(c<QPushButton>("MakroBtn")->isEnabled());
  EXPECT_FALSE(c<QLineEdit>("ObjNamEdt")->isEnabled());
  EXPECT_FALSE(c<QTableWidget>("SteGrid")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("DelAllBtn")->isEnabled());
  EXPECT_TRUE(c<QLineEdit>("ObjDescrEdt")->isEnabled());
  EXPECT_EQ(dlg->helpKeyword(), "MP3 Funkgong mit Signalleuchte");
  c<QSpinBox>("AktChannelSE")->setValue(2);
  // Asks whether the grid itself is hidden within the dialog, apart from whether the window is on
  // screen.
  EXPECT_FALSE(grid()->isVisibleTo(dlg.get()));  // 6312: no times for the second device
}

TEST_F(Aktoren, MacroAndVisualisationOpenTheObjectEditor) {
  model::TPSModul* m = module(6001, "X", {"1", "2"});
  std::vector<std::pair<std::string, int>> opened;
  // Stands in for the object editor. Code and page are packed into one number, so 11 is code 1,
  // page 1 and 4 is code 0, page 4. The changed description proves that the dialog reloads the
  // object afterwards.
  ctx.goToObj = [&](model::TPSObj& o, int code, int page, int, int, int) {
    opened.emplace_back(o.ObjNam, code * 10 + page);
    o.ObjDescr = "vom Editor";
  };
  open(m);
  dlg->MakroBtnClick();
  // Without the reload the field would keep the old text, and the next store would overwrite what
  // the editor had changed.
  EXPECT_EQ(c<QLineEdit>("ObjDescrEdt")->text(), "vom Editor");  // loaded again
  dlg->VisuBtClick();
  EXPECT_EQ(opened,
            (std::vector<std::pair<std::string, int>>{{obj(m, 0).ObjNam, 11}, {obj(m, 0).ObjNam, 4}}));
  // The first reply is "no", so the entry must survive; only the second attempt empties the grid.
  port.answer(false);
  edit(0, 1, "ein");
  dlg->DelAllBtnClick();
  EXPECT_EQ(port.texts(), Texts{kDeleteAllMsg});
  EXPECT_EQ(cell(1, 0), "ein");
  port.answer(true);
  dlg->DelAllBtnClick();
  EXPECT_EQ(cell(1, 0), "");
}

// The range 1 to 2 is given in device indexes counted from 0, while the channel field counts from
// 1 within the range. Channel 1 is thus device 1, channel 2 is device 2, and device 0 is out of
// reach.
TEST_F(Aktoren, AChannelRangeOfACompositeModule) {
  model::TPSModul* m = module(6001, "X", {"1", "2", "3"});
  open(m, 1, 2);
  EXPECT_EQ(dlg->AktDevIdx, 1);
  EXPECT_EQ(c<QSpinBox>("AktChannelSE")->maximum(), 2);
  EXPECT_EQ(c<QLineEdit>("ObjNamEdt")->text().toStdString(), obj(m, 1).ObjNam);
  c<QSpinBox>("AktChannelSE")->setValue(2);
  EXPECT_EQ(dlg->AktDevIdx, 2);
  c<QLineEdit>("LocationEd")->setText("Bad");
  dlg->OKBtnClick();
  // Shows that storing uses the device index and not the number in the channel field, which would
  // have hit device 1.
  EXPECT_EQ(m->DeviceList[2]->Location, "Bad");
  EXPECT_EQ(m->Name, "M6001_X");  // the module name field stays the module's
}

}  // namespace
}  // namespace hardware
