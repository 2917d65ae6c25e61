// The channels of the input/output and multi-I/O modules over definition
// files written by the test.
#include "configurator/hardware/core/IOModuleChannels.h"

#include <gtest/gtest.h>

#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

// One definition line with a block for each direction: the [<I>...] block carries HdwTyp 2
// (sensor) and the [<O>...] block HdwTyp 1 (actuator). Switching a channel copies the fields of
// the matching block.
const char* kSwitchable =
    "6801;V;[<I>,U,2,0,x,0,0,0,0,,PRESS,0,2001,,0];[<O>,U,1,0,x,0,0,0,0,,STATE,0,2001,,0]";
const char* kInputsOnly = "6802;V;[<I>,U,2,0,x,0,0,0,0,,PRESS,0,2001,,0]";
// The fields stand directly in the line without bracketed blocks, so there is nothing to switch
// between.
const char* kFixed = "6803;ALL;U;1;0;x;2;1;2;0;SWITCH;STATE;1;2001;SWITCHSMALL;0";
const char* kNumber =
    "6804;V;[<I>,N,2,2,(0/100),50,7,9,3,,VALUE,4,2010,Wert,0];[<O>,U,1,0,x,0,0,0,0,,STATE,0,2001,,0]";
// The fields at the front are followed by {<letter>&...} blocks, one for each channel kind that
// has fields of its own, here O and F.
const char* kMulti =
    "6065;ALL;U;2;0;x;1;12;1;0;BUTTON;PRESS;0;2001;PUSHBUTTON;0;{<O>&U,1,0,x,2,1,2,0,SWITCH,STATE,1,2001,"
    "SWITCHSMALL,0};{<F>&N,2,0,(0/5000),50,61,50,0,,FREQUENCY,0,2001,Frequenz,0}";

class IOChannels : public ::testing::Test {
 protected:
  void SetUp() override {
    model::LoadBuiltInTypes(p);
    p.setPrompt(&port);
    p.ProgramFolder = folder.path() + "/";
    // All definition lines go into one list file. Module 6899 has no line in it, which is what the
    // NoLine case relies on.
    folder.list("DEV6000.KVR", {kSwitchable, kInputsOnly, kFixed, kNumber, kMulti});
  }
  // A module of two sensor channels, "ADR<n>:1" and "ADR<n>:2".
  model::TPSModul* sensors(int id) {
    // The counter gives each module of a test its own address, so several can live in the same
    // project.
    model::TPSModul* m = testing::addImportedModule(p, id, "ADR" + std::to_string(++made), {"1", "2"});
    // The kind is held twice, on the device and on its object, and both must start as sensor for
    // the later checks to mean anything.
    for (auto& d : m->DeviceList) d->HdwTyp = d->ObjP->HdwTyp = 2;
    return m;
  }
  model::TDevice& dev(model::TPSModul* m, int i) { return *m->DeviceList[static_cast<std::size_t>(i)]; }

  model::Project p;
  platform::testing::ScriptedPort port;
  testing::ProgramFolder folder;
  int made = 0;
};

TEST_F(IOChannels, ListShowsEachChannelsKind) {
  model::TPSModul* m = sensors(6801);
  // Only the object's kind is changed while the device still says 2, so the expected "Aktor"
  // proves that the text is built from the object.
  dev(m, 1).ObjP->HdwTyp = 1;
  EXPECT_EQ(IOChannelTexts(*m), (std::vector<std::string>{dev(m, 0).ObjP->ObjNam + " - Sensor",
                                                          dev(m, 1).ObjP->ObjNam + " - Aktor"}));
}

TEST_F(IOChannels, RefusedSwitchesLeaveTheChannelAsItWas) {
  struct Case {
    int id;
    bool actuator;
    KindSwitch result;
    std::string line;
  };
  // 6802 has no <O> block to switch to. 6803 is refused in both directions, even for the kind the
  // channel already has. For 6899 no line is found, so the returned line is empty, while the other
  // refusals hand back the line they looked at.
  for (const Case& c :
       {Case{6802, true, KindSwitch::NoBlock, kInputsOnly},
        Case{6803, true, KindSwitch::NotSwitchable, kFixed},
        Case{6803, false, KindSwitch::NotSwitchable, kFixed}, Case{6899, true, KindSwitch::NoLine, ""}}) {
    SCOPED_TRACE(c.id);
    model::TPSModul* m = sensors(c.id);
    model::TDevice& d = dev(m, 0);
    // A marker that occurs in no definition line, so a refusal that had already copied fields
    // would show.
    d.ValueType = "OLD";
    KindSwitchResult r = SwitchIOChannelKind(p, d, c.actuator);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(d.HdwTyp, 2);
    EXPECT_EQ(d.ObjP->HdwTyp, 2);
    EXPECT_EQ(d.ValueType, "OLD");
    EXPECT_EQ(IOChannelTexts(*m)[0], d.ObjP->ObjNam + " - Sensor");
  }
}

TEST_F(IOChannels, SwitchTakesOverTheBlockOfTheKind) {
  model::TPSModul* m = sensors(6801);
  m->SysID = 6000;
  model::TDevice& d = dev(m, 0);
  d.SysID = 6000;
  // Takes the <O> block "U,1,0,x,...,STATE,0,2001": HdwTyp becomes 1 on device and object, the
  // value type STATE and the bus 2001.
  ASSERT_EQ(SwitchIOChannelKind(p, d, true).result, KindSwitch::Switched);
  EXPECT_EQ(d.HdwTyp, 1);
  EXPECT_EQ(d.ObjP->HdwTyp, 1);
  EXPECT_EQ(d.ValueType, "STATE");
  EXPECT_EQ(d.BusTyp, 2001);
  EXPECT_EQ(d.ObjP->ObjArt, 'U');
  EXPECT_EQ(d.ObjP->AllVal, 0.0);

  // Cleared first, so that the 5 expected below can only come from the switch. A sensor with PRESS
  // gets ExecEvent 5 and AllVal 3, whereas the actuator above had AllVal 0.
  d.ObjP->ExecEvent = 0;
  ASSERT_EQ(SwitchIOChannelKind(p, d, false).result, KindSwitch::Switched);
  EXPECT_EQ(d.HdwTyp, 2);
  EXPECT_EQ(d.ValueType, "PRESS");
  EXPECT_EQ(d.ObjP->ExecEvent, 5);
  EXPECT_EQ(d.ObjP->AllVal, 3.0);
  EXPECT_TRUE(port.errors().empty());
}

TEST_F(IOChannels, RangeFieldMakesANumberChannel) {
  model::TPSModul* m = sensors(6804);
  m->SysID = 7000;  // the device's system becomes the module's
  model::TDevice& d = dev(m, 0);
  // Trace of the block "N,2,2,(0/100),50,7,9,3,,VALUE,4,2010,Wert": N is ObjArt, then come HdwTyp
  // 2, Format 2, the range, HdwKind 50, DevCode 7, ValCode 9, FormatData 3, HdwConfirm 4, the bus
  // and the value name. DevCode is written to both device and object. Format 2 also gives the
  // start value its two decimals, "0.00".
  ASSERT_EQ(SwitchIOChannelKind(p, d, false).result, KindSwitch::Switched);
  const model::TPSObj& o = *d.ObjP;
  EXPECT_EQ(o.ObjArt, 'N');
  EXPECT_EQ(o.Format, 2);
  EXPECT_EQ(o.minVal, 0.0);
  EXPECT_EQ(o.maxVal, 100.0);
  EXPECT_EQ(o.StartVal, "0.00");
  EXPECT_EQ(o.ObjTyp, "Zahl");
  EXPECT_EQ(o.HdwKind, 50);
  EXPECT_EQ(d.DevCode, 7);
  EXPECT_EQ(o.DevCode, 7);
  EXPECT_EQ(o.ValCode, 9);
  EXPECT_EQ(d.FormatData, 3);
  EXPECT_EQ(o.HdwConfirm, 4);
  EXPECT_EQ(d.BusTyp, 2010);
  EXPECT_EQ(d.ValueName, "Wert");
  EXPECT_EQ(d.SysID, 7000);
}

TEST_F(IOChannels, TakeOverKeepsTargetsOfFieldsThatAreNoNumbers) {
  struct Case {
    std::string fields;
    double lo, hi;
    std::string start;
  };
  // Format shapes the start value: 9 gives "0.", 0 and -1 give "0", and the unreadable x keeps the
  // old 1, hence "0.0". In the range, an unreadable upper bound becomes 100. An unreadable lower
  // bound becomes 0 and the upper one keeps -1, although 50 stands there. Decimal commas are read,
  // and without a slash both bounds stay.
  for (const Case& c : {Case{"k;x;N;x;9;(5/x);x;x;x;x;;;x;x;;", 5, 100, "0."},
                        Case{"k;x;N;x;0;(x/50);x;x;x;x;;;x;x;;", 0, -1, "0"},
                        Case{"k;x;N;x;-1;(2,5/7,5);x;x;x;x;;;x;x;;", 2.5, 7.5, "0"},
                        Case{"k;x;N;x;x;(1-2);x;x;x;x;;;x;x;;", -1, -1, "0.0"}}) {
    SCOPED_TRACE(c.fields);
    model::TPSModul* m = sensors(6801);
    model::TDevice& d = dev(m, 0);
    model::TPSObj& o = *d.ObjP;
    // Each target gets a different number, so a field that is overwritten or lands in the wrong
    // place can be told from one that was kept.
    o.Format = 1;
    o.HdwKind = 11;
    o.ValCode = 12;
    o.HdwConfirm = 13;
    o.minVal = o.maxVal = -1;
    d.DevCode = o.DevCode = 14;
    d.FormatData = 15;
    d.BusTyp = 16;
    d.ValueName = "keep";
    TakeOverIOChannelFields(p, d, c.fields);
    EXPECT_EQ(d.HdwTyp, 2);
    EXPECT_EQ(o.HdwTyp, 2);
    EXPECT_EQ(o.HdwKind, 11);
    EXPECT_EQ(o.ValCode, 12);
    EXPECT_EQ(o.HdwConfirm, 13);
    EXPECT_EQ(d.DevCode, 14);
    EXPECT_EQ(o.DevCode, 14);
    EXPECT_EQ(d.FormatData, 15);
    EXPECT_EQ(d.BusTyp, 16);
    EXPECT_EQ(d.ValueName, "keep");
    EXPECT_EQ(o.minVal, c.lo);
    EXPECT_EQ(o.maxVal, c.hi);
    EXPECT_EQ(o.StartVal, c.start);
  }
}

TEST_F(IOChannels, TypedChannelGetsItsPictures) {
  model::TPSModul* m = sensors(6801);
  model::TDevice& d = dev(m, 0);
  // The fifteenth field, which is the value name of a number channel, is here the key of the
  // pictures. It leads to TypInfoB, whose first part builds TypInfo, whose first part in turn
  // becomes ObjTyp.
  TakeOverIOChannelFields(p, d, "k;x;U;1;0;x;2;1;2;0;SWITCH;STATE;1;2001;SWITCHSMALL");
  EXPECT_EQ(d.ObjP->TypInfoB, model::StateBitmapInfoByKey(p, "SWITCHSMALL"));
  // Without this check the comparison above could pass with two empty texts for an unknown key.
  ASSERT_FALSE(d.ObjP->TypInfoB.empty());
  EXPECT_EQ(d.ObjP->TypInfo, model::BuildTypeInfoStr(p, model::GetSemiField(1, d.ObjP->TypInfoB)));
  EXPECT_EQ(d.ObjP->ObjTyp, model::GetSemiField(1, d.ObjP->TypInfo));
  EXPECT_EQ(d.ObjP->AllVal, 0.0);  // PRESS only counts for sensors
}

TEST_F(IOChannels, MultiIOListOnlyForItsModule) {
  model::TPSModul* m = testing::addImportedModule(p, 6065, "MIO", {"1", "2", "3", "4"});
  dev(m, 0).HdwTyp = 1;
  dev(m, 0).HdwDetail = 'K';
  dev(m, 1).HdwTyp = 1;
  dev(m, 1).HdwDetail = 'I';
  dev(m, 2).HdwDetail = 'F';
  dev(m, 3).HdwDetail = 'V';
  std::vector<MultiIOEntry> list = MultiIOChannels(*m);
  ASSERT_EQ(list.size(), 4u);
  const char* kinds[] = {"Ausgang Freq.", "Digitalausgang", "Eingang Frequenz", "Analogeingang"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].text, dev(m, i).ObjP->ObjNam + " - " + kinds[i]);
    // Entries point at the module's own devices, so they stay usable only as long as those devices
    // exist. Building the list also writes each device's position into TempDevListIdx.
    EXPECT_EQ(list[i].device, &dev(m, i));
    EXPECT_EQ(dev(m, i).TempDevListIdx, i);
  }
  dev(m, 3).HdwDetail = 'O';
  EXPECT_EQ(MultiIOChannelText(dev(m, 3)), dev(m, 3).ObjP->ObjNam + " - Digitaleingang");
  // The channels still carry their letters, so the module id alone empties the list.
  m->ModID = 6066;
  EXPECT_TRUE(MultiIOChannels(*m).empty());
}

TEST_F(IOChannels, MultiIOChoicesInTheirOrder) {
  model::TDevice d;
  auto letters = [&](const std::string& poss) {
    d.HdwPoss = poss;
    std::string s;
    for (const MultiIOKind& k : MultiIOChoices(d)) s += k.letter;
    return s;
  };
  d.HdwPoss = "IF";
  ASSERT_EQ(MultiIOChoices(d).size(), 2u);
  EXPECT_STREQ(MultiIOChoices(d)[0].text, "Digitaleingang");
  EXPECT_STREQ(MultiIOChoices(d)[1].text, "Eingang Frequenz");
  // The choices come in the fixed order O, K, I, F, V, whatever the order of the letters in
  // HdwPoss, and unknown letters are passed over.
  EXPECT_EQ(letters("VFIKO"), "OKIFV");
  EXPECT_EQ(letters("OKI"), "OKI");
  EXPECT_EQ(letters("XZ"), "");
  EXPECT_EQ(MultiIOChannelDialog('I'), ModuleDialog::BinSensor);
  EXPECT_EQ(MultiIOChannelDialog('F'), ModuleDialog::AnalogSensor);
  EXPECT_EQ(MultiIOChannelDialog('V'), ModuleDialog::AnalogSensor);
  EXPECT_EQ(MultiIOChannelDialog('O'), ModuleDialog::BinAktor);
  EXPECT_EQ(MultiIOChannelDialog('K'), ModuleDialog::BinAktor);
  EXPECT_EQ(MultiIOChannelDialog(' '), ModuleDialog::None);
}

TEST_F(IOChannels, MultiIOKindChangeReappliesTheLine) {
  model::TPSModul* m = testing::addImportedModule(p, 6065, "MIO", {"1"});
  model::TDevice& d = dev(m, 0);
  d.DevID = 6065;
  // The <F> block makes the channel a number with the range 0 to 5000. Going on to O must replace
  // those fields again, which shows that each change starts from the definition line and not from
  // the channel's current state.
  ASSERT_TRUE(SetMultiIOKind(p, d, 'F'));
  EXPECT_EQ(d.HdwDetail, 'F');
  EXPECT_EQ(d.ObjP->ObjArt, 'N');
  EXPECT_EQ(d.ValueType, "FREQUENCY");
  EXPECT_EQ(d.ObjP->maxVal, 5000.0);
  ASSERT_TRUE(SetMultiIOKind(p, d, 'O'));
  EXPECT_EQ(d.HdwTyp, 1);
  EXPECT_EQ(d.ValueType, "STATE");
}

TEST_F(IOChannels, AddressChangeKeepsChannelOrCountsThePosition) {
  model::TPSModul* m = testing::addImportedModule(p, 6801, "OLD", {"12", "1", "7"});
  dev(m, 1).AdrS = "OLD:12345";
  dev(m, 2).AdrS = "OLD";
  // The part after the colon is kept, cut to three characters: "OLD:12345" becomes "NEW:123". The
  // third device has no such part and gets its position counted from one, "NEW:3".
  ASSERT_TRUE(ChangeDeviceAddresses(*m, "NEW", DeviceAddressRule::Position));
  EXPECT_EQ(m->AdrS, "NEW");
  EXPECT_EQ(m->SerNo, "NEW");
  EXPECT_EQ(dev(m, 0).AdrS, "NEW:12");
  EXPECT_EQ(dev(m, 1).AdrS, "NEW:123");
  EXPECT_EQ(dev(m, 2).AdrS, "NEW:3");
}

TEST_F(IOChannels, BlankAddressIsRefused) {
  model::TPSModul* m = testing::addImportedModule(p, 6801, "OLD", {"1"});
  for (const char* entry : {"", "   "}) {
    port.clear();
    // The scripted port first needs the yes to the question and then the typed text, in the order
    // in which AskModuleAddress asks for them.
    port.answer(true);
    port.type(entry);
    EXPECT_FALSE(AskModuleAddress(port, *m, DeviceAddressRule::Position));
    EXPECT_EQ(port.errors(), std::vector<std::string>{kInvalidAddress});
    EXPECT_EQ(m->AdrS, "OLD");
    EXPECT_EQ(dev(m, 0).AdrS, "OLD:1");
  }
  port.clear();
  port.answer(false);
  EXPECT_FALSE(AskModuleAddress(port, *m, DeviceAddressRule::Position));
  // After a no, the input box must not be shown at all, and the address stays as it is.
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Input).size(), 0u);
  port.answer(true);
  port.type("NEW");
  EXPECT_TRUE(AskModuleAddress(port, *m, DeviceAddressRule::Position));
  EXPECT_EQ(dev(m, 0).AdrS, "NEW:1");
  ASSERT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Input).size(), 1u);
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Input)[0], "Adresse");
}

}  // namespace
}  // namespace hardware
