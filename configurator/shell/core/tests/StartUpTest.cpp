/*
 * Tests of the shell's start-up, close, error log and debug log, driven by hand instead of by a
 * real timer. Settings and project files are put in place first, then the shell is made, and calls
 * to timerTick step it through StartStep 1 and 2 into its periodic work. The results are read from
 * the recording view, the scripted port, the test clock and the project the fixture shares with
 * the shell. A test that needs a stored setting must write it before the first call to shell() or
 * start().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "configurator/model/ProjectFiles.h"
#include "configurator/shell/core/Passwords.h"
#include "configurator/shell/core/Shell.h"
#include "configurator/shell/core/tests/ShellFixture.h"
#include "platform/SettingsStore.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

class StartUpTest : public testing::ShellFixture {};

// Each tick changes the timer's interval as well as StartStep: kFirstInterval before the first
// tick, kStartInterval after it, kPeriodInterval after the second. Only the third tick does
// periodic work here.
TEST_F(StartUpTest, StepsIntervalsStatusTextsAndTheLastProject) {
  setting("k-varenta\\INITALL", "LOADFILE", saveHouse());
  Shell& s = shell();
  EXPECT_EQ(view_.interval, kFirstInterval);
  EXPECT_FALSE(view_.started);
  s.timerTick();
  EXPECT_EQ(s.StartStep, 1);
  EXPECT_EQ(view_.interval, kStartInterval);
  EXPECT_TRUE(view_.timerOn);
  EXPECT_EQ(view_.status, (std::vector<std::string>{"Hardwareverbindung deaktivieren mit Tastendruck...",
                                                    "Initialisierung - Bitte warten...", ""}));
  EXPECT_EQ(port_.waitedMs, 1000);  // the key wait ran out
  EXPECT_TRUE(view_.started);
  EXPECT_EQ(view_.projectName, "Haus");
  EXPECT_NE(p_.ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_FALSE(p_.ProjectChanged);
  EXPECT_TRUE(view_.helpHidden);
  EXPECT_EQ(view_.mask, 0);
  // The literal is cut after \xFC because a hex escape takes in every hex digit that follows, and
  // the "be" of the next part would be read as two more.
  EXPECT_EQ(view_.wizardCaption,
            "C&ompilieren und \xFC"
            "bertragen");
  // The streamed text is evaluated only when the check fails, so index 0 is not touched while the
  // list is empty.
  EXPECT_TRUE(port_.shown().empty()) << port_.utf8Texts()[0];
  s.timerTick();
  EXPECT_EQ(s.StartStep, 2);
  EXPECT_EQ(view_.interval, kPeriodInterval);
  EXPECT_EQ(updateChecks_, 1);
  // The status line is expected to follow the newest message, the last in the list, and not the
  // first.
  p_.SysMsgList = {"07.03.2026 09:05:03 >eins", "07.03.2026 09:05:04 >zwei"};
  s.timerTick();
  EXPECT_EQ(view_.status.back(), "07.03.2026 09:05:04 >zwei");
}

TEST_F(StartUpTest, KeyInTheWaitDisablesHardwareAndSkipsTheLastProject) {
  setting("k-varenta\\INITALL", "LOADFILE", saveHouse());
  Shell& s = shell();
  EXPECT_FALSE(s.inStartInit());
  s.keyPress();  // before the start-up: nothing
  EXPECT_EQ(view_.beeps, 0);
  // Starts as true so that the check below also fails if no key was pressed in the wait at all.
  bool timerOnDuringKey = true;
  int presses = 0;  // two keys: one in the wait, one as the start-up goes on
  port_.onStep = [&](long long ms) {
    // Steps under 100 ms leave the count alone, since presses++ is evaluated only after the first
    // condition holds.
    if (ms >= 100 && presses++ < 2) {
      s.keyPress();
      timerOnDuringKey = view_.timerOn;
    }
  };
  s.timerTick();
  // The hook refers to locals of this test, while the port belongs to the fixture and outlives
  // them.
  port_.onStep = nullptr;
  EXPECT_FALSE(timerOnDuringKey);  // the second step waits for the first
  EXPECT_EQ(view_.beeps, 1);
  // A further key shows the box again, without a beep.
  EXPECT_EQ(port_.utf8Texts(),
            (std::vector<std::string>{"Hardwareverbindung deaktiviert.", "Hardwareverbindung deaktiviert."}));
  EXPECT_LT(port_.waitedMs, 1000);
  EXPECT_TRUE(p_.Einst.HardwareDisabled);
  EXPECT_FALSE(p_.Einst.TaskRInCent);
  EXPECT_EQ(p_.ObjList.indexOf("Wohnzimmer"), -1);
  EXPECT_FALSE(p_.ObjList.empty());  // the default objects
  EXPECT_EQ(view_.wizardCaption, "C&ompilieren und starten");
  s.keyPress();  // after StartInit: nothing
  EXPECT_EQ(port_.shown().size(), 2u);
  s.timerTick();
  // The disabled hardware is looked up in the settings after the close, so the close has to
  // succeed before the store below is opened.
  ASSERT_TRUE(s.formClose());
  platform::SettingsStore con("central\\CONNECTION");
  EXPECT_TRUE(con.readBool("DISABLEHDW", false));
}

TEST_F(StartUpTest, MissingLastProjectFirstStartAndChangedRelease) {
  // No file is ever written under this path, which makes it the missing last project.
  setting("k-varenta\\INITALL", "LOADFILE", home_.file("data/Weg.SPG"));
  {
    // Without FIRSTRUN the start counts as the first one, and the foreign REL value makes the
    // release differ. The store is saved before start() reads the settings.
    platform::SettingsStore s("k-varenta\\INITALL");
    s.remove("FIRSTRUN");
    s.writeString("REL", "4.0 / 200101");
    ASSERT_TRUE(s.save());
  }
  view_.helpPresent = true;  // the program's help has pages: "Hilfetexte" stays
  start();
  EXPECT_FALSE(view_.helpHidden);
  EXPECT_FALSE(p_.ObjList.empty());
  EXPECT_TRUE(p_.FirstProgramRun);
  EXPECT_EQ(updateChecks_, 0);  // never at a first start
  ASSERT_FALSE(port_.shown().empty());
  const std::string hints = port_.utf8Texts().back();
  // rfind with position 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(hints.rfind("Hinweise beim ersten Programmstart\rZur Konfiguration der Hardwareverbindung", 0),
            0u);
  EXPECT_NE(hints.find("erstes Projekt zu erstellen.\rEs wird nun das Kapitel"), std::string::npos);
  EXPECT_EQ(view_.helpOpened, (std::vector<std::string>{"Erste Schritte"}));
  EXPECT_TRUE(view_.releaseNotesShown);
}

TEST_F(StartUpTest, UnchangedReleaseShowsNoNotesAndAutoSaveWaitsItsMinutes) {
  setting("k-varenta\\INITALL", "AUTOSAVE", "1");
  setting("k-varenta\\INITALL", "AUTOSAVEMIN", "15");
  start();
  EXPECT_FALSE(view_.releaseNotesShown);
  EXPECT_TRUE(view_.helpOpened.empty());
  Shell& s = shell();
  const std::int64_t last = s.LastAutoSaveTime;
  // 14 * 60 + 59 is 899 seconds, one short of the 15 minutes (900) set above, so nothing may be
  // saved yet.
  clock_.now = last + 14 * 60 + 59;
  s.timerTick();
  EXPECT_EQ(s.LastAutoSaveTime, last);
  clock_.now = last + 15 * 60 + 20;
  s.timerTick();
  // The next period counts from the tick that saved, 920 seconds after the last time, and not from
  // the moment the 900 seconds were over.
  EXPECT_EQ(s.LastAutoSaveTime, clock_.now);
}

TEST_F(StartUpTest, NormalMaskOfTheLoadedProjectAppliesAtStart) {
  model::Project house;
  house.DataFolder = home_.file("data");
  house.CurrentProjectName = "Haus";
  house.Einst.PW[0] = StorePassword("meister");
  // Two different values, so that the checks below show the mask comes from the first entry, 0x48,
  // and not from the second.
  house.Einst.PWCode = {0x48, 0x01, 0, 0};
  model::AddNewObject(house, "Wohnzimmer", true, false);
  ASSERT_TRUE(model::SaveProjectFile(house, home_.file("data/Haus.SPG"), model::SaveMode::Save));
  setting("k-varenta\\INITALL", "LOADFILE", home_.file("data/Haus.SPG"));
  start();
  EXPECT_EQ(shell().AccessMask, 0x48);
  EXPECT_EQ(view_.mask, 0x48);
  // The password is compared through PasswordMatches because the project holds the result of
  // StorePassword, which also has to survive saving and loading.
  EXPECT_TRUE(PasswordMatches(p_.Einst.PW[0], "meister"));
}

TEST_F(StartUpTest, ExceptionTextAndErrorLogWithGermanStamp) {
  Shell& s = shell();
  start();
  EXPECT_EQ(Shell::exceptionText("EConvertError", "x"),
            "Laufzeitfehler in Modul Definitions \r\n Klasse:EConvertError->\r\nx");
  clock_.set(2026, 12, 15, 1, 23, 45);
  // Seven messages, of which the log takes the last five: "a" and "b" are missing from the
  // expected text.
  p_.SysMsgList = {"a", "b", "c", "d", "e", "f", "g"};
  // Drops whatever the start showed, so that the exact comparison sees the exception's text alone.
  port_.clear();
  s.AppException("EConvertError", "x");
  EXPECT_EQ(port_.texts(), (std::vector<std::string>{Shell::exceptionText("EConvertError", "x")}));
  // The file name carries the same stamp as the log line, with underscores in place of the colons.
  // Binary mode keeps the \r\n pairs for the comparison.
  std::ifstream in(p_.DataFolder + "/MsgError_15.12.2026 01_23_45.log", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(log, "c\r\nd\r\ne\r\nf\r\ng\r\n15.12.2026 01:23:45 >" +
                     Shell::exceptionText("EConvertError", "x") + "\r\n");
}

TEST_F(StartUpTest, DebugFileIsUsedOnlyWhenPresent) {
  { std::ofstream(home_.file("debugfile.log")) << ""; }
  // The empty file has to exist before the shell is made, as its presence is what turns the log
  // on.
  Shell& s = shell();
  EXPECT_TRUE(s.DebugLogOpen);
  s.trace("Zeile");
  std::ifstream in(home_.file("debugfile.log"));
  std::string line;
  std::getline(in, line);
  // The line is read while the shell still has the log open, so trace must have written it
  // through. getline takes off the \n only, which leaves the \r.
  EXPECT_EQ(line, "Zeile\r");
  std::filesystem::remove(home_.file("debugfile.log"));
  // A second shell on the same project and parts, created with the file gone: it must neither open
  // the log nor create the file anew.
  Shell other(p_, partsOf());
  other.formCreate(home_.file("pgm") + "/", home_.path());
  EXPECT_FALSE(other.DebugLogOpen);
  EXPECT_FALSE(std::filesystem::exists(home_.file("debugfile.log")));
}

}  // namespace
}  // namespace shell
