// The catalogue built from the data supplied with the program.
#include <gtest/gtest.h>

#include <fstream>

#include "configurator/hardware/core/CatalogModules.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;

class Shipped : public ::testing::Test {
 protected:
  void SetUp() override {
    p.setPrompt(&port);
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = ORV_BIN_DIR;
    build.InitAll(p);
  }
  platform::testing::ScriptedPort port;
  model::Project p;
  ModuleCatalogBuild build;
};

TEST_F(Shipped, LeftListEqualsTheGoldenList) {
  EXPECT_TRUE(port.shown().empty()) << port.texts().front();
  std::string shown;
  for (int i : FillModulTypeList(p, kSystemAll))
    shown += p.ModTypeList[static_cast<std::size_t>(i)].text + "\n";
  std::ifstream golden(ORV_SOURCE_DIR "/configurator/hardware/core/tests/golden/left_list.txt",
                       std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
  EXPECT_EQ(shown, expected);
}

TEST_F(Shipped, EveryModuleIdOfTheDialogTablesIsFound) {
  const long long ids[] = {
      1001,  2001,  2002,  2101,  2201,  2401,  2700,  2719,  2750,  2755,  2761,  2765,  2766,  2769,  2901,
      2910,  2950,  6003,  6023,  6025,  6027,  6028,  6051,  6061,  6065,  6110,  6115,  6116,  6117,  6210,
      6215,  6239,  6240,  6301,  6316,  6320,  6355,  6401,  6402,  6405,  6412,  6418,  6430,  6432,  6433,
      6501,  6510,  6511,  6512,  6514,  6515,  6520,  6521,  6590,  6595,  6601,  6606,  6651,  6653,  6655,
      6660,  6701,  6702,  6706,  6790,  6801,  6805,  6851,  6880,  6884,  6901,  6995,  8310,  8320,  8700,
      8710,  8711,  8739,  8790,  9490,  9500,  10010, 10011, 10012, 10014, 10016, 10017, 20001, 20002, 20009,
      20011, 20012, 20013, 20020, 20021, 20022, 20023, 20101, 20130, 20201, 20301, 20305, 20330, 20400,
  };
  for (long long id : ids) EXPECT_GE(model::ModuleRecIndexByModID(p, id), 0) << id;
  // Every dialog of the module manager's table has a type that opens it.
  for (ModuleDialog d : {ModuleDialog::BinAktorFS20, ModuleDialog::BinSensorFS20, ModuleDialog::ASensorFHZ,
                         ModuleDialog::BinAktor, ModuleDialog::BinSensorAktor, ModuleDialog::BinSensor,
                         ModuleDialog::MotionDet, ModuleDialog::SirenContr, ModuleDialog::AnalogSensor,
                         ModuleDialog::WeatherModul1, ModuleDialog::IOModul, ModuleDialog::CombiModul,
                         ModuleDialog::MultiIOModul}) {
    bool found = false;
    for (const model::TModuleRec& rec : p.ModuleCatalog)
      found = found || DialogForEditPgm(rec.EditPgm).dialog == d;
    EXPECT_TRUE(found) << static_cast<int>(d);
  }
}

TEST_F(Shipped, EveryTableModuleHasItsDefinitionLine) {
  for (const model::TModuleRec& rec : p.ModuleCatalog) {
    std::string line =
        model::FindDeviceFileLine(p, model::DeviceFileName(rec.SysID), std::to_string(rec.ModID));
    EXPECT_FALSE(line.empty()) << rec.ModulTyp;
    // A line that picks segments has one for every channel a catalogue
    // module makes (the S and counted forms by device number).
    std::string spec = model::GetSemiField(2, line);
    if (spec == "ALL" || spec.find('V') != std::string::npos || rec.ModID == 6884) continue;
    for (int i = 1; i <= rec.CntDev; ++i)
      EXPECT_NE(line.find("<" + std::to_string(i) + ">"), std::string::npos) << rec.ModulTyp << " " << i;
  }
  EXPECT_TRUE(port.shown().empty()) << port.texts().front();
}

// The wall switch taken over by hand: each key's object runs its program
// when the central reports a press ("Ausf\xFChren bei Empfang"), and on an
// input as every new object does.
TEST_F(Shipped, KeysOfAWallSwitchMadeByHandRunTheirProgramOnAPress) {
  const model::TModulType* type = nullptr;
  for (const auto& e : p.ModTypeList)
    if (e.text.rfind("HM-PB-2-WM55 - ", 0) == 0) type = e.obj;
  ASSERT_NE(type, nullptr);
  ModuleBuilder builder(p);
  bool warned = false;
  port.answer(true);  // the warning about modules made by hand
  port.type("Wandtaster");
  ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "CCU"));
  const model::TPSModul& m = *p.ModulList.find("Wandtaster");
  ASSERT_EQ(m.DeviceList.size(), 2u);
  for (const auto& d : m.DeviceList) {
    EXPECT_EQ(d->HdwTyp, 2) << d->DevNam;
    EXPECT_EQ(d->ValueType, "PRESS") << d->DevNam;
    EXPECT_EQ(d->ObjP->ExecEvent, 5) << d->DevNam;
  }
}

// HomeMatic actuators taken over by hand: every channel knows its number
// and the central's bus of its kind, so that "Adresse \xE4ndern", which
// keeps the part from ":" on, gives each a full address that the central's
// events and the engine's commands match.
TEST_F(Shipped, ChannelsOfHomeMaticModulesMadeByHandGetTheirNumberAndBus) {
  struct Case {
    const char* type;
    std::vector<std::string> addresses;
  };
  for (const Case& c :
       {Case{"HM-LC-Dim1T-FM", {":1", ":2", ":3"}},
        Case{"HM-LC-Dim1PBU-FM", {":1", ":2", ":3", ":4", ":5", ":6"}}, Case{"HM-LC-Sw1-FM", {":1"}}}) {
    const model::TModulType* type = nullptr;
    for (const auto& e : p.ModTypeList)
      if (e.text.rfind(std::string(c.type) + " - ", 0) == 0) type = e.obj;
    ASSERT_NE(type, nullptr) << c.type;
    ModuleBuilder builder(p);
    bool warned = false;
    port.answer(true);
    port.type(std::string("M") + std::to_string(p.ModulList.size()));
    ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "CCU")) << c.type;
    model::TPSModul& m = *p.ModulList[p.ModulList.size() - 1].obj;
    std::vector<std::string> addresses;
    for (const auto& d : m.DeviceList) {
      addresses.push_back(d->AdrS);
      EXPECT_EQ(d->BusTyp, model::BusBidCoSRF) << c.type << " " << d->DevNam;
    }
    EXPECT_EQ(addresses, c.addresses) << c.type;
  }
}

// A thermostat of a device-type file lists its variables for the engine
// (measured temperature, humidity, mode, voltage), which fills the client's
// thermostat element from them.
TEST_F(Shipped, ThermostatsOfDeviceTypeFilesListTheirVariables) {
  const model::TModulType* type = nullptr;
  for (const auto& e : p.ModTypeList)
    if (e.text.rfind("HmIP-STHD - ", 0) == 0) type = e.obj;
  ASSERT_NE(type, nullptr);
  ModuleBuilder builder(p);
  bool warned = false;
  port.answer(true);
  port.type("Wohnraum");
  ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "CCU"));
  model::TPSModul& m = *p.ModulList[p.ModulList.size() - 1].obj;
  ASSERT_FALSE(m.DeviceList.empty());
  EXPECT_EQ(m.DeviceList[0]->ZInfo, "Temperatur;Luftfeuchtigkeit;Modus;Spannung;");
}

// Every type the module manager offers, taken over by hand, makes its
// channels with their objects, without a message; a second module of the
// same type makes objects of its own.
TEST_F(Shipped, EveryOfferedTypeMakesItsObjects) {
  ModuleBuilder builder(p);
  bool warned = false;
  port.defaultAnswer = platform::UserPort::Answer::No;  // no display objects
  port.answer(true);                                    // the warning about modules made by hand
  int n = 0;
  for (const auto& e : p.ModTypeList) {
    const model::TModulType& type = *e.obj;
    for (int copy = 0; copy < 2; ++copy) {
      const std::string name = "M" + std::to_string(++n);
      port.type(name);
      const std::size_t objects = p.ObjList.size();
      ASSERT_TRUE(AddCatalogModule(p, builder, type, warned, "CCU")) << e.text;
      const model::TPSModul* m = p.ModulList.find(name);
      ASSERT_NE(m, nullptr) << e.text;
      ASSERT_FALSE(m->DeviceList.empty()) << e.text;
      if (type.Filename.empty())
        EXPECT_EQ(m->DeviceList.size(), static_cast<std::size_t>(m->CntDev)) << e.text;
      EXPECT_GE(p.ObjList.size(), objects + m->DeviceList.size()) << e.text;
      for (const auto& d : m->DeviceList) {
        ASSERT_NE(d->ObjP, nullptr) << e.text;
        EXPECT_EQ(d->ObjP->DeviceP, d.get()) << e.text;
        EXPECT_GE(p.ObjList.indexOf(d->ObjP->ObjNam), 0) << e.text;
      }
    }
  }
  for (const std::string& t : port.textsOf(platform::testing::ScriptedPort::Shown::Error)) ADD_FAILURE() << t;
  for (const std::string& t : port.textsOf(platform::testing::ScriptedPort::Shown::Warning))
    ADD_FAILURE() << t;
}

// The radiator thermostats by hand: the set point on the channel the
// central serves it on, over the bus of its kind, with the measured
// temperature among its variables, as the import and the engine have them.
TEST_F(Shipped, RadiatorThermostatsMadeByHandHaveSetPointAndTemperature) {
  struct Case {
    const char* type;
    const char* address;
    const char* valueKey;
    int bus;
  };
  for (const Case& c : {Case{"HM-CC-RT-DN", ":4", "SET_TEMPERATURE", model::BusBidCoSRF},
                        Case{"HmIP-eTRV-2", ":1", "SET_POINT_TEMPERATURE", model::BusHmIPRF}}) {
    const model::TModulType* type = nullptr;
    for (const auto& e : p.ModTypeList)
      if (e.text.rfind(std::string(c.type) + " - ", 0) == 0) type = e.obj;
    ASSERT_NE(type, nullptr) << c.type;
    ModuleBuilder builder(p);
    bool warned = true;
    port.type(std::string("Bad") + c.type);
    ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "CCU")) << c.type;
    const model::TPSModul& m = *p.ModulList[p.ModulList.size() - 1].obj;
    ASSERT_EQ(m.DeviceList.size(), 1u) << c.type;
    const model::TDevice& d = *m.DeviceList[0];
    EXPECT_EQ(d.AdrS, c.address) << c.type;
    EXPECT_EQ(d.ValueType, c.valueKey) << c.type;
    EXPECT_EQ(d.BusTyp, c.bus) << c.type;
    EXPECT_EQ(d.ObjP->ObjArt, 'N') << c.type;
    EXPECT_EQ(d.ObjP->ObjTyp, "Heizk\xF6perthermostat") << c.type;
    EXPECT_EQ(d.ZInfo.rfind("Temperatur;", 0), 0u) << c.type << " " << d.ZInfo;
    EXPECT_NE(d.ObjP->SysVars.find("Temperatur&-2&"), std::string::npos) << c.type;
  }
  EXPECT_TRUE(port.errors().empty());
}

// Shelly devices of device-type files: their objects carry the module's
// name, so two plugs (or a plug beside a dimmer) each have their own
// "Leistung" and "Energie".
TEST_F(Shipped, ShellyObjectsCarryTheirModulesName) {
  struct Case {
    const char* file;
    const char* module;
    Strings objects;
  };
  const Case cases[] = {
      {"Shelly-Plug.dev", "Kueche", {"Kueche_Steckdose", "Kueche_Leistung", "Kueche_Energie"}},
      {"Shelly-Plug.dev", "Flur", {"Flur_Steckdose", "Flur_Leistung", "Flur_Energie"}},
      {"Shelly-Dimmer.dev", "Bad", {"Bad_Dimmer", "Bad_Leistung", "Bad_Energie"}},
  };
  ModuleBuilder builder(p);
  bool warned = true;
  for (const Case& c : cases) {
    const model::TModulType* type = nullptr;
    for (const auto& e : p.ModTypeList)
      if (e.obj->Filename == c.file) type = e.obj;
    ASSERT_NE(type, nullptr) << c.file;
    port.type(c.module);
    ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "CCU")) << c.file;
    const model::TPSModul* m = p.ModulList.find(c.module);
    ASSERT_NE(m, nullptr) << c.module;
    Strings names;
    for (const auto& d : m->DeviceList) {
      names.push_back(d->ObjP->ObjNam);
      EXPECT_EQ(d->DevNam, d->ObjP->ObjNam);
    }
    EXPECT_EQ(names, c.objects) << c.file;
  }
  EXPECT_TRUE(port.errors().empty());
}

// FS20 actuators taken over by hand: their channels go to the FHZ
// programs (bus 12000) with the value keys those programs serve.
TEST_F(Shipped, Fs20ActuatorsMadeByHandReachTheFhzPrograms) {
  struct Case {
    const char* type;
    const char* valueKey;
  };
  for (const Case& c : {Case{"FS20-ST", "ISTATE"}, Case{"FS20-SU", "ISTATE"}, Case{"FS20-DI", "ILEVEL"},
                        Case{"FS20-RSU", "SHUTSTATE"}}) {
    const model::TModulType* type = nullptr;
    for (const auto& e : p.ModTypeList)
      if (e.text.rfind(std::string(c.type) + " - ", 0) == 0) type = e.obj;
    ASSERT_NE(type, nullptr) << c.type;
    ModuleBuilder builder(p);
    bool warned = false;
    port.answer(true);
    port.type(std::string("F") + std::to_string(p.ModulList.size()));
    ASSERT_TRUE(AddCatalogModule(p, builder, *type, warned, "FHZ1300")) << c.type;
    model::TPSModul& m = *p.ModulList[p.ModulList.size() - 1].obj;
    ASSERT_EQ(m.DeviceList.size(), 1u) << c.type;
    EXPECT_EQ(m.DeviceList[0]->BusTyp, 12000) << c.type;
    EXPECT_EQ(m.DeviceList[0]->ValueType, c.valueKey) << c.type;
  }
}

}  // namespace
}  // namespace hardware
