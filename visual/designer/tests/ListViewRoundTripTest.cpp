// A list view defined in the dialog goes through the project writer, the
// compiler and the engine, and comes back in the view contents as the
// visualisation client parses them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>

#include "configurator/model/ProjectWriter.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ScrambledHeader.h"
#include "platform/qt/testing/WindowFixture.h"
#include "visual/designer/ListViewDefF.h"
#include "visual/designer/tests/EngineView.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/model/VisuModel.h"

namespace designer {
namespace {

using platform::qt::harness::processEvents;

class ListViewRoundTrip : public platform::qt::harness::WindowFixture {};

// Follows one list through three forms: the record the dialog writes, the plain source text and
// the contents the client parses. A mismatch therefore shows at which stage the definition
// changed.
TEST_F(ListViewRoundTrip, DefinedListReachesTheClient) {
  model::Project p;
  p.setPrompt(&port);
  model::testing::BuildSampleHouse(p);
  p.Einst.PortTaskR = 0;  // the engine takes a free port
  model::TViewInfo* view = p.ViewList.find("Erdgeschoss");
  ASSERT_NE(view, nullptr);
  // The view owns the record and the dialog gets only a pointer, so the result can still be read
  // once the form is gone.
  view->ListInfoViewP = std::make_unique<model::TListViewInfo>();
  // Declared outside the block so that it outlives the form that uses it.
  QTableWidget preview;
  {
    TListViewDefF form(&p);
    window = &form;
    form.Init(view->ListInfoViewP.get(), &preview);
    form.show();
    processEvents();
    // This has to come before the cells are filled, as the loop needs grid rows 2 and 3.
    form.RowCountSE->setValue(2);
    auto* grid = form.ShowGrid;
    // Row 1 holds the headlines and column 0 the row labels, so the list's own columns start at 1.
    grid->item(1, 1)->setText("Raum");
    grid->item(1, 2)->setText("Wert");
    grid->setColumnWidth(1, 180);
    grid->setColumnWidth(2, 90);
    const char* names[] = {"Temperatur", "Flurlicht"};
    for (int r = 2; r < 4; ++r) {
      form.ShowGridSelectCell(r, 1);
      // The entry rows start at 2, so r - 2 gives Temperatur for row 2 and Flurlicht for row 3.
      form.ObjectListCB->setCurrentIndex(form.ObjectListCB->findText(names[r - 2]));
      form.ObjectListCBExit();
      form.ShowGridSelectCell(r, 2);
      form.ValueCB->setCurrentIndex(form.ValueCB->findText("Objektwert"));
      form.ValueCBExit();
    }
    form.OKBtClick();
    ASSERT_EQ(form.result(), QDialog::Accepted) << ::testing::PrintToString(port.errors());
    window = nullptr;
  }
  const model::TListViewInfo& lv = *view->ListInfoViewP;
  // One value follows each name, and its number 0 is Objektwert.
  EXPECT_EQ(lv.ObjectList, (std::vector<std::string>{"O;Temperatur;1;0;", "O;Flurlicht;1;0;"}));

  format::HeaderRandom random(3);
  const std::string plain = model::BuildProjectSource(p, "Haus.SPG", false, random, 0);
  // The line breaks on both sides make each pattern match a whole line, not part of a longer one.
  // The widths 180 and 90 are those set on grid columns 1 and 2.
  for (const char* line : {"\r\n-Vals=1;1;530;2;2;22;10;0;0;16777215;Arial;160\r\n", "\r\n-ColsW=180;90;\r\n",
                           "\r\n-Head=Raum;Wert;\r\n", "\r\n-ObjCnt=2\r\n", "\r\n-Obj=O;Temperatur;1;0;\r\n",
                           "\r\n-Obj=O;Flurlicht;1;0;\r\n"})
    EXPECT_NE(plain.find(line), std::string::npos) << line;

  // The engine receives the scrambled form of the same project, whereas the line checks above need
  // the plain one.
  const std::string answer =
      testing::EngineViewContents(model::BuildProjectSource(p, "Haus.SPG", true, random, 0), "Erdgeschoss");
  ASSERT_FALSE(answer.empty());
  visu::VisuModel model;
  // The view is added before parsing, so that index 0 refers to an existing view.
  model.AddView("Erdgeschoss", std::make_unique<visu::TViewInfo>());
  ASSERT_TRUE(visu::ParseViewContents(model, answer, 0, visu::kItemsOfView)) << answer;
  const visu::TListInfoView* got = model.View(0).ListInfoView.get();
  ASSERT_NE(got, nullptr) << answer;
  EXPECT_EQ(got->Headlines, "Raum;Wert;");
  EXPECT_EQ(got->ColsWidths, (std::vector<int>{180, 90}));
  EXPECT_EQ(got->ColCount, 2);
  EXPECT_EQ(got->ObjCount, 2);
  EXPECT_EQ(got->RowCount, 3);  // the headline row and the two entries
  ASSERT_EQ(got->ObjectList.size(), 2u) << answer;
  for (const visu::TObjectRec& row : got->ObjectList) EXPECT_EQ(row.Vars, std::vector<int>{0});
  // Object indexes are compared only with each other, so the test does not depend on the numbering
  // of the sample house.
  EXPECT_NE(got->ObjectList[0].ObjIdx, got->ObjectList[1].ObjIdx);
}

}  // namespace
}  // namespace designer
