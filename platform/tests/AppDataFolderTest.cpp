/*
 * Points the XDG variables and HOME into a new temporary folder and checks which paths the two
 * lookups return. The environment belongs to the whole process, so each test puts HOME back and
 * unsets its XDG variables before it removes the folder.
 */
#include "platform/AppDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/SettingsStore.h"
#include "platform/UserDataFolder.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(AppDataFolder, SettingOverridesTheXdgDataFolder) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-appdata-XXXXXX";
  // mkdtemp replaces the X characters in place, so from here on pattern holds the real folder
  // name.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
  EXPECT_EQ(commonAppDataFolder(), pattern + "/data/Velmorandi/");
  ::unsetenv("XDG_DATA_HOME");
  // Kept as a copy, since the pointer from getenv may not outlive the setenv that follows.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", pattern.c_str(), 1);
  EXPECT_EQ(commonAppDataFolder(), pattern + "/.local/share/Velmorandi/");

  SettingsStore s("Platform");
  ASSERT_TRUE(s.writeString("CommonAppData", "/srv/shared"));
  ASSERT_TRUE(s.save());
  // The setting was written without a final slash; the result has one.
  EXPECT_EQ(commonAppDataFolder(), "/srv/shared/");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", home.c_str(), 1);
  fs::remove_all(pattern);
}

TEST(UserDataFolder, IsMadeBelowTheXdgDataFolderPerProgram) {
  std::string pattern = fs::temp_directory_path().string() + "/orv-userdata-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  ::setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
  // Only the temporary folder exists so far, so the call itself has to make all three levels below
  // it.
  EXPECT_EQ(userDataFolder("Panorel"), pattern + "/data/Velmorandi/Panorel/");
  EXPECT_TRUE(fs::is_directory(pattern + "/data/Velmorandi/Panorel"));
  // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", pattern.c_str(), 1);
  ::setenv("XDG_DATA_HOME", "relativ", 1);
  EXPECT_EQ(userDataFolder("Orvantium"), pattern + "/.local/share/Velmorandi/Orvantium/");
  EXPECT_TRUE(fs::is_directory(pattern + "/.local/share/Velmorandi/Orvantium"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", home.c_str(), 1);
  fs::remove_all(pattern);
}
