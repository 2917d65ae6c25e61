// The command channel's edits of the time-table files, and what a crash in
// the middle of one leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/tests/KillLoop.h"
#include "engine/core/timetables/TimeTableEdits.h"
#include "engine/core/timetables/TimeTableFiles.h"
#include "engine/core/timetables/tests/TimeTableTables.h"

namespace engine::timetables {
namespace {

using testing::Tables;
namespace fs = std::filesystem;

constexpr char kThreeBlocks[] =
    "O&LICHT&1\n1;62;25200;0\nO&TUER&2\n1;127;3600;0\n0;127;7200;0\nO&ROLLO&1\n2;65;28800;0\n";

TEST(TimeTableEdits, ObjectEditReplacesOnlyTheNamedBlock) {
  struct Case {
    const char* what;
    const char* request;
    const char* expected;
  };
  const Case cases[] = {
      {"cleared", "O&TUER&0", "O&LICHT&1\n1;62;25200;0\nO&ROLLO&1\n2;65;28800;0\n"},
      {"cleared, with a separator", "O&TUER&0;", "O&LICHT&1\n1;62;25200;0\nO&ROLLO&1\n2;65;28800;0\n"},
      {"replaced at the end", "O&TUER&1;1&64&90001&0;",
       "O&LICHT&1\n1;62;25200;0\nO&ROLLO&1\n2;65;28800;0\nO&TUER&1\n1;64;90001;0\n"},
      {"entries up to the first empty field", "O&LICHT&3;1&1&1&0;;0&2&2&0;",
       "O&TUER&2\n1;127;3600;0\n0;127;7200;0\nO&ROLLO&1\n2;65;28800;0\nO&LICHT&3\n1;1;1;0\n"},
      {"the count is never below the lines", "O&NEU&1;1&1&1&0;0&1&2&0;", nullptr},
      {"one blank changes nothing", " ", kThreeBlocks},
      {"a line break changes nothing", "O&TUER&1;1&1&1&0\nO&LICHT&0;", kThreeBlocks},
  };
  for (const Case& c : cases) {
    Tables t;
    t.write(kObjectTimesFile, kThreeBlocks);
    const ObjectEdit edit = editObjectTimeTable(t.folder(), c.request);
    EXPECT_FALSE(edit.clearInMemory) << c.what;
    const std::string expected =
        c.expected ? c.expected : std::string(kThreeBlocks) + "O&NEU&2\n1;1;1;0\n0;1;2;0\n";
    EXPECT_EQ(t.read(kObjectTimesFile), expected) << c.what;
  }
}

TEST(TimeTableEdits, ObjectEditWithoutAFile) {
  Tables t;
  ObjectEdit edit = editObjectTimeTable(t.folder(), "O&TUER&0");
  EXPECT_TRUE(edit.clearInMemory);
  EXPECT_EQ(edit.name, "TUER");
  EXPECT_FALSE(fs::exists(t.file(kObjectTimesFile)));
  edit = editObjectTimeTable(t.folder(), "O&TUER&-3;1&1&1&0;");
  EXPECT_TRUE(edit.clearInMemory);
  EXPECT_FALSE(fs::exists(t.file(kObjectTimesFile)));
  edit = editObjectTimeTable(t.folder(), "O&TUER&1;1&127&3600&0;");
  EXPECT_FALSE(edit.clearInMemory);
  EXPECT_TRUE(edit.written);
  EXPECT_EQ(t.read(kObjectTimesFile), "O&TUER&1\n1;127;3600;0\n");
}

TEST(TimeTableEdits, PresenceAndMacroEditsRewriteOrDeleteTheirFile) {
  Tables t;
  const std::int32_t light = t.add("LICHT", ValueRecord::list(0));
  t.add("MAKRO", ValueRecord::integer(0), 'M');
  ASSERT_TRUE(editPsiTimeTable(t.folder(), "2;127&64800&79200&LICHT&1&600&1800;62&3600&-1&LICHT&0&0&-1;"));
  EXPECT_EQ(t.read(kPsiFile), "2\n127;64800;79200;LICHT;1;600;1800\n62;3600;-1;LICHT;0;0;-1\n");
  ASSERT_TRUE(loadPsiTimeTables(t.tables, t.folder()));
  ASSERT_EQ(t.tables.psiTable.size(), 2u);
  EXPECT_EQ(t.tables.psiTable[1].object, light);
  EXPECT_EQ(t.tables.psiTable[1].to, -1);

  ASSERT_TRUE(editMacroTimeTable(t.folder(), "1;127&90001&MAKRO;65&3600&MAKRO;"));
  EXPECT_EQ(t.read(kMacroTimesFile), "2\n127;90001;MAKRO\n65;3600;MAKRO\n");

  for (const char* clear : {"0;", "0", "-1;127&1&MAKRO;", " ", ""}) {
    t.write(kPsiFile, "1\n127;1;2;LICHT;1;0;0\n");
    EXPECT_TRUE(editPsiTimeTable(t.folder(), clear)) << clear;
    EXPECT_FALSE(fs::exists(t.file(kPsiFile))) << clear;
  }
  t.write(kMacroTimesFile, "1\n127;3600;MAKRO\n");
  EXPECT_FALSE(editMacroTimeTable(t.folder(), "1;127&1&MAKRO\r\n0;"));
  EXPECT_EQ(t.read(kMacroTimesFile), "1\n127;3600;MAKRO\n");
}

// A process that edits one block over and over is killed at random moments;
// the file it leaves is always one whole version.
TEST(TimeTableEdits, KilledInTheMiddleOfAnEditLeavesAWholeFile) {
  Tables t;
  std::string big = "O&ROLLO&400";
  std::string bigText = "O&ROLLO&400\n";
  for (int i = 0; i < 400; ++i) {
    big += ";" + std::to_string(i % 3) + "&127&" + std::to_string(i * 60) + "&0";
    bigText += std::to_string(i % 3) + ";127;" + std::to_string(i * 60) + ";0\n";
  }
  const std::string base = "O&LICHT&1\n1;62;25200;0\n";
  const std::string versions[] = {base + "O&ROLLO&1\n0;1;1;0\n", base + bigText};
  const std::string requests[] = {"O&ROLLO&1;0&1&1&0;", big + ";"};
  t.write(kObjectTimesFile, versions[0]);

  const int trials = engine::testing::runKillLoop(
      engine::testing::KillLoop{},
      [&] {
        const pid_t child = fork();
        if (child == 0) {
          for (unsigned i = 0;; ++i) editObjectTimeTable(t.folder(), requests[i % 2]);
        }
        return child;
      },
      [&](int trial) {
        const std::string text = t.read(kObjectTimesFile);
        EXPECT_TRUE(text == versions[0] || text == versions[1]) << "trial " << trial << ":\n" << text;
        return text == versions[0] || text == versions[1];
      });
  EXPECT_GE(trials, 50) << "too few trials within the time bound";
  // Temporary files of killed writers are never read as the table.
  Tables reader;
  reader.add("ROLLO", ValueRecord::list(0));
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(t.dir.path()))
    if (f.path().filename() != kObjectTimesFile)
      fs::copy_file(f.path(), reader.dir.prefix() + f.path().filename().string(), ec);
  fs::copy_file(t.file(kObjectTimesFile), reader.file(kObjectTimesFile));
  ASSERT_TRUE(loadObjectTimeTables(reader.tables, reader.folder()));
  const std::size_t n = reader.obj(0).timeTable.size();
  EXPECT_TRUE(n == 1 || n == 400) << n;
}

}  // namespace
}  // namespace engine::timetables
