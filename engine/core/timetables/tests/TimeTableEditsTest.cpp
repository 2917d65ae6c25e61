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
      {"a new block", "O&NEU&2;1&1&1&0;0&1&2&0", nullptr},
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
  EXPECT_FALSE(edit.accepted);
  EXPECT_FALSE(edit.clearInMemory);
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

  ASSERT_TRUE(editMacroTimeTable(t.folder(), "2;127&90001&MAKRO;65&3600&MAKRO;"));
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

// A request with one part that cannot be read is refused whole: the file
// stays as it was and, without a file, nothing is cleared.
TEST(TimeTableEdits, HalfGoodRequestsChangeNothing) {
  const char* objectRequests[] = {
      "O&TUER&2;1&127&3600&0;",                 // fewer entries than counted
      "O&TUER&1;1&127&3600&0;0&127&7200&0;",    // more entries than counted
      "O&TUER&2;1&127&3600&0;;0&127&7200&0;",   // an empty entry between two
      "O&TUER&2;1&127&3600&0;0&127&7200;",      // an entry without its duration
      "O&TUER&2;1&127&3600&0;0&127&7200&0&1;",  // one field too many
      "O&TUER&2;1&127&3600&0;0&abc&7200&0;",    // a mask that is no number
      "O&TUER&2;1&127&3600&0;0&300&7200&0;",    // a mask beyond every day
      "O&TUER&2;1&127&3600&0;0&127&86400&0;",   // a time beyond the day
      "O&TUER&2;1&127&3600&0;0&127&-5&0;",      // a time before the day
      "O&TUER&2;1&127&3600&0;0&127&7200&x;",    // a duration that is no number
      "O&TUER&x;1&127&3600&0;",                 // a count that is no number
      "O&TUER&99999999999;1&127&3600&0;",       // a count beyond 32 bits
      "O&TUER;1&127&3600&0;",                   // no count
      "O&&1;1&127&3600&0;",                     // no name
      "X&TUER&1;1&127&3600&0;",                 // not an object header
      "O&TUER&0&1;",                            // a header with a field too many
  };
  for (const char* request : objectRequests) {
    Tables t;
    t.write(kObjectTimesFile, kThreeBlocks);
    const ObjectEdit edit = editObjectTimeTable(t.folder(), request);
    EXPECT_FALSE(edit.accepted) << request;
    EXPECT_FALSE(edit.written) << request;
    EXPECT_EQ(t.read(kObjectTimesFile), kThreeBlocks) << request;
    fs::remove(t.file(kObjectTimesFile));
    EXPECT_FALSE(editObjectTimeTable(t.folder(), request).clearInMemory) << request;
    EXPECT_FALSE(fs::exists(t.file(kObjectTimesFile))) << request;
  }

  const std::string psi = "1\n127;64800;79200;LICHT;1;600;1800\n";
  const char* psiRequests[] = {
      "2;127&64800&79200&LICHT&1&600&1800;",  // fewer entries than counted
      "1;127&64800&79200&LICHT&1&600&1800;1&1&2&LICHT&1&0&0;",
      "x;127&64800&79200&LICHT&1&600&1800;",  // a count that is no number
      "1;127&64800&79200&LICHT&1&600;",       // no random part
      "1;127&64800&79200&&1&600&1800;",       // no object
      "1;127&18:00&79200&LICHT&1&600&1800;",  // a start that is no number
      "1;127&64800&79200&LICHT&1&600&bis;",   // a random part that is no number
      "2;127&64800&79200&LICHT&1&600&1800;;1&1&2&LICHT&1&0&0;",
  };
  for (const char* request : psiRequests) {
    Tables t;
    t.write(kPsiFile, psi);
    EXPECT_FALSE(editPsiTimeTable(t.folder(), request)) << request;
    EXPECT_EQ(t.read(kPsiFile), psi) << request;
  }

  const std::string macros = "1\n127;3600;MAKRO\n";
  for (const char* request : {"2;127&1&MAKRO;", "1;127&1;", "1;127&1&MAKRO&2;", "1;128&1&MAKRO;",
                              "1;127&90003&MAKRO;", "1;127&1&;", "eins;127&1&MAKRO;"}) {
    Tables t;
    t.write(kMacroTimesFile, macros);
    EXPECT_FALSE(editMacroTimeTable(t.folder(), request)) << request;
    EXPECT_EQ(t.read(kMacroTimesFile), macros) << request;
  }
}

// Entry values are read by the type of the object the request names.
TEST(TimeTableEdits, ValuesAreReadByTheObjectsType) {
  struct Case {
    ValueType type;
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {ValueType::List, "2", true},    {ValueType::List, "zwei", false}, {ValueType::Integer, "-3", true},
      {ValueType::Real, "21.5", true}, {ValueType::Real, " 3,50", true}, {ValueType::Real, "warm", false},
      {ValueType::Text, "warm", true}, {ValueType::None, "x", true},
  };
  for (const Case& c : cases) {
    Tables t;
    std::string asked;
    const ObjectEdit edit = editObjectTimeTable(
        t.folder(), std::string("O&TUER&1;") + c.value + "&127&3600&0;", [&](const std::string& name) {
          asked = name;
          return c.type;
        });
    EXPECT_EQ(asked, "TUER");
    EXPECT_EQ(edit.accepted, c.taken) << c.value;
    EXPECT_EQ(fs::exists(t.file(kObjectTimesFile)), c.taken) << c.value;
  }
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
  EXPECT_EQ(trials, 200);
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
