#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/TempDir.h"

namespace {

// The flushes and renames of this process while a test traces them, with
// the path each one concerns.
std::atomic<bool> tracing{false};
std::mutex traceLock;
std::vector<std::string> traced;

void trace(const std::string& call) {
  std::lock_guard lock(traceLock);
  traced.push_back(call);
}

std::string pathOfFd(int fd) {
  char buf[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("?");
}

}  // namespace

// The test binary's own fsync and rename stand before the C library's: they
// note each call and then make the real system call.
extern "C" int fsync(int fd) {
  if (tracing) trace("fsync " + pathOfFd(fd));
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
  if (tracing) trace(std::string("rename ") + to);
  return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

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

namespace {

// A power cut right after the save must find the new file: its bytes are
// flushed before the rename, and the folder, which holds the rename, after it.
TEST(AtomicFileWriter, TheFileIsFlushedBeforeItsRenameAndTheFolderAfterIt) {
  testsupport::TempDir dir;
  dir.write("f.txt", "alt");
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  {
    std::lock_guard lock(traceLock);
    traced.clear();
  }
  tracing = true;
  std::string error;
  const bool saved = platform::replaceFileAtomically(dir.file("f.txt"), "neu", 0644, &error);
  tracing = false;
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(dir.read("f.txt"), "neu");
  std::lock_guard lock(traceLock);
  ASSERT_EQ(traced.size(), 3u) << ::testing::PrintToString(traced);
  EXPECT_EQ(traced[0].rfind("fsync " + folder + "/f.txt.tmp", 0), 0u) << traced[0];
  EXPECT_EQ(traced[1], "rename " + dir.file("f.txt"));
  EXPECT_EQ(traced[2], "fsync " + folder);
}

}  // namespace
