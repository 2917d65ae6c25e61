// Which lists the import buttons fetch, from where, and how the buffer
// sizes of the device list are chosen.
#include <gtest/gtest.h>

#include "configurator/hardware/core/CentralImport.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;

class CentralImportRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    p.setPrompt(&port);
    p.Einst.IPCentr = "10.0.0.1";
    p.Einst.TaskRInCent = true;
    import.importLights = [this](int kind, int idx) {
      lights.push_back(std::to_string(kind) + "@" + std::to_string(idx));
  };
} Strings lists() const {
  return lib.callsOf("DeviceList");
}

platform::testing::ScriptedPort port;
model::Project p;
testing::FakeCommLib lib;
ModuleBuilder builder{p};
CentralQueries queries{lib, port};
CentralImport import{p, builder, lib, queries};
Strings lights;
const ImportOptions noNames{false, true, false};
};  // namespace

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
  EXPECT_EQ(port.errors(), Strings{kNoEntrySelected});
  EXPECT_TRUE(lists().empty());
}

TEST_F(CentralImportRouting, EngineOnThisPCStartsTheBidCosServiceFirst) {
  p.Einst.TaskRInCent = false;
  platform::FakeServiceManager services;
  services.services[kBidCosService].script = {platform::ServiceState::Stopped,
                                              platform::ServiceState::Running};
  import.services = &services;
  testing::AddGateway(p, "Hue", model::ITypeHue, 5000, "10.0.0.8");
  import.GetCentDevBtClick(0, noNames);
  EXPECT_EQ(services.services[kBidCosService].starts, 1);
  EXPECT_EQ(lists(), Strings{"896000 0 10.0.0.1 2001"});
  EXPECT_EQ(lights, Strings{"500@0"});

  lib.calls.clear();
  services.services[kBidCosService] = {};
  services.services[kBidCosService].script = {platform::ServiceState::Stopped};
  services.services[kBidCosService].refuseStart = true;
  import.GetCentDevBtClick(0, noNames);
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
  EXPECT_EQ(lists(), (Strings{"896000 0 10.0.0.1 2001", "896000 0 10.0.0.2 2001", "896000 0 10.0.0.2 2010",
                              "896000 0 10.0.0.2 2000", "896000 0 10.0.0.3 2001"}));
  EXPECT_EQ(lights, Strings{"500@2"});
}

TEST_F(CentralImportRouting, BufferSizesAndTheirLimit) {
  testing::AddGateway(p, "CCU", model::ITypeCentral, model::SysHomeMatic, "10.0.0.2");
  // Too small: the need + 8; the second answer fits.
  lib.results["DeviceList"] = {1000000, 0};
  import.ImportCentDeviceList(0, 2001, false);
  EXPECT_EQ(lists(), (Strings{"896000 0 10.0.0.2 2001", "1000008 0 10.0.0.2 2001"}));
  EXPECT_TRUE(port.errors().empty());
  // The need reaches the limit: no second call.
  lib.calls.clear();
  lib.results["DeviceList"] = {kListLimit - 8};
  import.ImportCentDeviceList(0, 2001, true);
  EXPECT_EQ(lists(), Strings{"896000 0 10.0.0.2 2001"});
  EXPECT_EQ(port.errors(), Strings{kMemoryOverflow});
  lib.calls.clear();
  port.clear();
  lib.results["DeviceList"] = {kListLimit - 9, 5};
  import.ImportCentDeviceList(0, 2001, true);
  EXPECT_EQ(lists(), (Strings{"896000 0 10.0.0.2 2001", "31999999 0 10.0.0.2 2001"}));
  EXPECT_EQ(port.errors(), Strings{kMemoryOverflow});
}

TEST_F(CentralImportRouting, NameListLookupAsTheTextSearchFindsIt) {
  NameList names;
  names.assign(";@A1=Erster;\n;&A1:1=Kanal;\n;@A1=Zweiter;\n;@B@A2=x;\n;@C=;\n;@D=ohne Ende");
  EXPECT_EQ(names.lookup('@', "A1"), "Erster");
  EXPECT_EQ(names.lookup('&', "A1:1"), "Kanal");
  EXPECT_EQ(names.lookup('@', "A2"), "x");
  EXPECT_EQ(names.lookup('@', "C"), "");
  EXPECT_EQ(names.lookup('@', "D"), "ohne Ende");
  EXPECT_EQ(names.lookup('@', "A1:1"), "");
}

}  // namespace hardware
}  // namespace hardware
