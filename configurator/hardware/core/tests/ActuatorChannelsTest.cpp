/*
 * Checks the value lists, object names, channel data, module addresses, shutter run times and host
 * texts that the actuator forms work with. The list, name and host checks call free functions on
 * loose objects or small projects. The channel tests share a fixture whose project holds one
 * imported module with two channels, and they read results back from the same objects that the
 * calls change. Saving a channel runs as load, edit, save and load again, because the view is a
 * copy and nothing reaches the project before SaveChannelView.
 */
#include "configurator/hardware/core/ActuatorChannels.h"

#include <gtest/gtest.h>

#include <clocale>

#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

namespace hardware {
namespace {

using Texts = std::vector<std::string>;

// Makes a loose object that belongs to no project, which is enough for functions that read just
// the type text and the two codes. With devCode left at 0, the cases tied to a device code such as
// 1190 or 1300 stay out of play.
model::TPSObj typed(const std::string& typInfo, int valCode, int devCode = 0) {
  model::TPSObj o;
  o.TypInfo = typInfo;
  o.ValCode = valCode;
  o.DevCode = devCode;
  return o;
}

TEST(ActuatorChannels, ValueListsByValCode) {
  const std::string three = "1Z:aus;2Z:ein;3Z:halb";
  EXPECT_EQ(ActuatorValues(typed(three, 6)).values, (Texts{"aus", "ein", "halb"}));
  EXPECT_EQ(ActuatorValues(typed(three, 2, 1190)).values, (Texts{"aus", "ein"}));  // state 3 left out
  // The type text has three states, yet 101 values come back, so for this code the list is not
  // taken from TypInfo.
  EXPECT_EQ(ActuatorValues(typed(three, 31)).values.size(), 101u);
  // The end of the code gives the highest step: 40003 yields 0 to 3, four entries, and the states
  // in the type text are ignored.
  ValueList steps = ActuatorValues(typed(three, 40003));
  EXPECT_TRUE(steps.valueHeading);
  EXPECT_EQ(steps.values, (Texts{"0", "1", "2", "3"}));
  ValueList rollo = ActuatorValues(typed("1Z:oben;2Z:unten", 2, 1300));
  EXPECT_TRUE(rollo.valueHeading);
  // The literal is split after \xF6 because a hex escape takes in all hex digits that follow, and
  // the two f would become part of it. The states come first, then the two commands with a leading
  // blank, then the states once more.
  EXPECT_EQ(rollo.values, (Texts{"oben", "unten",
                                 " \xF6"
                                 "ffnen",
                                 " schliessen", "oben", "unten"}));

  // Sets a locale with a decimal point to show that the comma in the temperatures does not depend
  // on it. The locale holds for the whole process, so it is put back to "C" before the checks.
  std::setlocale(LC_ALL, "en_US.UTF-8");
  const Texts temps = ActuatorValues(typed(three, 10100)).values;
  std::setlocale(LC_ALL, "C");
  // From 6,0 to 30,0 in steps of 0,5: 24 / 0,5 + 1 = 49 entries.
  ASSERT_EQ(temps.size(), 49u);
  EXPECT_EQ(temps.front(), "6,0");
  EXPECT_EQ(temps[1], "6,5");
  EXPECT_EQ(temps.back(), "30,0");

  EXPECT_EQ(Fs20ActuatorValues(typed(three, 5)).values, (Texts{"aus", "ein"}));
  // The FS20 list has the two commands in the opposite order to ActuatorValues, closing before
  // opening, so positions in one list do not fit the other.
  EXPECT_EQ(Fs20ActuatorValues(typed("1Z:a;2Z:b", 6)).values, (Texts{"a", "b", " schliessen",
                                                                     " \xF6"
                                                                     "ffnen",
                                                                     "a", "b"}));
  EXPECT_EQ(Fs20ActuatorValues(typed("1Z:a", 10020)).values.size(), 50u);
  // The same code family as 40003 above, but with the word Stufe before each number and without
  // the value heading.
  EXPECT_EQ(Fs20ActuatorValues(typed("", 40002)).values, (Texts{"Stufe0", "Stufe1", "Stufe2"}));
  EXPECT_FALSE(Fs20ActuatorValues(typed("", 40002)).valueHeading);
}

TEST(ActuatorChannels, ObjectNamesAreIdentifiers) {
  // Leading digits, the umlaut and the hyphen are dropped, while blanks, underscores and later
  // digits stay.
  EXPECT_EQ(FilterObjectName("1Licht K\xFC"
                             "che_2 -x"),
            "Licht Kche_2 x");
  EXPECT_TRUE(IsObjectIdentifier("Licht Flur_2"));
  EXPECT_FALSE(IsObjectIdentifier("2Licht"));
  EXPECT_FALSE(
      IsObjectIdentifier("K\xFC"
                         "che"));

  // The object under test keeps its own name without a clash. "flur licht" collides with
  // "Flur_Licht", so the comparison ignores case and treats a blank like an underscore. An empty
  // text is accepted and replaced by the object's present name.
  model::Project p;
  model::TPSObj* a = model::AddNewObject(p, "Lampe", true, false);
  model::AddNewObject(p, "Flur_Licht", true, false);
  struct Case {
    std::string text;
    NameCheck result;
    std::string after;
  } cases[] = {
      {"Lampe", NameCheck::Ok, "Lampe"},    {"Neu", NameCheck::Ok, "Neu"},
      {"Flur Licht", NameCheck::Taken, ""}, {"flur licht", NameCheck::Taken, ""},
      {"", NameCheck::Ok, "Lampe"},         {"3x", NameCheck::Invalid, ""},
  };
  for (Case c : cases) {
    // CheckObjectName may rewrite its argument, so it gets a copy and c.text stays intact for the
    // failure message.
    std::string text = c.text;
    EXPECT_EQ(CheckObjectName(p, *a, text), c.result) << c.text;
    // The rewritten text counts for accepted names alone; the empty strings in the other rows are
    // not compared.
    if (c.result == NameCheck::Ok) EXPECT_EQ(text, c.after);
  }
}

// Gives each test a project with the module "X" and its channels X:1 and X:2. The project owns the
// module; mod is a plain pointer that is good as long as p keeps it.
class Channels : public ::testing::Test {
 protected:
  void SetUp() override {
    model::LoadBuiltInTypes(p);
    mod = testing::addImportedModule(p, 6001, "X", {"1", "2"});
  }
  model::TPSObj& obj(int i) { return *mod->DeviceList[static_cast<std::size_t>(i)]->ObjP; }
  model::Project p;
  model::TPSModul* mod = nullptr;
};

TEST_F(Channels, SaveDropsIncompleteRowsAndCarriesTheName) {
  model::TPSObj& o = obj(0);
  const std::string old = o.ObjNam;
  model::TPSObj* user = model::AddNewObject(p, "Makro1", true, false);
  user->ObjArt = 'M';
  // A statement of another object that uses the old name, to show that renaming a channel also
  // rewrites the places that refer to it.
  user->AnwList = {"1 x := " + old + " + 1"};
  ChannelView v = LoadChannelView(*mod, 0);
  EXPECT_EQ(v.address, "X:1");
  v.objNam = "Licht Flur";
  // The second row has no day and must vanish on saving. The first lacks just its last column and
  // is kept, with a closing semicolon for the empty field.
  v.rows = {{"ein", "Montag", "07:00:00", ""},
            {"aus", "", "08:00:00", ""},
            {"ein", "T\xE4glich", "Sonnenuntergang", "00:10:00"}};
  v.heating = {"Schalter", 3, "", 0};
  SaveChannelView(p, *mod, 0, v, old, true);
  // The blank typed by the user is stored as an underscore, and object, project list and device
  // name must all carry that same form.
  EXPECT_EQ(o.ObjNam, "Licht_Flur");
  EXPECT_EQ(p.ObjList.find("Licht_Flur"), &o);
  EXPECT_EQ(mod->DeviceList[0]->DevNam, "Licht_Flur");
  EXPECT_EQ(user->AnwList[0], "1 x := Licht_Flur + 1");
  ASSERT_TRUE(o.TimeTabList);
  EXPECT_EQ(*o.TimeTabList, (Texts{"ein;Montag;07:00:00;", "ein;T\xE4glich;Sonnenuntergang;00:10:00"}));
  EXPECT_NE(o.SysVars.find("Zeittabelle&4&1&0&1&;"), std::string::npos);
  EXPECT_EQ(mod->DeviceList[0]->ExtHdwInfo, "Schalter;3;;0");
  // Saves what was just loaded, under an unchanged name. The first and last place of the entry in
  // SysVars must coincide, otherwise each save would add another one.
  SaveChannelView(p, *mod, 0, LoadChannelView(*mod, 0), "Licht_Flur", false);
  EXPECT_EQ(o.SysVars.find("Zeittabelle"), o.SysVars.rfind("Zeittabelle"));  // added once
  EXPECT_EQ(LoadChannelView(*mod, 0).rows.size(), 2u);
}

TEST_F(Channels, HeatingAssignmentAndActors) {
  HeatingAssignment h = HeatingAssignment::parse("Heizung;2;Kuehlung;9");
  EXPECT_EQ(h.heatActor, "Heizung");
  EXPECT_EQ(h.heatProf, 2);
  EXPECT_EQ(h.coolActor, "Kuehlung");
  // The 9 lies outside the range and becomes 0, but the actor beside it is kept.
  EXPECT_EQ(h.coolProf, 0);  // only profiles 0 to 7
  EXPECT_EQ(HeatingAssignment::parse("").text(), ";0;;0");
  obj(0).ObjArt = 'U';
  obj(0).HdwTyp = 1;
  obj(0).TypInfo = "1Z:aus;2Z:ein";
  obj(1).ObjArt = 'U';
  obj(1).HdwTyp = 1;
  obj(1).TypInfo = "1Z:a;2Z:b;3Z:c";
  // The list opens with an empty entry for no choice. The object with two states is offered, the
  // one with three is not, and its maxVal afterwards equals its number of states.
  EXPECT_EQ(HeatingActorNames(p), (Texts{"", obj(0).ObjNam}));
  EXPECT_EQ(obj(1).maxVal, 3);
}

TEST_F(Channels, AddressChangeKeepsTheChannelSuffixes) {
  auto d = std::make_unique<model::TDevice>();
  // An address without a channel suffix. It becomes Y:3 after its place in the list, while the
  // other two keep the numbers they had.
  d->AdrS = "Z";
  d->ModulP = mod;
  mod->DeviceList.push_back(std::move(d));
  // The last argument is the address shown at the moment; the result is its new form, so X:2 comes
  // back as Y:2.
  EXPECT_EQ(ChangeModuleAddress(*mod, "Y", "X:2"), "Y:2");
  EXPECT_EQ(mod->DeviceList[0]->AdrS, "Y:1");
  EXPECT_EQ(mod->DeviceList[1]->AdrS, "Y:2");
  EXPECT_EQ(mod->DeviceList[2]->AdrS, "Y:3");
  EXPECT_EQ(mod->AdrS, "Y");
  EXPECT_EQ(mod->SerNo, "Y");
  // For this system all channels share the bare module address, so the suffixes disappear.
  mod->SysID = model::SysShelly;
  EXPECT_EQ(ChangeModuleAddress(*mod, "shelly1", "Y:1"), "shelly1");
  EXPECT_EQ(mod->DeviceList[2]->AdrS, "shelly1");
}

TEST_F(Channels, RolloRunTimes) {
  model::TPSObj& o = obj(0);
  o.TypInfo = "1Z:oben;2Z:halb;3Z:unten";
  // Loading also writes: run times missing from the type text are appended to the object as V
  // entries. The returned states leave out the first one.
  RolloTimes r = RolloLoad(o, false);
  EXPECT_EQ(r.states, (Texts{"halb", "unten"}));
  EXPECT_EQ(o.TypInfo, "1Z:oben;2Z:halb;3Z:unten;1V:B30;2V:B30;3V:B5");
  EXPECT_EQ(r.total, 30);
  EXPECT_EQ(r.firstState, 30);
  SetRolloTime(o, 3, 12);
  SetRolloTime(o, 1, 40);
  SetRolloTime(o, 4, 9);  // no such entry: nothing added
  EXPECT_EQ(o.TypInfo, "1Z:oben;2Z:halb;3Z:unten;1V:B40;2V:B30;3V:B12");
  EXPECT_EQ(RolloTime(o, 3, 0), 12);
  // The unreadable first time stays in the text as it is and total falls back to 20. Only the two
  // missing entries are added, with other defaults than in the call with false.
  model::TPSObj bad = typed("1Z:a;2Z:b;3Z:c;1V:Bxx", 2);
  RolloTimes f = RolloLoad(bad, true);
  EXPECT_EQ(f.total, 20);
  EXPECT_EQ(bad.TypInfo, "1Z:a;2Z:b;3Z:c;1V:Bxx;2V:B5;3V:B10");
}

// Bare, with a port and as the URL the engine's requests take (a device
// behind a port forward, a stand-in on this PC).
TEST(DeviceHost, IPv4AddressesAndHostNamesPassAndTheRestDoesNot) {
  for (const char* good :
       {"", "192.168.1.20", "0.0.0.0", "255.255.255.255", "shelly1-AB12C3", "shelly.local", "10.0.0.7",
        "192.168.1.20:80", "http://1.2.3.4", "http://127.0.0.1:45033/", "shelly.local:8080", "1.2.3.4:65535"})
    EXPECT_TRUE(IsDeviceHost(good)) << good;
  for (const char* bad : {"999.1.1.1",   "1.2.3",      "1.2.3.4.5", "1..2.3",          ".1.2.3.4",
                          "1.2.3.4.",    "1.2.3.0256", "shelly 1",  "-shelly",         "a;b",
                          "1.2.3.-4",    "1.2.3.4:",   "1.2.3.4:0", "1.2.3.4:65536",   "1.2.3.4:8x",
                          ":80",         "http://",    "http:///",  "https://1.2.3.4", "http://1.2.3.4/relay",
                          "999.1.1.1:80"})
    EXPECT_FALSE(IsDeviceHost(bad)) << bad;
}

}  // namespace
}  // namespace hardware
