/*
 * Checks the lines that BuildProjectSource and WriteObjectBlock produce from a project in memory.
 * The text is taken apart again by readProjectSource through plainLines, and the tests look for
 * single lines or their order; two tests hand the file to the separate programs kvrcat, OVCompile
 * and Taskrunner instead. Writing is not free of side effects: it tidies group names, limits and
 * system variables in the project itself, and some tests check just that. The last tests cover
 * CopyObjectRecord, using a full save as proof that no stored field was lost.
 */
#include "configurator/model/ProjectWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ProjectSourceLines.h"
#include "format/UserPassword.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

using testing::BuildSampleHouse;
using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFile;

constexpr std::time_t kSaveTime = 1781000000;  // 09.06.2026 / 10:13:20 UTC
// Lies in the source tree, so updating it changes a file of the sources and not a copy in the
// build folder.
const std::string kGolden = std::string(ORV_SOURCE_DIR) + "/configurator/model/tests/golden/SampleHouse.txt";

// Returns the lines as the reader sees them, scrambled or not. The "." in front of a plain file is
// not among them: the first line is "QUENTA".
std::vector<std::string> plainLines(const std::string& bytes) {
  format::ProjectSourceText t = format::readProjectSource(bytes);
  std::vector<std::string> out;
  for (const auto& l : t.lines) out.push_back(l.text);
  return out;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

// Plain by default, so that tests can look for lines in readable text. The fixed seed and time
// make two calls for an unchanged project give the same bytes.
std::string write(Project& p, bool scramble = false, unsigned seed = 7) {
  format::HeaderRandom random(seed);
  return BuildProjectSource(p, "/data/Haus.SPG", scramble, random, kSaveTime);
}

// The scrambled file is turned back into text by the program kvrcat, not by readProjectSource, so
// a mistake shared by this library's writer and reader would still show.
TEST(ProjectWriter, SampleHouseMatchesGoldenThroughKvrcat) {
  Project p;
  BuildSampleHouse(p);
  TempDir dir;
  WriteFile(dir.file("Haus.SPG"), write(p, true, 1234));
  auto r = RunProgram("kvrcat", {dir.file("Haus.SPG")}, dir.path());
  ASSERT_EQ(r.status, 0) << r.output;
  // Setting the variable to anything, even to nothing, rewrites the expected text from the present
  // output. The comparison below then agrees with itself, so the changed file has to be read by a
  // person.
  if (std::getenv("ORV_UPDATE_GOLDEN")) WriteFile(kGolden, r.output);
  EXPECT_EQ(r.output, ReadFile(kGolden));
}

// Takes the written file through the whole chain: the compiler must report success and produce a
// program, and the engine must start it and name the project.
TEST(ProjectWriter, CompilerCompilesAndEngineLoadsTheSampleHouse) {
  Project p;
  BuildSampleHouse(p);
  // A free port: other tests hold 2110, and an engine that cannot open its
  // port ends at once.
  p.Einst.PortTaskR = 0;
  TempDir dir;
  WriteFile(dir.file("Act_File.$$$"), write(p, true));
  auto c = RunProgram("OVCompile", {dir.file("Act_File.$$$"), std::string(ORV_LANG_DIR) + "/"}, dir.path());
  std::string report = ReadFile(dir.file("Act_File.LST"));
  // The report begins with the result word, which is 7 characters long. The full report is shown
  // on failure because it tells more than the exit status.
  ASSERT_EQ(report.substr(0, 7), "SUCCESS") << report << c.output;
  ASSERT_TRUE(std::filesystem::exists(dir.file("Act_File.KEX")));
  auto t = RunProgram("Taskrunner", {dir.file("Act_File.KEX"), "NOHDW"}, dir.path(), "TRInfo.txt");
  // In this run the engine is expected to end with status 1, not 0. Whether it loaded the project
  // is read from its information file.
  EXPECT_EQ(t.status, 1) << t.output;
  EXPECT_NE(ReadFile(dir.file("TRInfo.txt")).find("Projekt: Haus"), std::string::npos);
}

TEST(ProjectWriter, EmptyProjectStillHasTheRequiredKeys) {
  Project p;
  LoadBuiltInTypes(p);
  // Names that are blank or empty do not count as groups. The writer removes them from the project
  // itself, so the list is empty after the save and neither group line appears.
  p.GroupList = {" ", ""};
  auto lines = plainLines(write(p));
  for (const char* l : {"@Config", "HDWIP=;;0", "SYSDEVS=HM=0;SH=0;FHZ=0;PH=0;OL=0", "@Init", "@TYPEDEF",
                        "Licht;1Z:aus;2Z:an;MAX=2", "@SUN", "LE=10,5", "WI=51,5", "@E", "@CDATB", "&MD",
                        "SMS=", "SMP=0", "SSL=0", "SMA=0", "&END", "@CDATE"})
    EXPECT_TRUE(hasLine(lines, l)) << l;
  EXPECT_EQ(lines[0], "QUENTA");
  ASSERT_GT(lines.size(), 2u);
  // The time of day is left out of the check, so it holds wherever 10:13 UTC still falls on the
  // same date, from UTC-10 to UTC+13.
  EXPECT_EQ(lines[2].rfind("VER=3;Haus;09.06.2026 / ", 0), 0u) << lines[2];
  EXPECT_GE(lines[2].size(), 15u);
  // The expected ending is 15 characters long. Its last part is the stamp that the loader gives
  // back as ProjectFileVersion and compares with the newest one it accepts.
  EXPECT_EQ(lines[2].substr(lines[2].size() - 15), ";0;4.1 / 210616");
  EXPECT_TRUE(p.GroupList.empty());
  for (const auto& l : lines) EXPECT_NE(l.rfind("GROUPS=", 0), 0u);
  EXPECT_FALSE(hasLine(lines, "@ObjGroups"));
  EXPECT_FALSE(hasLine(lines, "@MULTIPROJECTDATA"));
}

// Only a scrambled file has the "#CS#" mark in its second line and a checksum line. A plain file
// has neither, so it can be edited by hand without a sum to correct.
TEST(ProjectWriter, ScrambledFileCarriesItsChecksum) {
  Project p;
  BuildSampleHouse(p);
  std::string bytes = write(p, true);
  format::ProjectSourceText t = format::readProjectSource(bytes);
  EXPECT_EQ(t.status, format::ProjectSourceText::Status::Ok);
  // Asked in addition to the status, which alone would not tell whether a sum was compared at all.
  EXPECT_TRUE(t.checksumTested);
  EXPECT_EQ(t.lines[1].text, "#CS#");
  std::string plain = write(p, false);
  EXPECT_EQ(plain.substr(0, 3), ".\r\n");
  EXPECT_EQ(plain.find("#CS#"), std::string::npos);
  EXPECT_EQ(plain.find("@CS="), std::string::npos);
}

TEST(ProjectWriter, UsersKeepThreeFieldsWhateverThePassword) {
  // Every password of printable characters: its scrambled form holds no
  // separator and no blank, and reads back as written.
  format::HeaderRandom random(3);
  // Runs through the codes 32 to 255 behind a fixed letter, with a separator and a blank added to
  // each password. The counter is an int because a char could not reach 256.
  for (int c = 32; c < 256; ++c) {
    std::string pw = std::string("a") + static_cast<char>(c) + ";b c";
    // The scrambling starts from a random key, so each password is tried five times with the
    // generator running on.
    for (int round = 0; round < 5; ++round) {
      std::string s = ScrambleUserPasswordForLine(pw, random);
      EXPECT_EQ(s.find(';'), std::string::npos) << c;
      EXPECT_EQ(s.find(' '), std::string::npos) << c;
      EXPECT_EQ(s.find('"'), std::string::npos) << c;
      EXPECT_EQ(format::unscrambleUserPassword(s), pw) << c;
    }
  }
  Project p;
  BuildSampleHouse(p);
  auto lines = plainLines(write(p));
  // The user lines follow their count directly, in the order of the list, so the next two lines
  // are Anna and Ben.
  auto usr = std::find(lines.begin(), lines.end(), "USRCNT=2");
  ASSERT_NE(usr, lines.end());
  std::string anna = *(usr + 1), ben = *(usr + 2);
  EXPECT_EQ(anna.rfind("User=Anna;", 0), 0u);
  EXPECT_EQ(CountSemiFields(anna), 3);
  // substr(5) cuts off "User=", which leaves the text that the reader splits into fields.
  EXPECT_EQ(format::unscrambleUserPassword(GetSemiField(2, anna.substr(5))), "Sonne;Mond");
  EXPECT_EQ(GetSemiField(3, anna.substr(5)), "Erdgeschoss:1&");
  EXPECT_EQ(GetSemiField(2, ben.substr(5)).size(), 1u);  // key character alone
}

// A name must stay within its line and its field. A semicolon becomes "_" and each line break
// character a blank, so "Eva;\r\nAdmin" gives "Eva_  Admin" with two blanks.
TEST(ProjectWriter, NamesWithLineBreaksOrSeparatorsAreCleaned) {
  Project p;
  LoadBuiltInTypes(p);
  auto u = std::make_unique<TUserData>();
  u->Views = "A:1&";
  p.UserList.add("Eva;\r\nAdmin", std::move(u));
  auto v = std::make_unique<TViewInfo>();
  p.ViewList.add("Keller\nUG;1", std::move(v));
  p.GroupList = {"Licht|Aussen"};
  auto lines = plainLines(write(p));
  bool user = false, view = false;
  for (const auto& l : lines) {
    EXPECT_EQ(l.find('\r'), std::string::npos);
    if (l.rfind("User=Eva_  Admin;", 0) == 0) user = true;
    if (l.rfind("View=Keller UG_1;", 0) == 0) view = true;
  }
  EXPECT_TRUE(user);
  EXPECT_TRUE(view);
  // In this line "|" ends each group name, so a "|" inside a name is replaced as well. Otherwise
  // one group would read back as two.
  EXPECT_TRUE(hasLine(lines, "GROUPS=Licht_Aussen|"));
}

// Gives each test a new project with the built-in types and a way to write a single object. The
// block goes through a real writer and the reader, so the tests see the same lines that a whole
// file would hold.
class ObjectBlock : public ::testing::Test {
 protected:
  void SetUp() override { LoadBuiltInTypes(p); }
  // Takes the object by reference that is not const, because writing may correct it: tests below
  // look at the limits and system variables after the call.
  std::vector<std::string> block(TPSObj& o) {
    format::HeaderRandom random(1);
    format::ProjectSourceWriter out(false, random);
    WriteContext w{out, random};
    WriteObjectBlock(p, o, w);
    auto lines = plainLines(out.finish());
    // Removes the header line, so that l[0] is the "@Object=" line and an object that writes
    // nothing gives an empty vector.
    lines.erase(lines.begin());  // "QUENTA"
    return lines;
  }
  Project p;
};

// An unused object has the mark "UNU=1;" in its first line, and the limits are written only once
// they are set.
TEST_F(ObjectBlock, HeadAndConditionalKeys) {
  TPSObj* o = AddNewObject(p, "Zahl1", true, false);
  o->ObjArt = 'N';
  o->Used = false;
  o->StartVal = "12,50";
  auto l = block(*o);
  EXPECT_EQ(l[0], "@Object=Zahl1;UNU=1;");
  EXPECT_TRUE(hasLine(l, "OF=2"));
  EXPECT_TRUE(hasLine(l, "SV=12,50"));
  EXPECT_TRUE(hasLine(l, "SVS=12,50"));
  EXPECT_TRUE(hasLine(l, "ALLV=0"));
  EXPECT_TRUE(hasLine(l, "HWK=0"));
  for (const auto& s : l) {
    EXPECT_NE(s.rfind("MAV=", 0), 0u);
    EXPECT_NE(s.rfind("MIV=", 0), 0u);
  }
  EXPECT_EQ(l.back(), "@C");
  o->Used = true;
  o->minVal = -5;
  // Limits are written as whole numbers: 40.4 gives "MAV=40".
  o->maxVal = 40.4;
  l = block(*o);
  EXPECT_EQ(l[0], "@Object=Zahl1");
  EXPECT_TRUE(hasLine(l, "MIV=-5"));
  EXPECT_TRUE(hasLine(l, "MAV=40"));
  // An object whose name is only blanks writes no line at all, not even the closing "@C".
  TPSObj blank;
  blank.ObjNam = "  ";
  EXPECT_TRUE(block(blank).empty());
}

// For a type with named states the start value is written twice, as the number of the state and as
// the text. The upper limit 5 comes from the type, as the test sets none.
TEST_F(ObjectBlock, DeviceObjectStatesAndStartValue) {
  TPSObj* o = AddNewObject(p, "Rollo", true, false);
  o->ObjTyp = "Rolllade";
  o->TypInfo = GetTypeInfo(p, "Rolllade");
  o->StartVal = "halb";
  auto l = block(*o);
  EXPECT_TRUE(hasLine(l, "SV=2"));
  EXPECT_TRUE(hasLine(l, "SVS=halb"));
  EXPECT_TRUE(hasLine(l, "MAV=5"));
  TPSObj* none = AddNewObject(p, "Ohne", true, false);
  none->maxVal = 0;
  // Called for its effect on the object, not for the lines: an upper limit of 0 is raised to 1 in
  // the object itself.
  block(*none);
  EXPECT_EQ(none->maxVal, 1);
}

TEST_F(ObjectBlock, StatementsVariablesGroupsAndTimes) {
  TPSObj* o = AddNewObject(p, "M", true, false);
  o->ObjArt = 'M';
  // The leading "-" of a stored statement is cut off and the rest kept as it is, blanks included:
  // "- " gives "*P= " and "-" gives "*P=".
  o->AnwList = {"- ", "-\x1CLicht einschalten", "-"};
  o->VarList = {"a;Zahl;1,5;", "b;Zahl;7;", "c;Licht;an;", "d;Zeichen;x;", "e;Quatsch;1;"};
  o->Groups = {"", "", "G1"};
  o->ValCode = 2;
  o->TimeTabList = std::make_unique<std::vector<std::string>>(
      std::vector<std::string>{"aus;Montag;Sonnenaufgang;00:01:00", " an ;T\xE4glich;07:00:00;"});
  auto l = block(*o);
  EXPECT_TRUE(hasLine(l, "*P= "));
  EXPECT_TRUE(hasLine(l, "*P=\x1CLicht einschalten"));
  EXPECT_TRUE(hasLine(l, "*P="));
  // The code behind the value tells the type: -2 for a number with decimals, -1 for a whole one,
  // -3 for text, or the index of a type from the list. The value for the program follows with a
  // decimal point, so "1,5" adds "1.5". An unknown type leaves the code empty.
  EXPECT_TRUE(hasLine(l, "*V=a;Zahl;1,5;-2;1.5"));
  EXPECT_TRUE(hasLine(l, "*V=b;Zahl;7;-1"));
  // The state is counted from 0 here: "aus" is the first state of "Licht" and "an" the second, so
  // "an" gives 1.
  EXPECT_TRUE(hasLine(l, "*V=c;Licht;an;" + std::to_string(p.TypDefList.indexOf("Licht")) + ";1"));
  EXPECT_TRUE(hasLine(l, "*V=d;Zeichen;x;-3"));
  EXPECT_TRUE(hasLine(l, "*V=e;Quatsch;1;"));
  EXPECT_TRUE(hasLine(l, "&GR=1"));
  EXPECT_TRUE(hasLine(l, "*G=G1"));
  EXPECT_TRUE(hasLine(l, "*S=Zeittabelle;4;1;0;1;"));
  EXPECT_TRUE(hasLine(l, "*TT=aus;Montag;Sonnenaufgang;00:01:00"));
  // State 0, Monday as bit 32, sunrise as 90001 and the offset 00:01:00 as 60 seconds. A day has
  // 86400 seconds, so the code for sunrise cannot be mistaken for a time of day.
  EXPECT_TRUE(hasLine(l, "*T=0;32;90001;60"));
  // 07:00:00 is 7 times 3600, or 25200 seconds, and 127 has the bits of all seven days set. The
  // blanks around the state name are ignored.
  EXPECT_TRUE(hasLine(l, "*T=1;127;25200;0"));
  // Blank statements are kept only beside one that has text. An object with nothing but blank ones
  // writes no statement lines.
  TPSObj* blankOnly = AddNewObject(p, "B", true, false);
  blankOnly->AnwList = {"-", "-  "};
  for (const auto& s : block(*blankOnly)) EXPECT_NE(s.rfind("*P=", 0), 0u);
}

TEST_F(ObjectBlock, LinesMarkedForRewritingAreWrittenAsBeforeTheMark) {
  // The statement editor marks an open section with character 24; a save
  // in that time must store the section, not a free-text line of marks.
  TPSObj* o = AddNewObject(p, "T", true, false);
  // Some literals are split after \x17 and \x19 because the next letter is an E, which the
  // compiler would read as a further hex digit of the escape.
  o->AnwList = {"-\x1CLicht einschalten",
                "\x18-\x1C\x19SA;VW:20,0;BW:25,5",
                "\x18-\x17WENN T ZWISCHEN 20,0 UND 25,5 DANN",
                "\x18-\x1CHeizung ausschalten",
                "\x18-\x17"
                "ENDEWENN",
                "\x18-\x1C\x19"
                "E"};
  std::vector<std::string> statements;
  for (const auto& s : block(*o))
    if (s.rfind("*P=", 0) == 0) statements.push_back(s);
  EXPECT_EQ(statements, (std::vector<std::string>{"*P=\x1CLicht einschalten", "*P=\x1C\x19SA;VW:20,0;BW:25,5",
                                                  "*P=\x17WENN T ZWISCHEN 20,0 UND 25,5 DANN",
                                                  "*P=\x1CHeizung ausschalten",
                                                  "*P=\x17"
                                                  "ENDEWENN",
                                                  "*P=\x1C\x19"
                                                  "E"}));
  // A marked line must count as text when the writer decides whether an object has statements,
  // even if no unmarked line stands beside it.
  TPSObj* onlyMarked = AddNewObject(p, "U", true, false);
  onlyMarked->AnwList = {
      "\x18-\x1C\x19"
      "E"};
  bool any = false;
  for (const auto& s : block(*onlyMarked)) any |= s.rfind("*P=", 0) == 0;
  EXPECT_TRUE(any);
}

TEST_F(ObjectBlock, EverySystemVariableKeepsItsOwnLine) {
  // A sabotage entry as a device file sets it, then a time table: two
  // entries, two lines; so also for an open entry of an older file.
  for (std::string start : {"", "Sabotage&-6&0&20&2&"}) {
    // The length of the start text makes the two object names differ, so both fit into the same
    // project.
    TPSObj* o = AddNewObject(p, "Melder" + std::to_string(start.size()), true, false);
    o->SysVars = start;
    if (start.empty()) AppendSysVar(o->SysVars, "Sabotage&-6&0&20&2&");
    o->TimeTabList =
        std::make_unique<std::vector<std::string>>(std::vector<std::string>{"an;Montag;07:00:00;"});
    std::vector<std::string> sys;
    for (const auto& s : block(*o))
      if (s.rfind("*S=", 0) == 0) sys.push_back(s);
    EXPECT_EQ(sys, (std::vector<std::string>{"*S=Sabotage;-6;0;20;2;", "*S=Zeittabelle;4;1;0;1;"})) << start;
    // The save completes the stored text: the open entry is closed with ";" and the time table
    // gets an entry of its own. In memory "&" separates the values, in the file ";".
    EXPECT_EQ(o->SysVars, "Sabotage&-6&0&20&2&;Zeittabelle&4&1&0&1&;");
    block(*o);  // a second write appends nothing
    EXPECT_EQ(o->SysVars, "Sabotage&-6&0&20&2&;Zeittabelle&4&1&0&1&;");
  }
}

TEST_F(ObjectBlock, PlacementsAndVisualForms) {
  TPSObj* o = AddNewObject(p, "Text", true, false);
  o->ObjArt = 'S';
  int w, h;
  SetDefaultVisuForm(p, *o, 0, "EG", ' ', false, w, h);
  // A view name of 33 characters is too long to be written. Its form is missing below, where "@C"
  // follows directly on the form for "EG".
  SetDefaultVisuForm(p, *o, 1, std::string(33, 'x'), ' ', false, w, h);
  o->Plan = {TPlan{"EG", "EG", 1, 2, 3, 4}, TPlan{"", "", 0, 0, 0, 0}};
  auto l = block(*o);
  auto at = std::find(l.begin(), l.end(), "@Plan");
  ASSERT_NE(at, l.end());
  EXPECT_EQ(*(at + 1), "EG;EG;1;2;3;4");
  // "@Visu" comes right after the first placement, so the second one, which has no names, was left
  // out.
  EXPECT_EQ(*(at + 2), "@Visu");
  EXPECT_EQ(
      *(at + 3),
      "EG;P;0;CC=0;RC=0;NH=0;OS=0;PC=-16777201;BI=1;BO=0;BW=1;OW=0;CL=16711680;HN=MS Sans Serif;HS=8;HC=0;"
      "HY=1;VN=MS Sans Serif;VS=8;VC=0;VY=1");
  EXPECT_EQ(*(at + 4), "@C");
}

TEST(ProjectWriterSections, PresenceMacroTimesAndMultiProject) {
  Project p;
  BuildSampleHouse(p);
  p.Einst.MultiProjMode = true;
  p.CurrentProjectFile = "NEU.SPG";
  auto lines = plainLines(write(p));
  EXPECT_TRUE(hasLine(lines, "MT=T\xE4glich;Sonnenaufgang;Abend"));
  EXPECT_TRUE(hasLine(lines, "127;90001;Abend"));
  // 33300 seconds are 09:15:00, and 65 is the sum of two day bits, 64 and 1.
  EXPECT_TRUE(hasLine(lines, "65;33300;Abend"));
  EXPECT_TRUE(hasLine(lines, "AS=Montag;Sonnenuntergang;;Fehlt;an;00:05:00;;"));  // the reader drops one ";"
  auto ps = std::find(lines.begin(), lines.end(), "@PS");
  ASSERT_NE(ps, lines.end());
  // The times of the presence simulation are seconds of the day: 64800 is 18:00 and 79200 is
  // 22:00.
  EXPECT_EQ(*(ps + 1), "127;64800;79200;Flurlicht;1;600;1800");
  EXPECT_EQ(*(ps + 2), "@/PS");  // no prepared line for a missing object
  EXPECT_TRUE(hasLine(lines, "@MULTIPROJECTDATA"));
  EXPECT_TRUE(hasLine(lines, "SYSLOG=TRUE"));
  EXPECT_TRUE(hasLine(lines, "SMTPPort=587"));
  EXPECT_TRUE(hasLine(lines, "SUNSETZ1=17:30:00"));
  EXPECT_TRUE(hasLine(lines, "#HIFList"));
  EXPECT_TRUE(hasLine(lines, "HIF=CCU;10;;192.168.1.20;2001;6000;BidCos-RF"));
  for (const auto& l : lines) {
    EXPECT_NE(l.rfind("LOADFILE=", 0), 0u);
    EXPECT_NE(l.rfind("SUNRISEZ1=", 0), 0u);
  }
  // Port 25 is treated as the default and gets no line, while 587 above was written. A reader must
  // therefore start from 25 when the line is absent.
  p.MailData.SMTPServerPort = 25;
  // Only the changed name brings the "LOADFILE=" line; with "NEU.SPG" above there was none.
  p.CurrentProjectFile = "/data/Haus.SPG";
  lines = plainLines(write(p));
  EXPECT_TRUE(hasLine(lines, "LOADFILE=/data/Haus.SPG"));
  for (const auto& l : lines) EXPECT_NE(l.rfind("SMTPPort=", 0), 0u);
}

}  // namespace
}  // namespace model

namespace model {
namespace {

// A device that belongs to no object cannot be written. The user is told its name, and the rest of
// the save goes on.
TEST(ProjectWriterSections, DeviceWithoutObjectIsLeftOutWithAMessage) {
  Project p;
  LoadBuiltInTypes(p);
  platform::testing::ScriptedPort prompt;
  p.setPrompt(&prompt);
  auto m = std::make_unique<TPSModul>();
  TPSModul* mod = p.ModulList.add("M", std::move(m));
  mod->Name = "M";
  auto d = std::make_unique<TDevice>();
  d->DevNam = "Lose";
  // The module takes ownership of the device, which is left without a link to an object on
  // purpose.
  mod->DeviceList.push_back(std::move(d));
  format::HeaderRandom random(1);
  std::string bytes = BuildProjectSource(p, "Haus.SPG", false, random, 0);
  EXPECT_EQ(prompt.errors(), std::vector<std::string>{"Datenfehler - Kein Objektbezug f\xFCr Ger\xE4t Lose"});
  EXPECT_EQ(bytes.find("DNam=Lose"), std::string::npos);
  // The closing line follows directly on the module name, so the module itself is kept, only
  // without devices.
  EXPECT_NE(bytes.find("@SMDO=1\r\nMDONAM=M\r\n@EMDO"), std::string::npos);
}

}  // namespace
}  // namespace model

namespace model {
namespace {

// Every stored field survives a copy out and back over a blank record: the
// written project is unchanged.
TEST(ObjectRecordCopy, CopyOutAndBackWritesTheSameProject) {
  Project p;
  BuildSampleHouse(p);
  const std::string before = write(p);
  for (std::size_t i = 0; i < p.ObjList.size(); ++i) {
    TPSObj& o = *p.ObjList[i].obj;
    TPSObj saved;
    CopyObjectRecord(o, saved);
    // Overwrites the object with a blank record first. Without that, a field forgotten in
    // CopyObjectRecord would keep its old value in the object and the loss would not show.
    CopyObjectRecord(TPSObj(), o);
    // Makes sure that the blank record really arrived, as otherwise the copy back would prove
    // nothing.
    EXPECT_NE(o.ObjNam, saved.ObjNam);
    // The record returns into the same object, whose address has not changed, so pointers to it
    // from other records stay valid.
    CopyObjectRecord(saved, o);
  }
  EXPECT_EQ(write(p), before);
  // A field added to TPSObj must be added to CopyObjectRecord too.
  EXPECT_EQ(sizeof(TPSObj), 744u);
}

// The table is held by a unique_ptr, so the copy needs a vector of its own. An entry added to the
// copy must not appear in the source.
TEST(ObjectRecordCopy, TheTimeTableIsCopiedNotShared) {
  TPSObj a, b;
  a.TimeTabList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"an;Montag;07:00:00;"});
  CopyObjectRecord(a, b);
  ASSERT_TRUE(b.TimeTabList);
  b.TimeTabList->push_back("aus;Montag;08:00:00;");
  EXPECT_EQ(a.TimeTabList->size(), 1u);
  // Copying from a record without a table must remove the one in the target, or an object would
  // keep times that its new content does not have.
  CopyObjectRecord(TPSObj(), b);
  EXPECT_FALSE(b.TimeTabList);
}

}  // namespace
}  // namespace model
