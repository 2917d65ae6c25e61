#include <gtest/gtest.h>

#include <filesystem>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/shell/core/Passwords.h"
#include "configurator/shell/core/tests/ShellFixture.h"
#include "configurator/shell/core/tests/TestFiles.h"
#include "format/TextLines.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using platform::UserPort;
using platform::testing::ScriptedPort;

class ProjectCommandsTest : public testing::ShellFixture {
 public:
  // Started, with the house loaded through the open command.
  void openHouse(const std::string& passw = {}) {
    const std::string file = saveHouse(passw);
    start();
    files_.answers.push_back(file);
    shell().openProject();
  }
  // Opens the house protected by "geheim" and gives a wrong password, then
  // cancels.
  void refuse(bool central) {
    const std::string file = saveHouse("geheim");
    start();
    p_.Einst.TaskRInCent = central;
    files_.answers.push_back(file);
    view_.passwords = {"falsch", testing::kCancel};
    shell().openProject();
  }
  // The last project, these bytes, is refused at the start: nothing of it
  // is in memory, so saving does not write over it but asks for a name;
  // cancelled, the file stays byte for byte.
  void refusedAtTheStart(const std::string& bytes) {
    p_.setPrompt(&port_);
    const std::string file = home_.file("data/Haus.SPG");
    testing::writeFile(file, bytes);
    setting("k-varenta\\INITALL", "LOADFILE", file);
    start();
    EXPECT_FALSE(port_.errors().empty());
    EXPECT_EQ(p_.CurrentProjectName, kNewProjectName);
    EXPECT_FALSE(p_.LoadedDamaged);
    port_.clear();
    files_.answers.push_back("");
    shell().SaveCurFile();
    ASSERT_FALSE(files_.asked.empty());
    EXPECT_EQ(files_.asked.back(), "Speichern unter");
    EXPECT_TRUE(port_.textsOf(ScriptedPort::Shown::YesNo).empty());
    std::string now;
    ASSERT_TRUE(format::readFileBytes(file, now));
    EXPECT_EQ(now, bytes);
  }
};

TEST_F(ProjectCommandsTest, AnEmptyProjectRefusedAtTheStartIsNeverSavedOver) {
  refusedAtTheStart("");
}

TEST_F(ProjectCommandsTest, AUtf16ProjectRefusedAtTheStartIsNeverSavedOver) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string(".\r\nQUENTA\r\n@Object=Licht\r\n")) utf16 += std::string(1, c) + '\0';
  refusedAtTheStart(utf16);
}

// The module window builds its catalogue at start, lets go of the old
// project's modules before a load and shows the loaded ones after it.
TEST_F(ProjectCommandsTest, ModuleWindowFollowsStartOpenAndNew) {
  testing::RecordingModules modules(p_);
  modules_ = &modules;
  model::Project house;
  house.DataFolder = home_.file("data");
  house.CurrentProjectName = "Haus";
  auto m = std::make_unique<model::TPSModul>();
  m->Name = "Licht_Kueche";
  m->ModulP = m.get();
  m->ModTyp = "HM-LC-Sw1-FM";
  house.ModulList.add("Licht_Kueche", std::move(m));
  const std::string file = home_.file("data/Haus.SPG");
  ASSERT_TRUE(model::SaveProjectFile(house, file, model::SaveMode::Save));
  start();
  files_.answers.push_back(file);
  shell().openProject();
  ASSERT_EQ(p_.CurrentProjectName, "Haus");
  shell().newProject();
  EXPECT_EQ(modules.calls, (std::vector<std::string>{"InitAll 0", "clearModuleBox 0", "RefreshBox 1",
                                                     "RefreshBox 0", "closeModuleWindow 0"}));
}

// Without a projects folder in the settings the user's data folder holds
// the projects, the global data file and the error logs; the first save-as
// dialog opens there with the project's name. A folder set wins.
TEST_F(ProjectCommandsTest, AFreshHomeKeepsTheUserDataInTheDataFolder) {
  setting("k-varenta\\INITALL", "DIRDAT", "");
  start();
  const std::string spg = home_.dataHome() + "/Velmorandi/Orvantium/SPG";
  EXPECT_EQ(p_.DataFolder, spg);
  EXPECT_TRUE(fs::is_directory(spg));
  // A new project named "Haus" (as the new-project command leaves it).
  p_.CurrentProjectName = "Haus";
  p_.CurrentProjectFile = "Haus.SPG";
  p_.markChanged();
  shell().SaveCurFile();
  EXPECT_TRUE(port_.errors().empty()) << port_.errors().front();
  EXPECT_TRUE(fs::exists(spg + "/Haus.SPG"));
  EXPECT_TRUE(fs::exists(spg + "/k-varenta.GLD"));
  EXPECT_FALSE(fs::exists(home_.file("pgm/SPG")));
  files_.answers.push_back("");
  shell().saveAs();
  EXPECT_EQ(files_.starts, std::vector<std::string>{spg + "|" + spg + "/Haus.SPG"});
  shell().WriteErrorLog("Test");
  bool logged = false;
  for (const auto& f : fs::directory_iterator(spg))
    logged = logged || f.path().filename().string().rfind("MsgError_", 0) == 0;
  EXPECT_TRUE(logged);

  setting("k-varenta\\INITALL", "DIRDAT", home_.file("data") + "/");
  model::ReadSettingsFromRegistry(p_);
  EXPECT_EQ(p_.DataFolder, home_.file("data") + "/");
}

TEST_F(ProjectCommandsTest, QuickSaveNamesTheCopyByTheClockAndKeepsTheChangeMark) {
  openHouse();
  p_.markChanged();
  clock_.set(2026, 3, 7, 9, 5, 3);
  shell().quickSave();
  EXPECT_TRUE(fs::exists(p_.DataFolder + "/Haus_20260307-090503.SPG"));
  EXPECT_TRUE(p_.ProjectChanged);
  EXPECT_EQ(p_.CurrentProjectFile, p_.DataFolder + "/Haus.SPG");
  // A new project's quick save is a save-as.
  port_.type("Neubau");
  port_.answer(UserPort::Answer::No);
  shell().newProject();
  ASSERT_EQ(p_.CurrentProjectName, "NEU");
  files_.answers.push_back(p_.DataFolder + "/Neubau.SPG");
  shell().quickSave();
  EXPECT_EQ(p_.CurrentProjectName, "Neubau");
  EXPECT_EQ(view_.projectName, "Neubau");
  EXPECT_TRUE(fs::exists(p_.DataFolder + "/Neubau.SPG"));
}

TEST_F(ProjectCommandsTest, FailedSaveInTheQuestionEndsNewAndOpen) {
  openHouse();
  p_.markChanged();
  p_.CurrentProjectFile = home_.file("weg/Haus.SPG");  // cannot be written
  for (int command = 0; command < 2; ++command) {
    port_.clear();
    files_.asked.clear();
    port_.answer(UserPort::Answer::Yes);
    command == 0 ? shell().newProject() : shell().openProject();
    // Neither the new name nor the open dialog was asked: the changes stay.
    EXPECT_TRUE(port_.textsOf(ScriptedPort::Shown::Input).empty());
    EXPECT_TRUE(files_.asked.empty());
    EXPECT_NE(p_.ObjList.indexOf("Wohnzimmer"), -1);
    EXPECT_TRUE(p_.ProjectChanged);
  }
  // Cancel ends the command as well; No goes on.
  port_.clear();
  port_.answer(UserPort::Answer::Cancel);
  shell().openProject();
  EXPECT_TRUE(files_.asked.empty());
  port_.answer(UserPort::Answer::No);
  shell().openProject();
  EXPECT_EQ(files_.asked.size(), 1u);
}

TEST_F(ProjectCommandsTest, WrongPasswordInCentralModeEmptiesTheProject) {
  refuse(true);
  EXPECT_EQ(port_.utf8Texts(), (std::vector<std::string>{"Falsches Kennwort"}));
  EXPECT_EQ(view_.projectName, "...");
  EXPECT_EQ(p_.CurrentProjectName, "...");
  EXPECT_EQ(p_.ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_EQ(shell().RunMode, 1);
  EXPECT_FALSE(p_.ProjectChanged);
}

TEST_F(ProjectCommandsTest, WrongPasswordOnThePCLocksTheProjectUntilANewOne) {
  refuse(false);
  EXPECT_NE(p_.ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_EQ(shell().RunMode, 0);
  EXPECT_FALSE(view_.runModeEnabled);
  port_.type("Neubau");
  shell().newProject();
  EXPECT_EQ(shell().RunMode, 1);
  EXPECT_TRUE(view_.runModeEnabled);
}

TEST_F(ProjectCommandsTest, CancelledOpenDialogAsksThePasswordAgain) {
  view_.passwords = {"geheim", testing::kCancel};
  openHouse("geheim");
  EXPECT_EQ(view_.passwordAsked, 1);
  shell().openProject();  // the dialog is cancelled
  EXPECT_EQ(view_.passwordAsked, 2);
}

TEST_F(ProjectCommandsTest, PlainPasswordOfAFileOpensAndIsNeverSavedPlain) {
  openHouse("klartext");  // the writer takes the value as it stands
  view_.passwords = {"klartext"};
  files_.answers.push_back(p_.DataFolder + "/Haus.SPG");
  shell().openProject();
  EXPECT_EQ(shell().RunMode, 1);
  EXPECT_NE(p_.ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_TRUE(IsStoredPassword(p_.Einst.ProjPassw));
  shell().SaveCurFile();
  testsupport::Child kvrcat({testsupport::builtProgram("kvrcat"), p_.DataFolder + "/Haus.SPG"});
  ASSERT_EQ(kvrcat.wait(std::chrono::seconds(30)), 0) << kvrcat.err();
  const std::string text = kvrcat.out();
  EXPECT_EQ(text.find("klartext"), std::string::npos);
  EXPECT_NE(text.find("PRPA=$pbkdf2$"), std::string::npos) << text.substr(0, 400);
}

TEST_F(ProjectCommandsTest, ImportKeepsTheOwnPasswordsAndAsksTheImportedOne) {
  openHouse();
  p_.Einst.ProjPassw = StorePassword("eigenes");
  p_.Einst.PW[0] = StorePassword("admin");
  p_.Einst.PWCode = {1, 2, 3, 4};
  const std::string own = p_.Einst.ProjPassw, admin = p_.Einst.PW[0];
  // A protected file: Cancel and a wrong password import nothing.
  model::Project other;
  other.DataFolder = p_.DataFolder;
  other.CurrentProjectName = "Fremd";
  other.Einst.ProjPassw = StorePassword("fremd");
  model::AddNewObject(other, "Keller", true, false);
  ASSERT_TRUE(model::SaveProjectFile(other, p_.DataFolder + "/Fremd.SPG", model::SaveMode::Save));
  p_.ProjectChanged = false;
  for (const std::string& typed : {testing::kCancel, std::string("falsch")}) {
    view_.passwords = {typed, testing::kCancel};
    files_.answers.push_back(p_.DataFolder + "/Fremd.SPG");
    shell().importProject();
    EXPECT_EQ(p_.ObjList.indexOf("Keller"), -1);
    EXPECT_FALSE(p_.ProjectChanged);
  }
  view_.passwords = {"fremd"};
  files_.answers.push_back(p_.DataFolder + "/Fremd.SPG");
  shell().importProject();
  EXPECT_NE(p_.ObjList.indexOf("Keller"), -1);
  EXPECT_NE(p_.ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_TRUE(p_.ProjectChanged);
  EXPECT_EQ(p_.Einst.ProjPassw, own);
  EXPECT_EQ(p_.Einst.PW[0], admin);
  EXPECT_EQ(p_.Einst.PWCode, (std::array<int, 4>{1, 2, 3, 4}));
}

// A damaged file chosen in the open dialog is refused before anything is
// cleared: the project in memory and its names stay.
TEST_F(ProjectCommandsTest, DamagedFileLeavesTheOpenProject) {
  p_.setPrompt(&port_);  // as the application context does
  openHouse();
  ASSERT_NE(p_.ObjList.find("Wohnzimmer"), nullptr);
  const std::string damaged = home_.file("data/Kaputt.SPG");
  {
    std::string bytes;
    ASSERT_TRUE(format::readFileBytes(p_.CurrentProjectFile, bytes));
    std::size_t half = bytes.size() / 2;
    if (bytes[half - 1] == '\n') --half;  // cut inside a line
    testing::writeFile(damaged, bytes.substr(0, half));
  }
  port_.clear();
  files_.answers.push_back(damaged);
  shell().openProject();
  ASSERT_EQ(port_.errors().size(), 1u);
  EXPECT_NE(port_.errors()[0].find(damaged), std::string::npos);
  EXPECT_NE(p_.ObjList.find("Wohnzimmer"), nullptr);
  EXPECT_EQ(p_.CurrentProjectFile, home_.file("data/Haus.SPG"));
  EXPECT_EQ(p_.CurrentProjectName, "Haus");
  EXPECT_FALSE(p_.LoadedDamaged);
}

// The start removes what cut-off saves left in the projects folder.
TEST_F(ProjectCommandsTest, StartRemovesLeftoversOfCutOffSaves) {
  saveHouse();
  for (const char* leftover : {"data/Act_File.$$$.tmpAb12Cd", "data/k-varenta.GLD.tmpQwErTy"})
    testing::writeFile(home_.file(leftover), "x");
  testing::writeFile(home_.file("data/Notiz.tmpAb12Cd"), "x");
  start();
  EXPECT_FALSE(fs::exists(home_.file("data/Act_File.$$$.tmpAb12Cd")));
  EXPECT_FALSE(fs::exists(home_.file("data/k-varenta.GLD.tmpQwErTy")));
  EXPECT_TRUE(fs::exists(home_.file("data/Notiz.tmpAb12Cd")));
}

TEST_F(ProjectCommandsTest, ProjectPasswordCommandMarksTheProjectChanged) {
  openHouse();
  view_.passwords = {testing::kCancel};
  shell().projectPassword();
  EXPECT_FALSE(p_.ProjectChanged);
  view_.passwords = {""};  // no password yet: OK on the empty edit
  shell().projectPassword();
  EXPECT_TRUE(p_.ProjectChanged);
}

TEST_F(ProjectCommandsTest, CloseAsksOnlyForAChangedProject) {
  openHouse();
  EXPECT_TRUE(shell().formClose());
  EXPECT_TRUE(port_.shown().empty());
  p_.markChanged();
  port_.answer(UserPort::Answer::Cancel);
  EXPECT_FALSE(shell().formClose());
  EXPECT_EQ(port_.utf8Texts(), (std::vector<std::string>{"Die letzten Änderungen wurden noch nicht "
                                                         "gespeichert.\rSoll jetzt gespeichert werden ?"}));
  // Yes with a failing save and a cancelled save-as keeps the window.
  p_.CurrentProjectFile = home_.file("weg/Haus.SPG");
  port_.answer(UserPort::Answer::Yes);
  EXPECT_FALSE(shell().formClose());
  EXPECT_EQ(files_.asked.size(), 2u);  // open, then the save-as
  port_.answer(UserPort::Answer::No);
  EXPECT_TRUE(shell().formClose());
  // An untouched new project (its default objects made) asks nothing.
  port_.answer(UserPort::Answer::No);
  port_.type("Neubau");
  shell().newProject();
  ASSERT_FALSE(p_.ObjList.empty());
  const std::size_t asked = port_.shown().size();
  EXPECT_TRUE(shell().formClose());
  EXPECT_EQ(port_.shown().size(), asked);
}

TEST_F(ProjectCommandsTest, BidCosServiceThatWillNotStopIsReported) {
  start();
  services_.services["BidCos-Service"].script = {platform::ServiceState::Running};
  services_.services["BidCos-Service"].refuseStop = true;
  ASSERT_TRUE(shell().formClose());
  EXPECT_EQ(port_.utf8Texts(), (std::vector<std::string>{"Fehler beim Beenden des BidCoS-Services"}));
  // With the engine on this PC the service is left alone.
  port_.clear();
  shell().engine.PCTRActive = true;
  const int stops = services_.services["BidCos-Service"].stops;
  ASSERT_TRUE(shell().formClose());
  EXPECT_EQ(services_.services["BidCos-Service"].stops, stops);
  EXPECT_TRUE(port_.shown().empty());
}

}  // namespace
}  // namespace shell
