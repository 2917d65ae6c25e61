/*
 * Checks what LoadSettings takes from the stored keys, which key wins when several give a value,
 * and what SaveSettings writes. Each test starts in its own temporary home, stores the values it
 * needs, and then loads. Several load twice into the same object to show that a later load
 * replaces earlier results.
 */
#include "visuclient/core/ClientSettings.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "testsupport/TempHome.h"

namespace {

using platform::SettingsStore;
using visu::ClientSettings;

// Names not given keep their stored values, which the tests that store twice under one key rely
// on. A failed save ends only this helper, not the calling test.
void store(const char* key, std::initializer_list<std::pair<const char*, const char*>> values) {
  SettingsStore s(key);
  for (const auto& [name, value] : values) s.writeString(name, value);
  ASSERT_TRUE(s.save());
}

// Nothing is stored beforehand, so the values read back after saving are the defaults.
TEST(ClientSettings, FirstStartWritesTheDefaultsAtExit) {
  testsupport::TempHome home;
  ClientSettings s;
  visu::LoadSettings(s);
  EXPECT_EQ(s.Config.IPPortCent, 2110);
  EXPECT_EQ(s.Config.IPPortOwn, 3100);
  EXPECT_FALSE(s.Config.AutoConnect);
  EXPECT_TRUE(s.Config.CheckAliveConnection);
  EXPECT_FALSE(s.Config.ShowAllObjects || s.Config.ConListEnabled || s.Config.DisableSpeech);
  EXPECT_TRUE(s.BitmapsEnabled());
  ASSERT_TRUE(visu::SaveSettings(s, {0, "..."}));

  SettingsStore connect("Panorel\\CONNECT"), init("Panorel\\INIT");
  EXPECT_EQ(connect.readString("IPPORTC", ""), "2110");
  EXPECT_EQ(connect.readString("IPPORTO", ""), "3100");
  EXPECT_EQ(connect.readString("ALIVECHECK", ""), "1");
  EXPECT_EQ(connect.readString("AUTOCON", ""), "0");
  EXPECT_FALSE(connect.contains("LASTCON"));
  EXPECT_EQ(init.readString("REL", ""), "2.78 / 210514");
  EXPECT_EQ(init.readInteger("AUTOTOP", 0), 10);
  EXPECT_EQ(init.readInteger("AUTOLEFT", 0), 10);
  EXPECT_EQ(init.readInteger("AUTOWIDTH", 0), 640);
  EXPECT_EQ(init.readInteger("AUTOHEIGHT", 0), 480);
}

// The release text is replaced by loading alone, without SaveSettings, and the stored width of 800
// is kept instead of the default 640.
TEST(ClientSettings, OlderReleaseIsRewrittenAtStart) {
  testsupport::TempHome home;
  store("Panorel\\INIT", {{"REL", "2.70 / 200101"}, {"AUTOWIDTH", "800"}});
  ClientSettings s;
  visu::LoadSettings(s);
  EXPECT_EQ(SettingsStore("Panorel\\INIT").readString("REL", ""), "2.78 / 210514");
  EXPECT_EQ(s.Config.AutoWidth, 800);
}

TEST(ClientSettings, OlderSharedKeyGivesTheFirstStartCentral) {
  testsupport::TempHome home;
  store("Tessavin\\CONNECTION", {{"EXECIP", "192.168.1.5"}, {"EXECP", "2111"}});
  ClientSettings s;
  visu::LoadSettings(s);
  EXPECT_EQ(s.Config.IPAdrCent, "192.168.1.5");
  EXPECT_EQ(s.Config.IPPortCent, 2111);

  // Once the client's own key exists it holds.
  store("Panorel\\CONNECT", {{"IPADRC", "10.0.0.2"}});
  // The own key has no port, and the result is the default 2110, not 2111: the older key is not
  // used to fill single gaps.
  visu::LoadSettings(s);
  EXPECT_EQ(s.Config.IPAdrCent, "10.0.0.2");
  EXPECT_EQ(s.Config.IPPortCent, 2110);
}

TEST(ClientSettings, ConfigurationProgramsPictureFolderLocksTheClientsOwn) {
  testsupport::TempHome home;
  // Both configuration keys name a folder; the first one stored here wins over the second and over
  // the client's own.
  store("k-varenta\\INITALL", {{"DIRBMP", "/srv/bilder/"}});
  store("OrvantiumTK\\INITALL", {{"DIRBMP", "/alt/"}});
  store("Panorel\\STARTVAL", {{"DIRBMP", "/eigen/"}});
  ClientSettings s;
  visu::LoadSettings(s);
  EXPECT_TRUE(s.ConfiguratorFound);
  EXPECT_EQ(s.Config.DirBMP, "/srv/bilder/");
  EXPECT_FALSE(s.BitmapsEnabled());

  // With this value set the client's own folder counts again, although the configuration keys are
  // still there.
  store("Panorel\\STARTVAL", {{"NOBMLOCK", "1"}});
  visu::LoadSettings(s);
  EXPECT_EQ(s.Config.DirBMP, "/eigen/");
  EXPECT_TRUE(s.BitmapsEnabled());
}

TEST(ClientSettings, LastConnectionOnlyWithTheListInUse) {
  testsupport::TempHome home;
  store("Panorel\\STARTVAL", {{"CONLIST", "1"}, {"CONNECTCNT", "2"}});
  store("Panorel\\CONNECT", {{"LASTCON", "Haus"}});
  ClientSettings s;
  visu::LoadSettings(s);
  EXPECT_EQ(s.LastConnection, "Haus");
  // Only the count changes here. The name is still stored, so the second load must empty the field
  // that held "Haus".
  store("Panorel\\STARTVAL", {{"CONNECTCNT", "0"}});
  visu::LoadSettings(s);
  EXPECT_EQ(s.LastConnection, "");
}

}  // namespace
