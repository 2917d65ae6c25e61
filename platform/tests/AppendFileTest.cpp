#include "platform/AppendFile.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/TempDir.h"

namespace {

// A line that meets a full disk halfway is taken back whole; once there is
// room again the next line starts on a line of its own.
TEST(AppendFile, ALineCutOffByAFullDiskIsTakenBackWhole) {
  testsupport::TempDir dir;
  if (::mount("tmpfs", dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
    GTEST_SKIP() << "no file system can be mounted here";
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{dir.path()};

  platform::AppendFile file;
  file.setPath(dir.file("history.hst"));
  ASSERT_TRUE(file.append("26.12.2026/01:30:48;WERT65;7;[1]\n"));
  {
    std::ofstream fill(dir.file("fill"), std::ios::binary);
    const std::string block(1024, '\0');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
    }
  }
  // Longer than what is left of the file's last page.
  const std::string record = "26.12.2026/01:30:49;WERT66;" + std::string(4500, '8') + ";[1]\n";
  EXPECT_FALSE(file.append(record));
  EXPECT_EQ(dir.read("history.hst"), "26.12.2026/01:30:48;WERT65;7;[1]\n");

  std::filesystem::remove(dir.file("fill"));
  ASSERT_TRUE(file.append("26.12.2026/01:30:56;WERT0;9;[1]\n"));
  EXPECT_EQ(dir.read("history.hst"), "26.12.2026/01:30:48;WERT65;7;[1]\n26.12.2026/01:30:56;WERT0;9;[1]\n");
  file.close();
}

}  // namespace
