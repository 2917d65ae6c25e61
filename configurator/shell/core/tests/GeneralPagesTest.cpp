// The general, folders, security and PC-mode pages of the settings window
// without widgets: location files, groups, folders, access data and the
// current time tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/FoldersPage.h"
#include "configurator/shell/core/GeneralPage.h"
#include "configurator/shell/core/GeoPos.h"
#include "configurator/shell/core/TimeTables.h"
#include "configurator/shell/core/tests/TestFiles.h"
#include "platform/SettingsStore.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using platform::testing::ScriptedPort;
using testing::readFile;
using testing::writeFile;

// An entry is the place, 62 blanks and then the fields from the first ";" on, so the numbers lie
// far to the right of the name. A line without ";" has its blanks in front. Lines may end in CRLF
// or LF. In the last entry ";10.00;53.55;" takes 13 characters, which leaves room for 19 of the 40
// x.
TEST(GeoPosTest, EntriesKeepTheNumbersOutOfSight) {
  const std::vector<std::string> e = geoPosEntries(
      "10115 Berlin;13.40;52.52\r\nOhneFelder\n20095 Hamburg;10.00;53.55;" + std::string(40, 'x'));
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0], "10115 Berlin" + std::string(62, ' ') + ";13.40;52.52");
  EXPECT_EQ(e[1], std::string(62, ' ') + "OhneFelder");
  // Up to 32 characters from the ";" on.
  EXPECT_EQ(e[2], "20095 Hamburg" + std::string(62, ' ') + ";10.00;53.55;" + std::string(19, 'x'));
}

// Numbers are read with a decimal comma, and points are replaced only if the longitude needs it.
// In "X;13,40;52.52" the longitude reads as it stands, so the latitude keeps its point and is
// refused. The result is false although lang already holds 13.4: a failed call may leave one value
// set.
TEST(GeoPosTest, CoordinatesInEitherDecimalForm) {
  struct Case {
    const char* line;
    bool ok;
    double lang, breit;
  } cases[] = {
      {"10115 Berlin;13.40;52.52", true, 13.4, 52.52},  // the point of both replaced
      {"1010 Wien;16,37;48,21", true, 16.37, 48.21},    // the program's own form
      {"X;-0.5;51.5", true, -0.5, 51.5},
      // The longitude decides the replacement: a comma latitude then stays.
      {"X;13.40;52,52", true, 13.4, 52.52},
      {"X;13,40;52.52", false, 13.4, 0},  // the latitude is taken without replacement
      {"X;Nord;52.52", false, 0, 0},
      {"X;13.4;", false, 13.4, 0},
      {"X", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both start at 0, so a 0 in the table means that the value was not taken.
    double lang = 0, breit = 0;
    // The line passes through geoPosEntries first because geoCoordinates has to cope with the
    // padded form.
    const std::vector<std::string> entry = geoPosEntries(c.line);
    EXPECT_EQ(geoCoordinates(entry.at(0), lang, breit), c.ok) << c.line;
    EXPECT_DOUBLE_EQ(lang, c.lang) << c.line;
    EXPECT_DOUBLE_EQ(breit, c.breit) << c.line;
  }
  // Written back, a number gets the decimal comma.
  EXPECT_EQ(geoNumberText(13.4), "13,4");
  EXPECT_EQ(geoNumberText(52.52), "52,52");
}

// The common data folder and the program folder of the location files.
class GeoLocationTest : public ::testing::Test {
 protected:
  GeoLocationTest() {
    fs::create_directories(folders.data);
    fs::create_directories(folders.program);
  }
  // Cuts at the first double blank, where the padding starts. Single blanks, as in "10115 Berlin",
  // stay in the name.
  std::vector<std::string> names(const GeoLocation& g) const {
    std::vector<std::string> out;
    for (const std::string& e : g.entries()) out.push_back(e.substr(0, e.find("  ")));
    return out;
  }
  // Must stay above folders, whose initializer calls dir.file(); members are initialized in the
  // order of their declaration.
  testsupport::TempDir dir;
  // File names are appended directly, so both folders carry their slash.
  GeoFolders folders{dir.file("data") + "/", dir.file("pgm") + "/"};
  model::TAstroData astro;
  ScriptedPort port;
};

TEST_F(GeoLocationTest, AChosenPlaceGivesItsCoordinatesAndItsName) {
  writeFile(folders.data + "GEOPOS.DAT", "10115 Berlin;13.40;52.52\r\n20095 Hamburg;10.00;53.55\r\n");
  writeFile(folders.program + "GEOPOS.DAT", "1010 Wien;16.37;48.21\n8010 Graz;15.44;47.07\n");
  // The code alone is enough to find "20095 Hamburg", the entry at index 1.
  astro.PLZ = "20095";
  // The object works on the fixture's astro itself: later changes to PLZ are seen by selectStored,
  // and a chosen place shows up there.
  GeoLocation g(astro, port, folders);
  g.load();
  EXPECT_EQ(names(g), (std::vector<std::string>{"10115 Berlin", "20095 Hamburg"}));  // the data folder's
  EXPECT_TRUE(g.placeBoxVisible());
  EXPECT_FALSE(g.countryBoxVisible());
  g.selectStored();
  EXPECT_EQ(g.selected(), 1);
  // 10.5 is the value astro starts with, not Hamburg's 10.00.
  EXPECT_DOUBLE_EQ(astro.GeoLang, 10.5);  // the selection alone takes nothing

  // Choosing and then leaving the box with the entry's text brings over the coordinates and the
  // name. The padding and the numbers do not get into PLZ.
  g.choose(0);
  g.leave(g.entries()[0]);
  EXPECT_DOUBLE_EQ(astro.GeoLang, 13.4);
  EXPECT_DOUBLE_EQ(astro.GeoBreit, 52.52);
  EXPECT_EQ(astro.PLZ, "10115 Berlin");
  EXPECT_TRUE(port.errors().empty());

  // Neither an unknown code nor an empty one may select anything. The empty one is the trap, since
  // an empty text is the start of any entry.
  for (const char* plz : {"99999", ""}) {
    astro.PLZ = plz;
    g.selectStored();
    EXPECT_EQ(g.selected(), -1) << plz;
  }

  // Without a file in the data folder, the program folder's.
  fs::remove(folders.data + "GEOPOS.DAT");
  // Loading again replaces the old entries instead of adding to them.
  g.load();
  EXPECT_EQ(names(g), (std::vector<std::string>{"1010 Wien", "8010 Graz"}));
}

TEST_F(GeoLocationTest, UserDefinedComesFirstAndChangesNothing) {
  writeFile(folders.program + "GEOPOS.DAT", "10115 Berlin;13.40;52.52\n20095 Hamburg;10.00;53.55\n");
  // This stored text makes load put an extra entry in front, so two lines in the file give three
  // entries.
  astro.PLZ = kGeoUserDefined;
  // Differs from the starting 10.5 and from both places, so an overwritten value would be noticed.
  astro.GeoLang = 7.1;
  GeoLocation g(astro, port, folders);
  g.load();
  g.selectStored();
  ASSERT_EQ(g.entries().size(), 3u);
  EXPECT_EQ(g.entries()[0], kGeoUserDefined);
  EXPECT_EQ(g.selected(), 0);
  g.choose(0);
  EXPECT_DOUBLE_EQ(astro.GeoLang, 7.1);
}

TEST_F(GeoLocationTest, ABadLineSaysWhichAndAOneLineFileHidesBothBoxes) {
  writeFile(folders.data + "GEOPOS.DAT", "Irgendwo;Ost;Nord\n");
  GeoLocation g(astro, port, folders);
  g.load();
  // The file exists, so no country is asked for, and a single line leaves nothing to choose
  // between.
  EXPECT_FALSE(g.placeBoxVisible());
  EXPECT_FALSE(g.countryBoxVisible());
  g.choose(0);
  // The message quotes the entry in its padded form, as the list holds it.
  EXPECT_EQ(port.errors(), std::vector<std::string>{"Error reading GEO-Data line " + g.entries()[0]});
  // A line that cannot be read leaves the stored longitude alone.
  EXPECT_DOUBLE_EQ(astro.GeoLang, 10.5);
}

TEST_F(GeoLocationTest, AMissingFileOffersTheCountriesAndCopiesOnce) {
  // Only the Austrian file exists, and there is no GEOPOS.DAT in either folder. That is what
  // brings up the country box.
  writeFile(folders.program + "GEOPOSAT.DAT", "1010 Wien;16.37;48.21\n8010 Graz;15.44;47.07\n");
  GeoLocation g(astro, port, folders);
  g.load();
  EXPECT_TRUE(g.countryBoxVisible());
  EXPECT_FALSE(g.placeBoxVisible());
  ASSERT_EQ(GeoLocation::countries().size(), 4u);
  // The code after the ";" becomes part of the file name, so ";AT" leads to GEOPOSAT.DAT.
  EXPECT_EQ(GeoLocation::countries()[1].substr(GeoLocation::countries()[1].find(';')), ";AT");

  // The empty entry names no country: the file it would copy is missing.
  EXPECT_FALSE(g.chooseCountry(3));
  EXPECT_EQ(port.errors(),
            std::vector<std::string>{"Datei " + folders.program + "GEOPOS.DAT nicht gefunden"});
  // A country without its file.
  port.clear();
  EXPECT_FALSE(g.chooseCountry(0));
  EXPECT_EQ(port.errors(),
            std::vector<std::string>{"Datei " + folders.program + "GEOPOSDE.DAT nicht gefunden"});

  port.clear();
  // One call copies the file, loads it and swaps the two boxes; no further load() is needed.
  EXPECT_TRUE(g.chooseCountry(1));
  EXPECT_EQ(readFile(folders.data + "GEOPOS.DAT"), readFile(folders.program + "GEOPOSAT.DAT"));
  EXPECT_FALSE(g.countryBoxVisible());
  EXPECT_TRUE(g.placeBoxVisible());
  EXPECT_EQ(names(g), (std::vector<std::string>{"1010 Wien", "8010 Graz"}));
  EXPECT_TRUE(port.errors().empty());

  // An existing GEOPOS.DAT is never overwritten.
  writeFile(folders.data + "GEOPOS.DAT", "eigene;1;2\n");
  // The source is there, so the false comes from the existing target.
  EXPECT_FALSE(g.chooseCountry(1));
  EXPECT_EQ(readFile(folders.data + "GEOPOS.DAT"), "eigene;1;2\n");
}

TEST(ShippedGeoFilesTest, EveryLineHasAPlaceAndCoordinatesInRange) {
  for (const char* country : {"DE", "AT", "CH"}) {
    // ORV_GEO_DIR is a macro that must hold the folder of the shipped files as a string literal.
    const std::string text = readFile(std::string(ORV_GEO_DIR) + "/GEOPOS" + country + ".DAT");
    const std::vector<std::string> entries = geoPosEntries(text);
    EXPECT_GE(entries.size(), 20u) << country;
    for (const std::string& e : entries) {
      double lang = 0, breit = 0;
      // ASSERT ends the test here, because the range check below would mean nothing with unread
      // values.
      ASSERT_TRUE(geoCoordinates(e, lang, breit)) << e;
      // The bounds enclose the three countries together. Swapped fields are caught too, since a
      // latitude above 45.8 cannot pass as a longitude below 17.2.
      EXPECT_TRUE(lang > 5.5 && lang < 17.2 && breit > 45.8 && breit < 55.1) << e;
      // An entry that begins with the padding has no place name.
      EXPECT_NE(e.find(std::string(62, ' ')), 0u) << e;
    }
  }
}

TEST(GroupsPageTest, NewNamesSortedOnceWithoutRegardToCase) {
  model::Project p;
  ScriptedPort port;
  p.GroupList = {"Licht", "Heizung"};
  GroupsPage g(p, port, nullptr);
  g.load();
  EXPECT_EQ(g.entries(), (std::vector<std::string>{"Heizung", "Licht"}));
  // The answer is laid ready before newGroup asks for it.
  port.type("Alarm");
  g.newGroup();
  // Equal to "Licht" apart from case, so nothing is added and the existing spelling stays.
  port.type("LICHT");
  g.newGroup();
  port.type("");  // an empty name is added like any other
  g.newGroup();
  EXPECT_EQ(g.entries(), (std::vector<std::string>{"", "Alarm", "Heizung", "Licht"}));
  // The project's own list is changed along with the page, sorting included.
  EXPECT_EQ(p.GroupList, g.entries());
  ASSERT_FALSE(port.shown().empty());
  EXPECT_EQ(port.shown()[0].text, "Neue Gruppe");

  port.clear();
  // -1 means that nothing is selected: an error appears and no group is removed.
  g.remove(-1);
  EXPECT_EQ(port.errors(), std::vector<std::string>{kNoEntrySelected});
  // Index 1 is "Alarm", because the empty name sorts to the front.
  g.remove(1);
  EXPECT_EQ(p.GroupList, (std::vector<std::string>{"", "Heizung", "Licht"}));
}

TEST(GeneralRulesTest, HistoryPanelAddressAndFontLabel) {
  model::TEinstData e;
  e.CentTypeName = "k-varenta";
  // Two things must hold, the flag passed in and the matching type name; the next two checks each
  // take one away.
  EXPECT_TRUE(historyPanelShown(e, true));
  EXPECT_FALSE(historyPanelShown(e, false));
  e.CentTypeName = "PC";
  EXPECT_FALSE(historyPanelShown(e, true));
  model::TProjectData d;
  d.HistoryLevel = 2;
  EXPECT_TRUE(historyChecked(d));
  // A blank address becomes the loopback address, and one already entered is kept.
  EXPECT_EQ(sqliteAddressOnCheck("   "), "127.0.0.1");
  EXPECT_EQ(sqliteAddressOnCheck("192.168.1.9"), "192.168.1.9");
  e.AktFont = "Courier New";
  e.AktFontSize = 10;
  EXPECT_EQ(editorFontText(e), "Courier New (10)");
}

TEST(FoldersPageTest, FoldersKeepTheirCaseAndABlankOneIsNotSet) {
  // A missing slash is added and an existing one is not doubled. Blanks count as no folder and
  // must not turn into "/".
  struct Case {
    const char* edit;
    const char* stored;
  } cases[] = {
      {"", ""}, {"   ", ""}, {"/home/Anna/Bilder", "/home/Anna/Bilder/"}, {"/Daten/SPG/", "/Daten/SPG/"}};
  for (const Case& c : cases) EXPECT_EQ(storedFolder(c.edit), c.stored) << c.edit;

  testsupport::TempHome home;
  model::Project p;
  p.ProgramFolder = "/opt/orv/";
  SaveDirectories(p, {"", "/home/Anna/Projekte", ""});
  // The stored setting stays empty while the folder in use falls back to BMP under the program
  // folder. This keeps the fallback out of the settings.
  EXPECT_EQ(p.Einst.SysLibBMP, "");
  EXPECT_EQ(p.BitmapFolder, "/opt/orv/BMP");
  EXPECT_EQ(p.Einst.SysLibDAT, "/home/Anna/Projekte/");
  EXPECT_EQ(p.DataFolder, "/home/Anna/Projekte/");
  // The control program learns the project folder.
  EXPECT_NE(readFile(platform::settingsRoot() + "TaskrunnerWin/FILES.ini").find("/home/Anna/Projekte/"),
            std::string::npos);

  // At the next start the picture folder is the program folder's.
  model::SaveSettingsToRegistry(p);
  model::Project next;
  // Set before reading, since the picture folder is derived from it when no folder is stored.
  next.ProgramFolder = "/opt/orv/";
  model::ReadSettingsFromRegistry(next);
  EXPECT_EQ(next.BitmapFolder, "/opt/orv/BMP");
  EXPECT_EQ(next.DataFolder, "/home/Anna/Projekte/");
}

// User and password share one text, separated by the byte 0x7F. Without a password the separator
// is left out too. Quotes and semicolons pass through unchanged.
TEST(SecurityPageTest, AppUserAndPasswordJoinedAndSplit) {
  testsupport::TempHome home;
  model::Project p;
  struct Case {
    const char *user, *password, *stored, *shownPassword;
  } cases[] = {
      {"anna", "geheim", "anna\x7Fgeheim", "geheim"},
      {"anna", "", "anna", ""},
      {"", "geheim", "", ""},  // a password without user is dropped
      {"anna", "ge\"h;eim", "anna\x7Fge\"h;eim", "ge\"h;eim"},
  };
  // The same project serves all rows, so each store must also replace what the row before it left.
  for (const Case& c : cases) {
    SecurityEdits s;
    s.appUser = c.user;
    s.appPassword = c.password;
    storeSecurity(p, s);
    EXPECT_EQ(p.Einst.AppUserPassw, c.stored) << c.user << c.password;
    const SecurityEdits shown = securityEdits(p.Einst);
    EXPECT_EQ(shown.appUser, c.user[0] ? c.user : "");
    EXPECT_EQ(shown.appPassword, c.shownPassword);
  }
}

TEST(SecurityPageTest, TheVpnDomainIsChosenWithoutRegardToCaseAndKeptWithoutAChoice) {
  testsupport::TempHome home;
  model::Project p;
  ASSERT_EQ(vpnServers().size(), 1u);
  // The stored name differs from the list in case only and must still give index 0.
  p.Einst.VPNServer = model::UpperText(vpnServers()[0]);
  EXPECT_EQ(securityEdits(p.Einst).vpnServer, 0);
  p.Einst.VPNServer = "alt.example";
  SecurityEdits s = securityEdits(p.Einst);
  // A server that is not in the list shows as -1, which storeSecurity takes as "leave it alone"
  // and not as "clear it".
  EXPECT_EQ(s.vpnServer, -1);
  // Reset so that the check below sees just what this storeSecurity call does.
  p.ProjectChanged = false;
  storeSecurity(p, s);
  EXPECT_EQ(p.Einst.VPNServer, "alt.example");
  EXPECT_FALSE(p.ProjectChanged);  // nothing changed
  s.vpnServer = 0;
  s.smsCode = "4711";
  storeSecurity(p, s);
  EXPECT_EQ(p.Einst.VPNServer, vpnServers()[0]);
  EXPECT_EQ(p.Einst.SMSCode, "4711");
  EXPECT_TRUE(p.ProjectChanged);
}

TEST(SecurityPageTest, TheSavedProjectHoldsTheAccessData) {
  testsupport::TempHome home;
  model::Project p;
  // The loop value serves as suffix of the file name and as switch for the password, while the
  // user is "anna" both times. It gives Hausanna.SPG with a password and Haus.SPG without one.
  for (const char* user : {"anna", ""}) {
    SecurityEdits s;
    s.appUser = "anna";
    s.appPassword = user[0] ? "geheim" : "";
    s.smsCode = "SMS-1234";
    s.vpnToken = "tok-5678";
    storeSecurity(p, s);
    const std::string file = home.file(std::string("Haus") + user + ".SPG");
    ASSERT_TRUE(model::SaveProjectFile(p, file, model::SaveMode::Save));
    // The file holds access data, so nobody but its owner may read or write it.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A separate program prints the saved file, so the check does not depend on the model's own
    // reader.
    testsupport::Child kvrcat({testsupport::builtProgram("kvrcat"), file});
    ASSERT_EQ(kvrcat.wait(std::chrono::seconds(30)), 0) << kvrcat.err();
    const std::string text = kvrcat.out();
    // The leading line break ties the key to the start of a line.
    const std::string line = user[0] ? std::string("\nAPPUP1=anna\x7Fgeheim") : std::string("\nAPPUP1=anna");
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    // The value must end right here. Otherwise the round without a password would also accept a
    // line in which something follows "anna".
    EXPECT_TRUE(text[at + line.size()] == '\r' || text[at + line.size()] == '\n') << text;
  }
}

TEST(TimeTablesTest, TheButtonDeletesTheThreeFilesInTheProjectsFolder) {
  testsupport::TempDir dir;
  model::Project p;
  const std::string folder = dir.file("spg") + "/";
  fs::create_directories(folder);
  // Not yet saved under a folder: the project folder.
  p.DataFolder = folder;
  const char* files[] = {"ObjTT.TCF", "PSiTT.TCF", "MacTT.TCF", "Other.TCF"};
  for (const char* f : files) writeFile(folder + f, "x");
  DeleteAllPCModeTT(p);
  for (const char* f : {"ObjTT.TCF", "PSiTT.TCF", "MacTT.TCF"}) EXPECT_FALSE(fs::exists(folder + f)) << f;
  // Files are deleted by name, not by their ending.
  EXPECT_TRUE(fs::exists(folder + "Other.TCF"));
  DeleteAllPCModeTT(p);  // none left: nothing happens

  // A saved project: its own folder.
  fs::create_directories(dir.file("other"));
  writeFile(dir.file("other/ObjTT.TCF"), "x");
  // From here on the folder of the project file counts, although DataFolder still names the other
  // one.
  p.CurrentProjectFile = dir.file("other/Haus.SPG");
  EXPECT_EQ(timeTableFolder(p), dir.file("other") + "/");
  DeletePCModeTT(p, "ObjTT.TCF");
  EXPECT_FALSE(fs::exists(dir.file("other/ObjTT.TCF")));
}

}  // namespace
}  // namespace shell
