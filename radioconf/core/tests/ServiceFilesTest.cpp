/*
 * Checks loading and saving of the service configuration against real files. SetUp makes a fresh
 * temporary folder and derives the paths from it; the tests place files or folders there, call the
 * load and save functions and then look at the bytes and permission bits on disk. A first save,
 * later saves with their save copy, the ids file and the refused cases are covered.
 */
#include "radioconf/core/ServiceFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "format/TextLines.h"
#include "radioconf/core/ConfigWriter.h"

using namespace radioconf;
namespace fs = std::filesystem;

namespace {

class ServiceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X, so it needs the string's own writable buffer.
    std::string pattern = fs::temp_directory_path().string() + "/orv-radioconf-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern + "/";
    paths_ = ServicePaths::under(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  static std::string text(const std::string& path) {
    std::string bytes;
    format::readFileBytes(path, bytes);
    return bytes;
  }
  static void put(const std::string& path, const std::string& bytes) {
    // An ofstream does not create folders, so the parent must exist first.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static unsigned mode(const std::string& path) {
    struct stat st {};
    // A missing file gives 0, which can never pass for 0600. The mask cuts off the file type bits.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }
  std::string root_;
  ServicePaths paths_;
};

TEST_F(ServiceFilesTest, PathsLieInTheServiceFolder) {
  EXPECT_EQ(paths_.conf, root_ + "BidCoS-Service/bidcos.conf");
  EXPECT_EQ(paths_.save, root_ + "BidCoS-Service/bidcos.conf_save");
  EXPECT_EQ(paths_.ids, root_ + "BidCoS-Service/ids");
}

TEST_F(ServiceFilesTest, SavingKeepsThePreviousFileAndWritesBothPrivately) {
  ServiceConfig config;
  EXPECT_EQ(loadServiceConfig(paths_, config), LoadStatus::Missing);
  // No folder and no file yet: both are made; no save copy of nothing.
  ASSERT_TRUE(saveServiceConfig(paths_, config));
  const std::string first = text(paths_.conf);
  EXPECT_EQ(first, writeServiceConfig(config));
  EXPECT_FALSE(fs::exists(paths_.save));
  EXPECT_EQ(mode(paths_.conf), 0600u);

  ASSERT_EQ(loadServiceConfig(paths_, config), LoadStatus::Loaded);
  // Makes the second file differ from the first, so the copy can be told from the new file.
  config.interfaces.add({kUsbInterface, "Neu", "KEQ9", "", "geheim", true});
  ASSERT_TRUE(saveServiceConfig(paths_, config));
  EXPECT_EQ(text(paths_.save), first);
  EXPECT_EQ(mode(paths_.save), 0600u);
  EXPECT_NE(text(paths_.conf).find("Encryption Key = geheim\r\n"), std::string::npos);

  ASSERT_TRUE(saveServiceConfig(paths_, config));  // an older copy is replaced
  EXPECT_EQ(text(paths_.save), text(paths_.conf));
  for (const auto& entry : fs::directory_iterator(paths_.folder))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(ServiceFilesTest, IdsIsCreatedOnlyWhenMissing) {
  ASSERT_TRUE(saveServiceConfig(paths_, ServiceConfig{}));
  EXPECT_EQ(text(paths_.ids), "BidCoS-Address = 4321\r\n");

  // Plain line feed and no line end at the end: rewriting the file in the writer's own style would
  // show.
  const std::string own = "BidCoS-Address = 0x1A2B3C\n# mine";
  put(paths_.ids, own);
  ASSERT_TRUE(saveServiceConfig(paths_, ServiceConfig{}));
  EXPECT_EQ(text(paths_.ids), own);
  EXPECT_TRUE(createIdsIfMissing(paths_));
  EXPECT_EQ(text(paths_.ids), own);
}

TEST_F(ServiceFilesTest, AFileThatCannotBeReadIsReportedAndNeverReplaced) {
  // A folder in the file's place cannot be read as a file, and because it is not empty, a rename
  // cannot replace it either.
  fs::create_directories(paths_.conf + "/not-a-file");
  ServiceConfig config;
  EXPECT_EQ(loadServiceConfig(paths_, config), LoadStatus::Unreadable);
  EXPECT_FALSE(saveServiceConfig(paths_, config));
  EXPECT_TRUE(fs::is_directory(paths_.conf + "/not-a-file"));
}

TEST_F(ServiceFilesTest, NothingIsReplacedWhenTheCopyOrTheValuesFail) {
  put(paths_.conf, "Listen Port = 2002\n");
  fs::create_directories(paths_.save + "/blocked");  // the save copy cannot be written
  ServiceConfig config;
  ASSERT_EQ(loadServiceConfig(paths_, config), LoadStatus::Loaded);
  std::string error;
  EXPECT_FALSE(saveServiceConfig(paths_, config, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(text(paths_.conf), "Listen Port = 2002\n");

  fs::remove_all(paths_.save);
  // Written as it is, this key would put a second "Listen Port" line into the file.
  config.interfaces.add({kLanInterface, "x", "S", "", "a\nListen Port = 1", true});
  EXPECT_FALSE(saveServiceConfig(paths_, config));
  EXPECT_EQ(text(paths_.conf), "Listen Port = 2002\n");
  // The values are refused before a save copy is made.
  EXPECT_FALSE(fs::exists(paths_.save));
}

}  // namespace
