// The switching-time codes of the command channel and the time-table
// methods on a small house, with the files in its program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/core/timetables/TimeTableFiles.h"
#include "engine/services/tests/ServicesFixture.h"

namespace engine::services {
namespace {

using testing::params;
using XmlRpc::XmlRpcValue;
namespace tt = timetables;

// An object's switching times in a comparable form.
std::vector<std::tuple<int, int, int, ValueRecord>> timesOf(const ObjectRecord& o) {
  // Copies the entries into tuples, which compare field by field and keep the old times after the
  // table itself has changed.
  std::vector<std::tuple<int, int, int, ValueRecord>> out;
  for (const TimeTableEntry& e : o.timeTable) out.emplace_back(e.mask, e.time, e.duration, e.value);
  return out;
}

// A house with three objects that have switching times, one without any, and one entry each in the
// PSI and macro tables. The program folder is the temporary folder, so what the methods write can
// be read back with `file`. Tests call `run` before the methods that need the tables; the one that
// leaves it out shows which codes still answer.
class TimeTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.state.programFolder = h.dir.prefix();
    spare = h.addVariable("FREI", ValueRecord::integer(0));
    lamp = h.addObject("LAMPE", ValueRecord::list(0));
    heat = h.addObject("HEIZUNG", ValueRecord::realValue(20));
    // The name is in Latin-1, where \xDC is the capital and \xFC the small letter; the lookup test
    // below relies on that pair.
    door = h.addObject("T\xDCR", ValueRecord::list(0));
    note = h.addObject("NOTIZ", ValueRecord::textValue(""));
    macro = h.addObject("MAKRO", ValueRecord::integer(0), 'M');
    // The mask has one bit per day: 62 is 2+4+8+16+32, five days, 65 is 64+1, and 127 sets all
    // seven. Mask 0 marks an entry as unused, though it keeps its place in the table.
    h.obj(lamp).timeTable = {{62, 25200, 0, ValueRecord::list(1)},
                             {0, 30000, 0, ValueRecord::list(1)},
                             {65, 90001, 600, ValueRecord::list(0)}};
    // 3.5 is there for its width: listings pad it to five characters, " 3.50", while code 1110 and
    // the file give "3.50".
    h.obj(heat).timeTable = {{127, 21600, 0, ValueRecord::realValue(21.5)},
                             {127, 79200, 0, ValueRecord::realValue(3.5)}};
    h.obj(note).timeTable = {{127, 3600, 0, ValueRecord::textValue("")}};
    h.tables.psiTable = {PsiEntry{lamp, 127, 0, 64800, 79200, 0, 600, 1800, ValueRecord::list(1)}};
    h.tables.macroTimeTable = {{macro, 32, 90001}};
  }
  std::string call(const std::string& method, XmlRpcValue p) {
    // The text is copied out before the temporary answer goes away.
    return static_cast<std::string&>(h.call(method, std::move(p))[0]);
  }
  std::string code(int c, const std::string& request = "") {
    return call("comtaskrunner", params(c, request));
  }
  std::string file(const char* name) { return engine::testing::readFile(h.dir.prefix() + name); }

  testing::ServicesHouse h;
  std::int32_t spare = -1, lamp = -1, heat = -1, door = -1, note = -1, macro = -1;
};

TEST_F(TimeTablesTest, ReadCodesAnswerTheTables) {
  h.run();
  const std::string l = std::to_string(lamp);
  // The answer is the count, the object and then mask, time, duration and value for each entry.
  // The unused entry is listed too, unlike in "gettimetable".
  EXPECT_EQ(code(1110, l), "3;" + l + ";62&25200&0&1;0&30000&0&1;65&90001&600&0;");
  EXPECT_EQ(code(1110, std::to_string(heat)),
            "2;" + std::to_string(heat) + ";127&21600&0&21.50;127&79200&0&3.50;");
  EXPECT_EQ(code(1110, std::to_string(note)), "1;" + std::to_string(note) + ";127&3600&0& ;");
  EXPECT_EQ(code(1110, std::to_string(door)), "0;" + std::to_string(door) + ";");
  for (const char* outside : {"-1", "99"}) EXPECT_EQ(code(1110, outside), " ") << outside;
  // Object 0 is the lamp, hence its three entries.
  EXPECT_EQ(code(1110, "").rfind("3;0;", 0), 0u) << "no number reads as 0";
  EXPECT_EQ(code(1120), "1;" + l + "&127&64800&79200&600&1800&1;");
  EXPECT_EQ(code(1130), "1;" + std::to_string(macro) + "&32&90001;");
  h.tables.psiTable.clear();
  EXPECT_EQ(code(1120), "0;");
}

TEST_F(TimeTablesTest, WithoutARunTheCodesStillAnswer) {
  // Object 1 exists, but without a run its table cannot be read, so the answer is the same blank
  // as for a number out of range.
  EXPECT_EQ(code(1110, "1"), " ");
  EXPECT_EQ(code(1120), "0;");
  EXPECT_EQ(code(1130), "0;");
  EXPECT_EQ(code(1121, "1;127&1&2&LAMPE&1&0&-1;"), "");
  // Writing needs no tables. In the file each ";" of the request has become a line end and each
  // "&" a ";".
  EXPECT_EQ(file(tt::kPsiFile), "1\n127;1;2;LAMPE;1;0;-1\n");
}

TEST_F(TimeTablesTest, EditCodesRewriteTheFilesAndMarkThemForTheNextReload) {
  h.run();
  // The row names its object and has the value in fifth place; 1120 answers with the object's
  // number and the value last, so LAMPE&1&0&-1 comes back as 0&-1&1 at the end of its row.
  EXPECT_EQ(code(1121, "2;127&64800&-1&LAMPE&1&0&-1;65&3600&7200&T\xDCR&1&60&0;"), "");
  // The edit only writes the file and sets a mark; the table changes when 1120 loads the file,
  // which also clears the mark and renews the count.
  EXPECT_EQ(h.state.timeTableReload.load(), tt::kReloadPsi);
  EXPECT_EQ(code(1120), "2;" + std::to_string(lamp) + "&127&64800&-1&0&-1&1;" + std::to_string(door) +
                            "&65&3600&7200&60&0&1;")
      << "1120 reads the rewritten file";
  EXPECT_EQ(h.state.timeTableReload.load(), 0u);
  EXPECT_EQ(h.state.counts.psi.load(), 2);

  EXPECT_EQ(code(1131, "1;127&3600&MAKRO;"), "");
  EXPECT_EQ(code(1130), "1;" + std::to_string(macro) + "&127&3600;");

  EXPECT_EQ(code(1111, "O&LAMPE&1;2&1&7200&0;"), "");
  // The head line keeps its "&", while the entry lines below it are separated by ";".
  EXPECT_EQ(file(tt::kObjectTimesFile), "O&LAMPE&1\n2;1;7200;0\n");
  EXPECT_EQ(h.state.timeTableReload.load(), tt::kReloadObjectTimes);
  EXPECT_EQ(h.obj(lamp).timeTable.size(), 3u) << "1110 and the tables wait for the periodic work";

  // Without a file, clearing an object's times clears them at once.
  std::filesystem::remove(h.dir.prefix() + tt::kObjectTimesFile);
  EXPECT_EQ(code(1111, "O&HEIZUNG&0"), "");
  EXPECT_TRUE(h.obj(heat).timeTable.empty());
  EXPECT_FALSE(std::filesystem::exists(h.dir.prefix() + tt::kObjectTimesFile));

  // A count of zero removes the file instead of leaving an empty one.
  EXPECT_EQ(code(1121, "0;"), "");
  EXPECT_FALSE(std::filesystem::exists(h.dir.prefix() + tt::kPsiFile));
}

TEST_F(TimeTablesTest, GetTimeTableListsOneObjectOrAll) {
  h.run();
  const std::string lampBlock = "{Object:LAMPE, Item:1;62;25200;0, Item:0;65;90001;600}";
  const std::string heatBlock = "{Object:HEIZUNG, Item:21.50;127;21600;0, Item: 3.50;127;79200;0}";
  // Names are found in either case, Latin-1 letters included, and a text of digits is taken as a
  // value index, not an object number. Requests that find nothing, and those that are not text,
  // answer with an empty text. The blocks of several objects are joined by %07, and objects
  // without times are left out.
  struct Case {
    XmlRpcValue request;
    std::string answer;
  } cases[] = {
      {params("LAMPE"), lampBlock},
      {params("lampe"), lampBlock},
      {params("t\xFCr"), ""},  // no switching times
      {params("NOTIZ"), "{Object:NOTIZ, Item:;127;3600;0}"},
      {params("*ALL"), lampBlock + "%07" + heatBlock + "%07{Object:NOTIZ, Item:;127;3600;0}"},
      {params("*ALLIDX"),
       "{Index:" + std::to_string(h.valueIndex(lamp)) +
           ", Item:1;62;25200;0, Item:0;65;90001;600}%07{Index:" + std::to_string(h.valueIndex(heat)) +
           ", Item:21.50;127;21600;0, Item: 3.50;127;79200;0}%07{Index:" +
           std::to_string(h.valueIndex(note)) + ", Item:;127;3600;0}"},
      {params(std::to_string(h.valueIndex(heat))),
       "{Index:" + std::to_string(h.valueIndex(heat)) + ", Item:21.50;127;21600;0, Item: 3.50;127;79200;0}"},
      {params(std::to_string(spare)), ""},  // a variable of no object
      {params("9999"), ""},
      {params("WEG"), ""},
      {params(""), ""},
      {params(7), ""},
  };
  for (Case& c : cases) EXPECT_EQ(call("gettimetable", c.request), c.answer) << c.request.toXml();
}

TEST_F(TimeTablesTest, SetTimeTableChangesSingleTimesAndWritesAllObjectTimes) {
  h.run();
  // Deleting sets the entry unused but does not shorten the table, so the file head still says 3
  // above two lines.
  EXPECT_EQ(call("settimetable", params("Object:LAMPE,Action:D,Item:1;62;25200;0")), "OK");
  EXPECT_EQ(call("gettimetable", params("LAMPE")), "{Object:LAMPE, Item:0;65;90001;600}");
  EXPECT_EQ(
      file(tt::kObjectTimesFile),
      "O&LAMPE&3\n0;65;90001;600\nO&HEIZUNG&2\n21.50;127;21600;0\n3.50;127;79200;0\nO&NOTIZ&1\n;127;3600;0\n")
      << "a deleted entry still counts";
  // A new entry takes the first unused one; a time that exists with another mask is new.
  EXPECT_EQ(call("settimetable",
                 params("Object:lampe,Action:New,Item:1;1;25200;30,Item:2;2;25200;0,Item:0;4;25200;0")),
            "OK");
  // Entries 0 and 1 were unused, so the first two items fill them and the third is appended, which
  // makes four. All three items share the time 25200 and differ only in their mask, and that is
  // enough to keep them apart.
  ASSERT_EQ(h.obj(lamp).timeTable.size(), 4u);
  EXPECT_EQ(h.obj(lamp).timeTable[0].mask, 1);
  EXPECT_EQ(h.obj(lamp).timeTable[0].duration, 30);
  EXPECT_EQ(h.obj(lamp).timeTable[1].mask, 2) << "the entry unused before";
  EXPECT_EQ(h.obj(lamp).timeTable[1].value, ValueRecord::list(2));
  EXPECT_EQ(h.obj(lamp).timeTable[3].mask, 4) << "appended once no entry is unused";
  EXPECT_EQ(h.obj(lamp).timeTable[3].value, ValueRecord::list(0));
  // Any other action changes value and duration of an entry with the same time and mask.
  EXPECT_EQ(call("settimetable", params("Object:" + std::to_string(h.valueIndex(heat)) +
                                        ",Action:Change,Item:19.5;127;21600;60,Item:1;1;1;1")),
            "OK");
  EXPECT_EQ(h.obj(heat).timeTable[0].value, ValueRecord::realValue(19.5));
  EXPECT_EQ(h.obj(heat).timeTable[0].duration, 60);
  // The item 1;1;1;1 matches no entry and a change adds none, yet the answer is still OK.
  EXPECT_EQ(h.obj(heat).timeTable.size(), 2u);
  // Found without items: the file is written anyway.
  std::filesystem::remove(h.dir.prefix() + tt::kObjectTimesFile);
  EXPECT_EQ(call("settimetable", params("Object:LAMPE,Action:X")), "OK");
  EXPECT_TRUE(std::filesystem::exists(h.dir.prefix() + tt::kObjectTimesFile));
  // Refused are an unknown object, a missing object, a missing action, an empty action and a
  // request that is not text.
  for (XmlRpcValue bad : {params("Object:WEG,Action:N,Item:1;1;1;0"), params("Action:N,Item:1;1;1;0"),
                          params("Object:LAMPE,Item:1;1;1;0"), params("Object:LAMPE,Action:"), params(4)})
    EXPECT_EQ(call("settimetable", bad), "ERROR") << bad.toXml();
}

// A half-good table text changes neither the files nor the tables and marks
// nothing for reloading.
TEST_F(TimeTablesTest, HalfGoodTableTextsAreRefusedWhole) {
  h.run();
  // Changes no times, but writes the file, so there is content to compare with afterwards.
  ASSERT_EQ(call("settimetable", params("Object:LAMPE,Action:X")), "OK");
  const std::string objectFile = file(tt::kObjectTimesFile);
  ASSERT_FALSE(objectFile.empty());
  const auto lampTimes = timesOf(h.obj(lamp));
  const auto heatTimes = timesOf(h.obj(heat));
  // The answer is empty for a refused text just as for an accepted one, so only the file, the
  // tables and the reload mark can show the refusal.
  EXPECT_EQ(code(1111, "O&LAMPE&2;1&127&3600&0;1&127&7x00&0;"), "");
  EXPECT_EQ(code(1111, "O&LAMPE&2;1&127&3600&0;zwei&127&7200&0;"), "") << "a list value that is no number";
  EXPECT_EQ(code(1111, "O&HEIZUNG&1;warm&127&3600&0;"), "") << "a real value that is no number";
  // The count must match the rows in both directions: here it promises two and one follows, in the
  // next call it promises one and two follow.
  EXPECT_EQ(code(1121, "2;127&64800&-1&LAMPE&1&0&-1;"), "");
  EXPECT_EQ(code(1131, "1;127&3600&MAKRO;1&1&MAKRO;"), "");
  EXPECT_EQ(h.state.timeTableReload.load(), 0u);
  EXPECT_EQ(file(tt::kObjectTimesFile), objectFile);
  EXPECT_FALSE(std::filesystem::exists(h.dir.prefix() + tt::kPsiFile));
  EXPECT_FALSE(std::filesystem::exists(h.dir.prefix() + tt::kMacroTimesFile));

  // Most requests put a good item before the bad one. If items were applied as they are read, the
  // good one would already have changed the table, so the whole request has to be checked first.
  for (const char* request : {
           "Object:LAMPE,Action:N,Item:1;1;3600;0,Item:2;1;abc;0",      // a time that is no number
           "Object:LAMPE,Action:N,Item:1;1;3600;0,Item:2;1;3700",       // no duration
           "Object:LAMPE,Action:N,Item:1;1;3600;0,Item:2;256;3700;0",   // a mask beyond every day
           "Object:LAMPE,Action:N,Item:1;1;3600;0,Item:zwei;1;3700;0",  // a list value that is no number
           "Object:HEIZUNG,Action:C,Item:21,5;127;21600;0",             // "," splits the item
           "Object:HEIZUNG,Action:C,Item:19.5;127;21600;0,Item:warm;127;79200;0",
           "Object:LAMPE,Action:D,Item:1;62;25200;0,Item:1;62;25200;0;0",
       })
    EXPECT_EQ(call("settimetable", params(request)), "ERROR") << request;
  EXPECT_EQ(timesOf(h.obj(lamp)), lampTimes);
  EXPECT_EQ(timesOf(h.obj(heat)), heatTimes);
  EXPECT_EQ(file(tt::kObjectTimesFile), objectFile);
}

// What "gettimetable" lists, handed back to "settimetable", changes nothing;
// the same items make a new object's times.
TEST_F(TimeTablesTest, ListedTimesReadBackUnchanged) {
  h.run();
  for (const char* name : {"LAMPE", "HEIZUNG"}) {
    const std::string listed = call("gettimetable", params(name));
    ASSERT_EQ(listed.rfind(std::string("{Object:") + name, 0), 0u) << listed;
    // Cuts from the first comma up to the closing brace, which leaves ", Item:1;62;25200;0,
    // Item:0;65;90001;600" for the lamp.
    const std::string items = listed.substr(listed.find(','), listed.size() - listed.find(',') - 1);
    std::string request = std::string("Object:") + name + ",Action:Change";
    // Each round skips the comma and blank and copies up to the next ", Item:". For the last item
    // that search finds nothing, the length becomes huge, and `substr` stops at the end of the
    // text.
    for (std::size_t at = items.find(", Item:"); at != std::string::npos; at = items.find(", Item:", at + 1))
      request += "," + items.substr(at + 2, items.find(", Item:", at + 1) - at - 2);
    const auto before = timesOf(h.obj(h.tables.findObject(name)));
    EXPECT_EQ(call("settimetable", params(request)), "OK") << request;
    // The comparison includes the lamp's unused entry, which the listing leaves out and the change
    // must not touch.
    EXPECT_EQ(timesOf(h.obj(h.tables.findObject(name))), before) << request;
    EXPECT_EQ(call("gettimetable", params(name)), listed);
  }
  // The blank before 3.50 is the listing's padding and has to be accepted when read back.
  const std::string heatItems = "Item:21.50;127;21600;0,Item: 3.50;127;79200;0";
  EXPECT_EQ(call("settimetable", params("Object:T\xDCR,Action:N,Item:1;62;25200;0,Item:0;62;79200;30")),
            "OK");
  EXPECT_EQ(call("gettimetable", params("T\xDCR")), "{Object:T\xDCR, Item:1;62;25200;0, Item:0;62;79200;30}");
  // With the old entries gone, the same items must build the table anew instead of matching what
  // is there.
  h.obj(heat).timeTable.clear();
  EXPECT_EQ(call("settimetable", params("Object:HEIZUNG,Action:N," + heatItems)), "OK");
  EXPECT_EQ(call("gettimetable", params("HEIZUNG")),
            "{Object:HEIZUNG, Item:21.50;127;21600;0, Item: 3.50;127;79200;0}");
  EXPECT_EQ(file(tt::kObjectTimesFile).find("O&HEIZUNG&2\n21.50;127;21600;0\n3.50;127;79200;0\n") !=
                std::string::npos,
            true)
      << file(tt::kObjectTimesFile);
}

}  // namespace
}  // namespace engine::services
