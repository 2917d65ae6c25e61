/*
 * Checks on a real file system that an atomic write either replaces the whole file or leaves the
 * old state, and that a scrambled file can be read back. Each fixture test works in a fresh
 * directory, so counting its entries reveals a forgotten temporary file.
 */
#include "format/TextLines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "format/ScrambledFile.h"

namespace {

namespace fs = std::filesystem;

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "format-lines-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, hence the writable buffer.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AtomicWrite, ReplacesTheOldFileAndLeavesNoTemporary) {
  const std::string path = (dir_ / "Projekt.SPG").string();
  std::string error;
  ASSERT_TRUE(format::writeFileAtomically(path, "alt\r\n", &error)) << error;
  // The length 7 is given because the text holds a zero byte, at which a plain literal would end.
  ASSERT_TRUE(format::writeFileAtomically(path, std::string("neu\0\xFF\r\n", 7), &error)) << error;
  std::string bytes;
  ASSERT_TRUE(format::readFileBytes(path, bytes));
  EXPECT_EQ(bytes, std::string("neu\0\xFF\r\n", 7));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // The replacement takes the mode asked for, not the 0644 of the file it replaces.
  ASSERT_TRUE(format::writeFileAtomically(path, "geheim", &error, 0600));
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicWrite, FailureKeepsTheOldFile) {
  const std::string missing = (dir_ / "no-such-dir" / "x.KEX").string();
  std::string error;
  EXPECT_FALSE(format::writeFileAtomically(missing, "x", &error));
  EXPECT_FALSE(error.empty());

  // A directory in the way of the rename: the old entry stays, no temporary is left.
  const fs::path blocker = dir_ / "blocker";
  fs::create_directory(blocker);
  fs::create_directory(blocker / "inside");
  EXPECT_FALSE(format::writeFileAtomically(blocker.string(), "x", &error));
  EXPECT_TRUE(fs::is_directory(blocker / "inside"));
  // The iterator does not descend, so the one entry is the blocker itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, WriterSaveAndReadBack) {
  // Writer and header line must be given the same key.
  format::ScrambledTextWriter writer(66, format::makeHeaderLine(66, '0', 'z'));
  ASSERT_TRUE(writer.addLine("TypDef=Licht;1Z:aus;2Z:an"));
  const std::string path = (dir_ / "k-varenta.GLD").string();
  ASSERT_TRUE(writer.save(path));
  format::ScrambledText text = format::readScrambledFile(path);
  ASSERT_TRUE(text.ok) << text.error;
  // The header line is not counted among the lines read.
  ASSERT_EQ(text.lines.size(), 1u);
  EXPECT_EQ(text.lines[0].text, "TypDef=Licht;1Z:aus;2Z:an");
}

}  // namespace
