// Every object a catalogue module makes can be given a statement: the
// object statement dialog offers it actions, values or a text field, and
// its first offer makes a whole statement.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/logic/core/ObjAction.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace logic {
namespace {

// What the dialog offers an object: its actions, its values, a typed
// number or a text.
std::size_t offered(const ActionSetup& s) {
  switch (s.panel) {
    case ActionPanel::Actions:
      return s.actions.size();
    case ActionPanel::Setting:
      return s.freeValue ? 1 : s.values.size();
    case ActionPanel::Text:
      return 1;
    default:
      return 0;
  }
}

TEST(CatalogActions, EveryActuatorChannelOfTheCatalogueCanBeSwitchedByAStatement) {
  platform::testing::ScriptedPort port;
  model::Project p;
  p.setPrompt(&port);
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = ORV_BIN_DIR;
  hardware::ModuleCatalogBuild build;
  build.InitAll(p);
  hardware::ModuleBuilder builder(p);
  bool warned = false;
  int made = 0, checked = 0;
  // The channel the dialog's table leaves without an offer: the garage
  // door's command channel, whose value type names no object type. (A
  // radiator valve, value code 180, takes a typed number.)
  const std::set<std::string> withoutOffer = {"HM-LC-Sw1-Ga"};
  std::set<std::string> seenWithout;
  for (int i : hardware::FillModulTypeList(p, hardware::kSystemAll)) {
    const model::TModulType& type = *p.ModTypeList[static_cast<std::size_t>(i)].obj;
    port.type("Modul" + std::to_string(++made));
    const std::size_t before = p.ModulList.size();
    if (!hardware::AddCatalogModule(p, builder, type, warned, "") || p.ModulList.size() == before) continue;
    const model::TPSModul& m = *p.ModulList[p.ModulList.size() - 1].obj;
    for (const auto& d : m.DeviceList) {
      if (!d->ObjP || !(d->ObjP->HdwTyp & 1)) continue;  // actuators only: sensors only report
      const model::TPSObj& o = *d->ObjP;
      const ActionSetup s =
          SetupForObject(o.ValCode, o.DevCode, o.ObjArt, o.ObjTyp, o.maxVal, QuotedStateNames(o.TypInfo));
      ++checked;
      // A dimmer's value code carries its top level, and on a view it is a
      // dimmer, which can be operated (not a gauge).
      if (o.DevCode == 1200) {
        EXPECT_EQ(o.ValCode, 40000 + std::lround(o.maxVal)) << type.ModType;
        model::TPSObj& placed = *d->ObjP;
        int width = 0, height = 0;
        model::SetDefaultVisuForm(p, placed, 0, "Ansicht", ' ', false, width, height);
        EXPECT_EQ(placed.VisuForm[0].VisuType, 'D') << type.ModType << " " << o.ObjNam;
      }
      if (withoutOffer.count(type.ModType)) {
        if (offered(s) == 0) seenWithout.insert(type.ModType);
        continue;
      }
      EXPECT_GT(offered(s), 0u) << type.ModType << " " << o.ObjNam << ": ValCode " << o.ValCode
                                << ", DevCode " << o.DevCode << ", type " << o.ObjTyp;
      // Its first offer makes a whole statement.
      ObjActionModel first(p, o, o.ObjNam);
      if (s.panel == ActionPanel::Actions) first.chooseAction(0);
      if (s.panel == ActionPanel::Setting && s.freeValue) first.setFreeValue("12,5");
      if (s.panel == ActionPanel::Setting && !s.freeValue) first.chooseSetting(0);
      if (s.panel == ActionPanel::Text) first.setLines({"Text"});
      const std::string statement = first.ok();
      EXPECT_FALSE(first.noExit() || statement.empty())
          << type.ModType << " " << o.ObjNam << ": ValCode " << o.ValCode << ", kind " << o.ObjArt;
    }
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(seenWithout, withoutOffer);
}

// The set-ups the catalogue's kinds get, by the dialog's table.
TEST(CatalogActions, TheKindsOfTheCatalogueGetTheirRowOfTheTable) {
  const auto values = [](int valCode, int devCode, char kind, const char* type, double max) {
    return SetupForObject(valCode, devCode, kind, type, max, {});
  };
  // A dimmer: "0" to "100"; a colour channel up to its maximum.
  EXPECT_EQ(values(40100, 1200, 'N', "Dimmer", 100).values.size(), 101u);
  EXPECT_EQ(values(40110, 1210, 'N', "RGBW-Contr-Farbe", 200).values.size(), 201u);
  // Blinds on a step actuator: close, open, drive to, equal to.
  EXPECT_EQ(values(6, 1300, 'N', "Jalousie", 100).actions,
            (std::vector<std::string>{" schliessen",
                                      " \xF6"
                                      "ffnen",
                                      " fahren auf", " gleich wie "}));
  // A blind's position: "0" to "100".
  EXPECT_EQ(values(32, 1302, 'N', "Zahl", 100).values.size(), 101u);
  // A thermostat's set point: 6,0 to 30,0.
  EXPECT_EQ(values(10000, 10010, 'N', "Raumthermostat", 30).values.size(), 49u);
}

}  // namespace
}  // namespace logic
