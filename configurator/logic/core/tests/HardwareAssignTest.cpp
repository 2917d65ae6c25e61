/*
 * Checks how a module's channel becomes the device of an object, how the device form is filled and
 * stored, and how an object's type decides the value key. PrepareDevice hands out a device the
 * caller owns; AttachDevice moves it into the project, and from then on the object, the working
 * copy and the device list point to the same one. Tests that hang a local device on an object take
 * it off again at the end, so that the project does not outlive it with a dead pointer.
 */
#include "configurator/logic/core/HardwareAssign.h"

#include <gtest/gtest.h>

#include "configurator/logic/core/ObjectType.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/model/Operations.h"

namespace logic {
namespace {

using testing::MakeLogicProject;
using testing::Obj;

model::TPSModul& addModule(model::Project& p, const std::string& name, const std::string& adr,
                           int sys = 6000) {
  auto m = std::make_unique<model::TPSModul>();
  // The module points to itself. Moving the unique_ptr into the list below does not change that
  // address.
  m->ModulP = m.get();
  m->Name = name;
  m->AdrS = adr;
  m->SysID = static_cast<std::uint16_t>(sys);
  m->HdwInterf = "CCU1";
  // The list key is the module's name and is stored apart from the Name field, so a rename has to
  // change both.
  return *p.ModulList.add(name, std::move(m));
}

TEST(HardwareAssign, DevicesTakeTheModulesLastBusSettings) {
  auto p = MakeLogicProject();
  model::TPSModul& m = addModule(*p, "Aktor1", "KEQ0000001");
  model::TPSObj& first = Obj(*p, "Flurlicht");
  EXPECT_TRUE(OffersHardwareChange(first));
  std::unique_ptr<model::TDevice> d = PrepareDevice(first, m);
  EXPECT_EQ(d->BusTyp, 0);
  EXPECT_EQ(d->HdwTyp, 2);
  EXPECT_EQ(d->XMLType, 2);
  EXPECT_EQ(d->SysID, 6000);
  EXPECT_EQ(m.CntDev, 0);  // nothing attached yet
  // Bus, device id, port and interface are set before attaching. The next device prepared for this
  // module must start with these four values.
  d->BusTyp = model::BusBidCoSRF;
  d->DevID = 77;
  d->IPPort = 2001;
  d->HdwInterf = "CCU1";
  model::TPSObj work;
  // After the move only the returned reference may be used. The device is filed under the object's
  // name, and both the object and the working record receive the pointer.
  model::TDevice& attached = AttachDevice(*p, first, work, m, std::move(d));
  EXPECT_EQ(m.CntDev, 1);
  EXPECT_EQ(first.DeviceP, &attached);
  EXPECT_EQ(work.DeviceP, &attached);
  EXPECT_EQ(p->DevList.find("Flurlicht"), &attached);
  EXPECT_EQ(attached.ObjP, &first);
  EXPECT_EQ(attached.ModulP, &m);
  // A different object on the same module: the settings come from the device attached before, not
  // from the object.
  std::unique_ptr<model::TDevice> second = PrepareDevice(Obj(*p, "Dielenlicht"), m);
  EXPECT_EQ(second->BusTyp, model::BusBidCoSRF);
  EXPECT_EQ(second->DevID, 77u);
  EXPECT_EQ(second->IPPort, 2001);
  EXPECT_EQ(second->HdwInterf, "CCU1");
  // Bus and system are judged together: bus 0 is offered with system 20000 but not with 2000. Only
  // the first row names std::tuple, the others take their type from it.
  for (auto [bus, sys, offered] : {std::tuple{2000, 6000, true},
                                   {2010, 6000, true},
                                   {0, 20000, true},
                                   {model::BusIP, model::SysIP, false},
                                   {0, 2000, false}}) {
    attached.BusTyp = bus;
    attached.SysID = sys;
    EXPECT_EQ(OffersHardwareChange(first), offered) << bus << " " << sys;
  }
}

TEST(HardwareAssign, DeviceFormByBusType) {
  model::TPSModul m;
  m.Name = "Aktor1";
  m.AdrS = "KEQ0000001";
  m.HdwInterf = "CCU1";
  // For the three radio and wired codes the channel is the part behind the colon, so
  // "KEQ0000001:12" gives "12". For IP and Shelly the whole address is shown, and Shelly hides the
  // field.
  struct {
    int bus;
    const char* adr;
    const char* shown;
    const char* channel;
    bool channelShown;
  } cases[] = {{2001, "KEQ0000001:3", "BidCoS-RF", "3", true},
               {2000, "KEQ0000001:12", "Wired", "12", true},
               {2010, "KEQ0000001:1", "HmIP-RF", "1", true},
               {1000, "10.0.0.9", "IP", "10.0.0.9", true},
               {10000, "10.0.0.9", "IP", "10.0.0.9", true},
               {20000, "shelly1", "Shelly", "shelly1", false},
               {0, "", "Shelly", "", false}};
  for (const auto& k : cases) {
    model::TDevice d;
    d.BusTyp = k.bus;
    d.AdrS = k.adr;
    d.HdwTyp = 0;
    DeviceForm f = DeviceFormOf(m, d);
    EXPECT_EQ(BusTypeNames()[f.busIndex], k.shown) << k.bus;
    EXPECT_EQ(f.channel, k.channel) << k.bus;
    EXPECT_EQ(ChannelShown(f.busIndex), k.channelShown) << k.bus;
    EXPECT_EQ(ChannelTypeNames()[f.channelType], "Sensor + Aktor");
    EXPECT_EQ(f.addrLabel, "Adresse:");
    // OK unchanged keeps the bus code.
    StoreDeviceForm(m, d, nullptr, f);
    // The codes 1000 and 10000 share the name "IP", so storing by name alone would merge them. Bus
    // 0 is shown as Shelly here and is the one case that gets a new code.
    EXPECT_EQ(d.BusTyp, k.bus == 0 ? model::BusShelly : k.bus) << k.bus;
  }
}

// A device without a bus yet starts at its module's own system, never at
// "Shelly" for a HomeMatic module.
TEST(HardwareAssign, ADeviceWithoutABusStartsAtItsModulesSystem) {
  // The first two modules have the same system, so the type name has to decide: "HmIP-eTRV-2"
  // gives HmIP-RF and "HM-CC-RT-DN" gives BidCoS-RF.
  struct {
    int sys;
    const char* type;
    const char* shown;
  } cases[] = {{model::SysHomeMatic, "HM-CC-RT-DN", "BidCoS-RF"},
               {model::SysHomeMatic, "HmIP-eTRV-2", "HmIP-RF"},
               {model::SysIP, "IP-Modul", "IP"},
               {model::SysShelly, "SHELLY-1", "Shelly"}};
  for (const auto& k : cases) {
    model::TPSModul m;
    m.SysID = k.sys;
    m.ModTyp = k.type;
    model::TDevice d;  // bus 0: never assigned
    EXPECT_EQ(BusTypeNames()[DeviceFormOf(m, d).busIndex], k.shown) << k.type;
  }
}

TEST(HardwareAssign, AShellyDeviceShowsItsName) {
  model::TPSModul m;
  model::TDevice d;
  // The label follows the device's own system; the module is left at its defaults.
  d.SysID = model::SysShelly;
  EXPECT_EQ(DeviceFormOf(m, d).addrLabel, "Ger\xE4tename");
}

TEST(HardwareAssign, TheBusChosenInThisOkBuildsTheAddress) {
  model::TPSModul m;
  m.AdrS = "KEQ0000001";
  model::TDevice d;  // a first-time device: bus 0
  model::TPSObj o;
  DeviceForm f = DeviceFormOf(m, d);
  f.busIndex = 0;  // "BidCoS-RF"
  // Channel and value key are typed with blanks around them, which must be trimmed: " 4 " ends up
  // as "KEQ0000001:4".
  f.channel = " 4 ";
  f.channelType = 0;
  f.valueKey = " STATE ";
  f.dataType = 1;
  // The address must be built from the bus in the form, as the device itself still has bus 0. With
  // an object passed, its HdwTyp is set along with the device's; null is accepted too, as the form
  // test shows.
  StoreDeviceForm(m, d, &o, f);
  EXPECT_EQ(d.AdrS, "KEQ0000001:4");
  EXPECT_EQ(d.BusTyp, model::BusBidCoSRF);
  EXPECT_EQ(d.ValueType, "STATE");
  EXPECT_EQ(d.XMLType, 1);
  EXPECT_EQ(d.HdwTyp, 1);
  EXPECT_EQ(o.HdwTyp, 1);
  // The form still holds channel " 4 ", which must not get into a Shelly address.
  f.busIndex = 3;  // to Shelly: the module's address alone
  StoreDeviceForm(m, d, &o, f);
  EXPECT_EQ(d.AdrS, "KEQ0000001");
}

TEST(HardwareAssign, ValueKeyFollowsTheType) {
  model::TPSModul em8;
  em8.ModTyp = "HM-MOD-EM-8";
  struct {
    const char* multiMode;
    model::TPSModul* module;
    const char* type;
    // An absent value and an empty one differ: nullopt means the type says nothing about the
    // field, an empty text is a result of its own.
    std::optional<std::string> valueType;
    std::optional<double> allVal;
    std::optional<std::string> special;
  } cases[] = {
      {"Taster=PRESS&Schalter=STATE&Default=LEVEL&", nullptr, "Taster", "PRESS", 3, "3"},
      {"Taster=PRESS&Schalter=STATE&Default=LEVEL&", nullptr, "Schalter", "STATE", 0, ""},
      {"Taster=PRESS&Schalter=STATE&Default=LEVEL&", nullptr, "Licht", "LEVEL", std::nullopt, std::nullopt},
      {"Taster=PRESS&&Licht=STATE", nullptr, "Licht", "", std::nullopt,
       std::nullopt},  // ends at the empty name
      {"", nullptr, "Taster", std::nullopt, std::nullopt, std::nullopt},
      {"", &em8, "TuerFenster", "STATE", 0, ""},
      {"", &em8, "Taster2", "PRESS", std::nullopt, "3"},
  };
  for (const auto& k : cases) {
    model::TDevice d;
    d.MultiMode = k.multiMode;
    d.ModulP = k.module;
    const ValueKey v = ValueKeyByType(d, k.type);
    EXPECT_EQ(v.valueType, k.valueType) << k.multiMode << " " << k.type;
    EXPECT_EQ(v.allVal, k.allVal) << k.multiMode << " " << k.type;
    EXPECT_EQ(v.special, k.special) << k.multiMode << " " << k.type;
  }
}

TEST(HardwareAssign, TypeEvaluationCarriesTheValueKey) {
  auto p = MakeLogicProject();
  model::TPSObj& o = Obj(*p, "Tuer");
  model::TDevice d;
  d.MultiMode = "Taster=PRESS&Default=STATE";
  // The device has no module, so the value key can come only from its MultiMode text.
  o.DeviceP = &d;
  TypeEvaluationInput in{&o, "Taster", o.ObjTyp, false, {}};
  TypeEvaluation e = EvaluateType(*p, in);
  EXPECT_EQ(e.valueType, "PRESS");
  EXPECT_EQ(e.specialText, "3");
  // Applying the evaluation puts the 3 into the object's AllVal, next to the text "3" in
  // specialText.
  ASSERT_TRUE(ApplyTypeEvaluation(*p, o, e, false));
  EXPECT_EQ(o.AllVal, 3);
  // On a first evaluation no value key is returned, although the device and the type are the same
  // as before.
  in.first = true;
  EXPECT_FALSE(EvaluateType(*p, in).valueType);
  o.DeviceP = nullptr;
}

TEST(HardwareAssign, OnlyASingleDeviceModuleWithAFreeNameIsRenamed) {
  auto p = MakeLogicProject();
  model::TPSModul& m = addModule(*p, "HM_Modul", "KEQ1");
  model::TPSModul& taken = addModule(*p, "Flurlicht", "KEQ2");
  model::TPSObj& o = Obj(*p, "Flurlicht");
  model::TDevice d;
  d.ModulP = &m;
  o.DeviceP = &d;
  // With two devices on the module, one object's name would not fit the other device, so nothing
  // is renamed.
  m.CntDev = 2;
  EXPECT_FALSE(RenameSingleDeviceModule(*p, o));
  m.CntDev = 1;
  // Another module has the name: both keep theirs (keys stay unique).
  EXPECT_FALSE(RenameSingleDeviceModule(*p, o));
  EXPECT_EQ(m.Name, "HM_Modul");
  taken.Name = "Anderes";
  // Index 1 is the second module added. Name and list key are both changed, which frees
  // "Flurlicht" for the first module.
  p->ModulList.setText(1, "Anderes");
  EXPECT_TRUE(RenameSingleDeviceModule(*p, o));
  EXPECT_EQ(m.Name, "Flurlicht");
  // The module must be found under its new name and no longer under the old one, so the key has
  // moved as well.
  EXPECT_EQ(p->ModulList.find("Flurlicht"), &m);
  EXPECT_EQ(p->ModulList.find("HM_Modul"), nullptr);
  o.DeviceP = nullptr;
}

}  // namespace
}  // namespace logic
