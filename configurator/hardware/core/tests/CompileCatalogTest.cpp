// Every module type of the supplied catalogue, every supplied device-type
// file and a gateway light made into one project, written by the project
// writer and compiled by the real compiler.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/ModuleListFile.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ScrambledHeader.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

TEST(CompileCatalog, ProjectWithEveryModuleFamilyCompiles) {
  platform::testing::ScriptedPort port;
  port.defaultAnswer = platform::UserPort::Answer::Yes;  // warnings and display objects
  model::Project p;
  p.setPrompt(&port);
  p.SystemList = "HM;FHZ;";
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = ORV_BIN_DIR;
  ModuleCatalogBuild catalog;
  catalog.InitAll(p);
  ASSERT_TRUE(port.shown().empty()) << port.texts().front();
  ModuleBuilder builder(p);
  bool warned = false;
  int n = 0;
  // Every row of the module-type table (also those offered only through
  // device-type files), then every offered device-type file.
  for (std::size_t row = 0; row < p.ModuleCatalog.size(); ++row) {
    model::TModulType type;
    type.ModulIdx = static_cast<int>(row);
    port.type("Modul" + std::to_string(++n));
    ASSERT_TRUE(AddCatalogModule(p, builder, type, warned, "CCU")) << p.ModuleCatalog[row].ModulTyp;
  }
  for (const auto& entry : p.ModTypeList) {
    if (entry.obj->Filename.empty()) continue;
    port.type("Modul" + std::to_string(++n));
    ASSERT_TRUE(AddCatalogModule(p, builder, *entry.obj, warned, "CCU")) << entry.text;
  }
  // Types outside the table as the import makes them, and gateway lights.
  for (const auto& file : std::filesystem::directory_iterator(std::string(ORV_BIN_DIR) + "/Devices")) {
    std::string name = file.path().filename().string();
    if (name.rfind("SHM-", 0) == 0) {
      EXPECT_TRUE(builder.CreateModuleFromDevFile(2, name, -1, "NEQ" + std::to_string(++n))) << name;
    } else if (name.rfind("S5000-", 0) == 0) {
      std::string text;
      ASSERT_TRUE(JoinDeviceTypeText(model::testing::ReadFile(file.path().string()), text)) << name;
      EXPECT_NE(builder.CreateGatewayLightModule(500, "Hue:" + std::to_string(++n), -1, std::to_string(n),
                                                 text, name, "Licht"),
                nullptr)
          << name;
    }
  }
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();
  // Every channel of a table module got its device from its line.
  for (const auto& e : p.ModulList)
    if (MakesDevicesFromDefinitionLine(e.obj->ModID))
      EXPECT_EQ(e.obj->DeviceList.size(), e.obj->CntDev) << e.obj->ModTyp;
  std::set<std::uint16_t> systems;
  for (const auto& e : p.ModulList) systems.insert(e.obj->SysID);
  EXPECT_EQ(systems, (std::set<std::uint16_t>{1000, 2000, 5000, 5100, 6000, 20000}));

  model::testing::TempDir dir;
  format::HeaderRandom random(7);
  model::testing::WriteFile(dir.file("Act_File.$$$"),
                            model::BuildProjectSource(p, "Haus.SPG", true, random, 0));
  auto run = model::testing::RunProgram(
      "OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  const std::string report = model::testing::ReadFile(dir.file("Act_File.LST"));
  EXPECT_EQ(report.substr(0, 7), "SUCCESS") << report.substr(0, 4000) << run.output;
}

}  // namespace
}  // namespace hardware
