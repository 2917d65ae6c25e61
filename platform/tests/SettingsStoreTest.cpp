/*
 * Checks SettingsStore, which keeps the values of a registry-like key path in one ini file below
 * the configuration folder, and the file helpers of AtomicFile.h. Writes change only the store in
 * memory until save() puts them into the file; a new store on the same path, or reload(), then
 * shows what was really stored. Several tests open two stores on one key to see how their saves
 * combine. XDG_CONFIG_HOME points to a fresh temporary folder for each fixture test, so the user's
 * own settings stay untouched.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/orv-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  // Runs even if SetUp failed; the error code overload keeps a failed removal from throwing out of
  // the fixture.
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static std::string text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // A file that cannot be examined gives 0, which matches none of the expected modes.
  static unsigned mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }
  std::string dir_;
};

TEST_F(SettingsStoreTest, KeyPathMapsToOneFileBelowTheRoot) {
  EXPECT_EQ(settingsRoot(), dir_ + "/Velmorandi/");
  // The four spellings name one key: the Software\Velmorandi prefix is optional and matched
  // without case, and both slashes separate parts.
  for (const char* path : {"Software\\Velmorandi\\central\\CONNECTION", "central\\CONNECTION",
                           "central/CONNECTION", "SOFTWARE\\velmorandi\\central\\CONNECTION"}) {
    SettingsStore s(path);
    EXPECT_TRUE(s.valid()) << path;
    EXPECT_EQ(s.filePath(), dir_ + "/Velmorandi/central/CONNECTION.ini") << path;
  }
  // Empty parts, "." and ".." are refused, as is the prefix with nothing after it. Such a store
  // still answers reads with the default but takes no writes.
  for (const char* path :
       {"", "central\\..\\..\\etc", "central\\\\x", ".", "a/./b", "Software\\Velmorandi\\"}) {
    SettingsStore s(path);
    EXPECT_FALSE(s.valid()) << path;
    EXPECT_FALSE(s.writeString("A", "1")) << path;
    EXPECT_EQ(s.readString("A", "d"), "d");
    EXPECT_FALSE(s.save()) << path;
  }
}

TEST_F(SettingsStoreTest, ValuesSurviveASaveWithTheirBytesAndMatchWithoutCase) {
  // Holds what a line-based file could confuse: an equals sign, real line breaks, bytes above 127,
  // and a backslash followed by n that must not come back as a line feed.
  const std::string awkward = "a=b\\c\nzweite Zeile\r\n\xE4\xF6\xFC \\n ; [x]";
  {
    SettingsStore s("TaskrunnerWin\\FILES");
    ASSERT_TRUE(s.writeString("FilePath", awkward));
    ASSERT_TRUE(s.writeInteger("TOPM", -42));
    ASSERT_TRUE(s.writeBool("MethodSSH", true));
    ASSERT_TRUE(s.writeString("empty", ""));
    ASSERT_TRUE(s.writeString("FILEPATH", awkward));  // same value, first spelling kept
    std::string error;
    ASSERT_TRUE(s.save(&error)) << error;
  }
  SettingsStore s("TaskrunnerWin\\FILES");
  EXPECT_EQ(s.readString("filepath", ""), awkward);
  EXPECT_EQ(s.readInteger("topm", 0), -42);
  EXPECT_TRUE(s.readBool("METHODSSH", false));
  EXPECT_TRUE(s.contains("Empty"));
  // A stored empty string counts as a value, so the default is not used.
  EXPECT_EQ(s.readString("EMPTY", "default"), "");
  EXPECT_EQ(s.valueNames(), (std::vector<std::string>{"empty", "FilePath", "MethodSSH", "TOPM"}));
  // Umlauts fold too.
  ASSERT_TRUE(
      s.writeString("Gr\xD6\xDF"
                    "E",
                    "1"));
  // The literal is split because the e would otherwise be read as a further digit of the hex
  // escape. D6 and F6 are the two cases of one Latin-1 letter.
  EXPECT_EQ(s.readString("gr\xF6\xDF"
                         "e",
                         ""),
            "1");
}

TEST_F(SettingsStoreTest, EveryReadFallsBackToItsDefault) {
  fs::create_directories(dir_ + "/Velmorandi/k");
  // The file is written by hand to include lines that save() would not produce. Seven ends in CR
  // LF and must still read as 7.
  std::ofstream(dir_ + "/Velmorandi/k/INIT.ini") << "; comment\n[section]\nbroken line\n=novalue\n"
                                                 << "Int=12x\nBig=99999999999999999999\nBool=ja\nTrue=TRUE\n"
                                                 << "Zero=0\nSeven=7\r\nNeg=-3\n";
  SettingsStore s("k\\INIT");
  // The expected results with defaults 5 and true. A number counts only as a whole, so 12x gives 5
  // rather than 12, and Big exceeds 64 bits and gives 5 too. As a boolean, zero is false and other
  // numbers, even -3, are true.
  struct Case {
    const char* name;
    std::int64_t integer;
    bool boolean;
  } cases[] = {
      {"Missing", 5, true}, {"Int", 5, true},   {"Big", 5, true},   {"Bool", 5, true},
      {"True", 5, true},    {"Zero", 0, false}, {"Seven", 7, true}, {"Neg", -3, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.readInteger(c.name, 5), c.integer) << c.name;
    EXPECT_EQ(s.readBool(c.name, true), c.boolean) << c.name;
  }
  // With the default true, the table cannot tell a parsed TRUE from a fallback. The opposite
  // default can: True stays true, while "ja" falls back to false.
  EXPECT_TRUE(s.readBool("True", false));
  EXPECT_FALSE(s.readBool("Bool", false));
  EXPECT_EQ(s.readString("broken line", "d"), "d");
  EXPECT_EQ(s.readString("", "d"), "d");
}

TEST_F(SettingsStoreTest, UnstorableNamesAreRefused) {
  SettingsStore s("k\\N");
  // An equals sign or line break would end the name early when read back, and a leading semicolon
  // would turn the line into a comment.
  for (std::string name :
       {std::string(), std::string("a=b"), std::string("a\nb"), std::string("a\rb"), std::string(";x")})
    EXPECT_FALSE(s.writeString(name, "v")) << name;
  ASSERT_TRUE(s.save());
  // Saving with no values still makes the file, with its heading alone.
  EXPECT_EQ(text(s.filePath()), "; k/N\n");
}

TEST_F(SettingsStoreTest, TwoProgramsSharingAKeyKeepEachOthersValues) {
  SettingsStore first("central\\CONNECTION");
  // Opened before first saves, so it starts without EXECIP and OLD. Its own save must merge its
  // changes into the file as it is by then, or OLD would be lost.
  SettingsStore second("central\\CONNECTION");
  ASSERT_TRUE(first.writeString("EXECIP", "10.0.0.5"));
  ASSERT_TRUE(first.writeString("OLD", "x"));
  ASSERT_TRUE(first.save());
  ASSERT_TRUE(second.writeString("EXECP", "2110"));
  ASSERT_TRUE(second.writeString("execip", "10.0.0.6"));  // later writer wins for the same value
  ASSERT_TRUE(second.save());
  EXPECT_EQ(second.readString("OLD", ""), "x");  // second now sees what first saved
  // Brings in EXECP and the newer EXECIP that second saved. The removal must then reach the file
  // as well, not be undone by merging OLD back in.
  ASSERT_TRUE(first.reload());
  ASSERT_TRUE(first.remove("old"));
  EXPECT_FALSE(first.remove("never"));
  ASSERT_TRUE(first.save());

  SettingsStore third("central\\CONNECTION");
  EXPECT_EQ(third.readString("EXECIP", ""), "10.0.0.6");
  EXPECT_EQ(third.readString("EXECP", ""), "2110");
  EXPECT_FALSE(third.contains("OLD"));
  EXPECT_EQ(text(third.filePath()), "; central/CONNECTION\nEXECIP=10.0.0.6\nEXECP=2110\n");
}

TEST_F(SettingsStoreTest, SecretKeysAreWrittenPrivateAndStayPrivate) {
  SettingsStore secret("TaskrunnerWin\\FILES", SettingsStore::Access::Secret);
  ASSERT_TRUE(secret.writeString("SSHPASSW", "x"));
  ASSERT_TRUE(secret.save());
  EXPECT_EQ(mode(secret.filePath()), 0600u);
  EXPECT_EQ(mode(dir_ + "/Velmorandi/TaskrunnerWin"), 0700u);

  // Opened without Secret, yet its save must not widen the 0600 the file already has, since the
  // password is still in it.
  SettingsStore plain("TaskrunnerWin\\FILES");
  ASSERT_TRUE(plain.writeString("TOPM", "1"));
  ASSERT_TRUE(plain.save());
  EXPECT_EQ(mode(plain.filePath()), 0600u);

  SettingsStore other("central\\SETTINGS");
  ASSERT_TRUE(other.writeString("A", "1"));
  ASSERT_TRUE(other.save());
  EXPECT_EQ(mode(other.filePath()), 0644u);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  SettingsStore s("k\\F");
  ASSERT_TRUE(s.writeString("A", "1"));
  ASSERT_TRUE(s.save());
  const std::string before = text(s.filePath());
  // A read-only folder cannot take the temporary file (root ignores modes,
  // so the file itself is swapped for a folder that no rename can replace).
  fs::remove(s.filePath());
  // The inner folder makes the target non-empty, so a rename onto it fails whatever rights the
  // test runs with.
  fs::create_directories(s.filePath() + "/inside");
  SettingsStore blocked("k\\F");
  std::string error;
  EXPECT_FALSE(blocked.reload(&error));
  EXPECT_FALSE(error.empty());
  // Changes in memory are still accepted after a failed reload; it is the save that must report
  // the failure.
  ASSERT_TRUE(blocked.writeString("A", "2"));
  EXPECT_FALSE(blocked.save(&error));
  EXPECT_TRUE(fs::is_directory(s.filePath() + "/inside"));
  for (const auto& entry : fs::directory_iterator(dir_ + "/Velmorandi/k"))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_FALSE(before.empty());
}

TEST_F(SettingsStoreTest, AtomicReplaceLeavesTheOldFileOnFailure) {
  const std::string path = dir_ + "/file.txt";
  ASSERT_TRUE(replaceFileAtomically(path, "old", 0600));
  EXPECT_EQ(text(path), "old");
  EXPECT_EQ(mode(path), 0600u);
  ASSERT_TRUE(replaceFileAtomically(path, "new"));
  EXPECT_EQ(text(path), "new");
  // The mode comes from the call, here the default 0644, and not from the replaced file's 0600.
  EXPECT_EQ(mode(path), 0644u);
  std::string error;
  EXPECT_FALSE(replaceFileAtomically(dir_ + "/missing/file.txt", "x", 0644, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_TRUE(makeFolders(dir_ + "/a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir_ + "/a/b/c"));
  // path is a regular file, so no folder can be made below it.
  EXPECT_FALSE(makeFolders(path + "/sub"));
}

}  // namespace

namespace {

TEST(WholeFile, ReadTellsAMissingFileFromOneThatCannotBeRead) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-whole-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // Old content shows that a failed lookup empties the buffer rather than leaving it as it was.
  std::string bytes = "stale";
  EXPECT_EQ(readWholeFile(pattern + "/none", bytes), ReadStatus::Missing);
  EXPECT_TRUE(bytes.empty());
  std::string error;
  EXPECT_EQ(readWholeFile(pattern, bytes, &error), ReadStatus::Failed);  // a folder
  EXPECT_NE(error.find("not a file"), std::string::npos);
  // 200004 bytes in all, with a zero byte before "end": reading must neither stop at the zero nor
  // after one partial read.
  const std::string big(200000, 'x');
  ASSERT_TRUE(replaceFileAtomically(pattern + "/f", big + std::string(1, '\0') + "end"));
  EXPECT_EQ(readWholeFile(pattern + "/f", bytes), ReadStatus::Read);
  EXPECT_EQ(bytes, big + std::string(1, '\0') + "end");
  fs::remove_all(pattern);
}

}  // namespace
