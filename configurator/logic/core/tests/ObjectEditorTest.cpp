/*
 * Tests the logic behind editing an object: deriving a room code, separating program lines,
 * checking keywords, storing variables, renaming, choosing the first page and committing a working
 * copy. Most cases feed plain values to a function and compare the result. The rename tests
 * instead plant one name in many places of a project and check that each follows. Edits live in a
 * separate copy of the object, so stored and unsaved contents have to be kept apart.
 */
#include "configurator/logic/core/ObjectEditor.h"

#include <gtest/gtest.h>

#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/model/Operations.h"
#include "format/StatementMarks.h"
#include "platform/testing/ScriptedPort.h"

namespace logic {
namespace {

using testing::MakeLogicProject;
using testing::Obj;

TEST(RoomCode, DerivedFromTheLocation) {
  // Each part gives its first two letters in capitals, with the umlaut reduced to its base letter.
  // Text before a semicolon becomes R=, the rooms after it N=. An empty room ends the list, so
  // "Bad" is lost in the fourth case.
  struct {
    const char* location;
    const char* roomCode;
    const char* want;
  } cases[] = {
      {"K\xFC"
       "che",
       "", "KU"},
      {"K\xFC"
       "che, Bad",
       "", "KU,BA"},
      {"Haus; K\xFC"
       "che, Bad",
       "", "R=HA;N=KU,BA"},
      {"K\xFC"
       "che, , Bad",
       "", "KU"},
      {"Haus;", "", "R=HA"},
      {"", "", ""},
      {"", "  XY ", "XY"},
      {"K\xFC"
       "che",
       " EG1 ", "EG1"},  // an existing code is only trimmed
  };
  for (const auto& c : cases)
    EXPECT_EQ(DerivedRoomCode(c.location, c.roomCode), c.want) << c.location << "|" << c.roomCode;
}

TEST(ProgramLines, SplitAndStoreBack) {
  const std::string menu = std::string(format::AnwMark) + "Licht einschalten";
  // A section head carries the hidden mark and then \x19SA. It sets sectionSeen and is left out of
  // the shown lines, while an ordinary line with the same hidden mark is shown.
  const std::string sectionHead = std::string(format::AnwHiddenMark) + "\x19SA;VW:1;BW:2";
  const std::string inSection = std::string(format::AnwHiddenMark) + "Licht ausschalten";
  const std::vector<std::string> anw{"-\xA7x", menu, sectionHead, inSection, "-Zaehler = 1"};
  const ProgramLines l = SplitAnwList(anw);
  // Lines with a leading dash form the memo and lose the dash; \xA7 is shown as \x17 there and
  // turned back on storing.
  EXPECT_EQ(l.memo, (std::vector<std::string>{"\x17x", "Zaehler = 1"}));
  EXPECT_EQ(l.generated, (std::vector<std::string>{menu, sectionHead, inSection}));
  EXPECT_EQ(l.shown, (std::vector<std::string>{"Licht einschalten", "Licht ausschalten"}));
  EXPECT_TRUE(l.sectionSeen);
  // The generated lines go first and the memo after them, so a memo line that stood at the top
  // moves down. The order within each group stays.
  EXPECT_EQ(JoinAnwList(l.generated, l.memo),
            (std::vector<std::string>{menu, sectionHead, inSection, "-\xA7x", "-Zaehler = 1"}));
  EXPECT_FALSE(SplitAnwList({menu}).sectionSeen);
  // Trailing blanks go; an empty memo stores only the generated lines.
  EXPECT_EQ(JoinAnwList({}, {"a  ", ""}), (std::vector<std::string>{"-a", "-"}));
  EXPECT_EQ(JoinAnwList({menu}, {}), (std::vector<std::string>{menu}));
}

TEST(KeywordCheck, WrongKeywordForAWindowObject) {
  auto p = MakeLogicProject();
  model::AddNewObject(*p, "Fenster_1", true, false)->DevCode = 1190;
  model::AddNewObject(*p, "Fenster_Schlafzimmer", true, false)->DevCode = 1190;
  platform::testing::ScriptedPort port;
  // The result is 0 if the line does not contain the keyword, 1 if it does without a fault being
  // found, and 2 for a wrong keyword, which alone reports an error. Fenster_Schlafzimmer has 20
  // characters; cut to "Fenster_Schlafzi" it no longer names the object.
  struct {
    const char* line;
    const char* keyword;
    int result;
  } cases[] = {
      {"\xF6"
       "ffnen Fenster 1",
       "\xF6"
       "ffnen",
       2},
      {"Fenster_1 schliessen", "schliessen", 2},
      {"\xF6"
       "ffnen Tuer",
       "\xF6"
       "ffnen",
       1},  // device code 1190 only
      {"\xF6"
       "ffnen Fenster_Schlafzimmer",
       "\xF6"
       "ffnen",
       1},  // cut to 16 characters
      {"Fenster_1 einschalten", "schliessen", 0},
      {"\xD6"
       "ffnen Fenster 1",
       "\xF6"
       "ffnen",
       0},  // case-sensitive
  };
  for (const auto& c : cases) {
    port.clear();
    EXPECT_EQ(CheckWrongKeyword(*p, c.line, c.keyword, port), c.result) << c.line;
    EXPECT_EQ(port.errors().size(), c.result == 2 ? 1u : 0u) << c.line;
  }
  port.clear();
  // True means that an error was found. Both window lines are wrong, but only the first is
  // reported, and under the object's stored name although the line has a blank in it.
  EXPECT_TRUE(CheckKeywords(*p,
                            {"Licht einschalten",
                             "  \xF6"
                             "ffnen Fenster 1",
                             "Fenster_1 schliessen"},
                            port));
  ASSERT_EQ(port.errors().size(), 1u);  // the check ends at the first error
  EXPECT_EQ(port.errors()[0],
            "F\xFCr das Objekt Fenster_1 wird das falsche Schl\xFCsselwort \"\xF6"
            "ffnen\" verwendet.");
}

TEST(VariableRows, StoredIntoVarListAndTheTimeTableEntry) {
  std::vector<std::string> vars;
  std::string sys = "Sabotage&-6&0&20&2&";  // an open entry of an older file
  StoreVarRows(
      {{" Zaehler ", "Zahl", "0"}, {"", "Zahl", "1"}, {"Zeittabelle", "", ""}, {"Text", "Zeichen", ""}}, vars,
      sys);
  // Names are trimmed, a row without a name is skipped, and each field ends with a semicolon, even
  // an empty one. Zeittabelle is no variable: its row goes into the system string below.
  EXPECT_EQ(vars, (std::vector<std::string>{"Zaehler;Zahl;0;", "Text;Zeichen;;"}));
  EXPECT_EQ(sys, "Sabotage&-6&0&20&2&;Zeittabelle&4&1&0&1&;");
  StoreVarRows({{"Zeittabelle", "", ""}}, vars, sys);  // once only
  EXPECT_EQ(sys, "Sabotage&-6&0&20&2&;Zeittabelle&4&1&0&1&;");
  // The list is rebuilt from the rows on each call, so the variables of the first call are gone,
  // whereas the system string is kept and added to.
  EXPECT_TRUE(vars.empty());

  const std::vector<VarRow> rows = VarRowsOf({"Zaehler; Zahl ;0;", "Modus;Schalter;an;"});
  EXPECT_EQ(rows[0].type, "Zahl");
  EXPECT_EQ(rows[1].start, "an");
  EXPECT_FALSE(RowWithoutType(rows));
  // The row at index 1 has no name and is passed over; at index 2 a blank type counts as missing.
  EXPECT_EQ(RowWithoutType({{"a", "Zahl", ""}, {"", "", ""}, {"b", " ", ""}}), std::optional<std::size_t>(2));

  auto p = MakeLogicProject();
  EXPECT_EQ(StartValuesOf(*p, "Kontakt"), (std::vector<std::string>{"geschlossen", "offen"}));
  EXPECT_TRUE(StartValuesOf(*p, "Zahl").empty());
  const std::vector<std::string> types = VariableTypes(*p);
  EXPECT_EQ(std::vector<std::string>(types.end() - 5, types.end()),
            (std::vector<std::string>{"Zahl", "Zeichen", "Datum", "Uhr", "Zeit"}));
}

// Puts "Lampe" where a name can be held: macro lines, the simulation and time lists, the device
// with its list key, and the working copy. Lampenfieber and Lampe_2 begin with the same letters
// but are other names and must survive.
class Rename : public ::testing::Test {
 public:
  void SetUp() override {
    p->setPrompt(&port);
    lampe = model::AddNewObject(*p, "Lampe", true, false);
    lampe->AnwList = {"-Lampe einschalten"};
    Obj(*p, "Abend").AnwList = {"-Lampe einschalten", "-Lampenfieber ausschalten", "-Lampe_2 aus"};
    p->AnwSimList = {"1;2;3;Lampe;5;6;7"};
    p->MakroTimeList = {"07:00:00;Montag;Lampe"};
    device.DevNam = "Lampe";
    device.ObjP = lampe;
    lampe->DeviceP = &device;
    // The device list is keyed by name, so a rename has to move the key as well as change DevNam.
    p->DevList.addRef("Lampe", &device);
    work.ObjNam = "Lampe";
    work.ObjDescr = "Lampe";
    work.AnwList = {"-Lampe ausschalten"};  // edited, not yet stored
  }
  std::unique_ptr<model::Project> p = MakeLogicProject();
  platform::testing::ScriptedPort port;
  model::TPSObj* lampe = nullptr;
  model::TDevice device;
  model::TPSObj work;
};

TEST_F(Rename, TheNewNameReachesEveryReference) {
  ASSERT_TRUE(RenameFromEditor(*p, *lampe, "Steh Lampe", work));
  EXPECT_EQ(lampe->ObjNam, "Steh_Lampe");
  EXPECT_EQ(p->ObjList.find("Steh_Lampe"), lampe);
  EXPECT_EQ(
      Obj(*p, "Abend").AnwList,
      (std::vector<std::string>{"-Steh_Lampe einschalten", "-Lampenfieber ausschalten", "-Lampe_2 aus"}));
  // The stored lines still switch on, while the unsaved ones in work switch off. Both get the new
  // name, but renaming does not store the edit.
  EXPECT_EQ(lampe->AnwList, (std::vector<std::string>{"-Steh_Lampe einschalten"}));
  EXPECT_EQ(p->AnwSimList[0], "1;2;3;Steh_Lampe;5;6;7");
  EXPECT_EQ(p->MakroTimeList[0], "07:00:00;Montag;Steh_Lampe");
  EXPECT_EQ(device.DevNam, "Steh_Lampe");
  EXPECT_EQ(p->DevList.find("Steh_Lampe"), &device);
  EXPECT_EQ(work.ObjNam, "Steh_Lampe");
  EXPECT_EQ(work.ObjDescr, "Steh_Lampe");
  EXPECT_EQ(work.AnwList, (std::vector<std::string>{"-Steh_Lampe ausschalten"}));
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(Rename, CaseOnlyTakenAndEmpty) {
  // The new name matches the object's own apart from case; this must not be taken for a duplicate,
  // while "abend" meets a different object and is refused.
  ASSERT_TRUE(RenameFromEditor(*p, *lampe, "LAMPE", work));
  EXPECT_EQ(lampe->ObjNam, "LAMPE");
  EXPECT_EQ(Obj(*p, "Abend").AnwList[0], "-LAMPE einschalten");
  EXPECT_FALSE(RenameFromEditor(*p, *lampe, "abend", work));
  EXPECT_FALSE(RenameFromEditor(*p, *lampe, "   ", work));
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{"Es gibt schon ein Objekt mit diesem Namen!", kNoNameEntered}));
  EXPECT_EQ(lampe->ObjNam, "LAMPE");
  // A refused rename leaves the working copy with its last valid name too.
  EXPECT_EQ(work.ObjNam, "LAMPE");
}

TEST(StartPage, FromTheStartRecord) {
  // Code 2 selects a line, counted from 1 in the record and from 0 in the result, so 3 becomes 2.
  // Codes 1 and -1 go to a character position instead, taken over unchanged. With code 0 the page
  // number decides, and page 3 opens the general page with keepCreated set. The view list is off
  // for codes 1 and 2.
  struct {
    int code, page, gpos;
    const char* msg;
    ObjPage want;
    bool keep, line, atChar;
    int pos;
    bool message, viewList;
  } cases[] = {
      {2, 1, 3, "Fehler", ObjPage::Program, false, true, false, 2, true, false},
      {1, 1, 0, "", ObjPage::Program, false, false, true, 0, false, false},
      {1, 1, 0, "Fehler", ObjPage::Program, false, false, true, 0, false, false},  // code 1: no message
      {-1, 1, 5, "", ObjPage::Program, false, false, true, 5, false, true},
      {0, 1, 0, "", ObjPage::General, false, false, false, 0, false, true},
      {0, 2, 0, "", ObjPage::Program, false, false, false, 0, false, true},
      {0, 4, 0, "", ObjPage::Visual, false, false, false, 0, false, true},
      {0, 3, 0, "", ObjPage::General, true, false, false, 0, false, true},
  };
  for (const auto& c : cases) {
    const StartPage s = StartPageOf({c.code, c.page, c.gpos, c.msg, 'C'});
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.page));
    EXPECT_EQ(s.page, c.want);
    EXPECT_EQ(s.keepCreated, c.keep);
    EXPECT_EQ(s.selectLine, c.line);
    EXPECT_EQ(s.selectAtChar, c.atChar);
    // The pos column serves both kinds of position; the line column tells which one is meant.
    EXPECT_EQ(c.line ? s.line : s.charPos, c.pos);
    EXPECT_EQ(!s.message.empty(), c.message);
    EXPECT_EQ(s.viewListEnabled, c.viewList);
  }
}

TEST(WorkingCopy, OnlyCommitWritesTheObjectAndItsValueKey) {
  auto p = MakeLogicProject();
  model::TPSObj& o = Obj(*p, "Flurlicht");
  model::TDevice dev;
  dev.ValueType = "STATE";
  o.DeviceP = &dev;
  {
    // Dropped at the end of the block without a commit, so none of its edits may reach the object
    // or the device.
    ObjectWorkingCopy copy(*p, o);
    copy.work().ObjDescr = "Neu";
    copy.work().VarList = {"a;Zahl;0;"};
    // The value key belongs to the device, not to the object, so the copy buffers it separately;
    // writing it straight through would change the device before the commit.
    copy.valueType() = "LEVEL";
  }
  EXPECT_EQ(o.ObjDescr, "Flurlicht");
  EXPECT_TRUE(o.VarList.empty());
  EXPECT_EQ(dev.ValueType, "STATE");
  // Starts again from the untouched object, so the values found after commit() can only come from
  // this copy.
  ObjectWorkingCopy copy(*p, o);
  copy.work().ObjDescr = "Neu";
  copy.valueType() = "LEVEL";
  copy.commit();
  EXPECT_EQ(o.ObjDescr, "Neu");
  EXPECT_EQ(dev.ValueType, "LEVEL");
  EXPECT_TRUE(p->ProjectChanged);
}

}  // namespace
}  // namespace logic
