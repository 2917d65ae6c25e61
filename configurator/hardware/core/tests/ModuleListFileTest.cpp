// Module list files, index files and device-type files.
#include <gtest/gtest.h>

#include <filesystem>

#include "configurator/hardware/core/ModuleListFile.h"
#include "configurator/hardware/core/tests/CatalogFixture.h"

namespace hardware {
namespace {

using testing::ProgramFolder;
using testing::scrambledList;

struct Loaded {
  std::vector<model::TModuleRec> table;
  CatalogMessages messages;
};

// Runs the lines through the scrambled form and the reader in memory. The file name is passed as
// text only; no file is needed.
Loaded load(const std::vector<std::string>& lines) {
  Loaded l;
  LoadModuleListBytes(scrambledList(lines), "MOD6000.KVR", l.table, l.messages);
  return l;
}

// Ten fields are read and what follows the tenth, here "ignored;", is dropped without a message.
TEST(ModuleListFile, ReadsEveryFieldOfALine) {
  Loaded l = load({"6000;6001;HM-LC-Sw1-FM;1;Schalter;Schaltaktor 1fach;A;6001;HM_LC_Sw1;(2,A,B);ignored;"});
  ASSERT_EQ(l.table.size(), 1u);
  const model::TModuleRec& r = l.table[0];
  EXPECT_EQ(r.Idx1, 0);
  EXPECT_EQ(r.SysID, 6000);
  EXPECT_EQ(r.ModID, 6001u);
  EXPECT_EQ(r.ModulTyp, "HM-LC-Sw1-FM");
  EXPECT_EQ(r.CntDev, 1);
  EXPECT_EQ(r.ModulName, "Schalter");
  EXPECT_EQ(r.ModulBez, "Schaltaktor 1fach");
  EXPECT_EQ(r.SelGroup, "A");
  EXPECT_EQ(r.EditPgm, 6001);
  EXPECT_EQ(r.ResName, "HM_LC_Sw1");
  // The tenth field "(2,A,B)" is split: the leading number becomes the channel count and the rest
  // is stored with semicolons, giving "A;B".
  EXPECT_EQ(r.SpezDevCnt, 2);
  EXPECT_EQ(r.ExtDevInfo, "A;B");
  EXPECT_TRUE(l.messages.empty());
}

TEST(ModuleListFile, FieldRules) {
  // Nine fields each followed by ";" and no tenth: valid, no special channels.
  Loaded nine = load({"6000;1;T;1;N;B;G;6001;R;"});
  ASSERT_EQ(nine.table.size(), 1u);
  EXPECT_EQ(nine.table[0].SpezDevCnt, 0);
  EXPECT_EQ(nine.table[0].ExtDevInfo, "");
  EXPECT_TRUE(nine.messages.empty());
  // Text behind the last ";" is ignored; fields are not trimmed.
  Loaded tail = load({"6000;1; T ;1;N;B;G;6001;R;tail"});
  ASSERT_EQ(tail.table.size(), 1u);
  EXPECT_EQ(tail.table[0].ModulTyp, " T ");
  // "tail" has no closing ";", so it does not count as a tenth field; otherwise it would be a
  // faulty number and the line would be dropped.
  EXPECT_EQ(tail.table[0].SpezDevCnt, 0);
  // Quotes do not protect a separator.
  Loaded quoted = load({"6000;1;\"a;b\";1;"});
  ASSERT_EQ(quoted.table.size(), 1u);
  // The separator inside the quotes splits the name, so b" lands in the device count and fails as
  // a number. The message quotes what is left behind it, "1;", with row 0.
  EXPECT_EQ(quoted.table[0].ModulTyp, "\"a");
  EXPECT_EQ(quoted.messages.texts(), std::vector<std::string>{"Error in 1; Row 0"});
  // At most 1023 characters of a field are kept.
  Loaded longField = load({"6000;1;" + std::string(2000, 'x') + ";"});
  ASSERT_EQ(longField.table.size(), 1u);
  // 2000 characters go in and the field is cut to the limit; the row is kept despite the cut.
  EXPECT_EQ(longField.table[0].ModulTyp.size(), kMaxFieldLength);
}

TEST(ModuleListFile, FaultyFieldsAndLinesWithTheirRows) {
  // Rows are counted from 0. Comment lines are skipped in the count, but empty and blank lines are
  // included, so the faulty eighth field is in row 1.
  Loaded l = load({
      "// a comment does not count",
      "",                                      // row 0
      "6000;1;T;1;N;B;G;x8;R;",                // row 1: field 8 not a number, kept
      "6000;2;T;1;N;B;G;6001;R;;after;",       // row 2: empty tenth field, dropped
      "6000;3;T;1;N;B;G;6001;R;(z,A);after;",  // row 3: tenth not a number, dropped
      "   ",                                   // row 4
      "60a0;4;T;1;N;B;G;6001;R;",              // row 5: SysID not a number, kept
  });
  // A fault in the first nine fields keeps the row with a zero in the number, while a fault in the
  // tenth field drops the row.
  ASSERT_EQ(l.table.size(), 2u);
  EXPECT_EQ(l.table[0].ModID, 1u);
  EXPECT_EQ(l.table[0].EditPgm, 0);
  EXPECT_EQ(l.table[1].ModID, 4u);
  EXPECT_EQ(l.table[1].SysID, 0);
  // Idx1 counts the rows kept in the table, not the lines: the line reported as row 5 has index 1.
  EXPECT_EQ(l.table[1].Idx1, 1);
  // Messages for dropped lines have another form, "Error in line n:" with the text behind the
  // tenth field. Kept rows quote the rest behind the faulty field.
  EXPECT_EQ(l.messages.texts(), (std::vector<std::string>{
                                    "Error in R; Row 1",
                                    "Error in line 2:after;",
                                    "Error in line 3:after;",
                                    "Error in 4;T;1;N;B;G;6001;R; Row 5",
                                }));
}

TEST(ModuleListFile, BadHeaderAndMissingFileAddNothing) {
  ProgramFolder dir;
  dir.write("BAD.KVR", "@KVR316 - xy\r\n6000;1;T;\r\n");
  // One entry is already present, so the size check below shows both that nothing was added and
  // that nothing was cleared.
  std::vector<model::TModuleRec> table(1);
  CatalogMessages messages;
  LoadModuleListFile(dir.path(), "BAD.KVR", table, messages);
  LoadModuleListFile(dir.path(), "NONE.KVR", table, messages);
  dir.list("HUGE.KVR", {"6000;1;T;"});
  // One byte above the limit. The file starts as a well-formed list, so its size alone is the
  // reason for refusing it.
  std::filesystem::resize_file(dir.path() + "/HUGE.KVR", kMaxCatalogFileBytes + 1);
  LoadModuleListFile(dir.path(), "HUGE.KVR", table, messages);
  EXPECT_EQ(table.size(), 1u);
  ASSERT_EQ(messages.texts().size(), 3u);
  EXPECT_EQ(messages.texts()[0], "Invalid KVR-Module-File, Row 1:@KVR316 - xy");
  EXPECT_EQ(messages.texts()[1], "Datei NONE.KVR nicht gefunden");
  EXPECT_EQ(messages.texts()[2],
            "Datei HUGE.KVR ist besch\xE4"
            "digt und wurde nicht gelesen");
}

// The header must be the very first characters of the data. An empty line or a single space before
// it is enough to reject the list, and the message quotes the first line as found.
TEST(ModuleListFile, AListMustStartWithTheHeader) {
  const std::string header = format::makeHeaderLine(42, 'A', 'B');
  const struct {
    std::string bytes, message;
  } cases[] = {
      {"", "Invalid KVR-Module-File, Row 1:"},
      {"6000;1;T;\r\n6000;2;U;\r\n", "Invalid KVR-Module-File, Row 1:6000;1;T;"},
      {"\r\n" + header + "\r\n", "Invalid KVR-Module-File, Row 1:"},
      {" " + header + "\r\n", "Invalid KVR-Module-File, Row 1: " + header},
  };
  for (const auto& c : cases) {
    Loaded l;
    LoadModuleListBytes(c.bytes, "MOD6000.KVR", l.table, l.messages);
    // Rows behind a rejected first line are not read either: the second case holds two well-formed
    // rows and yields none.
    EXPECT_TRUE(l.table.empty()) << c.message;
    EXPECT_EQ(l.messages.texts(), std::vector<std::string>{c.message});
  }
  // The header alone: an empty list, no message.
  Loaded empty;
  LoadModuleListBytes(header + "\r\n", "MOD6000.KVR", empty.table, empty.messages);
  EXPECT_TRUE(empty.table.empty());
  EXPECT_TRUE(empty.messages.empty());
}

TEST(ModuleListFile, AppendsBehindTheTableWithRunningIndices) {
  ProgramFolder dir;
  dir.list("A.KVR", {"6000;1;A;"});
  // Stands for rows of lists loaded earlier. The new row must continue at index 3, since Idx1 has
  // to match its position in the whole table.
  std::vector<model::TModuleRec> table(3);
  CatalogMessages messages;
  LoadModuleListFile(dir.path(), "A.KVR", table, messages);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[3].Idx1, 3);
  EXPECT_EQ(table[3].ModulTyp, "A");
}

// A device-type file may be plain text or scrambled like a list; both must give the same type. A
// comment line ahead of the JSON is accepted.
TEST(DeviceTypeFile, PlainScrambledAndUnusable) {
  const std::vector<std::string> json = {
      "// comment", "{ \"hdwmodule\": {", "  \"system\": \"6000\",",
      "  \"manudescr\": \"HmIP-X\", \"descr\": \"Gert\", \"pict\": \"PX\" } }"};
  std::string plain;
  for (const auto& l : json) plain += l + "\r\n";
  for (const std::string& bytes : {plain, scrambledList(json)}) {
    model::TModulType t;
    // Empty type and description arguments mean that the values from the file are used.
    ASSERT_TRUE(ReadDeviceTypeBytes(bytes, "", "", "x.dev", t));
    EXPECT_EQ(t.Filename, "x.dev");
    EXPECT_EQ(t.System, "6000");
    EXPECT_EQ(t.ModType, "HmIP-X");
    EXPECT_EQ(t.Descr, "Gert");
    EXPECT_EQ(t.PictName, "PX");
  }
  model::TModulType over;
  // Arguments that are not empty win over the file: "T1" replaces "HmIP-X" and "D1" replaces
  // "Gert".
  ASSERT_TRUE(ReadDeviceTypeBytes(plain, "T1", "D1", "x.dev", over));
  EXPECT_EQ(over.ModType, "T1");
  EXPECT_EQ(over.Descr, "D1");
  model::TModulType bad;
  // The first line looks like a header but is not a valid one, so the data is refused and not
  // parsed as plain JSON.
  EXPECT_FALSE(ReadDeviceTypeBytes("@KVR318 - abc\r\n{}\r\n", "", "", "x.dev", bad));
}

TEST(IndexFile, SkipsCommentsAndBlankNamesWarnsForMissingFiles) {
  ProgramFolder dir;
  dir.write("Devices/a.dev", "{\"hdwmodule\":{\"system\":\"6000\",\"manudescr\":\"A\",\"descr\":\"Ad\"}}");
  dir.write("Devices/MOD6001.FIL",
            "// a.dev;X;Y\r\n ;T;D\r\na.dev;;Eigen\r\nmissing.dev;M;\r\n../a.dev;;\r\n");
  ModulTypes out;
  CatalogMessages messages;
  LoadModuleIndexFile(dir.path() + "/Devices/MOD6001.FIL", dir.path(), out, messages);
  // Of five index lines one gives a type: the first is a comment, the second has a blank name and
  // both are skipped silently, while the last two name files that do not exist.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->ModType, "A");
  // Each value is chosen on its own: the index leaves the type empty, so "A" comes from the file,
  // but its description "Eigen" replaces "Ad".
  EXPECT_EQ(out[0]->Descr, "Eigen");
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{MissingDeviceFileText("missing.dev"),
                                                        MissingDeviceFileText("../a.dev")}));
  // A name that is there but no readable file is an error, not a missing file.
  std::filesystem::create_directories(dir.path() + "/Devices/folder.dev");
  CatalogMessages unreadable;
  AddDeviceTypeFileEntry(dir.path(), "", "", "folder.dev", out, unreadable);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(unreadable.texts(), std::vector<std::string>{FileNotFoundText("folder.dev")});
  EXPECT_EQ(
      MissingDeviceFileText("m.dev"),
      "Datei m.dev nicht gefunden\rDas in dieser Datei beschriebene Ger\xE4t kann nicht verwendet werden.");
}

// 23 messages, m0 to m22: the box shows m0 to m19 and sums up the remaining 3 in one line, so it
// stays readable after a badly damaged list.
TEST(CatalogMessages, OneBoxWithTheFirstTwentyAndTheCount) {
  CatalogMessages messages;
  for (int i = 0; i < 23; ++i) messages.error("m" + std::to_string(i));
  std::string box = messages.boxText();
  EXPECT_NE(box.find("m19"), std::string::npos);
  EXPECT_EQ(box.find("m20"), std::string::npos);
  EXPECT_NE(box.find("3 weitere Meldungen"), std::string::npos);
}

}  // namespace
}  // namespace hardware
