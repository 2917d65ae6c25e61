#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/TempDir.h"

namespace {

int filesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFileWriter, PartsReplaceTheOldFileOnlyAtTheCommit) {
  testsupport::TempDir dir;
  dir.write("f.txt", "alt");
  platform::AtomicFileWriter file;
  std::string error;
  ASSERT_TRUE(file.open(dir.file("f.txt"), 0644, &error)) << error;
  ASSERT_TRUE(file.append("eins ", &error)) << error;
  ASSERT_TRUE(file.append(std::string(300000, 'x'), &error)) << error;
  EXPECT_EQ(dir.read("f.txt"), "alt");
  ASSERT_TRUE(file.commit(&error)) << error;
  EXPECT_EQ(dir.read("f.txt"), "eins " + std::string(300000, 'x'));
  EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(AtomicFileWriter, AnUncommittedWriterLeavesTheOldFileAndNoTemporary) {
  testsupport::TempDir dir;
  dir.write("f.txt", "alt");
  {
    platform::AtomicFileWriter file;
    ASSERT_TRUE(file.open(dir.file("f.txt")));
    ASSERT_TRUE(file.append("neu"));
  }
  EXPECT_EQ(dir.read("f.txt"), "alt");
  EXPECT_EQ(filesIn(dir.path()), 1);

  platform::AtomicFileWriter abandoned;
  ASSERT_TRUE(abandoned.open(dir.file("f.txt")));
  abandoned.abandon();
  std::string error;
  EXPECT_FALSE(abandoned.append("neu", &error));
  EXPECT_FALSE(abandoned.commit(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.read("f.txt"), "alt");
  EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(AtomicFileWriter, AMissingFolderFailsAtOpen) {
  testsupport::TempDir dir;
  platform::AtomicFileWriter file;
  std::string error;
  EXPECT_FALSE(file.open(dir.file("fehlt/f.txt"), 0644, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
