// The HomeMatic analog sensor dialog with the real statement editor in its
// value-range mode.
#include "configurator/hardware/ui/TAnalogSensorF.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/ui/SensorDialogs.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/core/StatementLines.h"
#include "format/StatementMarks.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using Texts = std::vector<std::string>;

// Runs the analog sensor dialog with the real statement editor, but replaces the editor's modal
// run by a function that fills its model. Value ranges live as sections of statements in a channel
// object's AnwList; the grid lists them and the buttons add, edit or delete them. Expected lists
// come from BuildRangeSection, the same function that addRange uses, so the tests compare whole
// sections without spelling out their format. Addresses, descriptions and access rights are
// checked on the same dialog.
class SensorenHomeMatic : public testing::ActuatorFixture {
 protected:
  model::TPSModul* sensor() {
    model::TPSModul* m = module(6601, "ABC0000001", {"1", "2"});
    m->ModID = 6601;
    for (auto& d : m->DeviceList) d->ValueType = "TEMPERATURE";
    return m;
  }
  // Appends the section at the end without sorting, so the order of calls is the stored order. The
  // number of statements may be 0, which gives a range without a body.
  void addRange(model::TPSObj& o, const std::string& from, const std::string& to, int statements) {
    std::vector<std::string> body;
    for (int i = 0; i < statements; ++i) body.push_back("Makro aufrufen M");
    const auto s = logic::BuildRangeSection(o.ObjNam, from, to, body);
    o.AnwList.insert(o.AnwList.end(), s.begin(), s.end());
  }
  // The hook can be set only after show, because dlg is empty before the first call. A test that
  // wants another hook must assign it after open, which would otherwise overwrite it.
  void open(model::TPSModul* m) {
    show(dlg, m);
    // The editor's window is filled through its model: one statement, OK.
    dlg->execEditor = [](logic::TEditMakroF& e) {
      e.model().AddStatement("Makro aufrufen Heizen");
      e.model().Ok();
      return 1;
    };
  }
  QTableWidget* grid() { return c<QTableWidget>("SteGrid"); }
  // Rows count from 1 and columns from 0, so cell(1, 0) is the start of the first range. A missing
  // item reads as "", the same as a blank one.
  std::string cell(int designRow, int column) {
    const QTableWidgetItem* item = grid()->item(designRow - 1, column);
    return item ? platform::qt::toCp1252(item->text()) : std::string();
  }
  std::unique_ptr<TAnalogSensorF> dlg;
};

TEST_F(SensorenHomeMatic, RangesAreShownSortedWithTheUnit) {
  model::TPSModul* m = sensor();
  // The ranges are stored in the order 20, 0, 10, so ascending rows can only come from the
  // dialog's sorting.
  addRange(obj(m, 0), "20,0", "30,0", 1);
  addRange(obj(m, 0), "0,0", "10,0", 1);
  addRange(obj(m, 0), "10,0", "20,0", 1);
  open(m);
  EXPECT_EQ(grid()->rowCount(), 4);  // one empty row for a new range
  EXPECT_EQ(cell(1, 0), "0,0");
  EXPECT_EQ(cell(2, 0), "10,0");
  EXPECT_EQ(cell(3, 0), "20,0");
  EXPECT_EQ(cell(3, 1), "30,0");
  EXPECT_EQ(cell(4, 0), "");
  EXPECT_EQ(c<QLabel>("EinheitLb")->text(), QStringLiteral("\u00b0C"));
  EXPECT_EQ(c<QLabel>("ValNameLb")->text(), QStringLiteral("Werte in "));
}

TEST_F(SensorenHomeMatic, ANewRangeIsWrittenThroughTheStatementEditor) {
  model::TPSModul* m = sensor();
  open(m);
  c<QLineEdit>("FloatInpFrom")->setText(QStringLiteral("18"));
  c<QLineEdit>("FloatInpTo")->setText(QStringLiteral("21,5"));
  c<QPushButton>("NewRangeBtn")->click();
  EXPECT_TRUE(port.texts().empty());
  // The typed "18" is stored as "18,0" with one decimal, while "21,5" stays as it is.
  const auto want = logic::BuildRangeSection(obj(m, 0).ObjNam, "18,0", "21,5", {"Makro aufrufen Heizen"});
  EXPECT_EQ(obj(m, 0).AnwList, want);
  EXPECT_EQ(cell(1, 0), "18,0");
  EXPECT_EQ(grid()->rowCount(), 2);
}

TEST_F(SensorenHomeMatic, BadNumbersNameTheirColumn) {
  model::TPSModul* m = sensor();
  open(m);
  // The first attempt fails on the start value and names column 1; the second has a valid start
  // and fails on the end, naming column 2. Neither may leave a section in the object.
  c<QLineEdit>("FloatInpFrom")->setText(QStringLiteral("abc"));
  c<QLineEdit>("FloatInpTo")->setText(QStringLiteral("5"));
  c<QPushButton>("NewRangeBtn")->click();
  c<QLineEdit>("FloatInpFrom")->setText(QStringLiteral("1"));
  c<QLineEdit>("FloatInpTo")->setText(QStringLiteral("x"));
  c<QPushButton>("NewRangeBtn")->click();
  EXPECT_EQ(port.errors(), (Texts{std::string(kBadNumberMsg) + " 1", std::string(kBadNumberMsg) + " 2"}));
  EXPECT_TRUE(obj(m, 0).AnwList.empty());
  EXPECT_EQ(cell(2, 1), "x");  // the typed texts stay in the row
}

TEST_F(SensorenHomeMatic, DeletingARangeWithStatementsAsksFirst) {
  model::TPSModul* m = sensor();
  // Two statements are put in because their number appears in the question.
  addRange(obj(m, 0), "0,0", "10,0", 2);
  open(m);
  grid()->setCurrentCell(0, 0);
  // Refusing must leave the range and the selection alone: the second click below deletes the same
  // row without selecting it again.
  port.answer(false);
  c<QPushButton>("DelRangeBtn")->click();
  EXPECT_EQ(port.texts(),
            Texts{"Der Bereich 0,0 bis 10,0 hat 2 Anweisungen, soll er wirklich gel\xF6scht werden?"});
  EXPECT_FALSE(obj(m, 0).AnwList.empty());
  port.answer(true);
  c<QPushButton>("DelRangeBtn")->click();
  EXPECT_TRUE(obj(m, 0).AnwList.empty());
  EXPECT_EQ(cell(1, 0), "");
  EXPECT_EQ(grid()->rowCount(), 1);  // the only range gone: one empty row
}

// The program's one statement editor, last used on another object's whole
// program, edits, adds and deletes the ranges over the dialog and goes
// back to being a window of its own.
TEST_F(SensorenHomeMatic, RangesGoThroughTheProgramsStatementEditorWhenItHasOne) {
  model::TPSModul* m = sensor();
  addRange(obj(m, 0), "0,0", "10,0", 0);
  logic::TEditMakroF shared(p, port);
  model::TPSObj& other = obj(m, 1);
  // The editor is first set up on the second channel's object, so the check that this object's
  // AnwList stays empty shows that nothing was written to the wrong program.
  shared.AktObjP = &other;
  shared.Init0();
  shared.Init();
  ctx.statementEditor = [&] { return &shared; };
  open(m);
  std::vector<const QObject*> parents;
  // Replaces the hook set by open and notes the editor's parent during each run. It must be the
  // dialog both times, and null again once the runs are over.
  dlg->execEditor = [&](logic::TEditMakroF& e) {
    EXPECT_EQ(&e, &shared);
    parents.push_back(e.parent());
    e.model().AddStatement("Makro aufrufen Heizen");
    e.model().Ok();
    return 1;
  };
  // The existing range has no statements yet; editing it adds the first one, and the new range
  // from 20 to 30 then gets its own.
  grid()->setCurrentCell(0, 0);
  c<QPushButton>("WorkAnwBtn")->click();
  c<QLineEdit>("FloatInpFrom")->setText(QStringLiteral("20"));
  c<QLineEdit>("FloatInpTo")->setText(QStringLiteral("30"));
  c<QPushButton>("NewRangeBtn")->click();
  EXPECT_EQ(parents, (std::vector<const QObject*>{dlg.get(), dlg.get()}));
  EXPECT_EQ(shared.parent(), nullptr);
  EXPECT_TRUE(other.AnwList.empty());
  // The expected list is the two sections one after the other, lower range first, each with one
  // statement.
  auto want = logic::BuildRangeSection(obj(m, 0).ObjNam, "0,0", "10,0", {"Makro aufrufen Heizen"});
  const auto second = logic::BuildRangeSection(obj(m, 0).ObjNam, "20,0", "30,0", {"Makro aufrufen Heizen"});
  want.insert(want.end(), second.begin(), second.end());
  EXPECT_EQ(obj(m, 0).AnwList, want);
  EXPECT_EQ(cell(2, 0), "20,0");

  // The first range now holds a statement, so deleting it asks and needs a yes. Only the second
  // section remains and moves up to row 1.
  port.answer(true);
  grid()->setCurrentCell(0, 0);
  c<QPushButton>("DelRangeBtn")->click();
  EXPECT_EQ(obj(m, 0).AnwList, second);
  EXPECT_EQ(cell(1, 0), "20,0");
  EXPECT_EQ(parents.size(), 2u);  // deleting does not show the editor
}

TEST_F(SensorenHomeMatic, EnteringTheAddressShowsTheNoticeEveryTimeAndLocksHoldRanges) {
  model::TPSModul* m = sensor();
  ctx.accessMask = [] { return std::int32_t{0x10}; };  // "Makros"
  open(m);
  auto* address = c<QLineEdit>("AdressEd");
  // The focus goes to another field first, because a field that already has it would not be
  // entered again; two rounds must give two notices.
  for (int i = 0; i < 2; ++i) {
    c<QLineEdit>("LocationEd")->setFocus(Qt::TabFocusReason);
    address->setFocus(Qt::TabFocusReason);
  }
  EXPECT_EQ(port.texts(), (Texts{kAddressWarning, kAddressWarning}));
  EXPECT_FALSE(c<QPushButton>("NewRangeBtn")->isEnabled());
  EXPECT_FALSE(c<QTableWidget>("SteGrid")->isEnabled());
  EXPECT_TRUE(c<QLineEdit>("LocationEd")->isEnabled());
}

TEST_F(SensorenHomeMatic, TheAddressChangeKeepsEachChannelsSuffix) {
  model::TPSModul* m = sensor();
  // The old text has no channel number, so the ":2" expected below cannot have been copied from
  // it.
  m->DeviceList[1]->AdrS = "OLD";
  open(m);
  // The answer and the new address are queued before the click, because the dialog asks for both
  // while the click is being handled.
  port.answer(true);
  port.type("XYZ0000009");
  c<QPushButton>("ChangeAddrBt")->click();
  EXPECT_EQ(m->AdrS, "XYZ0000009");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "XYZ0000009:1");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "XYZ0000009:2");
  EXPECT_EQ(c<QLineEdit>("AdressEd")->text(), QStringLiteral("XYZ0000009:1"));
}

// A radiator thermostat taken from the catalogue: its fields show its set
// point object; what is typed and the address are there on reopening.
TEST_F(SensorenHomeMatic, ARadiatorThermostatFromTheCatalogueKeepsWhatIsTyped) {
  p.ProgramFolder = ORV_BIN_DIR;
  ModuleCatalogBuild build;
  build.InitAll(p);
  const model::TModulType* type = nullptr;
  // A search limited to position 0 is a prefix test. The loop does not stop at a match, so with
  // several matching entries the last one is used.
  for (const auto& e : p.ModTypeList)
    if (e.text.rfind("HM-CC-RT-DN - ", 0) == 0) type = e.obj;
  ASSERT_NE(type, nullptr);
  ModuleBuilder builder(p);
  bool warned = true;
  // Answers the name prompt of AddCatalogModule; the module is looked up under this name
  // afterwards.
  port.type("Bad");
  ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "CCU"));
  model::TPSModul* m = p.ModulList.find("Bad");
  ASSERT_EQ(m->DeviceList.size(), 1u);
  open(m);
  EXPECT_EQ(c<QLineEdit>("ObjNamEdt")->text(), QStringLiteral("Bad"));
  c<QLineEdit>("ObjNamEdt")->setText(QStringLiteral("Heizung_Bad"));
  c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Heizk\u00f6rper"));
  // "Adresse \u00e4ndern": an entry with ";" is refused, naming what is expected.
  port.answer(true);
  // One click uses up both entries: the first is refused with an error and the dialog asks again,
  // so the second becomes the address.
  port.type("LEQ;0100001");
  port.type("LEQ0100001");
  c<QPushButton>("ChangeAddrBt")->click();
  EXPECT_EQ(port.errors(), Texts{kInvalidAddress});
  dlg->OKBtnClick();
  // The module has a single device, yet its suffix is 4, so the channel number is not its position
  // in the list.
  EXPECT_EQ(m->DeviceList[0]->AdrS, "LEQ0100001:4");
  EXPECT_EQ(obj(m, 0).ObjNam, "Heizung_Bad");
  open(m);
  EXPECT_EQ(c<QLineEdit>("ObjNamEdt")->text(), QStringLiteral("Heizung_Bad"));
  EXPECT_EQ(c<QLineEdit>("ObjDescrEdt")->text(), QStringLiteral("Heizk\u00f6rper"));
  EXPECT_EQ(c<QLineEdit>("AdressEd")->text(), QStringLiteral("LEQ0100001:4"));
}

TEST_F(SensorenHomeMatic, TheCloseBoxDropsOkStoresAndTheManagerOpensIt) {
  model::TPSModul* m = sensor();
  // Takes a copy, since the comparison after closing needs the description as it was before the
  // dialog opened.
  const std::string before = obj(m, 0).ObjDescr;
  open(m);
  c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Wohnzimmer"));
  dlg->close();
  EXPECT_EQ(obj(m, 0).ObjDescr, before);
  open(m);
  c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Wohnzimmer"));
  dlg->OKBtnClick();
  EXPECT_EQ(obj(m, 0).ObjDescr, "Wohnzimmer");
  EXPECT_TRUE(p.ProjectChanged);
  ModuleDialogs dialogs;
  RegisterSensorDialogs(dialogs, ctx);
  EXPECT_TRUE(dialogs.has(ModuleDialog::AnalogSensor));
}

}  // namespace
}  // namespace hardware
