// The three time-table files: what the program file's tables become, what
// is written, and what a file read back gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ValueText.h"
#include "engine/core/timetables/EntryLines.h"
#include "engine/core/timetables/ProgramTimeTables.h"
#include "engine/core/timetables/TimeTableFiles.h"
#include "engine/core/timetables/tests/TimeTableTables.h"

namespace engine::timetables {
namespace {

using testing::Tables;
namespace fs = std::filesystem;

// Each object is added in the order of the array, so object i carries values[i] and the last loop
// can compare the two by index.
TEST(TimeTableFiles, EveryValueTypeReadsBackAsItWasWritten) {
  Tables t;
  // 3600 * 7 + 61 is 25261 seconds, which puts the stamp at 07:01:01 on that day. Hour, minute and
  // second are all non-zero, so a part lost on the way to the file or back would show.
  const std::int64_t stamp = localDateValue(17, 6, 2024) + 3600 * 7 + 61;
  const ValueRecord values[] = {
      ValueRecord::list(2),
      ValueRecord::integer(-40),
      ValueRecord::realValue(21.5),
      ValueRecord::textValue("Gute Nacht"),
      ValueRecord::boolean(true),
      ValueRecord::boolean(false),
      ValueRecord::time(3600 * 22 + 30 * 60 + 15),
      ValueRecord::date(localDateValue(24, 12, 2024)),
      ValueRecord::dateTime(stamp),
  };
  for (const ValueRecord& v : values) {
    // The name is built from the object count before the add, which gives O0, O1 and so on. Names
    // must differ because the file finds its objects by name.
    const std::int32_t o = t.add("O" + std::to_string(t.tables.objects.size()), v);
    t.obj(o).timeTable.push_back(TimeTableEntry{62, 25200, 0, v});
  }
  ASSERT_TRUE(saveObjectTimeTables(t.tables, t.folder(), 'O'));
  // The slots in memory are dropped first, so whatever is compared below can only have come from
  // the file.
  for (auto& o : t.tables.objects) o->timeTable.clear();
  ASSERT_TRUE(loadObjectTimeTables(t.tables, t.folder()));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const ObjectRecord& o = t.obj(static_cast<std::int32_t>(i));
    ASSERT_EQ(o.timeTable.size(), 1u) << i;
    EXPECT_EQ(o.timeTable[0].value, values[i]) << i << "\n" << t.read(kObjectTimesFile);
  }
}

// The header counts all three slots of LICHT, although the one with mask 0 gets no line of its
// own. The count is therefore an upper bound for the lines of a block, not their exact number.
TEST(TimeTableFiles, WrittenFormUnusedEntriesAndSunTimes) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  // One decimal makes the value come out as 21.5. With the default of two it would be written as
  // 21.50, as the program file test below expects.
  const std::int32_t heat = t.add("HEIZUNG", ValueRecord::realValue(0), 'U', 1);
  // An object without slots gets no block at all, not even a header with count 0.
  t.add("LEER", ValueRecord::list(0));
  t.obj(light).timeTable = {{62, kTimeSunset, 0, ValueRecord::list(1)},
                            {0, 25200, 0, ValueRecord::list(1)},
                            {127, 79200, 90, ValueRecord::list(0)}};
  t.obj(heat).timeTable = {{65, 21600, 0, ValueRecord::realValue(21.5)}};
  ASSERT_TRUE(saveObjectTimeTables(t.tables, t.folder(), 'O'));
  EXPECT_EQ(t.read(kObjectTimesFile),
            "O&LICHT&3\n1;62;90002;0\n0;127;79200;90\n"
            "O&HEIZUNG&1\n21.5;65;21600;0\n");
}

// The only slot belongs to an object of kind 'M', which the object file leaves out. With nothing
// else to write, even mode 'O' returns false and creates no file.
TEST(TimeTableFiles, NothingIsWrittenWithoutTimesOfObjectsOtherThanMacros) {
  Tables t;
  t.add("LICHT", ValueRecord::list(0));
  const std::int32_t macro = t.add("MAKRO", ValueRecord::integer(0), 'M');
  t.obj(macro).timeTable = {{127, 25200, 0, ValueRecord::integer(0)}};
  loadProgramTimeTables(t.tables, t.folder());
  EXPECT_FALSE(fs::exists(t.file(kObjectTimesFile)));
  EXPECT_FALSE(saveObjectTimeTables(t.tables, t.folder(), 'O'));
  EXPECT_FALSE(fs::exists(t.file(kObjectTimesFile)));
}

// The slot in memory differs from the one in the file in value, mask and time, so the text read
// back tells which of the two won. A refused save returns false and leaves the file as it was.
TEST(TimeTableFiles, OnlyModeOOverwritesAnExistingFile) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  t.obj(light).timeTable = {{127, 25200, 0, ValueRecord::list(1)}};
  t.write(kObjectTimesFile, "O&LICHT&1\n0;1;3600;0\n");
  EXPECT_FALSE(saveObjectTimeTables(t.tables, t.folder(), ' '));
  EXPECT_EQ(t.read(kObjectTimesFile), "O&LICHT&1\n0;1;3600;0\n");
  EXPECT_TRUE(saveObjectTimeTables(t.tables, t.folder(), 'O'));
  EXPECT_EQ(t.read(kObjectTimesFile), "O&LICHT&1\n1;127;25200;0\n");
}

TEST(TimeTableFiles, ObjectFileBlocksAreBoundedAndUnknownObjectsSkipped) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  const std::int32_t door = t.add("TUER", ValueRecord::list(0));
  const std::int32_t heat = t.add("HEIZUNG", ValueRecord::integer(0));
  // The file never mentions this object. Its slot has to disappear all the same, which shows that
  // a load clears the old times and does not merge into them.
  t.obj(heat).timeTable = {{127, 1, 0, ValueRecord::integer(5)}};
  t.write(kObjectTimesFile,
          "O&WEG&2\n1;127;100;0\n1;127;200;0\n"                       // removed from the project
          "O&LICHT&2\r\n1;62;25200;0\r\n0;62;79200;0\r\n1;1;1;1\r\n"  // a line beyond its count
          "O&TUER&0\n1;127;300;0\n");                                 // no slots
  ASSERT_TRUE(loadObjectTimeTables(t.tables, t.folder()));
  // The block announces two slots, so the third line, 1;1;1;1, is passed over. The two lines under
  // WEG are skipped with their header and do not end up at LICHT.
  ASSERT_EQ(t.obj(light).timeTable.size(), 2u);
  EXPECT_EQ(t.obj(light).timeTable[1].time, 79200);
  EXPECT_TRUE(t.obj(door).timeTable.empty());
  EXPECT_TRUE(t.obj(heat).timeTable.empty()) << "a file replaces every object's times";
}

TEST(TimeTableFiles, PresenceAndMacroFilesReadAmpersandsAsSemicolonsAndDropUnknownObjects) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  const std::int32_t macro = t.add("MAKRO", ValueRecord::integer(0), 'M');
  // Three entries are counted and present, but the last names an object that does not exist, so
  // two remain. The second line uses ampersands throughout and must parse like the first.
  t.write(kPsiFile,
          "3\n127;64800;79200;LICHT;1;600;1800\n62&64800&-1&LICHT&1&0&-1\n127;1;2;ENTFERNT;1;0;0\n");
  t.write(kMacroTimesFile, "2\n127&90001&MAKRO\n65;3600;MAKRO\n1;1;MAKRO\n");
  ASSERT_TRUE(loadPsiTimeTables(t.tables, t.folder()));
  ASSERT_TRUE(loadMacroTimeTables(t.tables, t.folder()));
  ASSERT_EQ(t.tables.psiTable.size(), 2u);
  const PsiEntry& a = t.tables.psiTable[0];
  // The tuple does not follow the file's order, which is mask, from, to, object, value, duration
  // and random part. The value 1 is thus the fifth field of the line but stands last here.
  EXPECT_EQ(std::tuple(a.object, a.mask, a.from, a.to, a.duration, a.randomPart, a.value.number),
            std::tuple(light, 127, 64800, 79200, 600, 1800, 1));
  const PsiEntry& b = t.tables.psiTable[1];
  EXPECT_EQ(std::tuple(b.mask, b.from, b.to, b.duration, b.randomPart), std::tuple(62, 64800, -1, 0, -1));
  ASSERT_EQ(t.tables.macroTimeTable.size(), 2u) << "at most the count of line 1";
  EXPECT_EQ(t.tables.macroTimeTable[0].macro, macro);
  EXPECT_EQ(t.tables.macroTimeTable[0].time, kTimeSunrise);
  EXPECT_EQ(t.tables.macroTimeTable[1].mask, 65);

  // A count larger than the number of lines is no error. The result is one entry and not three, so
  // the reload also replaced the two entries read before.
  t.write(kPsiFile, "5\n127;64800;79200;LICHT;1;600;1800\n");
  ASSERT_TRUE(loadPsiTimeTables(t.tables, t.folder()));
  EXPECT_EQ(t.tables.psiTable.size(), 1u) << "the lines there are, not the count";
  // A count of 0 is a successful load that empties the table, even with a line after it. A missing
  // file, in contrast, returns false and leaves the table alone.
  t.write(kMacroTimesFile, "0\n127;3600;MAKRO\n");
  ASSERT_TRUE(loadMacroTimeTables(t.tables, t.folder()));
  EXPECT_TRUE(t.tables.macroTimeTable.empty());
}

TEST(TimeTableFiles, MissingFilesKeepTheTables) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  t.obj(light).timeTable = {{127, 25200, 0, ValueRecord::list(1)}};
  // Default entries are enough here, since only the sizes are checked after the failed loads.
  t.tables.psiTable.push_back(PsiEntry{});
  t.tables.macroTimeTable.push_back(MacroTimeEntry{});
  EXPECT_FALSE(loadObjectTimeTables(t.tables, t.folder()));
  EXPECT_FALSE(loadPsiTimeTables(t.tables, t.folder()));
  EXPECT_FALSE(loadMacroTimeTables(t.tables, t.folder()));
  EXPECT_EQ(t.obj(light).timeTable.size(), 1u);
  EXPECT_EQ(t.tables.psiTable.size(), 1u);
  EXPECT_EQ(t.tables.macroTimeTable.size(), 1u);
}

TEST(TimeTableFiles, ProgramFileTablesThenTheFilesOverThem) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  const std::int32_t heat = t.add("HEIZUNG", ValueRecord::realValue(0));
  const std::int32_t macro = t.add("MAKRO", ValueRecord::integer(0), 'M');
  // The lines hold value, mask, time and duration. The second one starts at 90002, the code for
  // sunset, and lasts 120.
  t.obj(light).timeTableLines = {"1;62;25200;0", "0;62;90002;120"};
  // The decimal comma is accepted on input; the file made from it below has a point and two
  // decimals, 21.50.
  t.obj(heat).timeTableLines = {"21,5;127;21600;0"};
  // Only the first line survives. The second has a blank object, #9 is beyond the three objects,
  // and the last has a plain 0 without the # that marks an index.
  t.tables.psiLines = {"127;64800;79200;#0;1;600;1800", "127;64800;79200; ;1;0;0", "127;1;2;#9;1;0;0",
                       "127;1;2;0;1;0;0"};
  t.tables.macroTimeLines = {"127;90001;#2", "127;3600;#-1"};
  // No files exist yet, so all three tables come from the program lines, and the object file is
  // created from them.
  loadProgramTimeTables(t.tables, t.folder());
  ASSERT_EQ(t.obj(light).timeTable.size(), 2u);
  EXPECT_EQ(t.obj(light).timeTable[1].time, kTimeSunset);
  EXPECT_EQ(t.obj(light).timeTable[1].duration, 120);
  EXPECT_EQ(t.obj(heat).timeTable[0].value, ValueRecord::realValue(21.5));
  ASSERT_EQ(t.tables.psiTable.size(), 1u) << "only entries that name an object by its index";
  EXPECT_EQ(t.tables.psiTable[0].object, light);
  ASSERT_EQ(t.tables.macroTimeTable.size(), 1u);
  EXPECT_EQ(t.tables.macroTimeTable[0].macro, macro);
  // The object file is made once, and from then on replaces the program file's times.
  EXPECT_EQ(t.read(kObjectTimesFile),
            "O&LICHT&2\n1;62;25200;0\n0;62;90002;120\nO&HEIZUNG&1\n21.50;127;21600;0\n");
  // HEIZUNG is missing from the new object file and must lose its times although its program line
  // is still there. No macro file was put in place, so the macro table is again built from the
  // program lines and keeps its one entry.
  t.write(kObjectTimesFile, "O&LICHT&1\n0;1;3600;0\n");
  t.write(kPsiFile, "0\n");
  loadProgramTimeTables(t.tables, t.folder());
  ASSERT_EQ(t.obj(light).timeTable.size(), 1u);
  EXPECT_EQ(t.obj(light).timeTable[0].time, 3600);
  EXPECT_TRUE(t.obj(heat).timeTable.empty());
  EXPECT_TRUE(t.tables.psiTable.empty());
  EXPECT_EQ(t.tables.macroTimeTable.size(), 1u);
  EXPECT_EQ(t.read(kObjectTimesFile), "O&LICHT&1\n0;1;3600;0\n");
}

}  // namespace
}  // namespace engine::timetables
