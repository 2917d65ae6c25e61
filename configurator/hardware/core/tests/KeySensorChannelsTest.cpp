/*
 * Checks the rules that turn a module id into a key layout, a grid of labels and a mapping between
 * channels and rows, then the functions that write edited addresses and names back into the model.
 * The first tests are plain tables without a project. The later ones build small projects and
 * change them step by step, so their order matters: each expectation rests on the state left by
 * the calls before it.
 */
#include "configurator/hardware/core/KeySensorChannels.h"

#include <gtest/gtest.h>

#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

namespace hardware {
namespace {

using Texts = std::vector<std::string>;

TEST(KeySensorChannels, KeysAndControlsByModuleId) {
  struct Case {
    int id, keys, rows, devIdx;
    bool fromMin, hideRegister, hideRecAdr, picture;
  };
  // rows is -1 and devIdx 0 where the id sets no row or device of its own; 6651 is the case that
  // sets both.
  for (const Case& c : std::vector<Case>{
           {6025, 2, -1, 0, false, true, false, false},
           {6061, 12, -1, 0, false, false, false, false},
           {6320, 16, -1, 0, false, false, false, true},
           {6401, 50, -1, 0, false, false, false, true},
           {6402, 50, -1, 0, false, false, false, false},
           {6418, 17, -1, 0, false, false, false, true},
           {6420, 7, -1, 0, false, false, false, true},  // CntDev
           {6432, 2, -1, 0, false, true, true, false},
           {6512, 3, -1, 0, false, true, true, false},
           {6530, 7, -1, 0, false, true, true, false},
           {6651, 1, 2, 3, false, true, false, false},
           {8710, 4, 5, 0, true, false, false, false},
           {20130, 2, 2, 0, true, false, false, false},
           {20301, 1, 1, 0, true, false, false, false},
           {7777, 7, -1, 0, false, false, false, false},
       }) {
    SCOPED_TRACE(c.id);
    // The count passed is 7 for every case, so 7777, an id without a layout of its own, comes back
    // with 7 keys. 6061 still gives 12 and 6025 gives 2, because their key numbers do not follow
    // the count.
    const KeyLayout k = KeyLayoutFor(c.id, 7);
    EXPECT_EQ(k.keys, c.keys);
    EXPECT_EQ(k.rows, c.rows);
    EXPECT_EQ(k.devIdx, c.devIdx);
    EXPECT_EQ(k.fromMin, c.fromMin);
    EXPECT_EQ(k.hideRegister, c.hideRegister);
    EXPECT_EQ(k.hideRecAdr, c.hideRecAdr);
    EXPECT_EQ(k.picture, c.picture);
  }
  EXPECT_TRUE(KeyLayoutFor(6320, 16).hideAddressEdit);
  EXPECT_TRUE(KeyLayoutFor(6851, 2).range01);
  EXPECT_TRUE(KeyLayoutFor(8320, 1).hideModName);
  EXPECT_FALSE(KeyLayoutFor(20301, 1).hideModName);  // stays visible
}

TEST(KeySensorChannels, RowsAndLabelsByModuleId) {
  // One row more than the 18 passed in: the keys 1 to 17 are followed by a last line for the
  // display.
  KeyGrid g = KeyGridFor(6418, 17, 18, -1, "Taste");
  EXPECT_EQ(g.rows, 19);
  EXPECT_EQ(g.header, "");
  EXPECT_EQ(g.labels.front(), "1");
  EXPECT_EQ(g.labels[16], "17");
  EXPECT_EQ(g.labels.back(), "Display");

  g = KeyGridFor(6851, 2, 2, 0, "Taste");
  EXPECT_EQ(g.header, "Richtung");
  EXPECT_EQ(g.labels, (Texts{"links", "rechts"}));

  // Seven keys give only six labels for this id, so labels.size() must not be taken for the key
  // count.
  g = KeyGridFor(1001, 7, 7, -1, "Taste");
  EXPECT_EQ(g.columns, 2);
  EXPECT_EQ(g.labels.size(), 6u);

  EXPECT_EQ(KeyGridFor(6512, 3, 3, -1, "Taste").labels, (Texts{"Taste 1", "Taste 2", "Bewegung"}));
  EXPECT_EQ(KeyGridFor(6510, 1, 1, -1, "Taste").labels, (Texts{""}));
  // A module with a single key shows its device index plus one: index 4 gives "5", and index 2
  // gives "3" below. 6510 with index -1 gets an empty label.
  EXPECT_EQ(KeyGridFor(6801, 1, 1, 4, "Taste").labels, (Texts{"5"}));
  EXPECT_EQ(KeyGridFor(6065, 1, 1, 2, "Taste").labels, (Texts{"3"}));
  // Every other id: the device's header, raised to keys + 1 rows.
  g = KeyGridFor(6051, 2, 2, -1, "Schalter");
  EXPECT_EQ(g.header, "Schalter");
  EXPECT_EQ(g.rows, 3);
  EXPECT_EQ(g.labels, (Texts{"1", "2"}));
}

TEST(KeySensorChannels, RowOfChannelAndBack) {
  struct Case {
    int id;
    bool shelly;
    int min, channel, row;
  };
  // Two formulas are at work. 8710, and 6051 as a Shelly, count from the lowest channel: 6 - 4 + 1
  // = 3 and 3 - 2 + 1 = 2. The others ignore min and take channel + 1, so channel 3 is row 4. Each
  // case is checked in both directions, as the two functions must stay inverse.
  for (const Case& c : std::vector<Case>{{8710, false, 4, 6, 3},
                                         {6801, false, -1, 2, 3},
                                         {6051, true, 2, 3, 2},
                                         {6051, false, 2, 3, 4},
                                         {20130, false, 2, 3, 4}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(KeyRowOfChannel(c.id, c.shelly, c.min, c.channel), c.row);
    EXPECT_EQ(KeyChannelOfRow(c.id, c.shelly, c.min, c.row), c.channel);
  }
}

TEST(KeySensorChannels, TheSerialOfOneChannelReachesTheModuleAndEveryChannel) {
  model::Project p;
  model::TPSModul* m = testing::addImportedModule(p, 6051, "ABC0012345", {"1", "2", "3"});
  m->SysID = model::SysHomeMatic;
  m->DeviceList[1]->AdrS = "XYZ9876543:2";
  m->DeviceList[2]->AdrS = "ABC0012345:33333";  // the suffix keeps 5 characters at most
  // The index names the channel whose address was edited. Its serial XYZ9876543 goes to the module
  // and to the other channels, which keep their own suffixes. The five characters include the
  // colon, so ":33333" is cut to ":3333".
  EXPECT_TRUE(CarrySerial(*m, 1));
  EXPECT_EQ(m->AdrS, "XYZ9876543");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "XYZ9876543:1");
  EXPECT_EQ(m->DeviceList[2]->AdrS, "XYZ9876543:3333");
  EXPECT_FALSE(CarrySerial(*m, 0));  // unchanged
  // With this SysID the address has no serial and channel to carry over, so the call reports no
  // change.
  m->SysID = model::SysShelly;
  m->DeviceList[0]->AdrS = "shelly1";
  EXPECT_FALSE(CarrySerial(*m, 0));
  // A wall switch made by hand: its keys have no address until the first
  // is typed; the second gets its channel too.
  model::TPSModul* w = testing::addImportedModule(p, 6025, "", {"", ""});
  w->SysID = model::SysHomeMatic;
  // Starts from keys without any address, so the second key has no suffix to keep and must be
  // given ":2".
  for (auto& d : w->DeviceList) d->AdrS.clear();
  w->DeviceList[0]->AdrS = "LEQ7654321:1";
  EXPECT_TRUE(CarrySerial(*w, 0));
  EXPECT_EQ(w->DeviceList[1]->AdrS, "LEQ7654321:2");
}

TEST(KeySensorChannels, ASerialTypedOverAChannelNumberKeepsTheNumber) {
  struct Case {
    const char* old;
    const char* typed;
    const char* stored;
  } cases[] = {
      {":1", "LEQ7654321", "LEQ7654321:1"},  // made by hand, the serial typed alone
      {":12", "LEQ7654321", "LEQ7654321:12"},
      {":1", "LEQ7654321:3", "LEQ7654321:3"},        // typed whole: as typed
      {"ABC0012345:1", "LEQ7654321", "LEQ7654321"},  // a full address is replaced
      {"", "LEQ7654321", "LEQ7654321"},
      {":", "LEQ7654321", "LEQ7654321"},
      {":1", "", ""},
  };
  // The old number survives only if the old text is a colon with digits and the new text has no
  // channel: ":12" and "LEQ7654321" make "LEQ7654321:12". A lone ":" has no number to keep, and
  // clearing the field clears the address, number included.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.old) + " <- " + c.typed);
    EXPECT_EQ(EnteredChannelAddress(c.old, c.typed), c.stored);
  }
}

TEST(KeySensorChannels, SavingAChannelRenamesItsReferences) {
  model::Project p;
  model::LoadBuiltInTypes(p);
  model::TPSModul* m = testing::addImportedModule(p, 6051, "ABC0012345", {"1", "2"});
  model::TPSObj& key = *m->DeviceList[0]->ObjP;
  model::TPSObj& other = *m->DeviceList[1]->ObjP;
  // A copy, because SaveKeyChannel overwrites key.ObjNam and still needs the former name to find
  // the references.
  const std::string old = key.ObjNam;
  // A second channel mentions the first by name in its program text, which gives the rename
  // something to update.
  other.AnwList = {std::string("-\x1C") + "Wenn " + old + " = ein"};
  KeyChannelView v = LoadKeyChannel(*m, 0);
  v.objNam = "Taste links";
  v.objDescr = "Flur";
  v.interf = "Haus";
  v.note = {"Notiz"};
  SaveKeyChannel(p, *m, 0, v, old);
  // The blank in the typed name becomes an underscore, and object, device and object list must all
  // carry this same form. A list still keyed by the former name would make the lookup below fail.
  EXPECT_EQ(key.ObjNam, "Taste_links");
  EXPECT_EQ(m->DeviceList[0]->DevNam, "Taste_links");
  EXPECT_EQ(m->DeviceList[0]->DevBez, "Flur");
  EXPECT_EQ(m->DeviceList[0]->HdwInterf, "Haus");
  EXPECT_EQ(key.Note, (Texts{"Notiz"}));
  EXPECT_GE(p.ObjList.indexOf("Taste_links"), 0);
  EXPECT_NE(other.AnwList[0].find("Taste_links"), std::string::npos);
  // A blank name keeps the stored one.
  v.objNam = "  ";
  SaveKeyChannel(p, *m, 0, v, "Taste_links");
  EXPECT_EQ(key.ObjNam, "Taste_links");
}

TEST(KeySensorChannels, RegisterHostFollowsGatewayThenBidCosService) {
  model::Project p;
  p.Einst.IPAdrOwn = "10.0.0.2";
  p.Einst.IPCentr = "10.0.0.5";
  auto gw = std::make_unique<model::THdwInterface>();
  gw->Name = "Haus";
  gw->IPAdr = "10.0.0.9";
  p.HdwIfList.add("Haus", std::move(gw));
  // A named gateway wins over both general addresses. Without a name the host is IPAdrOwn, and
  // IPCentr once DeactivateBidCos is set.
  EXPECT_EQ(KeyRegisterHost(p, "Haus"), "10.0.0.9");
  EXPECT_EQ(KeyRegisterHost(p, ""), "10.0.0.2");
  p.Einst.DeactivateBidCos = true;
  EXPECT_EQ(KeyRegisterHost(p, ""), "10.0.0.5");
}

}  // namespace
}  // namespace hardware
