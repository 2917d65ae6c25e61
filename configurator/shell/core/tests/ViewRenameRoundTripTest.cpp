// A view renamed through the views page, saved, compiled by the real
// OVCompile and read back from the program file with kvrcat.
#include <gtest/gtest.h>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/tests/SampleHouse.h"
#include "configurator/shell/core/ViewsPage.h"
#include "platform/testing/ScriptedPort.h"

namespace shell {
namespace {

using model::testing::ReadFile;
using model::testing::RunProgram;
using model::testing::TempDir;
using model::testing::WriteFile;

// A section of the program file: from its head ("@VIEWS=2") to the next.
std::string section(const std::string& text, const std::string& head) {
  std::size_t from = text.find("\n" + head);
  if (from == std::string::npos) return {};
  std::size_t to = text.find("\n@", from + 1);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(ViewRenameRoundTrip, TheProgramFileShowsTheLooksUnderTheNewName) {
  model::Project p;
  model::testing::BuildSampleHouse(p);
  // The house's one view named "EG", and a second view with a placement.
  model::RenameViewRefs(p, "Erdgeschoss", "EG");
  p.ViewList.setText(0, p.ViewList[0].obj->Name = "EG");
  auto og = std::make_unique<model::TViewInfo>();
  og->Name = "OG";
  og->Width = 640;
  og->Height = 480;
  p.ViewList.add("OG", std::move(og));
  model::TPSObj* flur = p.ObjList.find("Flurlicht");
  ASSERT_NE(flur, nullptr);
  flur->Plan.push_back({"OG", "OG", 7, 8, 40, 20});
  flur->VisuForm.push_back(flur->VisuForm[0]);
  flur->VisuForm.back().VisuName = "OG";

  platform::testing::ScriptedPort port;
  p.setPrompt(&port);
  SettingsParts parts;
  parts.port = &port;
  ViewsPage page(p, parts);
  page.load();
  page.select(0);
  port.type("Erdgeschoss");
  page.rename();
  page.copyToViewList();

  TempDir dir;
  format::HeaderRandom random(5);
  const std::string source = model::BuildProjectSource(p, "/data/Haus.SPG", false, random, 1781000000);
  EXPECT_NE(source.find("Erdgeschoss:1&"), std::string::npos);
  EXPECT_NE(source.find("Erdgeschoss:0&"), std::string::npos);
  EXPECT_NE(source.find("OG;OG;7;8;40;20"), std::string::npos);
  EXPECT_EQ(source.find("EG;"), std::string::npos);
  WriteFile(dir.file("Act_File.$$$"), source);
  auto c = RunProgram("OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  const std::string report = ReadFile(dir.file("Act_File.LST"));
  ASSERT_EQ(report.substr(0, 7), "SUCCESS") << report << c.output;
  auto r = RunProgram("kvrcat", {dir.file("Act_File.KEX")}, dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string views = section(r.output, "@VIEWS");
  EXPECT_NE(views.find("\nErdgeschoss;10;20;800;600;eg.png;"), std::string::npos) << views;
  EXPECT_NE(views.find("\nOG;"), std::string::npos) << views;
  // The looks and placements of the objects under the view's new name.
  for (const char* line : {"\nErdgeschoss;Q;0;", "\nErdgeschoss;G;0;", "\nErdgeschoss;Erdgeschoss;40;50;",
                           "\nOG;Q;0;", "\nOG;OG;7;8;40;20"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line;
  EXPECT_EQ(r.output.find("EG;"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("=EG"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace shell
