#include "platform/FileMoves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "testsupport/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::size_t openDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The descriptors held for the released files are closed in the end.
bool descriptorsBackTo(std::size_t n) {
  for (int i = 0; i < 500 && openDescriptors() > n; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return openDescriptors() <= n;
}

TEST(FileMoves, MoveOverReplacesInOneStepAndFailsWithoutHarm) {
  testsupport::TempDir dir;
  const std::size_t before = openDescriptors();
  dir.write("new", "neu");
  dir.write("old", std::string(1 << 20, 'a'));
  ASSERT_TRUE(platform::moveOver(dir.file("new"), dir.file("old")));
  EXPECT_EQ(dir.read("old"), "neu");
  EXPECT_FALSE(fs::exists(dir.file("new")));

  // No file under the name yet.
  dir.write("new", "zwei");
  ASSERT_TRUE(platform::moveOver(dir.file("new"), dir.file("fresh")));
  EXPECT_EQ(dir.read("fresh"), "zwei");

  // A link in the name's place is replaced, the file it points to stays.
  dir.write("target", "bleibt");
  fs::create_symlink(dir.file("target"), dir.file("link"));
  dir.write("new", "drei");
  ASSERT_TRUE(platform::moveOver(dir.file("new"), dir.file("link")));
  EXPECT_FALSE(fs::is_symlink(dir.file("link")));
  EXPECT_EQ(dir.read("link"), "drei");
  EXPECT_EQ(dir.read("target"), "bleibt");

  // A missing source or a folder in the name's place: nothing changes.
  EXPECT_FALSE(platform::moveOver(dir.file("missing"), dir.file("old")));
  EXPECT_EQ(dir.read("old"), "neu");
  dir.write("folder/inside", "x");
  dir.write("new", "vier");
  EXPECT_FALSE(platform::moveOver(dir.file("new"), dir.file("folder")));
  EXPECT_EQ(dir.read("new"), "vier");
  EXPECT_EQ(dir.read("folder/inside"), "x");
  EXPECT_TRUE(descriptorsBackTo(before));
}

TEST(FileMoves, RemoveFile) {
  testsupport::TempDir dir;
  const std::size_t before = openDescriptors();
  dir.write("big", std::string(1 << 20, 'a'));
  EXPECT_TRUE(platform::removeFile(dir.file("big")));
  EXPECT_FALSE(fs::exists(dir.file("big")));
  EXPECT_TRUE(platform::removeFile(dir.file("big")));
  dir.write("folder/inside", "x");
  EXPECT_FALSE(platform::removeFile(dir.file("folder")));
  EXPECT_EQ(dir.read("folder/inside"), "x");
  EXPECT_TRUE(descriptorsBackTo(before));
}

}  // namespace
