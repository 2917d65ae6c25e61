// The temporary files of cut-off atomic writes, found and removed beside
// their target and nowhere else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileReplace.h"
#include "engine/core/tests/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FileReplace, LeftoverTempFilesOfTheTargetAreRemovedOthersStay) {
  testing::TempDir dir;
  const std::string target = dir.prefix() + "ObjTT.TCF";
  ASSERT_TRUE(replaceFileContents(target, "O&LICHT&0\n"));
  fs::create_directory(dir.prefix() + "sub");
  fs::create_directory(dir.prefix() + "ObjTT.TCF.tmpDIRxyz");
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {"ObjTT.TCF.tmpAb12Cd", true},   {"ObjTT.TCF.tmp000000", true},   {"ObjTT.TCF.tmpAb12C", false},
      {"ObjTT.TCF.tmpAb12Cde", false}, {"ObjTT.TCF.tmpAb-2Cd", false},  {"ObjTT.TCF.TMPAb12Cd", false},
      {"PSiTT.TCF.tmpAb12Cd", false},  {"xObjTT.TCF.tmpAb12Cd", false}, {"sub/ObjTT.TCF.tmpAb12Cd", false},
  };
  for (const auto& c : cases) std::ofstream(dir.prefix() + c.name) << "halb";
  // A link of the pattern is not followed nor removed.
  fs::create_symlink(dir.prefix() + "sub", dir.prefix() + "ObjTT.TCF.tmpLINK00");

  EXPECT_EQ(removeLeftoverTempFiles(target), 2);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.prefix() + c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir.prefix() + "ObjTT.TCF.tmpDIRxyz"));
  EXPECT_TRUE(fs::is_symlink(dir.prefix() + "ObjTT.TCF.tmpLINK00"));
  std::ifstream in(target);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "O&LICHT&0");
  EXPECT_EQ(removeLeftoverTempFiles(target), 0);

  // A target without folder is looked for in the working folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  std::ofstream("TRInfo.txt.tmpQwErTy") << "halb";
  EXPECT_EQ(removeLeftoverTempFiles("TRInfo.txt"), 1);
  EXPECT_FALSE(fs::exists("TRInfo.txt.tmpQwErTy"));
  fs::current_path(cwd);
}

}  // namespace
}  // namespace engine
