// The module manager's logic: gateway filter, dialog choice, deletion with
// references, reset marks and unique names.
#include <gtest/gtest.h>

#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using testing::addModule;
using testing::FakeReferences;

// An empty project with the built-in types and a scripted port for the user's answers. The port is
// declared first, so it still exists while the project is destroyed.
class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    p.SystemList = "HM;FHZ;";
    model::LoadBuiltInTypes(p);
    p.setPrompt(&port);
  }
  platform::testing::ScriptedPort port;
  model::Project p;
};

// "gw1" differs from "GW1" only in case and is not matched. An empty gateway name means no filter
// and returns the modules in list order.
TEST_F(Manager, GatewayFilterMatchesExactly) {
  model::TPSModul* a = addModule(p, "A", "GW1");
  model::TPSModul* b = addModule(p, "B", "GW2");
  model::TPSModul* c = addModule(p, "C", "gw1");
  EXPECT_EQ(ModulesForGateway(p, "GW1"), std::vector<model::TPSModul*>{a});
  EXPECT_EQ(ModulesForGateway(p, ""), (std::vector<model::TPSModul*>{a, b, c}));
}

// Checks three levels: the table for catalogue codes, the separate one for codes stored with a
// module, and the choice between them.
TEST_F(Manager, DialogTableAndStoredCodes) {
  struct Case {
    int code;
    ModuleDialog dialog;
    DialogInit init;
  } cases[] = {
      {2001, ModuleDialog::BinAktorFS20, DialogInit::ModulPAndModID},
      {2201, ModuleDialog::BinAktorFS20, DialogInit::ModulPAndModID},
      {2202, ModuleDialog::None, DialogInit::ModulPAndModID},
      {2401, ModuleDialog::BinSensorFS20, DialogInit::ModulPAndModID},
      {2750, ModuleDialog::ASensorFHZ, DialogInit::ModulPAndModID},
      {2703, ModuleDialog::None, DialogInit::ModulPAndModID},
      {6001, ModuleDialog::BinAktor, DialogInit::ModulPAndModID},
      {6201, ModuleDialog::BinAktor, DialogInit::ModulPAndModID},
      {6301, ModuleDialog::BinSensorAktor, DialogInit::InitModule},
      {6401, ModuleDialog::BinSensor, DialogInit::ModulPAndModID},
      {6512, ModuleDialog::MotionDet, DialogInit::InitModule},
      {6595, ModuleDialog::SirenContr, DialogInit::InitModule},
      {6650, ModuleDialog::AnalogSensor, DialogInit::ModulPAndModID},
      {6660, ModuleDialog::AnalogSensor, DialogInit::ModulPAndModID},
      {6652, ModuleDialog::None, DialogInit::ModulPAndModID},
      {6651, ModuleDialog::WeatherModul1, DialogInit::InitModule},
      {6805, ModuleDialog::IOModul, DialogInit::ModulPAndInitModule},
      {6884, ModuleDialog::CombiModul, DialogInit::InitModule},
      {6995, ModuleDialog::MultiIOModul, DialogInit::ModulPAndInitModule},
      {0, ModuleDialog::None, DialogInit::ModulPAndModID},
  };
  for (const Case& c : cases) {
    DialogChoice d = DialogForEditPgm(c.code);
    EXPECT_EQ(d.dialog, c.dialog) << c.code;
    // Init has no meaning without a dialog, so the value in the rows with None is a filler and is
    // not compared.
    if (c.dialog != ModuleDialog::None) {
      EXPECT_EQ(d.init, c.init) << c.code;
    }
  }
  // The two look-ups differ on purpose-relevant codes: 6652 opens AnalogSensor as a stored code
  // but nothing as a catalogue code, and 6201 is the other way round.
  EXPECT_EQ(DialogForStoredCode("6652").dialog, ModuleDialog::AnalogSensor);
  EXPECT_EQ(DialogForStoredCode("6301").dialog, ModuleDialog::BinSensorAktor);
  EXPECT_EQ(DialogForStoredCode("6201").dialog, ModuleDialog::None);
  EXPECT_EQ(DialogForStoredCode("").dialog, ModuleDialog::None);

  // A type in the catalogue decides by its code; one outside by the stored code.
  model::TModuleRec rec;
  rec.ModulTyp = "HM-Sen-X";
  rec.ModulBez = "Sensor aus dem Katalog";
  rec.EditPgm = 6401;
  p.ModuleCatalog.push_back(rec);
  model::TPSModul known = {};
  // The catalogue holds "HM-Sen-X", so this type is found only after its suffix "-2" is cut.
  known.ModTyp = "HM-Sen-X-2";
  known.EditPgm = "6652";
  // The catalogue code 6401 gives BinSensor; the stored 6652 would have given AnalogSensor, so the
  // result shows which one decided.
  EXPECT_EQ(ChooseModuleDialog(p, known).dialog, ModuleDialog::BinSensor);
  model::TPSModul unknown = {};
  unknown.ModTyp = "XX";
  unknown.EditPgm = "6652";
  unknown.Bez = "eigene";
  DialogChoice d = ChooseModuleDialog(p, unknown);
  EXPECT_EQ(d.dialog, ModuleDialog::AnalogSensor);
  EXPECT_FALSE(d.fromCatalog);
  // Outside the catalogue the second line is the module's own Bez; for a known type it is ModulBez
  // from the catalogue row.
  EXPECT_EQ(ModuleMemoLines(p, unknown), (std::vector<std::string>{"XX", "eigene"}));
  known.ModTyp = "HM-Sen-X";
  EXPECT_EQ(ModuleMemoLines(p, known), (std::vector<std::string>{"HM-Sen-X", "Sensor aus dem Katalog"}));
}

// With M_O0 unused, M_O1 is the first object that has references, and its window decides for the
// whole module.
TEST_F(Manager, ReferenceCheckStopsAtTheFirstUsedDevice) {
  model::TPSModul* m = addModule(p, "M", "", 3);
  FakeReferences refs;
  EXPECT_TRUE(CanDeleteModule(*m, refs));
  refs.counts = {{"M_O1", 2}, {"M_O2", 1}};
  EXPECT_FALSE(CanDeleteModule(*m, refs));
  refs.deleteDespite = true;
  EXPECT_TRUE(CanDeleteModule(*m, refs));
  // One entry per call that found references. M_O2 is not asked about even after the user
  // confirmed M_O1, and the first call left no entry because nothing was referenced.
  EXPECT_EQ(refs.shown, (std::vector<std::string>{"M_O1|" + std::string(kModuleInUseCaption),
                                                  "M_O1|" + std::string(kModuleInUseCaption)}));
}

// -1 means the user declined and nothing was touched; otherwise the result is the number of
// modules deleted, which can be fewer than there were.
TEST_F(Manager, DeleteAllAsksAndKeepsUsedModulesUnlessConfirmed) {
  addModule(p, "A", "");
  addModule(p, "B", "");
  FakeReferences refs;
  refs.counts = {{"B_O0", 1}};
  EXPECT_EQ(DeleteAllModules(p, refs), -1);  // no answer scripted: "Nein"
  EXPECT_EQ(p.ModulList.size(), 2u);
  port.answer(true);
  // A is deleted and B stays, because B_O0 is referenced and deleteDespite is still false.
  EXPECT_EQ(DeleteAllModules(p, refs), 1);
  ASSERT_EQ(p.ModulList.size(), 1u);
  EXPECT_EQ(p.ModulList[0].text, "B");
  // Deleting a module must also remove its objects and devices from the project's lists; the
  // entries in DevList would otherwise point to freed devices.
  EXPECT_EQ(p.ObjList.indexOf("A_O0"), -1);
  EXPECT_EQ(p.DevList.indexOf("A_D0"), -1);
  EXPECT_GE(p.ObjList.indexOf("B_O0"), 0);
  refs.deleteDespite = true;
  port.answer(true);
  EXPECT_EQ(DeleteAllModules(p, refs), 1);
  EXPECT_TRUE(p.ModulList.empty());
  EXPECT_TRUE(p.DevList.empty());
  // The general question comes once per call, three in all, whatever the references window answers
  // afterwards.
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo),
            std::vector<std::string>(3, kAskDeleteAll));
}

TEST_F(Manager, ResetMarksOnlyTheGivenModules) {
  model::TPSModul* a = addModule(p, "A", "GW1", 2);
  model::TPSModul* b = addModule(p, "B", "GW2");
  // Set on both modules beforehand, so that clearing it on A and keeping it on B can both be seen.
  for (auto* m : {a, b})
    for (auto& d : m->DeviceList) d->ObjP->EditChanged = true;
  ResetModules(ModulesForGateway(p, "GW1"));
  EXPECT_TRUE(a->Reseted);
  EXPECT_FALSE(a->DeviceList[0]->ObjP->EditChanged);
  EXPECT_FALSE(a->DeviceList[1]->ObjP->EditChanged);
  EXPECT_FALSE(b->Reseted);
  EXPECT_TRUE(b->DeviceList[0]->ObjP->EditChanged);
}

// The mark is a leading "*" in the caption itself, so toggling twice must give back the exact
// text.
TEST_F(Manager, NoNamesMarkToggles) {
  std::string c = "Namen nicht importieren";
  std::string marked = ToggleNoNamesMark(c);
  EXPECT_EQ(marked, "*" + c);
  EXPECT_EQ(ToggleNoNamesMark(marked), c);
}

TEST_F(Manager, MakeUniqueObjName) {
  model::AddNewObject(p, "Licht", false, false);
  model::AddNewObject(p, "Licht002", false, false);
  // This name is only in the device list, which shows that names are checked against devices as
  // well as objects.
  p.DevList.addRef("Unbenannt");
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1-Kanal", "A1_Kanal"}, {"Licht", "Licht003"}, {"x", "Unbenannt002"},
      {"a b:c", "a_b_c"},      {"licht", "licht003"},
  };
  // A leading digit gets an "A" in front, and characters not allowed become "_". A single
  // character is replaced by "Unbenannt". A taken name gets the next free three-digit number from
  // 002: "Licht" skips the used 002 and becomes "Licht003". "licht" collides too, so case is
  // ignored, yet its spelling is kept. It also gets 003, as the function does not reserve the
  // names it returns.
  for (const Case& c : cases) {
    std::string name = c.in;
    MakeUniqueObjName(p, name);
    EXPECT_EQ(name, c.out) << c.in;
  }
  // Once the device entry is gone the default name is free and is used without a number.
  p.DevList.remove("Unbenannt");
  std::string one = "y";
  MakeUniqueObjName(p, one);
  EXPECT_EQ(one, "Unbenannt");
}

}  // namespace
}  // namespace hardware
