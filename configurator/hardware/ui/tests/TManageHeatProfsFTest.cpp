// The heating profiles dialog.
#include "configurator/hardware/ui/TManageHeatProfsF.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>

#include "platform/qt/testing/WindowFixture.h"

namespace hardware {
namespace {

// Each test fills HeatProfs in the project, opens the dialog and calls its handlers directly
// instead of clicking.
class HeatProfs : public platform::qt::harness::WindowFixture {
 protected:
  void open() {
    dlg = std::make_unique<TManageHeatProfsF>(p);
    dlg->show();
    window = dlg.get();
    platform::qt::harness::processEvents();
  }
  // Takes the profile number, counted from 1, while the table counts from 0. A missing item reads
  // like an empty cell.
  QString cell(int row, int column) {
    const QTableWidgetItem* item = dlg->HeatProfGd->item(row - 1, column);
    return item ? item->text() : QString();
  }
  model::Project p;
  std::unique_ptr<TManageHeatProfsF> dlg;
};

TEST_F(HeatProfs, FreshSettingsGiveSevenEmptyProfiles) {
  open();
  expectSound(dlg.get());
  EXPECT_EQ(dlg->windowTitle(), "Profile f\u00fcr Temperatursteuerung \u00fcber Schaltaktoren ");
  EXPECT_EQ(dlg->TempDiffCB->count(), 62);
  EXPECT_EQ(cell(7, 0), "7");
  dlg->OKBtClick();
  // A profile is two values with a slash between and a semicolon after, so an empty one is "/;".
  EXPECT_EQ(p.Einst.HeatProfs, "/;/;/;/;/;/;/;");
}

TEST_F(HeatProfs, CellsAreEditedThroughTheList) {
  p.Einst.HeatProfs = "-0,3/+0,2;0.5/;";
  open();
  EXPECT_EQ(cell(1, 1), "-0,3");
  EXPECT_EQ(cell(1, 2), "+0,2");
  // The click handler takes column before row, the reverse of cell: (1, 2) is the first value of
  // profile 2.
  dlg->HeatProfGdClick(0, 1);
  EXPECT_FALSE(dlg->TempDiffCB->isVisible());  // no editor on the profile number
  dlg->HeatProfGdClick(1, 2);
  EXPECT_TRUE(dlg->TempDiffCB->isVisible());
  EXPECT_EQ(dlg->TempDiffCB->currentText(), "0,0");  // "0.5" is not listed
  dlg->TempDiffCB->setCurrentIndex(0);               // the blank entry
  dlg->TempDiffCBExit();
  dlg->HeatProfGdClick(2, 1);
  EXPECT_EQ(dlg->TempDiffCB->currentText(), "+0,2");
  dlg->TempDiffCB->setCurrentText("+1,5");
  // The list is still open on the cell, so OK itself must take over "+1,5".
  dlg->OKBtClick();
  EXPECT_EQ(p.Einst.HeatProfs, "-0,3/+1,5;/;/;/;/;/;/;");
}

TEST_F(HeatProfs, CancelChangesNothing) {
  p.Einst.HeatProfs = "-0,3/+0,2;";
  open();
  dlg->HeatProfGdClick(1, 1);
  dlg->TempDiffCB->setCurrentIndex(0);
  // The edit is finished here but stays within the dialog, so rejecting still drops it.
  dlg->TempDiffCBExit();
  dlg->reject();
  EXPECT_EQ(p.Einst.HeatProfs, "-0,3/+0,2;");
}

}  // namespace
}  // namespace hardware
