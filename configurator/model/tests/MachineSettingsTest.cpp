/*
 * Reads and writes the machine's settings through a store of ini files and checks defaults, a full
 * round trip, older keys and the change of release. The fixture turns the user's configuration and
 * data folders to a temporary one, so no real settings are read or changed. Tests fill a project
 * or the store first and then read, often a second time into a fresh project. The order matters,
 * because reading changes the store too: it records the release and uses up the older keys.
 */
#include "configurator/model/MachineSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "configurator/model/tests/SampleHouse.h"
#include "platform/SettingsStore.h"

namespace model {
namespace {

class MachineSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument replaces a value that is already set. The variables must be in place
    // before the first access to the settings in a test.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (dir.path() + "/data").c_str(), 1);
    p.ProgramFolder = "/opt/orv/";
  }
  void TearDown() override {
    // The variables belong to the whole process, so a later test would otherwise still look in
    // this test's folder.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  // Returns the raw text of a store's file, to check what really lies on disk and not what the
  // reader makes of it. The slashes in the key stand where the store's own key has backslashes.
  std::string store(const std::string& key) {
    return testing::ReadFile(dir.path() + "/Velmorandi/" + key + ".ini");
  }
  testing::TempDir dir;
  Project p;
};

TEST_F(MachineSettings, EmptyStoreGivesEveryDefault) {
  ReadSettingsFromRegistry(p);
  const TEinstData& e = p.Einst;
  EXPECT_EQ(p.BitmapFolder, "/opt/orv/BMP");
  // The projects lie in the user's data folder, made at once; the program
  // folder is not the user's to write.
  EXPECT_EQ(p.DataFolder, dir.path() + "/data/Velmorandi/Orvantium/SPG");
  EXPECT_TRUE(std::filesystem::is_directory(p.DataFolder));
  EXPECT_EQ(e.PortOwn, 3101);
  EXPECT_EQ(e.PortTaskR, 2110);
  EXPECT_TRUE(e.TaskRInCent);
  EXPECT_TRUE(e.AutoLoad);
  EXPECT_FALSE(e.AutoSave);
  EXPECT_EQ(e.AutoSaveMinutes, 15);
  EXPECT_EQ(e.SaveFilesCount, 1);
  EXPECT_EQ(e.RequestLimitStart, 1);
  // Window positions that were never stored read as -1.
  EXPECT_EQ(e.InfoWinTop, -1);
  EXPECT_EQ(e.MainWinLeft, -1);
  EXPECT_DOUBLE_EQ(p.Astro.GeoLang, 10.5);
  EXPECT_DOUBLE_EQ(p.Astro.GeoBreit, 51.5);
  EXPECT_EQ(e.AktFont, "Courier New");
  EXPECT_EQ(e.AktFontSize, 10);
  EXPECT_EQ(p.MailData.SMTPServerPort, 25);
  EXPECT_EQ(p.MailData.SSLIdx, 1);
  EXPECT_TRUE(p.MailData.Authenticate);
  EXPECT_TRUE(e.DelObjTTPC && e.DelMacTTPC && e.DelPSiTTPC);
  EXPECT_TRUE(e.DeactivateBidCos);
  EXPECT_TRUE(p.FirstProgramRun);
  // A first run has no earlier release to compare with, so it reports no change, but the read
  // already stores the current release for the next start.
  EXPECT_TRUE(p.ChangedRelease.empty());
  EXPECT_EQ(platform::SettingsStore("k-varenta\\INITALL").readString("REL", ""), kReleaseText);
  EXPECT_TRUE(p.CurrentProjectFile.empty());
}

TEST_F(MachineSettings, WrittenValuesReadBack) {
  TEinstData& e = p.Einst;
  e.SysLibDAT = dir.path();
  e.PortOwn = 3200;
  e.IPTaskR = "10.0.0.5";
  e.PortTaskR = 2999;
  e.CentTypeName = "PC";
  e.AutoSave = true;
  e.AutoSaveMinutes = 5;
  e.SaveFilesCount = 4;
  e.kavaMaxTemp = 23.25;
  e.MultiProjMode = true;
  e.DeactivateBidCos = false;
  e.DelMacTTPC = false;
  e.ComPort = "/dev/ttyS1";
  e.SaveExeFile = true;
  e.AktFont = "Consolas";
  p.ProjectData.HistoryLevel = 3;
  p.Astro.GeoLang = 9.75;
  p.Astro.SunsetZ2 = "21:00:00";
  // A time of blanks and colons counts as not set and must leave no entry in the file.
  p.Astro.SunriseZ1 = "  :  :  ";
  // The semicolon checks that the stored form does not split or shorten the password.
  p.MailData.Password = "Mail;Geheim";
  p.MailData.SMTPPassw = "Smtp-Geheim";
  p.MailData.SMTPServerPort = 465;
  p.MailData.Authenticate = false;
  // The project file has to exist on disk for this test, which later expects its bare name to come
  // back with the full path.
  testing::WriteFile(dir.file("Haus.SPG"), "x");
  p.CurrentProjectFile = "Haus.SPG";
  SaveSettingsToRegistry(p);

  std::string mail = store("k-varenta/EMAIL");
  // Both passwords contain this word, so one search shows that neither is stored as plain text.
  EXPECT_EQ(mail.find("Geheim"), std::string::npos) << mail;
  EXPECT_EQ(std::filesystem::status(dir.path() + "/Velmorandi/k-varenta/EMAIL.ini").permissions() &
                std::filesystem::perms::group_read,
            std::filesystem::perms::none);
  EXPECT_EQ(store("k-varenta/ASTRO").find("SUNRISEZ1"), std::string::npos);
  // The transfer file's name is made from the project file: Haus.SPG gives Haus.KEX.
  EXPECT_NE(store("TaskrunnerWin/FILES").find("TRANSFILE=Haus.KEX"), std::string::npos);

  Project q;
  q.ProgramFolder = "/opt/orv/";
  ReadSettingsFromRegistry(q);
  const TEinstData& r = q.Einst;
  EXPECT_EQ(q.DataFolder, dir.path());
  EXPECT_EQ(q.CurrentProjectFile, dir.path() + "/Haus.SPG");  // a bare name is looked up in the data folder
  EXPECT_EQ(r.PortOwn, 3200);
  EXPECT_EQ(r.IPTaskR, "10.0.0.5");
  EXPECT_EQ(r.IPCentr, "10.0.0.5");  // a blank address takes the other one
  EXPECT_EQ(r.PortTaskR, 2999);
  EXPECT_FALSE(r.TaskRInCent);
  EXPECT_TRUE(r.AutoSave);
  EXPECT_EQ(r.AutoSaveMinutes, 5);
  EXPECT_EQ(r.SaveFilesCount, 4);
  EXPECT_DOUBLE_EQ(r.kavaMaxTemp, 23.25);
  EXPECT_TRUE(r.MultiProjMode);
  EXPECT_FALSE(r.DeactivateBidCos);
  EXPECT_FALSE(r.DelMacTTPC);
  EXPECT_EQ(r.ComPort, "/dev/ttyS1");
  EXPECT_TRUE(r.SaveExeFile);
  EXPECT_EQ(r.AktFont, "Consolas");
  // The store now holds values, so this is no longer a first run.
  EXPECT_FALSE(q.FirstProgramRun);
  EXPECT_EQ(q.ProjectData.HistoryLevel, 3);
  EXPECT_DOUBLE_EQ(q.Astro.GeoLang, 9.75);
  EXPECT_EQ(q.Astro.SunsetZ2, "21:00:00");
  EXPECT_EQ(q.MailData.Password, "Mail;Geheim");
  EXPECT_EQ(q.MailData.SMTPPassw, "Smtp-Geheim");
  EXPECT_EQ(q.MailData.SMTPServerPort, 465);
  EXPECT_FALSE(q.MailData.Authenticate);

  // The default BidCoS handling again: the value is removed.
  q.Einst.DeactivateBidCos = true;
  // This is the file name a new project gets by default. It must not be stored as the project to
  // load at the next start.
  q.CurrentProjectFile = "NEU.SPG";
  SaveSettingsToRegistry(q);
  EXPECT_EQ(store("central/CONNECTION").find("DEACTBIDCOS"), std::string::npos);
  EXPECT_EQ(store("k-varenta/INITALL").find("LOADFILE"), std::string::npos);
}

TEST_F(MachineSettings, OlderKeysAreFallbacks) {
  // The values lie under the names of older stores, where the reader looks when the current ones
  // have nothing.
  platform::SettingsStore old("Tessavin\\CONNECTION");
  old.writeString("CENTIP", "192.168.0.9");
  old.writeBool("EXECC", false);
  ASSERT_TRUE(old.save());
  platform::SettingsStore oldInit("OrvantiumTK\\INITALL");
  // A lone backslash does not count as a folder, so the bitmap folder below is the default one.
  oldInit.writeString("DIRBMP", "\\");
  oldInit.writeInteger("OWNPORT", 3300);
  // Written as text, but read back as the index 2.
  oldInit.writeString("CENTTYPE", "2");
  oldInit.writeInteger("CENTTYPECNT", 3);
  ASSERT_TRUE(oldInit.save());
  ReadSettingsFromRegistry(p);
  EXPECT_EQ(p.Einst.IPCentr, "192.168.0.9");
  // Only one address was stored; the other takes the same value.
  EXPECT_EQ(p.Einst.IPTaskR, "192.168.0.9");
  EXPECT_FALSE(p.Einst.TaskRInCent);  // the older engine-place value wins
  EXPECT_EQ(p.Einst.CentTypeIdx, 2);
  EXPECT_EQ(p.Einst.PortOwn, 3300);
  EXPECT_EQ(p.BitmapFolder, "/opt/orv/BMP");
  // The older store is gone after the read.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Velmorandi/Tessavin"));
  Project again;
  ReadSettingsFromRegistry(again);
  // Older values count only once. From here on they live in the first project alone, until it is
  // saved.
  EXPECT_EQ(again.Einst.IPCentr, "");

  WriteConnectionRegistry(p);
  // The older engine-place value was used in the read but is not written back under the current
  // key.
  EXPECT_EQ(store("central/CONNECTION").find("EXECC"), std::string::npos);
}

TEST_F(MachineSettings, CentralTypeAndRelease) {
  platform::SettingsStore s("k-varenta\\INITALL");
  // This differs from the current release text, so the read reports it as the release before the
  // change.
  s.writeString("REL", "4.0 / 200101");
  s.writeInteger("CENTTYPE", 2);
  s.writeInteger("CENTTYPECNT", 3);
  ASSERT_TRUE(s.save());
  ReadSettingsFromRegistry(p);
  EXPECT_EQ(p.ChangedRelease, "4.0 / 200101");
  // An empty store gives true here. With a central type stored and no engine-place value, the
  // result is false.
  EXPECT_FALSE(p.Einst.TaskRInCent);
  // The first read has stored the current release, so the second one finds nothing changed.
  Project q;
  ReadSettingsFromRegistry(q);
  EXPECT_TRUE(q.ChangedRelease.empty());  // the notes appear once
}

}  // namespace
}  // namespace model
