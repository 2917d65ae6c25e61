/*
 * Checks that the control program's settings are loaded, defaulted and saved as expected, using
 * real settings files. The fixture points XDG_CONFIG_HOME at a fresh temporary directory, so each
 * test starts without stored values. Tests write single values through SettingsStore, call
 * loadCtrlSettings or saveCtrlSettings, and compare the fields or the text of the written files.
 */
#include "centralctl/core/CtrlSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/SettingsStore.h"

using namespace centralctl;
namespace fs = std::filesystem;

namespace {

class CtrlSettingsTest : public ::testing::Test {
 protected:
  // The variable must be set before the first store is opened, or the test would read and write
  // the settings of the user running it.
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/orv-ctrl-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
  }
  // A backslash in the key becomes a directory on disk: "TaskrunnerWin\\FILES" ends up in
  // TaskrunnerWin/FILES.ini. Saving at once makes the value visible to the next load.
  static void put(const char* key, const char* name, const std::string& value) {
    platform::SettingsStore s(key);
    s.writeString(name, value);
    s.save();
  }
  std::string fileText(const std::string& relative) const {
    // A missing file gives an empty text and no failure of its own.
    std::ifstream in(dir_ + "/Velmorandi/" + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir_;
};

TEST_F(CtrlSettingsTest, OverwriteChoicesAndTransferMethodFromTheirValues) {
  // Places two to four of TOPM stand for the three choices, and only the capital letter turns one
  // on. A place the text doesn't reach counts as on: "TOP" still gives macro true, and a missing
  // value gives all three. For MethodSSH a number other than 0 means true, so "-1" does too, while
  // "x" or no value means false.
  struct Case {
    const char* topm;  // nullptr: missing
    const char* methodSsh;
    bool obj, psim, macro, ssh;
  } cases[] = {
      {"TOPM", "1", true, true, true, true},       {"T.P.", "0", false, true, false, false},
      {"TOP", "7", true, true, true, true},        {"T...", "-1", false, false, false, true},
      {nullptr, nullptr, true, true, true, false}, {"to.m", "x", false, false, false, false},
  };
  for (const Case& c : cases) {
    // Without this, a value written by an earlier case would still be there for the case that
    // needs it missing.
    fs::remove_all(dir_ + "/Velmorandi");
    put("TaskrunnerWin\\FILES", "FILEPATH", "/home/user/Haus/");
    if (c.topm) put("TaskrunnerWin\\FILES", "TOPM", c.topm);
    if (c.methodSsh) put("TaskrunnerWin\\FILES", "MethodSSH", c.methodSsh);
    const CtrlSettings s = loadCtrlSettings();
    const std::string name = c.topm ? c.topm : "(none)";
    EXPECT_EQ(s.filePath, "/home/user/Haus/") << name;
    EXPECT_EQ(s.delObjTimeTabs, c.obj) << name;
    EXPECT_EQ(s.delPSimTimeTabs, c.psim) << name;
    EXPECT_EQ(s.delMacroTimeTabs, c.macro) << name;
    EXPECT_EQ(s.methodSSH, c.ssh) << name;
  }
  EXPECT_EQ(topmText(true, false, true), "TO.M");
  EXPECT_EQ(topmText(false, false, false), "T...");
}

TEST_F(CtrlSettingsTest, ConnectionComesFromTheSharedKeyOrTheOlderOne) {
  CtrlSettings none = loadCtrlSettings();
  EXPECT_EQ(none.centralAddress, "");
  EXPECT_EQ(none.enginePort, 0);
  EXPECT_FALSE(none.localHost);
  EXPECT_FALSE(none.showTimeControlReset);

  // An address alone is enough here: the port then becomes 2110 and localHost true, unlike the 0
  // and false of an empty store.
  put("Tessavin\\CONNECTION", "EXECIP", "192.168.1.9");
  CtrlSettings older = loadCtrlSettings();
  EXPECT_EQ(older.centralAddress, "192.168.1.9");
  EXPECT_EQ(older.enginePort, 2110);
  EXPECT_TRUE(older.localHost);

  // The older key is still present, so this shows that the shared key wins when both hold an
  // address.
  put("central\\CONNECTION", "EXECIP", "10.0.0.2");
  put("central\\CONNECTION", "EXECP", "2111");
  put("central\\CONNECTION", "LOCALHOST", "0");
  put("k-varenta\\INITALL", "REL", "1");
  CtrlSettings shared = loadCtrlSettings();
  EXPECT_EQ(shared.centralAddress, "10.0.0.2");
  EXPECT_EQ(shared.enginePort, 2111);
  EXPECT_FALSE(shared.localHost);
  EXPECT_TRUE(shared.showTimeControlReset);
}

TEST_F(CtrlSettingsTest, SavingSealsThePasswordAndStoresThePortOrItsDefault) {
  CtrlSettings s;
  s.sshPassword = "Kennwort-123";
  s.centralAddress = "10.0.0.3";
  s.delPSimTimeTabs = false;
  s.methodSSH = true;
  // "abc" is no port number, so the default 2110 is stored.
  ASSERT_TRUE(saveCtrlSettings(s, "abc"));
  const std::string files = fileText("TaskrunnerWin/FILES.ini");
  EXPECT_EQ(files.find("Kennwort"), std::string::npos);  // never in the clear
  // The search above would also succeed on an empty file; this one proves that the password was
  // written, in its sealed form.
  EXPECT_NE(files.find("SSHPASSW=us1:"), std::string::npos);
  EXPECT_NE(files.find("TOPM=TO.M"), std::string::npos);
  EXPECT_NE(files.find("REL=4.98 / 210614"), std::string::npos);
  EXPECT_NE(files.find("MethodSSH=1"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ + "/Velmorandi/TaskrunnerWin/FILES.ini").c_str(), &st), 0);
  // The mask keeps the permission bits only; 0600 lets just the owner read and write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(fileText("central/CONNECTION.ini").find("EXECP=2110"), std::string::npos);

  const CtrlSettings back = loadCtrlSettings();
  EXPECT_EQ(back.sshPassword, "Kennwort-123");
  EXPECT_FALSE(back.delPSimTimeTabs);
  EXPECT_EQ(back.enginePort, 2110);

  // An old value in the clear is taken as it is and sealed by the next save.
  put("TaskrunnerWin\\FILES", "SSHPASSW", "alt-im-klartext");
  CtrlSettings old = loadCtrlSettings();
  EXPECT_EQ(old.sshPassword, "alt-im-klartext");
  ASSERT_TRUE(saveCtrlSettings(old, "2112"));
  EXPECT_EQ(fileText("TaskrunnerWin/FILES.ini").find("alt-im-klartext"), std::string::npos);
  EXPECT_EQ(loadCtrlSettings().enginePort, 2112);
}

}  // namespace
