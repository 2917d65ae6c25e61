/*
 * Checks the built-in type tables and the look-ups built on them: state texts, state pictures,
 * weekday masks and the hardware codes an object gets from its type. Table rows are expanded into
 * semicolon-separated info strings, which other helpers then search for states or for the code
 * behind "OZ:". The fixture loads the tables with both additional systems switched on, and one
 * test loads them without for comparison. The type change tests also cover the question put to the
 * user before hardware codes are lost.
 */
#include "configurator/model/TypeTables.h"

#include <stdexcept>

#include "configurator/model/Resources.h"
#include "platform/testing/ScriptedPort.h"

#include <gtest/gtest.h>

namespace model {
namespace {

// Each test gets its own fixture and so a freshly loaded Project, which lets a test add table rows
// without touching the others. SystemList has to be set before the load.
class TypeTables : public ::testing::Test {
 protected:
  void SetUp() override {
    p.SystemList = "HM;FHZ;";
    LoadBuiltInTypes(p);
  }
  Project p;
};

TEST_F(TypeTables, TableSizesAndBlankEntries) {
  EXPECT_EQ(p.TypStrRecs.size(), 40u);
  EXPECT_EQ(p.ZustInfoRecs.size(), 63u);
  EXPECT_TRUE(p.HomeMaticSystemOn);
  EXPECT_TRUE(p.FhzSystemOn);
  EXPECT_EQ(p.TypDefList.size(), 38u);
  EXPECT_EQ(TypStrByTypeCode(p, ""), "");
  EXPECT_EQ(StateBitmapInfoByKey(p, ""), "");
  EXPECT_EQ(p.WeekdayList.size(), 10u);
  EXPECT_EQ(p.WeekdayList[0], "Sonntag");
  EXPECT_EQ(p.WeekdayList[7], "T\xE4glich");
}

TEST_F(TypeTables, IconCatalog) {
  // The resource has 34 lines more than the catalog has icons, so not every line becomes an entry.
  EXPECT_EQ(ResourceLines("ICONSRESLIST").size(), 177u + 34u);
  std::vector<IconEntry> icons = LoadIconCatalog();
  ASSERT_EQ(icons.size(), 177u);
  EXPECT_EQ(icons.front().name, "UP_BulbSa");
  EXPECT_EQ(icons.back().name, "UP_HTorCom_4");
  for (const IconEntry& i : icons) EXPECT_FALSE(i.description.empty()) << i.name;
  EXPECT_THROW(ResourceToString("FEHLT"), std::runtime_error);
}

TEST_F(TypeTables, WithoutAdditions) {
  // A second Project is needed because the fixture's own is already loaded with the additions.
  // Without them 15 type rows and 10 picture rows are missing.
  Project q;
  q.SystemList = "";
  LoadBuiltInTypes(q);
  EXPECT_EQ(q.TypStrRecs.size(), 25u);
  EXPECT_EQ(q.ZustInfoRecs.size(), 53u);
  EXPECT_FALSE(q.HomeMaticSystemOn);
}

TEST_F(TypeTables, StateStrings) {
  // Each state gives two fields numbered from 1, Z for its text and V for its value. The table row
  // "1:aus>B0" becomes "1Z:aus;1V:B0".
  EXPECT_EQ(BuildTypeInfoStr(p, "Licht"), "Licht;1Z:aus;1V:B0;2Z:an;2V:B1");
  EXPECT_EQ(BuildTypeInfoStr(p, "Rolllade"),
            "Rolllade;1Z:oben;1V:B30;2Z:viertel;2V:B5;3Z:halb;3V:B10;4Z:dreiviertel;4V:B15;5Z:unten;5V:B22");
  EXPECT_EQ(BuildTypeInfoStr(p, "Keymatic"),
            "Keymatic;1Z:entriegelt;1V:B0;2Z:verriegelt;2V:B1;3Z:T\xFCr ge\xF6"
            "ffnet;3V:B2");
  // The type name is found in any letter case and comes back as the table spells it.
  EXPECT_EQ(GetTypeInfo(p, "licht"), "Licht;1Z:aus;1V:B0;2Z:an;2V:B1");
  EXPECT_EQ(BuildTypeInfoStr(p, "Unbekannt"), "");
  EXPECT_EQ(TypStrByTypeCode(p, "LIGHT"), "Licht;1;1:aus>B0;2:an>B1");
  EXPECT_EQ(GetTypeStateText(p, "Rolllade", 3), "halb");
}

TEST_F(TypeTables, StatePictureStrings) {
  // Each state has its own picture field, numbered like the states, and the number behind "OZ:"
  // closes the string.
  EXPECT_EQ(StateBitmapInfoByKey(p, "LAMPSMALL"), "Licht;1B:RUP_BulbSa;2B:RUP_BulbSe;OZ:1");
  EXPECT_EQ(StateBitmapInfoByKey(p, "SHUTTER"),
            "Rolllade;1B:RUP_ShutterS_1;2B:RUP_ShutterS_2;3B:RUP_ShutterS_3;4B:RUP_ShutterS_4;5B:RUP_"
            "ShutterS_5;OZ:20");
  EXPECT_EQ(StateBitmapInfoByKey(p, "EYES"), "Auge;1B:RUB_Z_Eye_1;2B:RUB_Z_Eye_2;OZ:99");
  EXPECT_EQ(StateBitmapInfoByTyp(p, "Licht"), StateBitmapInfoByKey(p, "LAMPSMALL"));
  EXPECT_EQ(StateBitmapInfoByKey(p, "lampsmall"), "");  // exact, case counts
  EXPECT_EQ(GetTypeBitmapInfo(p, "Rolllade"), StateBitmapInfoByKey(p, "SHUTTER"));
  // A set whose picture name ends in neither "#" nor "+".
  p.ZustInfoRecs.push_back({"Test", "PLAIN", 7, 0, 0, "UP_Plain", "x"});
  // Such a set gets no picture fields, only an empty one, while the 7 from the row still follows
  // "OZ:".
  EXPECT_EQ(BuildStateBitmapInfo(p, p.ZustInfoRecs.size() - 1), "Test;;OZ:7");
}

TEST_F(TypeTables, StateIndexAndCounts) {
  std::string licht = GetTypeInfo(p, "Licht");
  // Counts from 0, whereas GetTypeStateText counts from 1: "an" is index 1 but state 2. "*max"
  // gives the number of states, and an unknown text gives -1.
  EXPECT_EQ(GetTypeStateIndex(licht, "an"), 1);
  EXPECT_EQ(GetTypeStateIndex(licht, "aus"), 0);
  EXPECT_EQ(GetTypeStateIndex(licht, "*max"), 2);
  EXPECT_EQ(GetTypeStateIndex(licht, "zu"), -1);
  EXPECT_EQ(CountTypeStates(licht), 2);
  EXPECT_EQ(CountTypeStates(GetTypeInfo(p, "Rolllade")), 5);
  EXPECT_EQ(CountTypeStates("Leer"), 0);
}

TEST_F(TypeTables, WeekdayMasks) {
  struct Case {
    const char* text;
    int mask;
  };
  // One bit per day, from Sonntag at 64 down to Samstag at 1, so Montag-Freitag is 32+16+8+4+2 =
  // 62. The match is exact: "montag" is not taken for Monday and gives 128, the same as
  // "Feiertag".
  const Case cases[] = {
      {"", 0},          {" ", 0},       {"T\xE4glich", 127}, {"Samstag/Sonntag", 65}, {"Montag-Freitag", 62},
      {"Samstag", 1},   {"Freitag", 2}, {"Montag", 32},      {"Sonntag", 64},         {"montag", 128},
      {"Feiertag", 128}};
  for (const Case& c : cases) EXPECT_EQ(WeekdayMask(c.text), c.mask) << c.text;
}

TEST_F(TypeTables, TypeChangeCodes) {
  struct Case {
    const char* type;
    char art;
    int kind, val;
  };
  const Case cases[] = {{"Licht", 'U', 2, 2},       {"Dimmer", 'N', 1200, 40100}, {"ASensor", 'U', 2, 30},
                        {"Rolllade", 'U', 1300, 6}, {"TempSensor", 'N', 51, 151}, {"Ventil", 'N', 80, 180},
                        {"ASchalter", 'U', 11, 11}, {"Jalousie", 'N', 1302, 32}};
  for (const Case& c : cases) {
    // A new object for each row, so that no code is left over from the type before.
    TPSObj o;
    o.ObjTyp = c.type;
    EXPECT_TRUE(CheckTypeChange(p, o, ""));
    EXPECT_EQ(o.ObjArt, c.art) << c.type;
    EXPECT_EQ(o.HdwKind, c.kind) << c.type;
    EXPECT_EQ(o.ValCode, c.val) << c.type;
  }
  TPSObj dim;
  dim.ObjTyp = "Dimmer";
  EXPECT_TRUE(CheckTypeChange(p, dim, ""));
  EXPECT_EQ(dim.maxVal, 100);

  // Other type: the kind from "OZ:" of the picture string.
  TPSObj other;
  other.ObjTyp = "Auge";
  // The picture string has to be in place before the call, because the 99 is read from it.
  other.TypInfoB = StateBitmapInfoByKey(p, "EYES");
  EXPECT_TRUE(CheckTypeChange(p, other, ""));
  EXPECT_EQ(other.HdwKind, 99);

  // A bound dimmer channel never changes.
  TPSObj fixed;
  fixed.DevCode = 1250;
  fixed.HdwKind = 7;
  fixed.ObjTyp = "Makro";
  // True means that the change was not declined, not that codes were set: the kind stays 7.
  EXPECT_TRUE(CheckTypeChange(p, fixed, "Licht"));
  EXPECT_EQ(fixed.HdwKind, 7);

  // Thermostat codes by the device type id.
  TDevice dev;
  dev.DevID = 6722;
  TPSObj thermo;
  thermo.DeviceP = &dev;
  thermo.ObjTyp = "Raumthermostat";
  EXPECT_TRUE(CheckTypeChange(p, thermo, ""));
  EXPECT_EQ(thermo.DevCode, 10012);
}

TEST_F(TypeTables, TypeChangeWarningDeclined) {
  platform::testing::ScriptedPort prompt;
  p.setPrompt(&prompt);
  // Every question is answered with No, so the change below has to be declined.
  prompt.defaultAnswer = platform::UserPort::Answer::No;
  TPSObj o;
  o.ObjTyp = "Makro";
  o.HdwKind = 2;
  o.ObjArt = 'U';
  // The question comes up because the object has a hardware kind and its type differs from the old
  // one. After a No the codes must be just as they were.
  EXPECT_FALSE(CheckTypeChange(p, o, "Licht"));
  EXPECT_EQ(o.ObjArt, 'U');
  EXPECT_EQ(o.HdwKind, 2);
  ASSERT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 1u);
  // A position of 0 means that the text begins with these words; the rest of the message is left
  // open.
  EXPECT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo)[0].rfind(
                "Achtung! Durch diese Typ\xE4nderungen", 0),
            0u);
  // No question without hardware codes, or when the type stays.
  TPSObj plain;
  plain.ObjTyp = "Makro";
  EXPECT_TRUE(CheckTypeChange(p, plain, "Licht"));
  EXPECT_EQ(plain.ObjArt, 'M');
  // Still the one question from before, so the second change went through without asking.
  EXPECT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 1u);
}

TEST_F(TypeTables, DefaultHardwareKinds) {
  // The last argument is a fallback: an unknown type of kind 'U' returns it unchanged, 17 here.
  // Kind 'M' gives 0 whatever is passed, and an unknown 'N' type called with 0 gets 50.
  EXPECT_EQ(DefaultHdwKind('N', "Jalousie", 0), 30);
  EXPECT_EQ(DefaultHdwKind('N', "Irgendwas", 0), 50);
  EXPECT_EQ(DefaultHdwKind('U', "Taster2", 0), 3);
  EXPECT_EQ(DefaultHdwKind('U', "Irgendwas", 17), 17);
  EXPECT_EQ(DefaultHdwKind('M', "Licht", 17), 0);
}

}  // namespace
}  // namespace model
