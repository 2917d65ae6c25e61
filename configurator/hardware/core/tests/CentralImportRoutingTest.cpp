// Which lists the import buttons fetch, from where, and how the buffer
// sizes of the device list are chosen.
#include <gtest/gtest.h>

#include "configurator/hardware/core/CentralImport.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;

// Runs the import against a fake library that records its calls and a port that records messages,
// so a test can check which lists were asked for without any network.
class CentralImportRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    p.setPrompt(&port);
    p.Einst.IPCentr = "10.0.0.1";
    // Says that the engine runs in the central, so no list of this PC is fetched. Tests that set
    // it to false get an additional list from IPCentr first.
    p.Einst.TaskRInCent = true;
    import.importLights = [this](int kind, int idx) {
      // Notes light imports as kind@index, such as "500@0" for the first gateway row, in place of
      // contacting a bridge.
      lights.push_back(std::to_string(kind) + "@" + std::to_string(idx));
  };
} Strings lists() const {
  // Each recorded call reads as buffer size, 0, address and port, so the first attempt at a list
  // starts with 896000.
  return lib.callsOf("DeviceList");
}

// Members are initialised from top to bottom. The builder, the queries and the import are made
// from the members above them, so this order must be kept.
platform::testing::ScriptedPort port;
model::Project p;
testing::FakeCommLib lib;
ModuleBuilder builder{p};
CentralQueries queries{lib, port};
CentralImport import{p, builder, lib, queries};
Strings lights;
// No virtual devices, no names from the central and no name list file. Without the names option a
// click would also ask the central for names.
const ImportOptions noNames{false, true, false};
};  // namespace

// Each kind of gateway maps to a fixed set of ports. A CCU is asked on three of them, in the order
// 2001, 2010, 2000, and the single modules on one. The unknown kind 804 leads to no call and no
// message.
TEST_F(CentralImportRouting, ChosenGatewayByKind) {
  struct Case {
    int iType;
    Strings expected;
  } cases[] = {
      {model::ITypeCCU, {"896000 0 10.0.0.7 2001", "896000 0 10.0.0.7 2010", "896000 0 10.0.0.7 2000"}},
      {model::ITypeCentral, {"896000 0 10.0.0.7 2001"}},
      {model::ITypeRFModule, {"896000 0 10.0.0.7 2001"}},
      {model::ITypeRS485Module, {"896000 0 10.0.0.7 2000"}},
      {model::ITypeHMIPModule, {"896000 0 10.0.0.7 2010"}},
      {804, {}},
  };
  for (const Case& c : cases) {
    // Emptying the list puts the next gateway at row 0 again, which is the row the click below
    // uses.
    p.HdwIfList.clear();
    lib.calls.clear();
    testing::AddGateway(p, "GW", c.iType, model::SysHomeMatic, "10.0.0.7");
    import.GetCentDevBtClick(0, noNames);
    EXPECT_EQ(lists(), c.expected) << c.iType;
  }
  EXPECT_TRUE(lights.empty());
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(CentralImportRouting, LightGatewaysAndNoChoice) {
  testing::AddGateway(p, "Hue", model::ITypeHue, 5000, "10.0.0.8");
  testing::AddGateway(p, "Osram", model::ITypeLightify, 5100, "10.0.0.9");
  import.GetCentDevBtClick(0, noNames);
  import.GetCentDevBtClick(1, noNames);
  EXPECT_EQ(lights, (Strings{"500@0", "600@1"}));
  import.GetCentDevBtClick(-1, noNames);
  // Row -1 stands for no selection: it ends in an error message and fetches nothing.
  EXPECT_EQ(port.errors(), Strings{kNoEntrySelected});
  EXPECT_TRUE(lists().empty());
}

TEST_F(CentralImportRouting, EngineOnThisPCStartsTheBidCosServiceFirst) {
  p.Einst.TaskRInCent = false;
  platform::FakeServiceManager services;
  // The states the fake service reports in turn: stopped when first asked, running after the
  // start. That leads to exactly one start.
  services.services[kBidCosService].script = {platform::ServiceState::Stopped,
                                              platform::ServiceState::Running};
  import.services = &services;
  testing::AddGateway(p, "Hue", model::ITypeHue, 5000, "10.0.0.8");
  import.GetCentDevBtClick(0, noNames);
  EXPECT_EQ(services.services[kBidCosService].starts, 1);
  // The list of this PC is fetched even though a Hue bridge was chosen; the chosen gateway follows
  // after it.
  EXPECT_EQ(lists(), Strings{"896000 0 10.0.0.1 2001"});
  EXPECT_EQ(lights, Strings{"500@0"});

  lib.calls.clear();
  // A fresh entry resets the count of starts and the script, so the second click meets a stopped
  // service that also refuses to start.
  services.services[kBidCosService] = {};
  services.services[kBidCosService].script = {platform::ServiceState::Stopped};
  services.services[kBidCosService].refuseStart = true;
  import.GetCentDevBtClick(0, noNames);
  // A failed start is shown as information, not as an error, and ends the import before a list is
  // fetched.
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information), Strings{kBidCosStartFailed});
  EXPECT_TRUE(lists().empty());
}

TEST_F(CentralImportRouting, AllGatewaysInListOrder) {
  p.Einst.TaskRInCent = false;
  testing::AddGateway(p, "CCU", model::ITypeCCU, model::SysHomeMatic, "10.0.0.2");
  testing::AddGateway(p, "Funk", model::ITypeRFModule, model::SysHomeMatic, "10.0.0.3");
  testing::AddGateway(p, "Hue", model::ITypeHue, 5000, "10.0.0.4");
  testing::AddGateway(p, "Eno", model::ITypeEnOcean, model::SysEnOcean, "10.0.0.5");
  import.GetAllInterfDevBtClick(noNames);
  // The list of this PC comes first, then the gateways in row order, with the CCU on its three
  // ports. The Hue bridge goes to the light import with its row 2, and the EnOcean gateway adds
  // nothing.
  EXPECT_EQ(lists(), (Strings{"896000 0 10.0.0.1 2001", "896000 0 10.0.0.2 2001", "896000 0 10.0.0.2 2010",
                              "896000 0 10.0.0.2 2000", "896000 0 10.0.0.3 2001"}));
  EXPECT_EQ(lights, Strings{"500@2"});
}

TEST_F(CentralImportRouting, BufferSizesAndTheirLimit) {
  testing::AddGateway(p, "CCU", model::ITypeCentral, model::SysHomeMatic, "10.0.0.2");
  // Too small: the need + 8; the second answer fits.
  lib.results["DeviceList"] = {1000000, 0};
  import.ImportCentDeviceList(0, 2001, false);
  // A result above zero is the size needed. 1000000 does not fit into 896000, so the second call
  // comes with 1000000 + 8 = 1000008.
  EXPECT_EQ(lists(), (Strings{"896000 0 10.0.0.2 2001", "1000008 0 10.0.0.2 2001"}));
  EXPECT_TRUE(port.errors().empty());
  // The need reaches the limit: no second call.
  lib.calls.clear();
  // The need plus 8 equals the limit exactly, which already counts as too much.
  lib.results["DeviceList"] = {kListLimit - 8};
  import.ImportCentDeviceList(0, 2001, true);
  EXPECT_EQ(lists(), Strings{"896000 0 10.0.0.2 2001"});
  EXPECT_EQ(port.errors(), Strings{kMemoryOverflow});
  lib.calls.clear();
  port.clear();
  // One byte less is still allowed: the limit - 9 + 8 gives 31999999. The second result is again
  // not zero, and as there is no third attempt, the overflow is reported.
  lib.results["DeviceList"] = {kListLimit - 9, 5};
  import.ImportCentDeviceList(0, 2001, true);
  EXPECT_EQ(lists(), (Strings{"896000 0 10.0.0.2 2001", "31999999 0 10.0.0.2 2001"}));
  EXPECT_EQ(port.errors(), Strings{kMemoryOverflow});
}

TEST_F(CentralImportRouting, NameListLookupAsTheTextSearchFindsIt) {
  NameList names;
  // The lookup searches for mark, key and equals sign anywhere in the text. The first of two equal
  // keys wins, A2 is found even behind another key, and an entry without a closing semicolon runs
  // to the end of the text.
  names.assign(";@A1=Erster;\n;&A1:1=Kanal;\n;@A1=Zweiter;\n;@B@A2=x;\n;@C=;\n;@D=ohne Ende");
  EXPECT_EQ(names.lookup('@', "A1"), "Erster");
  EXPECT_EQ(names.lookup('&', "A1:1"), "Kanal");
  EXPECT_EQ(names.lookup('@', "A2"), "x");
  EXPECT_EQ(names.lookup('@', "C"), "");
  EXPECT_EQ(names.lookup('@', "D"), "ohne Ende");
  // A1:1 exists only under the channel mark, and looking for it as a device must not find it.
  EXPECT_EQ(names.lookup('@', "A1:1"), "");
}

}  // namespace hardware
}  // namespace hardware

namespace hardware {
namespace {

// Builds a device entry in the form the central's list has, without the closing bracket, which
// callers add if they join entries to a list. The children count includes channel 0: with 2, the
// address U1 gets U1:0 and U1:1.
std::string deviceRecord(const std::string& address, const std::string& type, int children) {
  std::string r = "[ADDRESS:\"" + address + "\",CHILDREN:{";
  for (int i = 0; i < children; ++i) r += (i ? ",\"" : "\"") + address + ":" + std::to_string(i) + "\"";
  return r + "},FIRMWARE:\"1.0\",TYPE:\"" + type + "\",VERSION:1";
}

TEST_F(CentralImportRouting, ChannelsOfTheSpecialModuleTypes) {
  // Adds a bare catalogue record, so the test does not depend on the shipped module files.
  auto add = [&](const char* type, std::uint32_t id, int count, const char* ext = "", int spez = 0) {
    model::TModuleRec r;
    r.ModulTyp = type;
    r.ModID = id;
    r.CntDev = count;
    r.SysID = 6000;
    r.ExtDevInfo = ext;
    r.SpezDevCnt = spez;
    p.ModuleCatalog.push_back(r);
  };
  add("HM-LC-Sw4-DR", 6701, 4);
  add("HM-MOD-EM-8Bit", 6884, 16);
  add("HM-Sec-SD", 6521, 1);
  add("HM-Sec-Sir-WM", 6595, 3, "Sirene#1;Blitz#2;Beide#3", 3);
  add("HM-PB-4Dis-WM", 6320, 4);
  // Each row pins a rule of its own. The 4-way switch gets one device, on channel 2, with no
  // number in its name. The 8-bit module gets channels 1 to 8 and then each fourth one from 10 to
  // 38, 16 in all. The smoke detector's name loses the first letter of its address and gains
  // "Gruppe", and the siren's channels take their endings from ExtDevInfo.
  struct Case {
    std::string address, type;
    int children;
    std::string module;
    Strings devices;  // address=object
  } cases[] = {
      {"LEQ0000001", "HM-LC-Sw4-DR", 5, "_LEQ0000001", {"LEQ0000001:2=LEQ0000001"}},
      {"EEQ0000002",
       "HM-MOD-EM-8Bit",
       41,
       "_EEQ0000002",
       {"EEQ0000002:1=EEQ0000002_1", "EEQ0000002:2=EEQ0000002_2", "EEQ0000002:3=EEQ0000002_3",
        "EEQ0000002:4=EEQ0000002_4", "EEQ0000002:5=EEQ0000002_5", "EEQ0000002:6=EEQ0000002_6",
        "EEQ0000002:7=EEQ0000002_7", "EEQ0000002:8=EEQ0000002_8", "EEQ0000002:10=EEQ0000002_10",
        "EEQ0000002:14=EEQ0000002_14", "EEQ0000002:18=EEQ0000002_18", "EEQ0000002:22=EEQ0000002_22",
        "EEQ0000002:26=EEQ0000002_26", "EEQ0000002:30=EEQ0000002_30", "EEQ0000002:34=EEQ0000002_34",
        "EEQ0000002:38=EEQ0000002_38"}},
      {"SEQ0000003", "HM-Sec-SD", 2, "_EQ0000003Gruppe", {"SEQ0000003:1=EQ0000003Gruppe"}},
      {"REQ0000004",
       "HM-Sec-Sir-WM",
       5,
       "_REQ0000004",
       {"REQ0000004:1=REQ0000004_1Sirene", "REQ0000004:2=REQ0000004_2Blitz",
        "REQ0000004:3=REQ0000004_3Beide"}},
      // The display: keys with "_B"; no LED channels below 17.
      {"DEQ0000005",
       "HM-PB-4Dis-WM",
       5,
       "_DEQ0000005",
       {"DEQ0000005:1=DEQ0000005_1_B", "DEQ0000005:2=DEQ0000005_2_B", "DEQ0000005:3=DEQ0000005_3_B",
        "DEQ0000005:4=DEQ0000005_4_B"}},
  };
  for (const Case& c : cases) {
    // The result is 1 for a module that was made, 0 for one whose address is already in the
    // project and -1 for a type the catalogue lacks.
    ASSERT_EQ(
        import.CreateModuleFromCentDevice("10.0.0.1", -1, 2001, deviceRecord(c.address, c.type, c.children)),
        1)
        << c.type;
    model::TPSModul* m = import.FindModuleByAddress(c.address);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name, c.module);
    Strings got;
    for (const auto& d : m->DeviceList) got.push_back(d->AdrS + "=" + d->ObjP->ObjNam);
    EXPECT_EQ(got, c.devices) << c.type;
    // Known now: nothing is made twice.
    EXPECT_EQ(
        import.CreateModuleFromCentDevice("10.0.0.1", -1, 2001, deviceRecord(c.address, c.type, c.children)),
        0);
  }
  // The unknown type is reported by the result alone; no message is shown at this level.
  EXPECT_EQ(import.CreateModuleFromCentDevice("10.0.0.1", -1, 2001, deviceRecord("U1", "HM-Neu", 2)), -1);
  EXPECT_TRUE(port.shown().empty());
}

// The radiator thermostats of the shipped catalogue: the set point on the
// channel the central serves it on, as when they are made by hand.
TEST_F(CentralImportRouting, ImportedRadiatorThermostatsTakeTheirSetPointsChannel) {
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = ORV_BIN_DIR;
  ModuleCatalogBuild catalog;
  // Fills the project's catalogue from the module files in the program folder, so the folder has
  // to be set before.
  catalog.InitAll(p);
  struct Case {
    const char* address;
    const char* type;
    int children, bus;
    const char* channel;
    const char* valueKey;
  } cases[] = {
      {"NEQ0000001", "HM-CC-RT-DN", 7, model::BusBidCoSRF, "NEQ0000001:4", "SET_TEMPERATURE"},
      {"000A1B2C3D4E5F", "HmIP-eTRV-2", 9, model::BusHmIPRF, "000A1B2C3D4E5F:1", "SET_POINT_TEMPERATURE"},
  };
  testing::AddGateway(p, "CCU", model::ITypeCentral, model::SysHomeMatic, "10.0.0.2");
  for (const Case& c : cases) {
    // The device and its channels, as the central lists them.
    lib.deviceListText = "{" + deviceRecord(c.address, c.type, c.children) + "],";
    // Starts at 1: channel 0 appears among the children but gets no entry of its own.
    for (int i = 1; i < c.children; ++i)
      lib.deviceListText += std::string("[ADDRESS:\"") + c.address + ":" + std::to_string(i) +
                            "\",PARENT:\"" + c.address + "\",PARENT_TYPE:\"" + c.type +
                            "\",TYPE:\"CHANNEL\"],";
    // Entries are joined with a comma after each one, so the last comma is turned into the brace
    // that closes the list.
    lib.deviceListText.back() = '}';
    import.ImportCentDeviceList(0, c.bus, false);
    model::TPSModul* m = import.FindModuleByAddress(c.address);
    ASSERT_NE(m, nullptr) << c.type;
    // A thermostat has several channels but must end up as a single device, on channel 4 for the
    // BidCoS type and on channel 1 for the HmIP type.
    ASSERT_EQ(m->DeviceList.size(), 1u) << c.type;
    const model::TDevice& d = *m->DeviceList[0];
    EXPECT_EQ(d.AdrS, c.channel) << c.type;
    EXPECT_EQ(d.ValueType, c.valueKey) << c.type;
    EXPECT_EQ(d.BusTyp, c.bus) << c.type;
    EXPECT_EQ(d.ObjP->ObjTyp, "Heizk\xF6perthermostat") << c.type;
  }
  EXPECT_TRUE(port.errors().empty());
}

}  // namespace
}  // namespace hardware

namespace hardware {
namespace {

TEST_F(CentralImportRouting, LedChannelsGetTheirDefinitionInASecondPass) {
  p.ProgramFolder = ORV_BIN_DIR;
  model::TModuleRec led;
  led.ModulTyp = "HM-OU-LED16";
  led.ModID = 6320;
  // More than the display's 16 keys, which is what brings in LED channels; the display in the
  // earlier test has 4 and gets none.
  led.CntDev = 18;
  led.SysID = 6000;
  p.ModuleCatalog.push_back(led);
  testing::AddGateway(p, "CCU", model::ITypeCentral, model::SysHomeMatic, "10.0.0.2");
  lib.deviceListText = "{" + deviceRecord("LEQ0000009", "HM-OU-LED16", 3) + "],";
  for (const char* ch : {"1", "2"})
    lib.deviceListText +=
        std::string("[ADDRESS:\"LEQ0000009:") + ch +
        "\",DIRECTION:1,PARENT:\"LEQ0000009\",PARENT_TYPE:\"HM-OU-LED16\",TYPE:\"BUTTON\"],";
  lib.deviceListText.back() = '}';
  import.ImportCentDeviceList(0, 2001, false);
  model::TPSModul* m = import.FindModuleByAddress("LEQ0000009");
  ASSERT_NE(m, nullptr);
  Strings got;
  for (const auto& d : m->DeviceList)
    got.push_back(d->AdrS + "=" + d->DevNam + ":" + std::string(1, d->CreateSource));
  // The keys come first, with "_B". The LED devices follow on the same channels, told apart by the
  // "@" before the address and the "_L" in the name.
  EXPECT_EQ(got, (Strings{"LEQ0000009:1=LEQ0000009_1_B:O", "LEQ0000009:2=LEQ0000009_2_B:O",
                          "@LEQ0000009:1=LEQ0000009_1_L:O", "@LEQ0000009:2=LEQ0000009_2_L:O"}));
  // The count now matches the devices really made, two keys and two LEDs, and no longer the 18 of
  // the catalogue.
  EXPECT_EQ(m->CntDev, 4);
  EXPECT_TRUE(port.errors().empty());
}

}  // namespace
}  // namespace hardware
