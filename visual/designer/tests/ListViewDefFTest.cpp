/*
 * Drives the list view dialog through its grid, cell editors and buttons, and checks the grid, the
 * preview table and the record behind them. Each test may change the record first, then calls
 * open, which hands the record and the preview to the dialog. In the grid, row 1 holds the
 * headlines and entry n of ObjectList stands in row n + 2, counted from 0; column 0 holds the
 * row's label. Edits reach the record only through OK, while the size settings act on the preview
 * at once.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>

#include "platform/qt/testing/WindowFixture.h"
#include "visual/designer/ListViewDefF.h"

namespace designer {
namespace {

using model::TListViewInfo;
using platform::qt::harness::processEvents;

// Holds two objects, a group and a list record that the tests share as their starting point.
// Changes to info must come before open, because Init loads the grid from it.
class ListViewDefFTest : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    project.setPrompt(&port);
    // Variables are numbered from 1 in this order, and 0 means Objektwert. Zeit is not offered in
    // the value editor but still takes number 2, so Dimm is 3.
    add("Licht", "Hell&x&y&128;Zeit&x&y&0;Dimm&x&y&130;", {});
    add("Pumpe", "Druck&x&y&128;", {"Keller"});
    project.GroupList = {"Keller"};
    info.Left = 10;
    info.Top = 20;
    info.ColCount = 4;
    info.RowCount = 2;
    info.Headlines = "Name;Wert;;Stufe;";
    // The x is not a number; the grid shows that column with a width of 100, and OK writes 100
    // back.
    info.ColsWidth = "150;80;x;60;";
    // An entry is its kind, its name, the count of values and then the values: "O;Licht;2;0;3;"
    // shows Objektwert and Dimm. The third entry lies beyond RowCount 2 and gets no grid row.
    info.ObjectList = {"O;Licht;2;0;3;", "G;Keller;1;1;", "O;Licht;0;"};
    preview = std::make_unique<QTableWidget>();
    form = std::make_unique<TListViewDefF>(&project);
    window = form.get();
  }
  // The form goes first because it was given the addresses of the preview and the project.
  void TearDown() override {
    form.reset();
    preview.reset();
    window = nullptr;
    WindowFixture::TearDown();
  }
  void add(const std::string& name, const std::string& vars, std::vector<std::string> groups) {
    auto o = std::make_unique<model::TPSObj>();
    o->ObjNam = name;
    o->ObjArt = 'U';
    o->SysVars = vars;
    o->Groups = std::move(groups);
    project.ObjList.add(name, std::move(o));
  }
  void open() {
    form->Init(&info, preview.get());
    form->show();
    processEvents();
  }
  // A cell without an item yields a null QString, which compares equal to "", so missing and blank
  // cells look the same to the tests.
  QString text(int r, int col) {
    QTableWidgetItem* i = c<QTableWidget>("ShowGrid")->item(r, col);
    return i ? i->text() : QString();
  }
  // Picks an entry in the cell editor of a name or value cell.
  void pick(int r, int col, const QString& entry) {
    // The exit handler is called directly to finish the edit. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    form->ShowGridSelectCell(r, col);
    auto* box = c<QComboBox>(col == 1 ? "ObjectListCB" : "ValueCB");
    ASSERT_TRUE(box->isVisible());
    const int i = box->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    box->setCurrentIndex(i);
    if (col == 1)
      form->ObjectListCBExit();
    else
      form->ValueCBExit();
    EXPECT_FALSE(box->isVisible());
  }
  model::Project project;
  TListViewInfo info;
  std::unique_ptr<QTableWidget> preview;
  std::unique_ptr<TListViewDefF> form;
};

TEST_F(ListViewDefFTest, LoadsTheRecordAndShowsThePreview) {
  open();
  EXPECT_EQ(form->windowTitle(), "Listansicht");
  expectSound(form.get());
  auto* grid = c<QTableWidget>("ShowGrid");
  // Two entries plus rows 0 and 1 make 4 rows; four columns plus the label column make 5.
  ASSERT_EQ(grid->rowCount(), 4);
  ASSERT_EQ(grid->columnCount(), 5);
  EXPECT_EQ(text(1, 0), "\u00dcberschrift");
  EXPECT_EQ(text(2, 0), "  Objekt");
  EXPECT_EQ(text(2, 1), "Licht");
  EXPECT_EQ(text(2, 2), "Objektwert");
  EXPECT_EQ(text(2, 3), "Dimm");
  EXPECT_EQ(text(2, 4), "");
  EXPECT_EQ(text(3, 0), "  Objektgruppe");
  EXPECT_EQ(text(3, 1), "Keller");
  // The group entry stores value 1, shown as Druck, the first variable of its member Pumpe.
  EXPECT_EQ(text(3, 2), "Druck");
  EXPECT_EQ(grid->columnWidth(3), 100);
  EXPECT_EQ(preview->geometry(), QRect(10, 20, 530, 160));
  // The preview has one headline row and two entry rows, without the label column.
  EXPECT_EQ(preview->rowCount(), 3);
  EXPECT_EQ(preview->columnCount(), 4);
  EXPECT_EQ(preview->columnWidth(0), 150);
  EXPECT_EQ(preview->item(0, 3)->text(), "Stufe");
  c<QSpinBox>("GridWidthSE")->setValue(600);
  EXPECT_EQ(preview->width(), 600);
  c<QSpinBox>("ColCountSE")->setValue(5);
  EXPECT_EQ(preview->columnCount(), 5);
  c<QSpinBox>("RowHeightSE")->setValue(30);
  EXPECT_EQ(preview->verticalHeader()->defaultSectionSize(), 30);
}

TEST_F(ListViewDefFTest, CellEditorsAndOkWriteTheEntries) {
  open();
  form->ShowGridSelectCell(2, 1);
  EXPECT_TRUE(c<QComboBox>("ObjectListCB")->isVisible());
  platform::qt::harness::enter(c<QTableWidget>("ShowGrid"));
  EXPECT_FALSE(c<QComboBox>("ObjectListCB")->isVisible());
  pick(2, 3, "");
  pick(2, 4, "Hell");
  EXPECT_EQ(c<QComboBox>("ValueCB")->count(), 4);  // empty, Objektwert, Hell, Dimm
  // Row 3 becomes an object row with Pumpe.
  form->ShowGridSelectCell(3, 1);
  auto* group = c<QCheckBox>("ObjGroupCB");
  EXPECT_TRUE(group->isVisible());
  EXPECT_TRUE(group->isChecked());
  // Clearing the box turns the group row into an object row, so that Pumpe can be picked by name.
  group->click();
  EXPECT_EQ(text(3, 0), "  Objekt");
  pick(3, 1, "Pumpe");
  form->OKBtClick();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Blank value cells are skipped: Objektwert, blank, Hell becomes "2;0;1;". Pumpe keeps Druck
  // from the former group row, and the third entry is gone.
  EXPECT_EQ(info.ObjectList, (std::vector<std::string>{"O;Licht;2;0;1;", "O;Pumpe;1;1;"}));
  EXPECT_EQ(info.Headlines, "Name;Wert;;Stufe;");
  EXPECT_EQ(info.ColsWidth, "150;80;100;60;");
  EXPECT_EQ(info.ColCount, 4);
  EXPECT_EQ(info.FontName, "Arial");
}

TEST_F(ListViewDefFTest, CancelLeavesTheRecord) {
  const TListViewInfo before = info;
  open();
  c<QSpinBox>("ColCountSE")->setValue(6);
  c<QSpinBox>("GridTopSE")->setValue(99);
  pick(2, 1, "Pumpe");
  form->DeleteRowBtClick();
  form->CancelBtClick();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(info.ObjectList, before.ObjectList);
  EXPECT_EQ(info.ColCount, before.ColCount);
  EXPECT_EQ(info.Top, before.Top);
  EXPECT_EQ(info.Headlines, before.Headlines);
  EXPECT_EQ(info.ColsWidth, before.ColsWidth);
}

// An invalid value keeps the dialog open and the record untouched, column widths included.
TEST_F(ListViewDefFTest, UnknownVariableIsRefused) {
  info.ObjectList = {"O;Licht;1;0;"};
  const TListViewInfo before = info;
  open();
  // Writing into the item bypasses the value editor, which offers only the object's own variables.
  c<QTableWidget>("ShowGrid")->item(2, 3)->setText("Temperatur");
  form->OKBtClick();
  EXPECT_TRUE(form->isVisible());
  // Zeile 1 counts entries, so it means grid row 2. The \xF6 is a single-byte ö, not UTF-8.
  EXPECT_EQ(port.errors(),
            std::vector<std::string>{"Zeile 1: Die Variable \"Temperatur\" geh\xF6rt nicht zu \"Licht\"."});
  EXPECT_EQ(info.ObjectList, before.ObjectList);
  EXPECT_EQ(info.ColsWidth, before.ColsWidth);
}

TEST_F(ListViewDefFTest, InsertOnAFullLastRowGrowsTheRowCount) {
  // Two entries fill both rows, so the insertion has no blank row to use up.
  info.ObjectList = {"O;Licht;0;", "O;Pumpe;0;"};
  open();
  form->ShowGridSelectCell(2, 1);
  form->InsertBtClick();
  EXPECT_EQ(c<QSpinBox>("RowCountSE")->value(), 3);
  EXPECT_EQ(c<QTableWidget>("ShowGrid")->rowCount(), 5);
  EXPECT_EQ(preview->rowCount(), 4);
  EXPECT_EQ(text(2, 1), "");
  EXPECT_EQ(text(3, 1), "Licht");
  EXPECT_EQ(text(4, 1), "Pumpe");
  form->ShowGridSelectCell(4, 1);
  form->UpBtClick();
  EXPECT_EQ(text(3, 1), "Pumpe");
  form->OKBtClick();
  EXPECT_EQ(info.RowCount, 3);
  // The inserted blank row is not written as an entry, although RowCount stays 3.
  EXPECT_EQ(info.ObjectList, (std::vector<std::string>{"O;Pumpe;0;", "O;Licht;0;"}));
}

}  // namespace
}  // namespace designer
