/*
 * Checks that project sources read by LoadProjectBytes and LoadProjectFile rebuild the project
 * they were written from, and that faulty input is refused or reported. The round-trip tests turn
 * a sample house or an example file into bytes with BuildProjectSource, load these into another
 * Project and compare a new save or single fields. The rule tests feed hand-made lines through
 * plainSource instead. Messages go to a ScriptedPort, which has to be set as the prompt before the
 * load, because its lists of errors and warnings are what the tests count.
 */
#include "configurator/model/ProjectLoader.h"

#include <gtest/gtest.h>

#include <random>

#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ProjectSourceLines.h"
#include "format/UserPassword.h"
#include "platform/LogSink.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

// Fixed, so that two saves of equal projects do not differ by their time stamp.
constexpr std::time_t kSaveTime = 1781000000;

// Each call starts a new generator with the same seed, so the random part of a scrambled file
// repeats and two saves of equal projects can be compared byte by byte.
std::string save(Project& p, bool scramble, const std::string& name = "/data/Haus.SPG") {
  format::HeaderRandom random(11);
  return BuildProjectSource(p, name, scramble, random, kSaveTime);
}

// The plain lines without the "VER=" line and the checksum line.
std::vector<std::string> comparable(const std::string& bytes) {
  std::vector<std::string> out;
  // rfind with start position 0 can match only at the beginning, so this is a prefix test that
  // does not search the rest of the line.
  for (auto& l : format::readProjectSource(bytes).lines)
    if (l.text.rfind("VER=", 0) != 0 && l.text.rfind("@CS=", 0) != 0) out.push_back(l.text);
  return out;
}

// The prompt is passed in by the caller and only its address is stored, so one port can collect
// the messages of several projects, as in the round-trip tests.
void freshProject(Project& p, platform::testing::ScriptedPort& prompt) {
  p.SystemList = "HM;FHZ;";
  LoadBuiltInTypes(p);
  p.setPrompt(&prompt);
}

// Loaded on the same machine: the settings and gateways that the project
// file leaves to the machine are those of the first project.
std::string loadAndSave(const std::string& bytes, bool scramble, platform::testing::ScriptedPort& prompt,
                        bool sampleMachine = false) {
  Project q;
  if (sampleMachine) {
    testing::BuildSampleHouse(q);
    // The sample's objects have to go before the load. A load adds to what is in memory, and
    // objects of the same name would be reported as duplicates.
    ClearProject(q);
  }
  freshProject(q, prompt);
  LoadProjectBytes(q, bytes, "/data/Haus.SPG");
  return save(q, scramble);
}

// Two passes are needed. The first save comes from a project built in code and is compared line by
// line without the version and checksum lines. The second and third both come from loaded
// projects, so there the whole bytes must agree, scrambled or not.
TEST(ProjectLoader, SaveLoadSaveGivesTheSameFile) {
  for (bool scramble : {false, true}) {
    Project p;
    testing::BuildSampleHouse(p);
    std::string first = save(p, scramble);
    platform::testing::ScriptedPort prompt;
    std::string second = loadAndSave(first, scramble, prompt, true);
    // The message behind << is evaluated only when the check fails, so errors()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(prompt.errors().empty()) << prompt.errors()[0];
    EXPECT_EQ(comparable(second), comparable(first)) << scramble;
    std::string third = loadAndSave(second, scramble, prompt, true);
    EXPECT_EQ(third, second);
  }
}

// The example was not written by save() here, so it is not compared with the first output. The
// first pass brings it into the writer's form, and from then on another pass must change nothing.
TEST(ProjectLoader, ExampleHouseSurvivesLoadAndSave) {
  std::string example = testing::ReadFile(std::string(ORV_SOURCE_DIR) + "/examples/house/Act_File.$$$");
  ASSERT_FALSE(example.empty());
  platform::testing::ScriptedPort prompt;
  std::string first = loadAndSave(example, true, prompt);
  std::string second = loadAndSave(first, true, prompt);
  EXPECT_TRUE(prompt.errors().empty()) << prompt.errors()[0];
  EXPECT_EQ(comparable(second), comparable(first));
  Project q;
  freshProject(q, prompt);
  LoadProjectBytes(q, example, "x");
  // ASSERT ends the test on a missing object, which keeps the next line from going through a null
  // pointer. The other tests use it in the same way before they dereference what find() gives.
  ASSERT_NE(q.ObjList.find("Flurmelder"), nullptr);
  EXPECT_EQ(q.ObjList.find("Flurmelder")->AnwList[1], "-  Flurlicht einschalten f\xFCr 2 Minuten");
  EXPECT_EQ(q.ProjectData.HistoryLevel, 1);
}

// Looks at the loaded fields themselves. The round-trip tests compare text only, so they would
// miss a value that the reader and the writer both lose, or a pointer between records that is not
// restored.
TEST(ProjectLoader, ObjectsDevicesViewsAndUsersComeBack) {
  Project p;
  testing::BuildSampleHouse(p);
  std::string bytes = save(p, true);
  Project q;
  platform::testing::ScriptedPort prompt;
  freshProject(q, prompt);
  // Sets the change flag on purpose: only then does the check after the load show that loading
  // clears it.
  q.markChanged();
  LoadProjectBytes(q, bytes, "/data/Haus.SPG");
  EXPECT_FALSE(q.ProjectChanged);
  TPSObj* flur = q.ObjList.find("Flurlicht");
  ASSERT_NE(flur, nullptr);
  ASSERT_NE(flur->DeviceP, nullptr);
  EXPECT_EQ(flur->DeviceP->DevNam, "Flur_K1");
  // The link between object and device must hold in both directions, and the device must also
  // point to the very module record that ModulList holds, not to a copy.
  EXPECT_EQ(flur->DeviceP->ObjP, flur);
  EXPECT_EQ(flur->DeviceP->ModulP, q.ModulList.find("Aktor_Flur"));
  EXPECT_EQ(q.ModulList.find("Aktor_Flur")->DeviceList.size(), 2u);
  // In the file this entry ends in two semicolons, in memory in one. The reader takes off the one
  // the writer adds, otherwise the entry would grow with each save.
  EXPECT_EQ(q.AnwSimList[1], "Montag;Sonnenuntergang;;Fehlt;an;00:05:00;");
  EXPECT_EQ(q.PresenceSimObj, q.ObjList.find("Anwesenheitssimulation"));
  // The password contains the field separator. It can come back whole only because its scrambled
  // form in the user line holds no semicolon.
  EXPECT_EQ(q.UserList.find("Anna")->Passw, "Sonne;Mond");
  EXPECT_EQ(q.UserList.find("Ben")->Passw, "");
  EXPECT_EQ(q.ProjectData.HistoryLevel, 2);  // "Hist=" reads back as written
  TViewInfo* eg = q.ViewList.find("Erdgeschoss");
  ASSERT_NE(eg, nullptr);
  ASSERT_NE(eg->ListInfoViewP, nullptr);
  // The second entry has a semicolon of its own, so the list must not be split at that character
  // when it is read back.
  EXPECT_EQ(eg->ListInfoViewP->ObjectList, (std::vector<std::string>{"Temperatur", "G;Licht"}));
  EXPECT_EQ(q.ObjList.find("Wohnzimmer_Rollo")->TimeTabList->size(), 2u);
  EXPECT_EQ(q.ObjList.find("Abend")->VarList[1], "Anteil;Zahl;1,5;");
  EXPECT_EQ(q.ProjectFileVersion, "210616");
}

TEST(ProjectLoader, PasswordsSurviveAReloadWhateverTheKey) {
  // Whatever key the writer starts from, the reader's field rule gives
  // back the scrambled password and the view rights behind it.
  const std::vector<std::string> passwords = {"Sonne", "\"Mond\"", "a;b c", "xyz123", "\x8E\xE4", ""};
  // Both ends of the key range are included. The counter is an int, so it can step past the upper
  // end even if that were the largest value of a byte.
  for (int first = format::kPasswordKeyLow; first <= format::kPasswordKeyHigh; ++first)
    for (const std::string& pw : passwords) {
      std::string s = ScrambleUserPasswordForLine(pw, static_cast<unsigned char>(first));
      // Built like a user line behind its "User=" prefix. Fields count from 1: the name is field
      // 1, the scrambled password field 2 and the view rights field 3. A separator inside the
      // scrambled text would move the view rights out of field 3.
      std::string line = "Anna;" + s + ";Erdgeschoss:1&";
      EXPECT_EQ(format::unscrambleUserPassword(GetSemiField(2, line)), pw) << first << " " << pw;
      EXPECT_EQ(GetSemiField(3, line), "Erdgeschoss:1&") << first << " " << pw;
    }
  // Many users of one password through a whole save and load.
  for (unsigned seed : {1u, 2u, 3u}) {
    // 80 users under 3 seeds send the same password through the writer and reader 240 times, so
    // that a key that breaks the user line has many chances to show.
    Project p;
    testing::BuildSampleHouse(p);
    for (int i = 0; i < 80; ++i) {
      auto u = std::make_unique<TUserData>();
      u->Passw = "Sonne";
      u->Views = "Erdgeschoss:1&";
      p.UserList.add("Nutzer" + std::to_string(i), std::move(u));
    }
    format::HeaderRandom random(seed);
    std::string bytes = BuildProjectSource(p, "/data/Haus.SPG", true, random, kSaveTime);
    Project q;
    platform::testing::ScriptedPort prompt;
    freshProject(q, prompt);
    LoadProjectBytes(q, bytes, "/data/Haus.SPG");
    for (int i = 0; i < 80; ++i) {
      TUserData* u = q.UserList.find("Nutzer" + std::to_string(i));
      ASSERT_NE(u, nullptr) << i;
      EXPECT_EQ(u->Passw, "Sonne") << seed << " " << i;
      EXPECT_EQ(u->Views, "Erdgeschoss:1&") << seed << " " << i;
    }
  }
}

// Flips one bit in the middle of a scrambled file. The load goes on to the end, reports the
// mismatch and keeps the objects it has read.
TEST(ProjectLoader, ChangedByteGivesTheChecksumMessage) {
  Project p;
  testing::BuildSampleHouse(p);
  std::string bytes = save(p, true);
  std::size_t at = bytes.size() / 2;
  while (static_cast<unsigned char>(bytes[at]) < 32) ++at;
  // The loop before has skipped control characters, so the byte is 32 or higher. Flipping the
  // lowest bit only swaps neighbours such as 32 and 33, so the result cannot become a line end or
  // a null byte, and the division into lines stays as it was.
  bytes[at] = static_cast<char>(bytes[at] ^ 1);
  Project q;
  platform::testing::ScriptedPort prompt;
  freshProject(q, prompt);
  LoadProjectBytes(q, bytes, "x");
  ASSERT_FALSE(prompt.errors().empty());
  EXPECT_EQ(prompt.errors().back(),
            "Fehler beim Lesen der Datei, die gelesenen Daten sind nicht ok. Sie sollten diese keinesfalls "
            "speichern. Die letzte Datei-Version steht in der SPB-Datei.");
  EXPECT_FALSE(q.ObjList.empty());  // what was read stays
}

std::string plainSource(const std::vector<std::string>& lines) {
  std::string s = ".\r\nQUENTA\r\n";
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Stamp 210936 is still accepted, 210937 is newer than the program allows. Such a file is refused
// three times with an error, and the fourth attempt loads it with a warning.
TEST(ProjectLoader, VersionGate) {
  platform::testing::ScriptedPort prompt;
  Project p;
  freshProject(p, prompt);
  auto file = [](const char* stamp) {
    return plainSource(
        {"@Config", std::string("VER=3;H;01.01.2021 / 10:00:00;0;4.1 / ") + stamp, "@Object=A", "@C"});
  };
  EXPECT_TRUE(LoadProjectBytes(p, file("210936"), "a"));
  EXPECT_TRUE(prompt.errors().empty());
  EXPECT_NE(p.ObjList.find("A"), nullptr);
  for (int i = 0; i < 3; ++i) {
    // The project is emptied before each attempt, yet the fourth one succeeds, so the count of
    // refusals must outlive ClearProject.
    ClearProject(p);
    // A name is set so that the check below can see it disappear. A refusal for the version
    // empties the current file name, whereas a refusal of a damaged file leaves it alone.
    p.CurrentProjectFile = "vorher";
    EXPECT_FALSE(LoadProjectBytes(p, file("210937"), "b"));
    EXPECT_EQ(p.ObjList.find("A"), nullptr);
    EXPECT_EQ(p.CurrentProjectFile, "");
  }
  EXPECT_EQ(prompt.errors().size(), 3u);
  EXPECT_EQ(prompt.errors()[0].rfind("Diese Projektdatei wurde mit einer neueren Version", 0), 0u);
  ClearProject(p);
  EXPECT_TRUE(LoadProjectBytes(p, file("210937"), "b"));
  EXPECT_EQ(prompt.warnings().size(), 1u);
  EXPECT_NE(p.ObjList.find("A"), nullptr);
  prompt.clear();
  EXPECT_TRUE(LoadProjectBytes(p, plainSource({"@Config", "VER=3;H;kaputt"}), "c"));
  EXPECT_TRUE(p.LoadedDamaged);  // a line failed
  ASSERT_EQ(prompt.errors().size(), 1u);
  EXPECT_EQ(prompt.errors()[0].rfind("Fehler beim Dateiladen in Zeile 4. Das Projekt wurde nicht", 0), 0u);
  prompt.clear();
  // The refusal names the file.
  EXPECT_FALSE(LoadProjectBytes(p, "@XYZ\r\n", "/daten/Haus.SPG"));
  // The literal is split after \xF6 because a hexadecimal escape takes in every hex digit that
  // follows, and the next letter is an f. Unlike plain text without a header, a file beginning
  // with this "@" line gets the message about the program version.
  EXPECT_EQ(prompt.errors(), std::vector<std::string>{"Falsche Programmversion, Datei kann nicht ge\xF6"
                                                      "ffnet werden: \r/daten/Haus.SPG"});
}

// Puts many small reading rules into one source. Each check below belongs to one of the lines, so
// a line can be added without disturbing the others as long as it stays inside its own section.
TEST(ProjectLoader, LineRules) {
  platform::testing::ScriptedPort prompt;
  Project p;
  freshProject(p, prompt);
  LoadProjectBytes(p, plainSource({"#CS#",
                                   "OD=vorher",
                                   "@TYPEDEF",
                                   "@XTPA=abcdefghijkl",
                                   "@XTCA=7",
                                   "@XTCE=9",
                                   "@Object=O",
                                   "OK=N",
                                   "VIS=1",
                                   "ALLV=1.5",
                                   "*V=a;Zahl;1;x;y",
                                   "*V=b;Zahl",
                                   "@Plan",
                                   "V;V;1;2;2;0",
                                   "V;V;x;2;50;60",
                                   "@Visu",
                                   "V;;0",
                                   "V;G;-1;NF=2;CH=5;NH=True",
                                   "@C",
                                   "@Object=P",
                                   "VIS=0",
                                   "ALLV=2,5",
                                   "OK=",
                                   "@C"}),
                   "x");
  TPSObj* o = p.ObjList.find("O");
  ASSERT_NE(o, nullptr);
  // O has no description line, so its name serves as the description. The "OD=" line before the
  // first object must not carry over to it.
  EXPECT_EQ(o->ObjDescr, "O");
  // The key has the opposite sense of the field: "VIS=1" gives Unvisible false, and "VIS=0" in the
  // second object gives true.
  EXPECT_FALSE(o->Unvisible);
  // A decimal point is accepted here and a decimal comma in the second object: "1.5" gives 1.5 and
  // "2,5" gives 2.5.
  EXPECT_DOUBLE_EQ(o->AllVal, 1.5);
  // Only the name, type and value of a variable are kept, closed by a semicolon: "a;Zahl;1;x;y"
  // becomes "a;Zahl;1;". A line with fewer fields is taken as it stands.
  EXPECT_EQ(o->VarList, (std::vector<std::string>{"a;Zahl;1;", "b;Zahl"}));
  ASSERT_EQ(o->Plan.size(), 2u);
  // The first placement ends in "2;0", and such small sizes are raised to 40 by 20. In the second,
  // the "x" in place of a number reads as 0.
  EXPECT_EQ(o->Plan[0].Width, 40);
  EXPECT_EQ(o->Plan[0].Height, 20);
  EXPECT_EQ(o->Plan[1].Left, 0);
  ASSERT_EQ(o->VisuForm.size(), 1u);  // the line with an empty kind fails
  EXPECT_EQ(prompt.errors().size(), 1u);
  // The line "V;G;-1;NF=2;CH=5;NH=True" is traced from here on: -1 in the third field sets
  // NoInput, and the named settings behind it fill the number format, the bar colour and the
  // headline switch.
  EXPECT_TRUE(o->VisuForm[0].NoInput);
  EXPECT_EQ(o->VisuForm[0].OutKindNumIdx, 2);
  EXPECT_EQ(o->VisuForm[0].BarColorHigh, 5);
  EXPECT_TRUE(o->VisuForm[0].NoHeadline);
  TPSObj* q = p.ObjList.find("P");
  EXPECT_TRUE(q->Unvisible);
  EXPECT_DOUBLE_EQ(q->AllVal, 2.5);
  EXPECT_EQ(q->ObjArt, ' ');
  // Twelve characters are given and the first ten are kept.
  EXPECT_EQ(p.Einst.PW[0], "abcdefghij");
  EXPECT_EQ(p.Einst.PWCode[0], 7);
}

// Loads two files one after the other without ClearProject between them. What is in memory wins
// over entries of the same name, and only new names are added.
TEST(ProjectLoader, ImportKeepsEarlierEntries) {
  platform::testing::ScriptedPort prompt;
  Project p;
  freshProject(p, prompt);
  std::vector<std::string> lines = {"@Init",
                                    "View=EG;1;2;3;4;;5",
                                    "-Vals=1;1;1;1;1;1;1;1;1;1;Arial;1",
                                    "@Module",
                                    "MName=M1",
                                    "MDescr=erst",
                                    "@Device",
                                    "DNam=D1",
                                    "DON=1",
                                    "DBez=erst",
                                    "@ModNext",
                                    "@Object=O1",
                                    "ON=1",
                                    "@C"};
  LoadProjectBytes(p, plainSource(lines), "a");
  // Repeats the view and the module M1 with other values, then brings a new module M2 that claims
  // the device D1 again. Lines that belong to a skipped entry, such as "-Vals=" and "-Head=" of
  // the view, must be skipped along with it.
  std::vector<std::string> again = {"@Init",
                                    "View=EG;9;9;9;9;;9",
                                    "-Vals=2;2;2;2;2;2;2;2;2;2;Tahoma;2",
                                    "-Head=neu",
                                    "@Module",
                                    "MName=M1",
                                    "MDescr=zweit",
                                    "@Device",
                                    "DNam=D1",
                                    "DBez=zweit",
                                    "DNam=D2",
                                    "@ModNext",
                                    "MName=M2",
                                    "@Device",
                                    "DNam=D1",
                                    "DBez=dritt",
                                    "@ModNext",
                                    "@Object=O2",
                                    "ON=1",
                                    "@C"};
  LoadProjectBytes(p, plainSource(again), "b");
  TViewInfo* eg = p.ViewList.find("EG");
  EXPECT_EQ(eg->Top, 1);
  EXPECT_EQ(eg->ListInfoViewP->FontName, "Arial");
  EXPECT_EQ(eg->ListInfoViewP->Headlines, "");
  EXPECT_EQ(p.ModulList.find("M1")->Bez, "erst");
  EXPECT_EQ(p.DevList.find("D1")->DevBez, "erst");
  EXPECT_EQ(p.DevList.find("D2"), nullptr);  // belongs to the skipped duplicate module
  // The module is new and is added, but D1 already belongs to M1. A device name exists once in the
  // whole project, so M2 stays empty.
  EXPECT_EQ(p.ModulList.find("M2")->DeviceList.size(), 0u);
  // Both objects carry order number 1; the device keeps a link both ways.
  TDevice* d1 = p.DevList.find("D1");
  ASSERT_NE(d1->ObjP, nullptr);
  // Which of the two objects gets the device is left open. The object that the device points to
  // must point back.
  EXPECT_EQ(d1->ObjP->DeviceP, d1);
  // Repeated views, modules and devices are passed over silently, unlike repeated objects, which
  // give a message.
  EXPECT_TRUE(prompt.errors().empty());
}

TEST(ProjectLoader, MultiProjectData) {
  Project p;
  testing::BuildSampleHouse(p);
  p.Einst.MultiProjMode = true;
  p.Einst.PortOwn = 3555;
  // Differs from the name handed to save(), so that the path stored in the file can be told apart
  // from the path the file is loaded from.
  p.CurrentProjectFile = "/anderswo/Haus.SPG";
  std::string bytes = save(p, true);
  platform::testing::ScriptedPort prompt;
  Project q;
  freshProject(q, prompt);
  // The reader takes the machine settings only if it is in this mode itself, so the flag has to be
  // set before the load.
  q.Einst.MultiProjMode = true;
  auto gw = std::make_unique<THdwInterface>();
  // An old gateway is put in first to show that the list in the file replaces the present one:
  // afterwards only "CCU" is left.
  q.HdwIfList.add("Alt", std::move(gw));
  LoadProjectBytes(q, bytes, "/hier/Haus.SPG");
  EXPECT_EQ(q.Einst.PortOwn, 3555);
  EXPECT_EQ(q.MailData.SMTPServerPort, 587);
  EXPECT_EQ(q.CurrentProjectFile, "/hier/Haus.SPG");  // "LOADFILE=" does not redirect the next save
  ASSERT_EQ(q.HdwIfList.size(), 1u);
  EXPECT_EQ(q.HdwIfList[0].text, "CCU");
  Project r;
  freshProject(r, prompt);
  LoadProjectBytes(r, bytes, "x");
  EXPECT_EQ(r.Einst.PortOwn, 0);      // not in multi-project mode
  EXPECT_EQ(r.HdwIfList.size(), 1u);  // the global project data is read in every mode
}

TEST(ProjectLoader, FileOnDisk) {
  testing::TempDir dir;
  platform::testing::ScriptedPort prompt;
  Project p;
  freshProject(p, prompt);
  // Names without a path are looked up in this folder, both for the load and for the message about
  // a missing file.
  p.DataFolder = dir.path();
  // A name of blanks alone is ignored without a message, and a name that does not exist is
  // reported with its full path.
  LoadProjectFile(p, "   ");
  EXPECT_TRUE(prompt.errors().empty());
  LoadProjectFile(p, "Fehlt.SPG");
  EXPECT_EQ(prompt.errors().back(), "Datei " + dir.file("Fehlt.SPG") + " nicht gefunden");
  testing::WriteFile(dir.file("Haus.SPG"), plainSource({"@Object=A", "@C"}));
  LoadProjectFile(p, "Haus.SPG");
  EXPECT_EQ(p.CurrentProjectFile, dir.file("Haus.SPG"));
  EXPECT_NE(p.ObjList.find("A"), nullptr);
}

// Files that are no whole project source are refused with one message
// naming the file, and the project in memory stays as it was; a scrambled
// file cut at a line end is read with the checksum message and marked as
// damaged.
TEST(ProjectLoader, DamagedFilesAreRefusedOrMarked) {
  Project house;
  testing::BuildSampleHouse(house);
  const std::string plain = save(house, false), scrambled = save(house, true);
  // Replaces every match. The search goes on behind the inserted text, so that text is not
  // searched again; with an empty replacement it goes on where the two ends now meet.
  auto replaced = [](std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
      s.replace(at, from.size(), to);
    return s;
  };
  std::string utf16 = "\xFF\xFE";
  // The braces make a string of two characters, the letter and a null byte. With round brackets
  // the same values would mean a count and a fill character.
  for (char c : plain) utf16 += std::string{c, '\0'};
  std::string noise(1 << 20, '\0');
  // A fixed seed gives the same noise on each run. Among 1048576 random bytes about 4096 are zero,
  // so the message about null bytes is certain to apply.
  std::mt19937 rng(3);
  for (char& c : noise) c = static_cast<char>(rng());
  noise[0] = 'x';  // not the header of a scrambled file
  // Looks backwards from the middle for a line feed and keeps it: with one at index 99, bytes 0 to
  // 99 stay. The file then ends in a whole line but lacks its last part, so only the checksum can
  // reveal the cut.
  const std::string scrambledAtLineEnd = scrambled.substr(0, scrambled.rfind('\n', scrambled.size() / 2) + 1);
  const std::string cut = "die Datei endet mitten in einer Zeile, sie ist abgeschnitten";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;  // empty: loaded, with the checksum message
  };
  // The two cases cut at half depend on the middle of the sample falling inside a line. If a
  // change to the sample house moves a line end exactly there, the expected reason no longer fits.
  const Case cases[] = {
      {"empty", "", "die Datei ist leer"},
      {"one byte", ".", "die Datei enth\xE4lt keine Zeilenenden"},
      {"CR only", replaced(plain, "\r\n", "\r"), "die Datei enth\xE4lt keine Zeilenenden"},
      {"no line ends", replaced(plain, "\r\n", ""), "die Datei enth\xE4lt keine Zeilenenden"},
      {"UTF-16", utf16, "die Datei enth\xE4lt Nullbytes, sie ist keine Textdatei im Format des Programms"},
      {"random bytes", noise,
       "die Datei enth\xE4lt Nullbytes, sie ist keine Textdatei im Format des Programms"},
      {"text without header", "Einkaufsliste\r\nBrot\r\n",
       "die Datei beginnt nicht mit dem Kopf einer Projektdatei"},
      {"plain cut at half", plain.substr(0, plain.size() / 2), cut},
      {"scrambled cut at half", scrambled.substr(0, scrambled.size() / 2), cut},
      {"scrambled cut at a line end", scrambledAtLineEnd, ""},
  };
  for (const Case& c : cases) {
    platform::testing::ScriptedPort prompt;
    Project q;
    // Starts with a filled project and a file name, as an empty one could not show that a refused
    // file leaves both untouched.
    testing::BuildSampleHouse(q);
    q.setPrompt(&prompt);
    q.CurrentProjectFile = "/data/Vorher.SPG";
    const std::size_t before = q.ObjList.size();
    const bool loaded = LoadProjectBytes(q, c.bytes, "/data/Haus.SPG");
    // Counts messages of every kind, so a warning or a question beside the error would fail the
    // test too.
    ASSERT_EQ(prompt.shown().size(), 1u) << c.what;
    EXPECT_EQ(prompt.shown()[0].what, platform::testing::ScriptedPort::Shown::Error) << c.what;
    if (!c.reason.empty()) {
      EXPECT_FALSE(loaded) << c.what;
      EXPECT_EQ(prompt.errors()[0], DamagedProjectFileMessage("/data/Haus.SPG", c.reason)) << c.what;
      EXPECT_EQ(q.ObjList.size(), before) << c.what;
      EXPECT_EQ(q.CurrentProjectFile, "/data/Vorher.SPG") << c.what;
      EXPECT_FALSE(q.LoadedDamaged) << c.what;
    } else {
      EXPECT_TRUE(loaded) << c.what;
      // First in the box, before the duplicates of the project loaded before.
      EXPECT_EQ(prompt.errors()[0].rfind(format::kDamagedFileMessage, 0), 0u) << c.what;
      EXPECT_TRUE(q.LoadedDamaged) << c.what;
    }
  }
}

// Many faults in one load give one box: the first 20 messages and the
// count of the rest; every one goes to the error log.
TEST(ProjectLoader, FaultsOfOneLoadShowInOneBox) {
  std::vector<std::string> duplicates, badNumbers = {"@Object=Zahl"};
  for (int i = 0; i < 20000; ++i) duplicates.push_back("@Object=Doppelt");
  for (int i = 0; i < 54; ++i) badNumbers.push_back("ON=x" + std::to_string(i));
  struct Case {
    std::vector<std::string> lines;
    std::string first;
    std::size_t faults;
  };
  const Case cases[] = {
      {duplicates, kDuplicateObjectMessage, 19999},
      {badNumbers, "Fehler beim Dateiladen in Zeile 4. Das Projekt", 54},
  };
  for (const Case& c : cases) {
    std::vector<std::string> logged;
    // Collects the error log in a local vector. The sink set before is returned and has to be kept
    // so that it can be put back.
    platform::LineSink before = platform::setErrorSink([&](std::string_view l) { logged.emplace_back(l); });
    platform::testing::ScriptedPort prompt;
    Project q;
    freshProject(q, prompt);
    EXPECT_TRUE(LoadProjectBytes(q, plainSource(c.lines), "/data/Gross.SPG"));
    // Put back before the first ASSERT, which may leave the function: the lambda refers to the
    // local vector and must not stay installed after that is gone.
    platform::setErrorSink(before);
    ASSERT_EQ(prompt.errors().size(), 1u) << c.first;
    const std::string box = prompt.errors()[0];
    EXPECT_EQ(box.rfind(c.first, 0), 0u) << box.substr(0, 200);
    std::size_t lines = 1;
    for (std::size_t at = 0; (at = box.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    // 20 messages and one line with the count of the rest. The rest is 19979 for the duplicates
    // and 34 for the bad numbers.
    EXPECT_EQ(lines, 21u);
    EXPECT_NE(box.find("... und " + std::to_string(c.faults - 20) + " weitere Meldungen"), std::string::npos);
    EXPECT_EQ(logged.size(), c.faults);
    EXPECT_EQ(logged.back().rfind("Projektdatei /data/Gross.SPG: ", 0), 0u);
  }
}

}  // namespace
}  // namespace model
