/*
 * Runs the object, macro and view pages of the settings without a window: a test scripts typed
 * names and answers on the port, fills or loads a page, selects an entry, calls a command and then
 * checks the project, the page's list and the texts shown. The base fixture builds one small
 * project and shares its port, file chooser and access mask with the pages through one parts
 * structure. Pages look at that structure when a command runs, so a callback set after the page
 * was built still takes effect. The derived fixture adds views, whose list is edited in a working
 * copy and reaches the project through copyToViewList or the designer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/AccessRights.h"
#include "configurator/shell/core/MacrosPage.h"
#include "configurator/shell/core/ObjectsPage.h"
#include "configurator/shell/core/ViewsPage.h"
#include "configurator/shell/core/tests/ShellTestParts.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/TempDir.h"

namespace shell {
namespace {

using model::TPSObj;
using platform::testing::ScriptedPort;

// A small project: a macro calling a lamp bound to a device, an unused
// number, a pump and macro times of the macro.
class SettingsPages : public ::testing::Test {
 protected:
  void SetUp() override {
    p.SystemList = "HM;FHZ;";
    model::LoadBuiltInTypes(p);
    p.setPrompt(&port);
    parts.port = &port;
    parts.files = &files;
    parts.accessMask = &mask;
    lampe = model::AddNewObject(p, "Lampe", true, false);
    pumpe = model::AddNewObject(p, "pumpe", true, false);
    zahl = model::AddNewObject(p, "Zahl", true, false);
    // An unused object stays off the object page until showUnused is set, which makes this number
    // the entry that comes and goes in the list tests.
    zahl->ObjArt = 'N';
    zahl->Used = false;
    makro = model::AddNewObject(p, "Abend", true, false);
    makro->ObjArt = 'M';
    // The second line writes "Pumpe" while the object is called "pumpe", so finding, renaming and
    // protecting the reference has to ignore case.
    makro->AnwList = {"-Lampe:=1", "-Pumpe:=0"};
    // The second entry names the lamp instead of a macro. Deleting either object must therefore
    // take its own entry away and leave the other one.
    p.MakroTimeList = {"Montag;18:00;Abend", "Dienstag;18:00;Lampe"};
    auto m = std::make_unique<model::TPSModul>();
    m->Name = "Aktor";
    m->ModulP = m.get();
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = "Lampe";
    d->OwnP = d.get();
    d->ModulP = m.get();
    // Lamp and device point at each other, so deleting the lamp has to reset this side too.
    d->ObjP = lampe;
    lampe->DeviceP = d.get();
    lampe->HdwTyp = 1;
    // Taken before the move below. Moving the unique_ptr hands the device to its module but leaves
    // it at the same address, so this pointer and the one in DevList stay good.
    device = d.get();
    p.DevList.addRef("Lampe", d.get());
    m->DeviceList.push_back(std::move(d));
    p.ModulList.add("Aktor", std::move(m));
  }
  std::vector<std::string> texts(const std::vector<ListEntry<TPSObj>>& entries) const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
  }
  // Builds the text of the project file in memory from the current state of p, so a test can look
  // for single lines without touching the disk. Edits to a page's working copy of the views show
  // up here only after copyToViewList.
  std::string saved() {
    format::HeaderRandom random(1);
    return model::BuildProjectSource(p, "/data/Haus.SPG", false, random, 0);
  }

  ScriptedPort port;
  testing::ScriptedChooser files;
  std::int32_t mask = 0;
  SettingsParts parts;
  // Declared after the port, so it is destroyed first and its prompt pointer never outlives what
  // it points to.
  model::Project p;
  // Borrowed pointers to objects of p. Once a test has deleted one, it must look the name up in
  // ObjList instead of following the pointer.
  TPSObj *lampe, *pumpe, *zahl, *makro;
  model::TDevice* device;
};

// The expected order ignores case: "pumpe" comes before "Zahl", while a plain byte comparison
// would put the capital Z first. With nothing selected before, the first fill picks entry 0.
TEST_F(SettingsPages, ObjectListKeepsItsSelectionByText) {
  ObjectsPage page(p, parts);
  page.fill();
  EXPECT_EQ(texts(page.entries()), (std::vector<std::string>{"Abend", "Lampe", "pumpe"}));
  EXPECT_EQ(page.selected(), 0);
  page.selectName("pumpe");
  page.showUnused = true;
  page.fill();
  EXPECT_EQ(texts(page.entries()), (std::vector<std::string>{"Abend", "Lampe", "pumpe", "Zahl"}));
  EXPECT_EQ(page.selectedObject(), pumpe);
  page.selectName("Zahl");
  page.showUnused = false;
  page.fill();  // the kept entry is gone: no selection
  EXPECT_EQ(page.selected(), -1);
}

// The cases run in sequence on the same pump, so each one starts from the name the previous one
// left behind.
TEST_F(SettingsPages, ObjectRename) {
  struct Case {
    const char* typed;
    const char* name;  // the pump's name afterwards
    std::vector<std::string> errors;
  };
  // A change of case alone is no clash with the pump itself, but "lampe" and "ABEND" clash with
  // Lampe and Abend whatever their case. The space in "Heiz pumpe" becomes an underscore, and an
  // empty text is refused before anything else happens.
  const Case cases[] = {
      {"PUMPE", "PUMPE", {}},
      {"lampe", "PUMPE", {model::kDuplicateObjectMessage}},
      {"ABEND", "PUMPE", {model::kDuplicateObjectMessage}},
      {"Heiz pumpe", "Heiz_pumpe", {}},
      {"", "Heiz_pumpe", {"Kein Name eingegeben"}},
  };
  ObjectsPage page(p, parts);
  int refills = 0;
  page.objectsChanged = [&] { ++refills; };
  for (const Case& c : cases) {
    page.fill();
    page.selectName(pumpe->ObjNam);
    port.clear();
    // Cleared in each round, so that the check below sees the effect of this rename and not of an
    // earlier one.
    p.ProjectChanged = false;
    port.type(c.typed);
    page.rename();
    EXPECT_EQ(pumpe->ObjNam, c.name) << c.typed;
    EXPECT_EQ(port.errors(), c.errors) << c.typed;
    EXPECT_EQ(page.selectedObject(), pumpe) << c.typed;
    // Also a refused name refills the lists and marks the project.
    EXPECT_EQ(p.ProjectChanged, c.errors.empty() || c.errors[0] != "Kein Name eingegeben") << c.typed;
  }
  // The macro line began as "-Pumpe:=0" and has followed both accepted renames.
  EXPECT_EQ(makro->AnwList[1], "-Heiz_pumpe:=0");
  // Five cases give four refills: two accepted names and two duplicates. The empty name causes
  // none.
  EXPECT_EQ(refills, 4);
}

// A device binding blocks deletion until unlockDelete is called. After that the object goes, its
// time entry goes with it, and the device stays in its module without an object.
TEST_F(SettingsPages, DeviceBoundObjectGoesOnlyAfterTheUnlock) {
  ObjectsPage page(p, parts);
  // Without its lines the macro no longer refers to the lamp, which leaves the device binding as
  // the obstacle under test.
  makro->AnwList.clear();
  page.fill();
  page.selectName("Lampe");
  // For an object bound to a device, entry 4 of the button states follows the unlock flag: off
  // here, on after unlockDelete.
  EXPECT_FALSE(settingsButtonStates(lampe, page.UnlockObjDelete, false).enabled[4].second);
  page.remove();
  EXPECT_EQ(port.errors(), std::vector<std::string>{kDeviceBoundObject});
  ASSERT_NE(p.ObjList.find("Lampe"), nullptr);

  page.unlockDelete();
  EXPECT_TRUE(settingsButtonStates(lampe, page.UnlockObjDelete, false).enabled[4].second);
  page.selectName("Lampe");
  page.remove();
  EXPECT_EQ(p.ObjList.find("Lampe"), nullptr);
  EXPECT_EQ(device->ObjP, nullptr);
  EXPECT_EQ(p.ModulList[0].obj->DeviceList.size(), 1u);
  EXPECT_EQ(p.MakroTimeList, std::vector<std::string>{"Montag;18:00;Abend"});
  // The selection moves to the entry above.
  EXPECT_EQ(page.selectedObject(), makro);
  // The next save names the device whose object is gone, and keeps the module.
  port.clear();
  std::string file = saved();
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Datenfehler - Kein Objektbezug f\xFCr Ger\xE4t Lampe"});
  EXPECT_NE(file.find("Aktor"), std::string::npos);
}

// The references callback decides about an object that is still in use: without a callback the
// deletion is refused with a message, false keeps the object, and true deletes it.
TEST_F(SettingsPages, ReferencedObjectStaysUnlessTheReferencesWindowDeletes) {
  ObjectsPage page(p, parts);
  page.fill();
  page.selectName("pumpe");
  page.remove();  // without the references window
  EXPECT_EQ(port.errors(), std::vector<std::string>{kObjectInUse});
  std::vector<std::string> asked;
  bool confirm = false;
  // Captures confirm by reference, so setting it to true further down changes the answer without
  // installing a new callback.
  parts.references = [&](const std::string& name, const std::string& caption, bool offerDelete) {
    EXPECT_TRUE(offerDelete);
    asked.push_back(name + "|" + caption);
    return confirm;
  };
  page.remove();
  ASSERT_NE(p.ObjList.find("pumpe"), nullptr);
  confirm = true;
  page.selectName("pumpe");
  page.remove();
  EXPECT_EQ(p.ObjList.find("pumpe"), nullptr);
  // Two entries, one from the refused and one from the confirmed attempt, with the same name and
  // caption.
  EXPECT_EQ(asked, (std::vector<std::string>(2, std::string("pumpe|") + kObjectInUse)));
  // Deleting the only entry leaves no selection.
  page.showUnused = true;
  // Abend, Lampe and Zahl are left, so three rounds are enough. The limit of four ends the loop
  // even if a deletion fails, and the unlock is there for the device-bound lamp.
  for (int i = 0; i < 4 && !page.entries().empty(); ++i) {
    page.unlockDelete();
    page.select(0);
    page.remove();
  }
  EXPECT_TRUE(page.entries().empty());
  EXPECT_EQ(page.selected(), -1);
}

// One lock bit stops the commands of both pages. The checks cover the project as well as the port,
// because a locked command must neither change anything nor show a text.
TEST_F(SettingsPages, MacroLockStopsEveryObjectCommand) {
  mask = kLockMakros;
  bool opened = false;
  parts.newObject = [&](std::string&) { return opened = true; };
  ObjectsPage objects(p, parts);
  MacrosPage macros(p, parts);
  objects.fill();
  macros.fill();
  objects.selectName("Lampe");
  macros.select(0);
  // Names and a yes are scripted although nothing should ask for them. A command that slipped past
  // the lock would then have input to work with, and its change would fail the checks below.
  port.type("Neu");
  port.type("Neu");
  port.answer(true);
  objects.unlockDelete();
  objects.remove();
  objects.rename();
  objects.newObject();
  objects.edit();
  macros.newMacro();
  macros.rename();
  macros.remove();
  macros.edit();
  EXPECT_FALSE(objects.UnlockObjDelete);
  EXPECT_FALSE(opened);
  EXPECT_EQ(p.ObjList.size(), 4u);
  EXPECT_EQ(lampe->ObjNam, "Lampe");
  EXPECT_EQ(makro->ObjNam, "Abend");
  EXPECT_TRUE(port.shown().empty());
  auto locked = lockedControls(kLockMakros);
  for (const char* b :
       {"NewObjBtn", "ObjBearbBtn", "RenameObjBtn", "DeleteObjBtn", "NewMakroBtn", "DelMakroBtn"})
    EXPECT_NE(std::find(locked.begin(), locked.end(), b), locked.end()) << b;
  EXPECT_TRUE(lockedControls(0).empty());
}

// The first argument picks sunrise (true, AnzeigeSA) or sunset (false, AnzeigeSU), the second is
// the wanted state of the box. The result is the state the box must show afterwards, which differs
// from the wanted one when the object cannot be removed.
TEST_F(SettingsPages, SunDisplayObjects) {
  ObjectsPage page(p, parts);
  EXPECT_TRUE(page.setSunDisplay(true, true));
  TPSObj* sa = p.ObjList.find("AnzeigeSA");
  ASSERT_NE(sa, nullptr);
  EXPECT_TRUE(p.ProjectData.AnzSA);
  EXPECT_EQ(sa->ObjDescr, "Sonnenaufgang");
  // The literal is split because a hex escape takes in as many hex digits as follow. Written in
  // one piece, the A of "AnzeigeSA" would become part of the escape.
  EXPECT_EQ(sa->AnwList, std::vector<std::string>{"-\x1C"
                                                  "AnzeigeSA:=SONNENAUFGANG"});
  EXPECT_EQ(sa->ObjArt, 'S');
  EXPECT_EQ(sa->ValCode, 9000);
  EXPECT_EQ(sa->ExecTime, 128);
  EXPECT_EQ(sa->InternObj, 4);
  ASSERT_EQ(sa->VisuForm.size(), 1u);
  EXPECT_EQ(sa->VisuForm[0].ScreenInputKind, 2);
  EXPECT_TRUE(page.setSunDisplay(true, true));  // present: not made twice
  // The four objects of the fixture plus the one display object.
  EXPECT_EQ(p.ObjList.size(), 5u);

  // Referenced: it stays and the box is on again.
  makro->AnwList.push_back("-Text:=AnzeigeSA");
  std::string caption;
  // Returns true, which on the object page would delete. Here the object stays all the same, so
  // the callback serves to show the references and its answer does not decide.
  parts.references = [&](const std::string&, const std::string& c, bool) {
    caption = c;
    return true;
  };
  EXPECT_TRUE(page.setSunDisplay(true, false));
  EXPECT_EQ(caption, kSunDisplayInUse);
  EXPECT_EQ(p.ObjList.find("AnzeigeSA"), sa);
  EXPECT_TRUE(p.ProjectData.AnzSA);
  // With the reference gone, the same call removes the object and clears the flag in the project
  // data.
  makro->AnwList.pop_back();
  EXPECT_FALSE(page.setSunDisplay(true, false));
  EXPECT_EQ(p.ObjList.find("AnzeigeSA"), nullptr);
  EXPECT_FALSE(p.ProjectData.AnzSA);

  EXPECT_TRUE(page.setSunDisplay(false, true));
  EXPECT_EQ(p.ObjList.find("AnzeigeSU")->AnwList[0],
            "-\x1C"
            "AnzeigeSU:=SONNENUNTERGANG");
  EXPECT_TRUE(p.ProjectData.AnzSU);
}

// Adds two views and the three places that refer to a view by name: placements in Plan, looks in
// VisuForm and the rights text of a user. Renaming or deleting a view has to keep them in step.
class ViewsPageTest : public SettingsPages {
 protected:
  void SetUp() override {
    SettingsPages::SetUp();
    // A fixed screen size makes the default size of a new view predictable.
    parts.screenSize = [](int& w, int& h) {
      w = 1280;
      h = 1024;
    };
    auto eg = std::make_unique<model::TViewInfo>();
    eg->Name = "EG";
    p.ViewList.add("EG", std::move(eg));
    auto og = std::make_unique<model::TViewInfo>();
    og->Name = "OG";
    p.ViewList.add("OG", std::move(og));
    // The lamp lies on both views and the pump on EG alone. Deleting EG must leave the lamp one
    // placement and the pump none.
    lampe->Plan = {{"EG", "EG", 1, 2, 3, 4}, {"OG", "OG", 5, 6, 7, 8}};
    lampe->VisuForm.resize(2);
    lampe->VisuForm[0].VisuName = "EG";
    lampe->VisuForm[1].VisuName = "OG";
    pumpe->Plan = {{"EG", "EG", 9, 9, 9, 9}};
    auto anna = std::make_unique<model::TUserData>();
    // Each part is a view name, a colon, a digit and "&". A rename replaces just the name, and a
    // deletion takes out the whole part.
    anna->Views = "EG:1&OG:0&";
    p.UserList.add("anna", std::move(anna));
  }
  std::vector<std::string> viewTexts(const ViewsPage& page) const {
    std::vector<std::string> out;
    for (const auto& e : page.entries()) out.push_back(e.text);
    return out;
  }
};

TEST_F(ViewsPageTest, NewViewAsksUntilTheNameIsNew) {
  ViewsPage page(p, parts);
  page.load();
  // One newView call uses up all three texts: the empty one and "eg", which clashes with EG
  // regardless of case, are reported and asked again, and "Keller" is accepted.
  for (const char* typed : {"", "eg", "Keller"}) port.type(typed);
  page.newView();
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{"Es wurde keine Bezeichnung f\xFCr die Ansicht eingegeben",
                                      "Diese Ansicht existiert schon"}));
  EXPECT_EQ(viewTexts(page), (std::vector<std::string>{"EG", "OG", "Keller"}));
  EXPECT_TRUE(p.ProjectChanged);
  EXPECT_EQ(p.ViewList.size(), 2u);  // until the page is left
  page.copyToViewList();
  ASSERT_EQ(p.ViewList.size(), 3u);
  // The size follows from the screen of 1280 by 1024: at position 100;100 it leaves 100 on each
  // side, so 1280 - 200 = 1080 and 1024 - 200 = 824.
  EXPECT_NE(saved().find("View=Keller;100;100;1080;824;;16777215"), std::string::npos);
  port.clear();
  page.newView();  // cancelled
  EXPECT_EQ(p.ViewList.size(), 3u);
}

TEST_F(ViewsPageTest, RenameReachesPlacementsLooksAndRightsInTheSavedFile) {
  ViewsPage page(p, parts);
  page.load();
  page.select(0);
  // "og" is taken by the other view, and a single space counts as no name at all.
  for (const char* typed : {"og", " ", "Erdgeschoss"}) port.type(typed);
  page.rename();
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{"Diese Ansicht existiert schon",
                                      "Es wurde keine Bezeichnung f\xFCr die Ansicht eingegeben"}));
  EXPECT_EQ(viewTexts(page), (std::vector<std::string>{"Erdgeschoss", "OG"}));
  // The saved text takes its views from ViewList, so the working copy has to be written back
  // first.
  page.copyToViewList();
  const std::string file = saved();
  for (const char* line : {"View=Erdgeschoss;", "Erdgeschoss;Erdgeschoss;1;2;3;4", "OG;OG;5;6;7;8",
                           "Erdgeschoss;Erdgeschoss;9;9;9;9", ";Erdgeschoss:1&OG:0&"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
  // No placement may keep the old name, neither the lamp's nor the pump's.
  EXPECT_EQ(file.find("EG;EG;"), std::string::npos);
  EXPECT_EQ(lampe->VisuForm[0].VisuName, "Erdgeschoss");
  // The own name in other case passes.
  port.type("ERDGESCHOSS");
  page.rename();
  EXPECT_EQ(viewTexts(page)[0], "ERDGESCHOSS");
}

// The first answer refuses and nothing changes, the second confirms. Placements, looks and rights
// are cleaned at once in the project, while the view itself leaves ViewList only with
// copyToViewList.
TEST_F(ViewsPageTest, DeleteLeavesNoPlacementLookOrRight) {
  ViewsPage page(p, parts);
  page.load();
  page.select(0);
  port.answer(false);
  page.remove();
  EXPECT_EQ(page.entries().size(), 2u);
  port.answer(true);
  page.remove();
  EXPECT_EQ(viewTexts(page), std::vector<std::string>{"OG"});
  // The index stays 0 and now means OG, which has moved up.
  EXPECT_EQ(page.selected(), 0);
  EXPECT_TRUE(pumpe->Plan.empty());
  ASSERT_EQ(lampe->Plan.size(), 1u);
  EXPECT_EQ(lampe->VisuForm.size(), 1u);
  EXPECT_EQ(p.UserList[0].obj->Views, "OG:0&");
  page.copyToViewList();
  ASSERT_EQ(p.ViewList.size(), 1u);
  EXPECT_EQ(p.ViewList[0].text, "OG");
}

TEST_F(ViewsPageTest, WithoutViewsTheDesignerDoesNothingAndDeleteAsksNothing) {
  p.ViewList.clear();
  int designed = 0;
  parts.designer = [&](const std::string&, int) { ++designed; };
  ViewsPage page(p, parts);
  page.load();
  page.designer();
  page.remove();
  page.rename();
  EXPECT_EQ(designed, 0);
  // Three commands run but two texts appear, so one of them ends silently.
  EXPECT_EQ(port.texts(), (std::vector<std::string>(2, kNoViewSelected)));
}

// The callback reads ViewList while the designer is being opened, which proves that the new view
// and the new order are written back before the call and not after it.
TEST_F(ViewsPageTest, DesignerSeesTheWorkingCopyInViewList) {
  std::vector<std::string> seen;
  parts.designer = [&](const std::string& name, int index) {
    seen.push_back(name + "@" + std::to_string(index));
    for (const auto& e : p.ViewList) seen.push_back(e.text);
  };
  ViewsPage page(p, parts);
  page.load();
  port.type("Keller");
  page.newView();
  // Keller was appended at index 2. Moving it to 0 gives Keller, EG, OG.
  page.move(2, 0);
  page.designer();  // none selected: the first
  EXPECT_EQ(seen, (std::vector<std::string>{"Keller@0", "Keller", "EG", "OG"}));
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(ViewsPageTest, PictureFromThePictureFolderIsStoredByName) {
  testsupport::TempDir dir;
  const std::string pictures = dir.path() + "/Bilder";
  const std::string other = dir.path() + "/Andere";
  std::filesystem::create_directories(pictures);
  std::filesystem::create_directories(other);
  p.Einst.SysLibBMP = pictures + "/";
  ViewsPage page(p, parts);
  page.load();
  page.select(1);
  // Stands in for the picture loader. No picture file is created in this test, so the path alone
  // decides whether loading succeeds.
  auto loads = [](const std::string& path) { return path.find("kaputt") == std::string::npos; };
  // Each choosePicture call takes one answer: a picture inside the picture folder, one outside it
  // and one that fails to load.
  files.answers = {pictures + "/grundriss.png", other + "/foto.jpg", other + "/kaputt.png"};
  EXPECT_TRUE(page.choosePicture(loads));
  model::TViewInfo* og = page.selectedView();
  // Inside the picture folder the bare name is stored with StdDir 1, and show() puts the folder
  // back in front. Elsewhere the full path is stored with StdDir 0.
  EXPECT_EQ(og->BitmapNam, "grundriss.png");
  EXPECT_EQ(og->StdDir, 1);
  EXPECT_EQ(page.show().BitMapPath, pictures + "/grundriss.png");
  EXPECT_TRUE(page.choosePicture(loads));
  EXPECT_EQ(og->BitmapNam, other + "/foto.jpg");
  EXPECT_EQ(og->StdDir, 0);
  EXPECT_EQ(page.show().BitMapPath, other + "/foto.jpg");
  EXPECT_FALSE(page.choosePicture(loads));
  // A picture that cannot be loaded leaves the previous choice in place.
  EXPECT_EQ(og->BitmapNam, other + "/foto.jpg");
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Die Datei " + other +
                                                    "/kaputt.png\rist fehlerhaft oder nicht vorhanden"});
  // A folder named apart only in case is another folder.
  std::filesystem::create_directories(dir.path() + "/bilder");
  files.answers = {dir.path() + "/bilder/x.png"};
  // Unlike object and view names, folder names are compared with case: "bilder" is not "Bilder",
  // so the picture counts as one from outside.
  EXPECT_TRUE(page.choosePicture(loads));
  EXPECT_EQ(og->StdDir, 0);

  files.colours = {0x123456};
  page.chooseColour();
  EXPECT_EQ(og->BKColor, 0x123456);
  EXPECT_EQ(page.show().colour, 0x123456);
  page.removePicture();
  EXPECT_TRUE(og->BitmapNam.empty());
  EXPECT_TRUE(page.show().BitMapPath.empty());
}

// Input is scripted and a view is selected, so the lock is the reason why nothing happens. One
// counter serves both callbacks, as neither may run.
TEST_F(ViewsPageTest, ViewLockStopsEveryCommand) {
  mask = kLockModulSym;
  int opened = 0;
  parts.designer = [&](const std::string&, int) { ++opened; };
  parts.defaultLooks = [&] { ++opened; };
  ViewsPage page(p, parts);
  page.load();
  page.select(0);
  port.type("Neu");
  port.answer(true);
  page.newView();
  page.rename();
  page.remove();
  page.designer();
  page.defaultLooks();
  page.removePicture();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(page.entries().size(), 2u);
  EXPECT_EQ(lampe->Plan.size(), 2u);
  EXPECT_TRUE(port.shown().empty());
}

// Clearing the project's views from outside empties the page as well. Old entries or a selected
// view surviving here would belong to a project that is no longer loaded.
TEST_F(ViewsPageTest, AProjectLoadedMeanwhileReplacesTheWorkingCopy) {
  ViewsPage page(p, parts);
  page.load();
  page.select(1);
  model::ClearViewList(p);
  EXPECT_TRUE(page.entries().empty());
  EXPECT_EQ(page.selectedView(), nullptr);
}

// The list holds more than macros. Lampe is missing because of its HdwTyp and Uhr because of its
// InternObj, while the pump and the used number appear.
TEST_F(SettingsPages, MacroList) {
  MacrosPage page(p, parts);
  zahl->Used = true;
  model::AddNewObject(p, "Uhr", true, false)->InternObj = 130;
  page.fill();
  // Objects without hardware of any kind, a number among them.
  EXPECT_EQ(texts(page.entries()), (std::vector<std::string>{"Abend", "pumpe", "Zahl"}));
  EXPECT_EQ(page.selected(), -1);

  // The reserved name is refused in either spelling, so this comparison ignores case too.
  for (const char* reserved : {"Anwesenheitssimulation", "ANWESENHEITSsimulation"}) {
    port.clear();
    port.type(reserved);
    page.newMacro();
    EXPECT_EQ(port.errors(), std::vector<std::string>{kReservedName});
  }
  port.clear();
  port.type("ABEND");
  page.newMacro();
  // A taken name shows one text that is not an error, unlike the reserved name above.
  EXPECT_TRUE(port.shown().size() == 1 && port.errors().empty());
  port.type("Nacht");
  int refills = 0;
  page.objectsChanged = [&] { ++refills; };
  page.newMacro();
  EXPECT_EQ(p.ObjList.find("Nacht")->ObjArt, 'M');
  EXPECT_EQ(texts(page.entries()).size(), 4u);
  EXPECT_EQ(page.selected(), -1);
  EXPECT_EQ(refills, 1);
}

TEST_F(SettingsPages, MacroRenameAndDelete) {
  TPSObj* caller = model::AddNewObject(p, "Taste", true, false);
  // Two forms of a call: the name as the whole line and the name after "dann". The hardware type
  // below keeps this object off the macro list, so entry 0 is the macro.
  caller->AnwList = {"-Abend", "-wenn x dann Abend"};
  caller->HdwTyp = 1;
  MacrosPage page(p, parts);
  page.fill();
  page.select(0);
  port.type("LAMPE");
  page.rename();
  EXPECT_EQ(port.errors(), std::vector<std::string>{model::kDuplicateObjectMessage});
  EXPECT_EQ(makro->ObjNam, "Abend");
  page.select(0);
  port.type("Nacht");
  page.rename();
  EXPECT_EQ(makro->ObjNam, "Nacht");
  EXPECT_EQ(caller->AnwList[1], "-wenn x dann Nacht");
  EXPECT_EQ(p.MakroTimeList[0], "Montag;18:00;Nacht");

  // Nacht sorts before pumpe, so entry 0 is still the renamed macro.
  page.fill();
  page.select(0);
  bool confirm = false;
  parts.references = [&](const std::string&, const std::string& caption, bool) {
    EXPECT_EQ(caption, kMacroInUse);
    return confirm;
  };
  page.remove();
  EXPECT_EQ(p.ObjList.find("Nacht"), makro);
  confirm = true;
  page.select(0);
  page.remove();
  EXPECT_EQ(p.ObjList.find("Nacht"), nullptr);
  // The macro's entry had followed the rename to Nacht and goes with it. The lamp's entry stays.
  EXPECT_EQ(p.MakroTimeList, std::vector<std::string>{"Dienstag;18:00;Lampe"});
  EXPECT_EQ(page.selected(), 0);
}

}  // namespace
}  // namespace shell
