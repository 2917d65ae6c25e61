/*
 * Exercises the operations that change a whole project: creating, renaming and deleting objects,
 * modules and views, starting and clearing a project, and small computations on its lists.
 * Objects, devices and modules point at each other with raw pointers, while schedules, statements,
 * views and rights refer to them by name in text. The tests therefore build such references first,
 * run one operation and then look for a pointer or name left behind. A scripted prompt supplies
 * the typed answers and records the errors.
 */
#include "configurator/model/Operations.h"

#include <gtest/gtest.h>

#include "configurator/model/TypeTables.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

class Operations : public ::testing::Test {
 protected:
  void SetUp() override {
    p.SystemList = "HM;FHZ;";
    LoadBuiltInTypes(p);
    p.setPrompt(&prompt);
  }
  // A module with n devices; the first `bound` get objects.
  TPSModul* addModule(const std::string& name, int n, int bound) {
    auto m = std::make_unique<TPSModul>();
    m->Name = name;
    m->ModulP = m.get();
    // The module is owned by the list from here on. The raw pointer stays valid, because moving
    // the unique_ptr does not move the module.
    TPSModul* mod = p.ModulList.add(name, std::move(m));
    for (int i = 0; i < n; ++i) {
      auto d = std::make_unique<TDevice>();
      d->DevNam = name + "_D" + std::to_string(i);
      d->OwnP = d.get();
      d->ModulP = mod;
      d->ExtPtr.assign(16, 1);
      // The device list gets a reference only; the owner is the module's own list below. Anything
      // that frees a module has to take its devices out of this list as well.
      p.DevList.addRef(d->DevNam, d.get());
      if (i < bound) {
        TPSObj* o = AddNewObject(p, name + "_O" + std::to_string(i), true, true);
        // The binding goes both ways, and deleting either side must clear or remove the other.
        o->DeviceP = d.get();
        d->ObjP = o;
      }
      mod->DeviceList.push_back(std::move(d));
    }
    return mod;
  }
  // Declared before the project, so it is destroyed after it and the pointer the project holds
  // stays valid throughout.
  platform::testing::ScriptedPort prompt;
  Project p;
};

TEST_F(Operations, RecordDefaults) {
  // The records are made without a project, so these values come from construction alone.
  TPSObj o;
  EXPECT_EQ(o.maxVal, 999999999.0);
  EXPECT_EQ(o.ObjIdx, -1);
  EXPECT_EQ(o.ExecEvent, 0x8000);
  EXPECT_TRUE(o.Used);
  EXPECT_EQ(o.Width, 64);
  TListViewInfo lv;
  EXPECT_EQ(lv.ColCount, 2);
  EXPECT_EQ(lv.RowCount, 1);
  EXPECT_EQ(lv.Width, 530);
  EXPECT_EQ(lv.Height, 160);
  EXPECT_EQ(lv.FontName, "Arial");
  EXPECT_EQ(lv.FontSize, 10);
  EXPECT_EQ(lv.FontColor, 0);
  EXPECT_EQ(lv.BgColor, 0xFFFFFF);
}

TEST_F(Operations, DefaultLooksAndDelimiters) {
  // The button is not in this list because its width differs; it is checked by itself below.
  for (LookKind k : {LookKind::Text, LookKind::ObjectFrame, LookKind::Gauge, LookKind::Slider,
                     LookKind::Dimmer, LookKind::Blinds, LookKind::RoomThermostat}) {
    const DefaultLook& l = p.look(k);
    EXPECT_EQ(l.FontVal.Name, "MS Sans Serif");
    EXPECT_EQ(l.FontVal.Size, 8);
    EXPECT_EQ(l.FontVal.StyleByte, 1);
    EXPECT_EQ(l.Width, 220);
    EXPECT_EQ(l.Panel.Color, clBtnFace);
  }
  EXPECT_EQ(p.look(LookKind::ObjectFrame).FontVal.Color, 0xFFFFFF);
  EXPECT_EQ(p.look(LookKind::RoomThermostat).FontVal.Color, 0xFFFFFF);
  EXPECT_EQ(p.look(LookKind::ObjectFrame).FontHead.Color, 0xFF0000);
  EXPECT_EQ(p.look(LookKind::ObjectFrame).Panel.BevelInnerIdx, 2);
  EXPECT_EQ(p.look(LookKind::Slider).BarColor, 0xFFFF00);
  EXPECT_EQ(p.look(LookKind::Dimmer).BarColor, clBtnFace);
  EXPECT_EQ(p.look(LookKind::Button).Width, 120);
  // Reading the characters as unsigned char keeps the umlaut bytes positive: 0xE4 arrives as 228
  // and not as a negative number.
  for (unsigned char c : std::string(" ;=()+:<")) EXPECT_TRUE(isNameDelimiter(c)) << c;
  // Underscore, letters, digits and the Windows-1252 umlauts are part of a name. The whole-word
  // search and rename rest on such a division.
  for (unsigned char c : std::string("_aZ09`\x7F\xE4\xFC")) EXPECT_FALSE(isNameDelimiter(c)) << c;
}

TEST_F(Operations, NewProjectHoldsTheClock) {
  // An empty answer is not a cancel: it accepts the suggested name.
  prompt.type("");
  ASSERT_TRUE(NewProject(p));
  EXPECT_EQ(p.CurrentProjectName, "NEU");
  EXPECT_EQ(p.CurrentProjectFile, "NEU.SPG");
  ASSERT_EQ(p.ObjList.size(), 1u);
  TPSObj* uhr = p.ObjList.find("Uhr");
  ASSERT_NE(uhr, nullptr);
  EXPECT_EQ(uhr->AnwList, std::vector<std::string>{"-Uhr:=UHRZEIT"});
  EXPECT_EQ(uhr->ObjArt, 'S');
  EXPECT_EQ(uhr->ObjTyp, "Zeichen");
  EXPECT_EQ(uhr->ExecTime, 32);
  EXPECT_EQ(uhr->InternObj, 130);
  EXPECT_EQ(uhr->OrdNo, 1);
  // Nothing typed: the input is cancelled.
  EXPECT_FALSE(NewProject(p));
  EXPECT_EQ(p.ObjList.size(), 1u);
}

// A new project drops the whole house at once: modules with their devices,
// the objects bound to them and the lists that name them.
TEST_F(Operations, ANewProjectDropsModulesDevicesAndTheirObjects) {
  addModule("Flur", 3, 2);
  addModule("Bad", 2, 2);
  // A raw pointer to an object that the new project is about to free; it has to be null
  // afterwards.
  p.PresenceSimObj = p.ObjList.find("Bad_O1");
  // These two entries name objects only by text, so no pointer would betray them if they were left
  // behind.
  p.MakroTimeList.push_back("1;08:00;1111111;Flur_O0;");
  p.DebugList.push_back("Flur_O1");
  prompt.type("Haus");
  ASSERT_TRUE(NewProject(p));
  EXPECT_TRUE(p.ModulList.empty());
  EXPECT_TRUE(p.DevList.empty());
  EXPECT_TRUE(p.MakroTimeList.empty());
  EXPECT_TRUE(p.DebugList.empty());
  EXPECT_EQ(p.PresenceSimObj, nullptr);
  // The four bound objects are gone, and the one left is the new clock.
  ASSERT_EQ(p.ObjList.size(), 1u);
  EXPECT_NE(p.ObjList.find("Uhr"), nullptr);
  // The project is whole: a module made now is bound and dropped as before.
  addModule("Keller", 1, 1);
  DeleteModule(p, "Keller");
  EXPECT_EQ(p.ObjList.size(), 1u);
  EXPECT_TRUE(p.DevList.empty());
}

// A project name with ";" would split the lines that carry it: refused at
// the field, asked again.
TEST_F(Operations, ANewProjectsNameHoldsNoSeparator) {
  prompt.type("Ha;us");
  prompt.type("Haus");
  ASSERT_TRUE(NewProject(p));
  EXPECT_EQ(prompt.errors(), std::vector<std::string>{kSeparatorInNameMessage});
  EXPECT_EQ(p.CurrentProjectName, "Haus");
  EXPECT_EQ(p.CurrentProjectFile, "Haus.SPG");
}

TEST_F(Operations, UniqueNamesAndOrderNumbers) {
  // An empty project starts numbering at 1.
  EXPECT_EQ(NextObjOrdNo(p), 1);
  TPSObj* o = AddNewObject(p,
                           "Licht K\xFC"
                           "che",
                           true, true);
  ASSERT_NE(o, nullptr);
  // The list still shows the name as typed, with its blank, while the object's own name has an
  // underscore. They agree only after SyncObjListNames below.
  EXPECT_EQ(p.ObjList[0].text,
            "Licht K\xFC"
            "che");
  EXPECT_EQ(o->ObjNam,
            "Licht_K\xFC"
            "che");
  EXPECT_EQ(o->ObjDescr,
            "Licht K\xFC"
            "che");
  EXPECT_EQ(o->ObjArt, 'U');
  EXPECT_TRUE(p.ProjectChanged);
  // The same name in capitals is a duplicate, the umlaut included: 0xDC is the capital of 0xFC in
  // Windows-1252.
  EXPECT_EQ(AddNewObject(p,
                         "LICHT K\xDC"
                         "CHE",
                         true, true),
            nullptr);
  EXPECT_EQ(prompt.errors(), std::vector<std::string>{kDuplicateObjectMessage});
  AddNewObject(p, "Uhr", true, true);
  EXPECT_EQ(AddNewObject(p, "Uhr", true, true), nullptr);
  // Still the one error from the duplicate above.
  EXPECT_EQ(prompt.errors().size(), 1u);  // silent for the clock
  SyncObjListNames(p);
  EXPECT_EQ(p.ObjList[0].text,
            "Licht_K\xFC"
            "che");
  // The next number follows the highest one in use, not the count of objects, so two objects with
  // a 41 among them give 42.
  o->OrdNo = 41;
  EXPECT_EQ(NextObjOrdNo(p), 42);
}

TEST_F(Operations, PresenceSimObject) {
  EnsurePresenceSimObject(p);
  ASSERT_NE(p.PresenceSimObj, nullptr);
  EXPECT_EQ(p.PresenceSimObj->ObjTyp, "EAGeraet");
  EXPECT_EQ(p.PresenceSimObj->TypInfoB, StateBitmapInfoByKey(p, "SWITCHSMALL"));
  EXPECT_EQ(p.PresenceSimObj->InternObj, 1);
  TPSObj* first = p.PresenceSimObj;
  // A second call must find the existing object and not add another.
  EnsurePresenceSimObject(p);
  EXPECT_EQ(p.PresenceSimObj, first);
  EXPECT_EQ(p.ObjList.size(), 1u);
}

TEST_F(Operations, DefaultVisuForms) {
  TDevice dev;
  TPSObj num;
  num.ObjArt = 'N';
  num.DevCode = 1250;
  num.DeviceP = &dev;
  // Width and height are results of the call, taken from the default look where there is one.
  int w = 0, h = 0;
  SetDefaultVisuForm(p, num, 0, "Haus", ' ', false, w, h);
  EXPECT_EQ(num.VisuForm[0].VisuType, 'D');
  EXPECT_EQ(num.VisuForm[0].OutKindNumIdx, 3);
  EXPECT_EQ(num.VisuForm[0].VisuName, "Haus");
  EXPECT_EQ(w, 220);
  EXPECT_EQ(h, 50);

  // A gateway's dimmable light: the type "Dimmer", no type code.
  TDevice light;
  TPSObj lamp;
  lamp.ObjArt = 'N';
  lamp.DevCode = 1200;
  lamp.ObjTyp = "Dimmer";
  lamp.DeviceP = &light;
  SetDefaultVisuForm(p, lamp, 0, "Haus", ' ', false, w, h);
  EXPECT_EQ(lamp.VisuForm[0].VisuType, 'D');
  EXPECT_EQ(lamp.VisuForm[0].OutKindNumIdx, 3);

  TPSObj devObj;
  devObj.ObjArt = 'U';
  devObj.TypInfo = GetTypeInfo(p, "Rolllade");
  SetDefaultVisuForm(p, devObj, 2, "OG", ' ', false, w, h);
  // Asking for form 2 on an object without forms makes the list grow to three, so that the index
  // is valid.
  ASSERT_EQ(devObj.VisuForm.size(), 3u);
  EXPECT_EQ(devObj.VisuForm[2].VisuType, 'Q');
  EXPECT_EQ(devObj.VisuForm[2].OutForm, 2);
  EXPECT_EQ(devObj.VisuForm[2].ScreenInputKind, 1);

  // Smaller than a thermostat's form may be: the call raises 100 by 30 to 150 by 40.
  p.look(LookKind::RoomThermostat).Width = 100;
  p.look(LookKind::RoomThermostat).Height = 30;
  TPSObj thermo;
  thermo.ObjArt = 'N';
  thermo.HdwKind = 10000;
  thermo.DeviceP = &dev;
  SetDefaultVisuForm(p, thermo, 0, "Haus", ' ', false, w, h);
  EXPECT_EQ(thermo.VisuForm[0].VisuType, 'X');
  EXPECT_EQ(w, 150);
  EXPECT_EQ(h, 40);
  // The call also writes to the bound device, not only to the object's form.
  EXPECT_EQ(dev.TypeCode, "SPECIAL");

  // No real size is negative, so the value shows whether the call wrote anything.
  w = h = -5;
  TPSObj pic;
  pic.ObjArt = 'U';
  SetDefaultVisuForm(p, pic, 0, "Haus", 'I', true, w, h);
  EXPECT_EQ(w, -5);  // no default look for pictures
  // An index of -1 adds no form; the one from the call above remains.
  SetDefaultVisuForm(p, pic, -1, "Haus", 'I', true, w, h);
  EXPECT_EQ(pic.VisuForm.size(), 1u);
}

TEST_F(Operations, RenameReachesEveryReference) {
  TPSObj* lampe = AddNewObject(p, "Lampe", true, true);
  TPSObj* macro = AddNewObject(p, "M1", true, true);
  // The name stands alone in other cases, as part of longer names, twice in one line, and once in
  // a line without the leading mark. Only whole names in marked lines may change.
  macro->AnwList = {"-wenn lampe eingeschaltet dann", "-Lampe1 einschalten", "-xLampe:=1", "-LAMPE:=Lampe+1",
                    "Lampe"};
  macro->MainObjStr = "Lampe";
  // The object is the third field, here once at the end of the line and once with a field after
  // it.
  p.MakroTimeList = {"Montag;07:00;Lampe", "Montag;07:00;lampe;x"};
  // In this list the object is the fourth field, after the two times.
  p.AnwSimList = {"Montag;18:00;22:00;LAMPE;an;00:10;00:20"};
  p.ProjectData.SabotageMacro = "Lampe";
  auto v = std::make_unique<TViewInfo>();
  v->ListInfoViewP = std::make_unique<TListViewInfo>();
  // In a view's list only the first field names an object. The second entry carries the same word
  // as its second field, and that must stay.
  v->ListInfoViewP->ObjectList = {"Lampe;1", "G;Lampe"};
  TViewInfo* view = p.ViewList.add("Haus", std::move(v));

  ASSERT_TRUE(RenameObject(p, *lampe, "Licht2"));
  EXPECT_EQ(macro->AnwList[0], "-wenn Licht2 eingeschaltet dann");
  EXPECT_EQ(macro->AnwList[1], "-Lampe1 einschalten");
  EXPECT_EQ(macro->AnwList[2], "-xLampe:=1");
  EXPECT_EQ(macro->AnwList[3], "-Licht2:=Licht2+1");
  EXPECT_EQ(macro->AnwList[4], "Lampe");  // no statement line: its first character is the mark
  EXPECT_EQ(p.MakroTimeList[0], "Montag;07:00;Licht2");
  EXPECT_EQ(p.MakroTimeList[1], "Montag;07:00;Licht2;x");
  EXPECT_EQ(p.AnwSimList[0], "Montag;18:00;22:00;Licht2;an;00:10;00:20");
  EXPECT_EQ(macro->MainObjStr, "Licht2");
  EXPECT_EQ(p.ProjectData.SabotageMacro, "Licht2");
  EXPECT_EQ(view->ListInfoViewP->ObjectList[0], "Licht2;1");
  EXPECT_EQ(view->ListInfoViewP->ObjectList[1], "G;Lampe");  // a group entry keeps its group
  EXPECT_EQ(p.ObjList.find("Licht2"), lampe);
  EXPECT_EQ(p.ObjList.find("Lampe"), nullptr);
  // Another object already holds this name in a different case, so the rename is refused.
  EXPECT_FALSE(RenameObject(p, *lampe, "m1"));
}

// The whole-word rename of one line, in any case (Windows-1252 umlauts
// too): a changed line loses its trailing blanks, an unchanged one is left
// as it is.
TEST(RenameInStatements, WholeWordsInAnyCase) {
  // A name in quotes is renamed as well, although the search for references skips quoted text. A
  // longer name that merely contains the old one, such as LampeLampe, stays, and each of several
  // occurrences in one line is replaced.
  struct {
    const char* line;
    const char* old;
    const char* renamed;
    const char* want;
  } cases[] = {
      {"-Lampe einschalten  ", "lampe", "Licht", "-Licht einschalten"},
      {"-Lampe1 einschalten  ", "Lampe", "Licht", "-Lampe1 einschalten  "},
      {"-x:=Lampe", "LAMPE", "Licht", "-x:=Licht"},
      {"-Lampe+lampe*LAMPE", "Lampe", "L", "-L+L*L"},
      {"-\xC4pfel:=\xE4pfel", "\xE4pfel", "Obst", "-Obst:=Obst"},
      {"Lampe", "Lampe", "Licht", "Lampe"},
      {"-LampeLampe", "Lampe", "Licht", "-LampeLampe"},
      {"-wenn \"Lampe\" dann", "Lampe", "Licht", "-wenn \"Licht\" dann"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {c.line};
    // The result must be true exactly when the line changes. One side is made a std::string so
    // that the texts are compared and not the pointers.
    EXPECT_EQ(RenameInStatements(lines, c.old, c.renamed), std::string(c.want) != c.line) << c.line;
    EXPECT_EQ(lines[0], c.want) << c.line;
  }
}

TEST_F(Operations, RenameReachesTheBoundDeviceAndADefaultDescription) {
  addModule("Aktor", 2, 2);
  TPSObj* first = p.ObjList.find("Aktor_O0");
  TPSObj* second = p.ObjList.find("Aktor_O1");
  TDevice* dev = first->DeviceP;
  // A new object's description equals its name. The rename below relies on that to tell a default
  // description from one the user wrote.
  ASSERT_EQ(first->ObjDescr, "Aktor_O0");
  second->ObjDescr = "Kellerlicht";

  ASSERT_TRUE(RenameObject(p, *first, "Flur licht"));
  // The blank becomes an underscore in the description, the object name and the device name alike.
  EXPECT_EQ(first->ObjDescr, "Flur_licht");
  EXPECT_EQ(dev->DevNam, "Flur_licht");
  EXPECT_EQ(p.DevList.find("Flur_licht"), dev);
  // The device list finds the device under its new name only; an entry left under the old one
  // would be a second key for the same device.
  EXPECT_EQ(p.DevList.find("Aktor_D0"), nullptr);

  ASSERT_TRUE(RenameObject(p, *second, "Keller"));
  EXPECT_EQ(second->ObjDescr, "Kellerlicht");  // a description of its own stays
  EXPECT_EQ(p.DevList.find("Keller"), second->DeviceP);

  // A name an unbound device holds: the object is renamed, the devices
  // keep their unique names.
  addModule("Frei", 1, 0);
  TDevice* unbound = p.DevList.find("Frei_D0");
  // The wanted name differs from the unbound device's only in case, and that already counts as
  // taken.
  ASSERT_TRUE(RenameObject(p, *first, "frei_d0"));
  EXPECT_EQ(first->ObjNam, "frei_d0");
  EXPECT_EQ(dev->DevNam, "Flur_licht");
  EXPECT_EQ(p.DevList.find("Flur_licht"), dev);
  EXPECT_EQ(p.DevList.find("Frei_D0"), unbound);
  EXPECT_EQ(unbound->DevNam, "Frei_D0");
}

TEST_F(Operations, RenameAndDeleteReachTheTraceList) {
  TPSObj* lampe = AddNewObject(p, "Lampe", true, true);
  TPSObj* pumpe = AddNewObject(p, "Pumpe", true, true);
  // The first entry differs in case and must still be found; the last only starts with the name
  // and must stay.
  p.DebugList = {"LAMPE", "Pumpe", "Lampe2"};
  ASSERT_TRUE(RenameObject(p, *lampe, "Licht"));
  EXPECT_EQ(p.DebugList, (std::vector<std::string>{"Licht", "Pumpe", "Lampe2"}));
  DeleteObject(p, pumpe);
  EXPECT_EQ(p.DebugList, (std::vector<std::string>{"Licht", "Lampe2"}));
}

class ViewRefs : public Operations {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the objects below are added to the project it
    // prepares.
    Operations::SetUp();
    lampe = AddNewObject(p, "Lampe", true, true);
    pumpe = AddNewObject(p, "Pumpe", true, true);
    // Two placements of EG on one object, one on another view that uses
    // the look of EG, and a view whose name only starts like EG.
    lampe->Plan = {{"EG", "EG", 1, 2, 3, 4}, {"OG", "EG", 5, 6, 7, 8}, {"EG", "EG", 9, 9, 9, 9}};
    lampe->VisuForm.resize(3);
    lampe->VisuForm[0].VisuName = "EG";
    lampe->VisuForm[1].VisuName = "OG";
    lampe->VisuForm[2].VisuName = "eg";
    pumpe->Plan = {{"EGX", "EGX", 1, 1, 1, 1}};
    auto anna = std::make_unique<TUserData>();
    // Each entry is a view's name, a colon and a right, closed by an ampersand. A rename must
    // match the whole name, or the entry EGX of the other user would change too.
    anna->Views = "OG:0&EG:1&";
    p.UserList.add("anna", std::move(anna));
    auto bert = std::make_unique<TUserData>();
    bert->Views = "EGX:1&";
    p.UserList.add("bert", std::move(bert));
  }
  // Users are numbered in the order they were added: 0 is anna, 1 is bert.
  std::string views(int user) const { return p.UserList[static_cast<std::size_t>(user)].obj->Views; }
  TPSObj* lampe = nullptr;
  TPSObj* pumpe = nullptr;
};

TEST_F(ViewRefs, RenameReachesPlacementsLooksAndRights) {
  RenameViewRefs(p, "EG", "Erdgeschoss");
  ASSERT_EQ(lampe->Plan.size(), 3u);
  EXPECT_EQ(lampe->Plan[0].Name, "Erdgeschoss");
  EXPECT_EQ(lampe->Plan[0].VisuName, "Erdgeschoss");
  // This placement stays on its own view while the look it borrows is renamed, so the two names
  // must be handled separately.
  EXPECT_EQ(lampe->Plan[1].Name, "OG");
  EXPECT_EQ(lampe->Plan[1].VisuName, "Erdgeschoss");
  EXPECT_EQ(lampe->Plan[2].Name, "Erdgeschoss");
  // Only the names change; the position of a placement is kept.
  EXPECT_EQ(lampe->Plan[2].Left, 9);
  EXPECT_EQ(lampe->VisuForm[0].VisuName, "Erdgeschoss");
  EXPECT_EQ(lampe->VisuForm[1].VisuName, "OG");
  EXPECT_EQ(lampe->VisuForm[2].VisuName, "eg");  // exact comparison
  EXPECT_EQ(pumpe->Plan[0].Name, "EGX");
  EXPECT_EQ(views(0), "OG:0&Erdgeschoss:1&");
  EXPECT_EQ(views(1), "EGX:1&");
}

TEST_F(ViewRefs, DeleteLeavesNoPlacementLookOrRight) {
  DeleteViewRefs(p, "EG");
  // Both placements on the deleted view go. The one on OG stays, although it used the deleted
  // view's look.
  ASSERT_EQ(lampe->Plan.size(), 1u);
  EXPECT_EQ(lampe->Plan[0].Name, "OG");
  ASSERT_EQ(lampe->VisuForm.size(), 2u);
  EXPECT_EQ(lampe->VisuForm[0].VisuName, "OG");
  EXPECT_EQ(lampe->VisuForm[1].VisuName, "eg");
  EXPECT_EQ(pumpe->Plan.size(), 1u);
  EXPECT_EQ(views(0), "OG:0&");
  EXPECT_EQ(views(1), "EGX:1&");
  DeleteViewRefs(p, "OG");
  // Removing the last right leaves an empty text without a stray ampersand.
  EXPECT_EQ(views(0), "");
}

TEST_F(Operations, DeleteModuleRemovesDevicesAndBoundObjects) {
  addModule("Aktor", 3, 1);
  TPSModul* other = addModule("Sensor", 1, 1);
  TPSObj* kept = AddNewObject(p, "Frei", true, true);
  // This object goes with its module, so the pointer serves only to plant references before the
  // deletion and is not used afterwards.
  TPSObj* bound = p.ObjList.find("Aktor_O0");
  kept->MainP = bound;
  p.PresenceSimObj = bound;
  p.MakroTimeList = {"Montag;07:00;Aktor_O0", "Montag;08:00;Frei"};
  ASSERT_EQ(p.DevList.size(), 4u);
  // The module is found in any case of its name.
  DeleteModule(p, "aktor");
  // Three of the four devices belonged to the module, and one of the three objects was bound to
  // it.
  EXPECT_EQ(p.DevList.size(), 1u);
  EXPECT_EQ(p.ObjList.size(), 2u);
  EXPECT_EQ(p.ObjList.find("Aktor_O0"), nullptr);
  // The schedule entry of the deleted object goes, while the entry of the free one stays.
  EXPECT_EQ(p.MakroTimeList, std::vector<std::string>{"Montag;08:00;Frei"});
  EXPECT_EQ(kept->MainP, nullptr);
  EXPECT_EQ(p.PresenceSimObj, nullptr);
  EXPECT_EQ(p.ModulList.size(), 1u);
  // An unknown name must leave the remaining module alone.
  DeleteModule(p, "fehlt");
  EXPECT_EQ(p.ModulList[0].obj, other);
}

TEST_F(Operations, DeleteObjectUnbindsItsDevice) {
  addModule("Aktor", 1, 1);
  TPSObj* o = p.ObjList.find("Aktor_O0");
  TDevice* d = o->DeviceP;
  DeleteObject(p, o);
  // The device itself lives on in its module, so it must not keep a pointer to the freed object.
  EXPECT_EQ(d->ObjP, nullptr);
  EXPECT_EQ(p.ObjList.size(), 0u);
  // A channel only its module lists is unbound as well.
  TPSModul* m = addModule("Sensor", 1, 1);
  // Takes only the reference out of the project's list. The unbinding must therefore also reach
  // devices through their modules, or this one would keep a dangling pointer.
  p.DevList.remove("Sensor_D0");
  DeleteObject(p, p.ObjList.find("Sensor_O0"));
  EXPECT_EQ(m->DeviceList[0]->ObjP, nullptr);
}

TEST_F(Operations, ClearProjectFreesEverything) {
  addModule("Aktor", 2, 2);
  AddNewObject(p, "Frei", true, true);
  p.UserList.add("Anna", std::make_unique<TUserData>());
  p.ViewList.add("Haus", std::make_unique<TViewInfo>());
  p.Einst.ProjPassw = "x";
  p.LastAutoSaveSlot = 3;
  ClearProject(p);
  EXPECT_TRUE(p.ObjList.empty());
  EXPECT_TRUE(p.DevList.empty());
  EXPECT_TRUE(p.ModulList.empty());
  EXPECT_TRUE(p.UserList.empty());
  EXPECT_TRUE(p.ViewList.empty());
  EXPECT_TRUE(p.Einst.ProjPassw.empty());
  // -1 stands for no slot used yet, so saving starts over for the next project.
  EXPECT_EQ(p.LastAutoSaveSlot, -1);
  EXPECT_FALSE(p.ProjectChanged);
  // The types are not part of the project's content and survive the clearing.
  EXPECT_FALSE(p.TypDefList.empty());
}

TEST_F(Operations, ProjectFreedWithBoundModules) {
  auto q = std::make_unique<Project>();
  std::swap(q, q);  // freed at scope end with modules and their objects (checked under AddressSanitizer)
  auto m = std::make_unique<TPSModul>();
  TPSModul* mod = q->ModulList.add("M", std::move(m));
  auto d = std::make_unique<TDevice>();
  TPSObj* o = AddNewObject(*q, "O", true, false);
  o->DeviceP = d.get();
  d->ObjP = o;
  q->DevList.addRef("D", d.get());
  mod->DeviceList.push_back(std::move(d));
  // There is no expectation to check here. The project must take apart the module, its device, the
  // reference to it and the bound object without touching freed memory, whichever of them goes
  // first.
  q.reset();
  SUCCEED();
}

TEST_F(Operations, SmallComputations) {
  TPSObj m;
  // A macro without lines is "frei", one that calls another macro shows that macro's name, and
  // other content gives just "ja".
  EXPECT_EQ(MacroShortInfo(m), "frei");
  m.AnwList = {"-\x1CMakro aufrufen Nacht"};
  EXPECT_EQ(MacroShortInfo(m), "Nacht");
  m.AnwList = {
      "-\x1C"
      "Licht einschalten"};
  EXPECT_EQ(MacroShortInfo(m), "ja");
  EXPECT_EQ(StripExtension("Haus.v2.SPG"), "Haus.v2");
  // The dot belongs to a folder and not to the file name, so nothing is cut.
  EXPECT_EQ(StripExtension("/home/a.b/Haus"), "/home/a.b/Haus");
  EXPECT_EQ(StripExtension("Haus"), "Haus");
  double lo = 5, hi = 6;
  // The two bounds are passed in by reference and overwritten only for a kind that has a range.
  // They are preset to 5 and 6 so that kind 159, which has none, can be seen to leave them alone.
  HdwKindValueRange(40050, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  lo = 5, hi = 6;
  HdwKindValueRange(159, lo, hi);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 6);
  HdwKindValueRange(151, lo, hi);
  EXPECT_EQ(lo, -20);
  EXPECT_EQ(hi, 70);
  // The result is a position in the catalog, not the id, and -1 when the id is not there, as in
  // this empty catalog.
  EXPECT_EQ(ModuleRecIndexByModID(p, -1), -1);
  p.ModuleCatalog.resize(2);
  p.ModuleCatalog[1].ModID = 77;
  EXPECT_EQ(ModuleRecIndexByModID(p, 77), 1);
}

TEST_F(Operations, Counts) {
  for (int it : {2000, 2001, 2002, 1500}) {
    auto i = std::make_unique<THdwInterface>();
    i->IType = it;
    p.FhzIfList.add("F" + std::to_string(it), std::move(i));
  }
  CountFhzInterfaces(p);
  EXPECT_EQ(p.FhzLanIfCount, 2);
  EXPECT_EQ(p.FhzOtherIfCount, 2);
  for (int sys : {6000, 6000, 20000, 2000, 14000, 5000, 5100, 1000}) {
    auto m = std::make_unique<TPSModul>();
    m->SysID = static_cast<std::uint16_t>(sys);
    // The current size makes each name unique, from M0 to M7.
    p.ModulList.add("M" + std::to_string(p.ModulList.size()), std::move(m));
  }
  CountModuleSystems(p);
  // The counts add up to six of the eight modules; two systems have no name in the summary and are
  // left out.
  EXPECT_EQ(p.SysDevsSummary, "HM=2;SH=1;FHZ=1;PH=1;OL=1");
}

TEST_F(Operations, NormalizeIPAddress) {
  struct Case {
    const char* in;
    const char* out;
    bool error;
  };
  // Leading zeros are dropped in each part, so 000 becomes 0 and 005 becomes 5, and a missing last
  // part becomes 0. The http prefix is removed. An address with a port is reported as an error and
  // returned unchanged.
  const Case cases[] = {{"192.168.000.005", "192.168.0.5", false},
                        {"http://192.168.000.005", "192.168.0.5", false},
                        {"192.168.001.010", "192.168.1.10", false},
                        {"10.0.0.1", "10.0.0.1", false},
                        {"10.1.1.", "10.1.1.0", false},
                        {"10.1.1.1:80", "10.1.1.1:80", true}};
  for (const Case& c : cases) {
    // Clears the messages of the case before, so the count below belongs to this one alone.
    prompt.clear();
    EXPECT_EQ(NormalizeIPAddress(p, c.in), c.out) << c.in;
    EXPECT_EQ(prompt.errors().size(), c.error ? 1u : 0u) << c.in;
  }
}

}  // namespace
}  // namespace model
