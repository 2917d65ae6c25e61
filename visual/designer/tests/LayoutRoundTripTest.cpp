// An element moved in the designer goes through the project writer, the
// compiler and the engine, and comes back in the view contents as the
// visualisation client parses them.
#include <gtest/gtest.h>

#include <QTest>
#include <sstream>

#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ScrambledHeader.h"
#include "platform/qt/testing/WindowFixture.h"
#include "visual/designer/LayoutF.h"
#include "visual/designer/tests/EngineView.h"
#include "visual/designer/tests/LayoutFixture.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/model/VisuModel.h"

namespace designer {
namespace {

using platform::qt::harness::processEvents;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return out;
}

std::string Source(model::Project& p, bool scramble) {
  format::HeaderRandom random(3);
  return model::BuildProjectSource(p, "Haus.SPG", scramble, random, 0);
}

class LayoutRoundTrip : public platform::qt::harness::WindowFixture {};

TEST_F(LayoutRoundTrip, MovedElementReachesTheClient) {
  model::Project house;
  model::testing::BuildSampleHouse(house);
  house.Einst.PortTaskR = 0;  // the engine takes a free port
  // A button look of colour 0 is stored as the button face when shown;
  // here it has that colour already, so only the move changes the file.
  for (auto& entry : house.ObjList)
    if (entry.obj->ObjArt == 'B')
      for (model::TVisuForm& f : entry.obj->VisuForm) f.Panel.Color = model::clBtnFace;
  model::Project p;
  p.setPrompt(&port);
  model::LoadProjectBytes(p, Source(house, false), "Haus.SPG");
  p.Einst.GridSize = 10;
  const std::string before = Source(p, false);
  model::TPSObj* flur = p.ObjList.find("Flurlicht");
  ASSERT_NE(flur, nullptr);
  ASSERT_EQ(flur->Plan.size(), 1u);
  const model::TPlan placed = flur->Plan[0];

  testing::RecordingHost host;
  {
    TLayoutF form(p, host);
    window = &form;
    form.ANam = "Erdgeschoss";
    form.Init(p.ViewList.indexOf("Erdgeschoss"));
    form.show();
    processEvents();
    QWidget* e = form.Element(*flur);
    ASSERT_NE(e, nullptr);
    QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, {10, 10});
    QTest::mouseMove(e, {43, 27});
    QTest::mouseRelease(e, Qt::LeftButton, Qt::NoModifier, {43, 27});
    EXPECT_EQ(e->pos(), QPoint(70, 60));
    form.close();
    window = nullptr;
  }
  EXPECT_TRUE(port.errors().empty()) << ::testing::PrintToString(port.errors());

  // Exactly the object's placement line changed.
  const std::vector<std::string> a = Lines(before), b = Lines(Source(p, false));
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::pair<std::string, std::string>> changed;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back({a[i], b[i]});
  const std::string size = ";" + std::to_string(placed.Width) + ";" + std::to_string(placed.Height);
  ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
  EXPECT_EQ(changed[0].first, "Erdgeschoss;Erdgeschoss;40;50" + size);
  EXPECT_EQ(changed[0].second, "Erdgeschoss;Erdgeschoss;70;60" + size);

  const std::string answer = testing::EngineViewContents(Source(p, true), "Erdgeschoss");
  ASSERT_FALSE(answer.empty());
  visu::VisuModel model;
  model.AddView("Erdgeschoss", std::make_unique<visu::TViewInfo>());
  ASSERT_TRUE(visu::ParseViewContents(model, answer, 0, visu::kItemsOfView)) << answer;
  const visu::TObjView* view = nullptr;
  for (int i = 0; i < model.ObjectCount(); ++i)
    if (model.Object(i).ObjNam == "FLURLICHT")  // the engine sends the name in capitals
      for (const visu::TObjView& v : model.Object(i).Views)
        if (v.Name == "Erdgeschoss") view = &v;
  ASSERT_NE(view, nullptr) << answer;
  EXPECT_EQ((std::vector<int>{view->Left, view->Top, view->Width, view->Height}),
            (std::vector<int>{70, 60, placed.Width, placed.Height}));
}

}  // namespace
}  // namespace designer
