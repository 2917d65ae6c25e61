// The execution settings, the switching times of an object, and the
// presence simulation and macro-time tables without widgets.
#include <gtest/gtest.h>

#include "configurator/logic/core/PresenceTables.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/logic/core/tests/LogicProject.h"

namespace logic::testing {
namespace {

// Stored codes and list indexes do not map one to one. Codes 3 and 4 share index 3, which is
// stored as 4, so opening and saving a 3 turns it into a 4. Codes without an entry, such as 5,
// 8192 and -1, fall back to index 0 and are stored as 0.
TEST(ExecInterval, CodesAndIndexesMapBothWays) {
  struct Case {
    int code, index, stored;
  } cases[] = {{0, 0, 0},     {1, 1, 1},        {2, 2, 2},          {3, 3, 4},    {4, 3, 4}, {8, 4, 8},
               {256, 9, 256}, {4096, 13, 4096}, {16384, 14, 16384}, {8192, 0, 0}, {5, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ExecTimeToIdx(c.code), c.index);
    EXPECT_EQ(IdxToExecTime(ExecTimeToIdx(c.code)), c.stored);
  }
  EXPECT_EQ(ExecIntervalEntries()[static_cast<std::size_t>(ExecTimeToIdx(3))], "4 x je Sekunde");
  EXPECT_EQ(ExecIntervalEntries()[14], "bei Tageswechsel");
  EXPECT_EQ(ExecIntervalEntries().size(), 15u);
  // The indexes run from 0 to 14; anything outside gives code 0.
  EXPECT_EQ(IdxToExecTime(15), 0);
  EXPECT_EQ(IdxToExecTime(-1), 0);
  // The three flags are packed into one number: the second counts 2, and the first and third
  // together make 5.
  EXPECT_EQ(ExecEventOf(true, false, true), 5);
  EXPECT_EQ(ExecEventOf(false, true, false), 2);
}

// The flag outlives a single test, so it is reset first; a test that ran earlier may already have
// taken the warning. Taking it also clears it.
TEST(ExecInterval, TheChangeWarningIsDueOncePerRun) {
  ResetChangeExecWarning();
  EXPECT_TRUE(TakeChangeExecWarning());
  EXPECT_FALSE(TakeChangeExecWarning());
  ResetChangeExecWarning();
  EXPECT_TRUE(TakeChangeExecWarning());
}

// The value code decides where the range comes from. From 40000 on, the part above 40000 is the
// upper end, so 40050 gives 0 to 50 even with maxVal 100. If that part is zero, maxVal counts, as
// it does for code 40, where 9.6 ends at 10. Codes 10000 and 10200 run from 6,0 to 30,0 in steps
// of a half, which makes 49 values.
TEST(SwitchingTimes, ValuesFollowTheValueCode) {
  auto p = MakeLogicProject();
  model::TPSObj& dimmer = Obj(*p, "Dimmer");
  struct Case {
    int valCode;
    double maxVal;
    std::size_t count;
    const char *first, *last;
  } cases[] = {{31, 0, 101, "0", "100"},      {32, 0, 101, "0", "100"},      {40, 100, 101, "0", "100"},
               {40, 9.6, 11, "0", "10"},      {40000, 7, 8, "0", "7"},       {40050, 100, 51, "0", "50"},
               {41000, 0, 1001, "0", "1000"}, {10000, 0, 49, "6,0", "30,0"}, {10200, 0, 49, "6,0", "30,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valCode);
    dimmer.ValCode = c.valCode;
    dimmer.maxVal = c.maxVal;
    const std::vector<std::string> v = SwitchingValues(dimmer);
    // Stops the test on a wrong count, because front() and back() must not be called on an empty
    // list.
    ASSERT_EQ(v.size(), c.count);
    EXPECT_EQ(v.front(), c.first);
    EXPECT_EQ(v.back(), c.last);
  }
  dimmer.ValCode = 10000;
  EXPECT_EQ(SwitchingValues(dimmer)[1], "6,5");
  EXPECT_EQ(SwitchingValues(Obj(*p, "Markise")),
            (std::vector<std::string>{"oben", "halb offen", "ganz unten"}));
  // The door lock (device code 1190) offers its third state only as a start value.
  EXPECT_EQ(SwitchingValues(Obj(*p, "Haustuer")), (std::vector<std::string>{"entriegelt", "verriegelt"}));
  EXPECT_TRUE(SwitchingValues(Obj(*p, "Laufschrift")).empty());
}

TEST(SwitchingTimes, ThePageIsShownForDevicesMacrosAndGivenTables) {
  auto p = MakeLogicProject();
  EXPECT_TRUE(TimeTablePageShown(Obj(*p, "Flurlicht")));
  EXPECT_TRUE(TimeTablePageShown(Obj(*p, "Abend")));
  EXPECT_TRUE(TimeTablePageShown(Obj(*p, "Sollwert")));  // "Raumthermostat"
  EXPECT_TRUE(TimeTablePageShown(Obj(*p, "Dimmer")));
  model::TPSObj& text = Obj(*p, "Laufschrift");
  EXPECT_FALSE(TimeTablePageShown(text));
  // A missing list and an empty one both leave the page hidden for this text object. The first
  // line in the list makes it appear.
  text.TimeTabList = std::make_unique<std::vector<std::string>>();
  EXPECT_FALSE(TimeTablePageShown(text));
  text.TimeTabList->push_back("x;Montag;07:00:00;");
  EXPECT_TRUE(TimeTablePageShown(text));
  EXPECT_TRUE(HasDurationColumn(Obj(*p, "Flurlicht")));
  EXPECT_FALSE(HasDurationColumn(Obj(*p, "Markise")));
}

// A row holds value, weekday, time and duration, and is kept only if weekday and time are both
// set. The Sunday row has no value but is kept, with a blank written in its place.
TEST(SwitchingTimes, StoringKeepsRowsWithWeekdayAndTime) {
  auto p = MakeLogicProject();
  model::TPSObj& o = Obj(*p, "Flurlicht");
  o.SysVars = "Wert&1&0&0&0&";
  const std::vector<SwitchingRow> rows = {{"an", "Montag", "07:00:00", "00:10:00"},
                                          {"aus", "Montag", "", ""},
                                          {"", "Sonntag", kSunrise, ""},
                                          {"an", "", "08:00:00", ""},
                                          {"", "", "", ""}};
  StoreSwitchingRows(o, rows);
  ASSERT_TRUE(o.TimeTabList);
  EXPECT_EQ(*o.TimeTabList,
            (std::vector<std::string>{"an;Montag;07:00:00;00:10:00", " ;Sonntag;Sonnenaufgang;"}));
  EXPECT_EQ(o.SysVars, "Wert&1&0&0&0&;Zeittabelle&4&1&0&1&;");
  // Storing no rows empties the list but keeps it allocated, and leaves the "Zeittabelle" entry in
  // SysVars. A further store must not append that entry again.
  StoreSwitchingRows(o, {});
  EXPECT_TRUE(o.TimeTabList->empty());
  EXPECT_EQ(o.SysVars, "Wert&1&0&0&0&;Zeittabelle&4&1&0&1&;") << "added once";
  const std::vector<SwitchingRow> back = SwitchingRowsOf({"an;Montag;07:00:00;00:10:00", " ;Sonntag;SA;"});
  EXPECT_EQ(back[0], (SwitchingRow{"an", "Montag", "07:00:00", "00:10:00"}));
  // The trailing semicolon stands for an empty duration, so the row still has its fourth field.
  EXPECT_EQ(back[1][3], "");
  // The editor shows a short form for sun times, while the stored line above has the full word.
  EXPECT_EQ(ClockEditorText(kSunrise), "SA");
  EXPECT_EQ(ClockEditorText(kSunset), "SU");
  EXPECT_EQ(ClockEditorText("07:00:00"), "07:00:00");
}

TEST(PresenceTables, ChoicesOfDevicesMacrosAndActions) {
  auto p = MakeLogicProject();
  auto dev = std::make_unique<model::TDevice>();
  dev->DevID = 301;
  // Sets up the exclusions: "Keller Licht" with device id 301 is left out of the devices, and the
  // unused "Pruefung" and "Morgen" with InternObj 4 are left out of the macros.
  Obj(*p, "Keller Licht").DeviceP = dev.get();
  Obj(*p, "Pruefung").Used = false;
  Obj(*p, "Morgen").InternObj = 4;
  const std::vector<std::string> devices = PresenceDevices(*p);
  EXPECT_EQ(devices, (std::vector<std::string>{"Flurlicht", "Dielenlicht", "Markise", "Haustuer", "Sollwert",
                                               "Dimmer"}));
  const std::vector<std::string> macros = MacroTimeChoices(*p);
  EXPECT_NE(std::find(macros.begin(), macros.end(), "Abend"), macros.end());
  EXPECT_NE(std::find(macros.begin(), macros.end(), "Tuer"), macros.end()) << "a sensor";
  for (const char* no : {"Pruefung", "Morgen", "Flurlicht"})
    EXPECT_EQ(std::find(macros.begin(), macros.end(), no), macros.end()) << no;
  // dev is declared after the project and so is destroyed before it. Clearing the pointer keeps
  // the project from holding a dangling one while it is torn down.
  Obj(*p, "Keller Licht").DeviceP = nullptr;

  model::TPSObj& dimmer = Obj(*p, "Dimmer");
  struct Case {
    int valCode;
    std::size_t count;
    const char* last;
  } cases[] = {{40, 101, "100"}, {40100, 101, "100"}, {40255, 256, "255"}, {40000, 101, "100"}};
  // The count is one more than the last value because 0 is included: 40255 gives 256 choices. Code
  // 40000 has nothing above 40000 and runs to 100.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valCode);
    dimmer.ValCode = c.valCode;
    const auto a = ActionChoices(*p, "Dimmer");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), c.count);
    EXPECT_EQ(a->front(), "0");
    EXPECT_EQ(a->back(), c.last);
  }
  EXPECT_EQ(ActionChoices(*p, "Markise"), (std::vector<std::string>{"oben", "halb offen", "ganz unten"}));
  // No value at all means that there is no fixed choice, and an unknown or empty name gives the
  // same result.
  EXPECT_FALSE(ActionChoices(*p, "Zaehler")) << "a number without a range";
  EXPECT_FALSE(ActionChoices(*p, "Gibt es nicht"));
  EXPECT_FALSE(ActionChoices(*p, ""));
}

// The end must be later on the same day, so equal times and 22:00:00 to 06:00:00 are refused; a
// span over midnight does not fit in one row. An empty end is allowed.
TEST(PresenceTables, TheToTimeMustFollowTheFromTime) {
  struct Case {
    const char *from, *to;
    bool allowed;
  } cases[] = {{kSunset, kSunrise, false},      {kSunrise, kSunset, true},
               {"18:00:00", "22:00:00", true},  {"18:00:00", "18:00:00", false},
               {"22:00:00", "06:00:00", false}, {"18:00:00", "", true},
               {kSunset, "23:00:00", true},     {"05:00:00", kSunrise, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " - " + c.to);
    EXPECT_EQ(PresenceTimesAllowed(c.from, c.to), c.allowed);
  }
}

// A row needs weekday, start, device and action. The first row has no end time and the last no
// durations, yet both stay; the second lacks its action and is dropped.
TEST(PresenceTables, OkKeepsCompleteRowsInGridOrder) {
  const std::vector<PresenceRow> rows = {
      {"Montag", "18:00:00", "", "Flurlicht", "an", "00:30:00", ""},
      {"Montag", "18:00:00", "22:00:00", "Flurlicht", "", "00:30:00", "01:00:00"},
      {"", "", "", "", "", "", ""},
      {"T\xE4glich", kSunset, "23:00:00", "Markise", "oben", "", ""}};
  const std::vector<std::string> lines = PresenceLines(rows);
  EXPECT_EQ(lines, (std::vector<std::string>{"Montag;18:00:00;;Flurlicht;an;00:30:00;",
                                             "T\xE4glich;Sonnenuntergang;23:00:00;Markise;oben;;"}));
  // Empty fields keep their semicolons, so reading a line back restores all seven fields in place.
  EXPECT_EQ(PresenceRowsOf(lines)[0], rows[0]);
  const std::vector<MacroTimeRow> macros = {
      {"Montag", "07:00:00", "Abend"}, {"Montag", "", "Abend"}, {"Sonntag", kSunrise, "Morgen"}};
  const std::vector<std::string> m = MacroTimeLines(macros);
  EXPECT_EQ(m, (std::vector<std::string>{"Montag;07:00:00;Abend", "Sonntag;Sonnenaufgang;Morgen"}));
  // The row without a time was dropped, so the second stored line belongs to the third input row.
  EXPECT_EQ(MacroTimeRowsOf(m)[1], macros[2]);
}

}  // namespace
}  // namespace logic::testing
