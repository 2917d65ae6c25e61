/*
 * Exercises the editing, deleting and testing of gateways on a project built in memory. Messages
 * go to a scripted port, which records what was shown and supplies the answers to questions, and
 * the library's results come from a fake. Entries are addressed by their index in HdwIfList, while
 * modules and devices refer to a gateway by name, so renaming and deleting are checked on both
 * sides.
 */
#include "configurator/hardware/core/GatewayList.h"

#include <gtest/gtest.h>

#include "configurator/hardware/core/HardwareCodes.h"
#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/model/TextHelpers.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;
using Shown = platform::testing::ScriptedPort::Shown;

class GatewayListTest : public ::testing::Test {
 protected:
  model::THdwInterface& gateway(const std::string& name, int iType, int sysId) {
    return testing::AddGateway(p, name, iType, sysId);
  }
  // Builds a module with one device per address, all on the same gateway. The project owns the
  // module, so the reference is valid as long as the entry stays in ModulList.
  model::TPSModul& module(const std::string& name, const std::string& gw, const Strings& addresses) {
    auto m = std::make_unique<model::TPSModul>();
    m->HdwInterf = gw;
    for (const std::string& a : addresses) {
      auto d = std::make_unique<model::TDevice>();
      d->AdrS = a;
      d->HdwInterf = gw;
      m->DeviceList.push_back(std::move(d));
    }
    // Kept equal to the length of DeviceList.
    m->CntDev = static_cast<std::uint16_t>(addresses.size());
    return *p.ModulList.add(name, std::move(m));
  }

  model::Project p;
  platform::testing::ScriptedPort port;
};

TEST_F(GatewayListTest, NewEntriesAreCheckedAndGetTheirCodes) {
  struct Case {
    GatewayFields fields;
    EditResult result;
    Strings errors, warnings;
    int port, iType;
  };
  // The rows build on one another: the second is a duplicate because the first stored "Haus",
  // trimmed of its blanks. The unreadable port "abc" becomes 2110 for a CCU, and a missing kind
  // gives a warning but is still stored, with type 20.
  const Case cases[] = {
      {{"  Haus ", "CCU im Keller", " 10.0.0.9 ", "CCU", "abc"}, EditResult::Done, {}, {}, 2110, 10},
      {{"Haus", "", "", "CCU", "2110"}, EditResult::Duplicate, {kEntryExists}, {}, 0, 0},
      {{"   ", "", "", "CCU", "2110"}, EditResult::BadName, {kInvalidName}, {}, 0, 0},
      {{"Ohne", "", "", "", "17"}, EditResult::Done, {}, {kNoKindWarning}, 17, 20},
  };
  for (const Case& c : cases) {
    port.clear();
    // New entries are appended, so the old size is also the index of the new one.
    const std::size_t before = p.HdwIfList.size();
    EXPECT_EQ(ConfirmGatewayEdit(p, port, c.fields, EditMode::New, -1), c.result) << c.fields.name;
    EXPECT_EQ(port.errors(), c.errors);
    EXPECT_EQ(port.warnings(), c.warnings);
    if (c.result != EditResult::Done) {
      EXPECT_EQ(p.HdwIfList.size(), before);
      continue;
    }
    const model::THdwInterface& gw = *p.HdwIfList[before].obj;
    EXPECT_EQ(gw.Name, model::TrimBlanks(c.fields.name));
    EXPECT_EQ(gw.IPPort, c.port);
    EXPECT_EQ(gw.IType, c.iType);
  }
  EXPECT_EQ(p.HdwIfList[0].obj->IPAdr, "10.0.0.9");
}

TEST_F(GatewayListTest, RenamingAHueGatewayMovesItsModulesAndLightAddresses) {
  gateway("A", model::ITypeHue, model::SysPhilipsHue);
  gateway("Z", model::ITypeCCU, model::SysHomeMatic);
  // A Hue device address starts with the gateway's name, as in "A:3", so a rename has to rewrite
  // it as well. The second device has no address.
  model::TPSModul& lamp = module("Lampe", "A", {"A:3", ""});
  model::TPSModul& other = module("Schalter", "Z", {"KEQ1:1"});
  // Both refused edits come first, to show that a name already in use or a bad port stops the edit
  // before the modules are changed.
  ASSERT_EQ(ConfirmGatewayEdit(p, port, {"Z", "", "10.0.0.7", "Philips Hue", "500"}, EditMode::Edit, 0),
            EditResult::Duplicate);
  ASSERT_EQ(ConfirmGatewayEdit(p, port, {"B", "", "10.0.0.7", "Philips Hue", "x"}, EditMode::Edit, 0),
            EditResult::BadPort);
  EXPECT_EQ(lamp.HdwInterf, "A");  // nothing taken from a refused panel
  ASSERT_EQ(ConfirmGatewayEdit(p, port, {"B", "", "10.0.0.7", "Philips Hue", "500"}, EditMode::Edit, 0),
            EditResult::Done);
  // The texts are Latin-1, so \xFC is a single byte for the umlaut.
  EXPECT_EQ(port.errors(), (Strings{kEntryExists, "Ung\xFCltige Portangabe"}));
  EXPECT_EQ(lamp.HdwInterf, "B");
  EXPECT_EQ(lamp.DeviceList[0]->AdrS, "B:3");
  EXPECT_EQ(lamp.DeviceList[0]->HdwInterf, "B");
  EXPECT_EQ(lamp.DeviceList[1]->HdwInterf, "A");  // no address: untouched
  EXPECT_EQ(other.DeviceList[0]->AdrS, "KEQ1:1");
  EXPECT_EQ(p.HdwIfList.indexOf("B"), 0);
}

TEST_F(GatewayListTest, EditingAnUnlistedKindKeepsIt) {
  gateway("Funk", model::ITypeRFModule, 0);
  // The kind is left empty, as for "Ohne" above, but in edit mode that keeps the stored type and
  // gives no warning.
  ASSERT_EQ(ConfirmGatewayEdit(p, port, {"Funk", "neu", "10.0.0.3", "", "2001"}, EditMode::Edit, 0),
            EditResult::Done);
  EXPECT_EQ(p.HdwIfList[0].obj->IType, model::ITypeRFModule);
  EXPECT_TRUE(port.warnings().empty());
  EXPECT_EQ(p.HdwIfList[0].obj->Descr, "neu");
}

TEST_F(GatewayListTest, DeletingAskedWhileUsedAndTheHiddenButtonFillsOnlyEmptyModules) {
  gateway("Haus", model::ITypeCCU, model::SysHomeMatic);
  gateway("Leer", model::ITypeCCU, model::SysHomeMatic);
  module("M1", "Haus", {"KEQ1:1"});
  model::TPSModul& free = module("M2", "", {"KEQ2:1"});
  // Index 5 lies outside the list of two, which gives an error instead of a question.
  EXPECT_FALSE(DeleteGateway(p, port, 5));
  EXPECT_EQ(port.errors(), Strings{kNoEntrySelected});
  // Answers are set before the call that asks: first no, which keeps the gateway, then yes. The
  // same question is therefore recorded twice.
  port.answer(false);
  EXPECT_FALSE(DeleteGateway(p, port, 0));
  port.answer(true);
  EXPECT_TRUE(DeleteGateway(p, port, 0));
  EXPECT_EQ(
      port.textsOf(Shown::YesNo),
      Strings(2, "Das Gateway Haus wird von 1 Modulen verwendet, soll es trotzdem gel\xF6scht werden?"));
  EXPECT_EQ(p.HdwIfList.size(), 1u);
  // Index 0 is now "Leer", which moved up when "Haus" was deleted.
  EXPECT_TRUE(DeleteGateway(p, port, 0));  // unused: no question
  EXPECT_EQ(port.textsOf(Shown::YesNo).size(), 2u);

  gateway("Neu", model::ITypeCCU, model::SysHomeMatic);
  // "Neu" is the only entry left, hence index 0. M1 still names the deleted "Haus", so it does not
  // count as empty and is not changed; M2 gets name, address and port, down to its device.
  SetGatewayToModulesWithout(p, 0);
  EXPECT_EQ(p.ModulList.find("M1")->HdwInterf, "Haus");
  EXPECT_EQ(free.HdwInterf, "Neu");
  EXPECT_EQ(free.IPAdr, "10.0.0.9");
  EXPECT_EQ(free.DeviceList[0]->HdwInterf, "Neu");
  EXPECT_EQ(free.DeviceList[0]->IPPort, 2110);
}

TEST_F(GatewayListTest, TestsJudgeTheLibrarysResultsBySystem) {
  gateway("Haus", model::ITypeCCU, model::SysHomeMatic);
  gateway("Eno", model::ITypeEnOcean, model::SysEnOcean);
  testing::FakeCommLib lib;
  GatewayClient client(port, platform::systemTimeSource());
  // The literal is split because a hex escape takes every hex digit that follows: the "f" of
  // "fung" would become part of \xFC.
  const std::string ok =
      "Verbindungspr\xFC"
      "fung ok ";
  const std::string failed = "Fehler beim Verbindungsaufbau mit dem Gateway ";
  struct Case {
    int idx;
    const char* exportName;
    int result;
    bool ok;
  };
  // The same number means different things by system: for the CCU's DeviceList 0 and above is a
  // success and a negative result a failure, while for the EnOcean Command 1 is a success and 0 a
  // failure.
  const Case cases[] = {{0, "DeviceList", 0, true},   {0, "DeviceList", 300000, true},
                        {0, "DeviceList", -1, false}, {0, "DeviceList", -2, false},
                        {1, "Command", 1, true},      {1, "Command", 0, false}};
  for (const Case& c : cases) {
    port.clear();
    lib.results[c.exportName] = {c.result};
    TestGateway(p, port, lib, client, c.idx);
    const std::string name = p.HdwIfList[static_cast<std::size_t>(c.idx)].obj->Name;
    EXPECT_EQ(port.textsOf(Shown::Information), c.ok ? Strings{ok + name} : Strings{});
    EXPECT_EQ(port.errors(), c.ok ? Strings{} : Strings{failed + name});
  }
  // The CCU is asked on port 2001, not on the 2110 of its entry; the EnOcean gateway is asked on
  // the entry's own port.
  EXPECT_EQ(lib.callsOf("DeviceList")[0], "256000 0 10.0.0.9 2001");
  EXPECT_EQ(lib.callsOf("Command")[0], "ALIVE 10.0.0.9 2110");
  port.clear();
  // A 0 from StartXMLServer ends the EnOcean test early, with neither a success nor an error
  // message.
  lib.results["StartXMLServer"] = {0};
  TestGateway(p, port, lib, client, 1);  // no server: nothing shown
  EXPECT_TRUE(port.shown().empty());
}

}  // namespace
}  // namespace hardware
