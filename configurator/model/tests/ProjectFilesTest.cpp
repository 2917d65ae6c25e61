/*
 * Saves, loads, backs up and cleans up project files in a temporary folder, then judges the
 * outcome by folder listings, file bytes and the messages shown. The fixture gives its tests a
 * filled sample project whose data folder is that temporary folder, and a scripted prompt that
 * answers questions and records texts. Several tests save three times first, because only then do
 * Haus.SPG and the backups Haus.SPB and Haus.SPC exist. The later tests damage a file, fill a disk
 * or kill a saving process, and check that a whole older state survives.
 */
#include "configurator/model/ProjectFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/tests/SampleHouse.h"
#include "format/ProjectSourceLines.h"
#include "platform/LogSink.h"
#include "platform/testing/ScriptedPort.h"

namespace model {
namespace {

namespace fs = std::filesystem;

// Lists bare names, folders included, without descending into them. A set makes the comparison
// independent of directory order, and comparing the whole set also catches a temporary file that a
// save left behind.
std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// The member order matters: members are destroyed in reverse, so the project goes first, while the
// prompt it points to and its folder still exist.
class ProjectFiles : public ::testing::Test {
 protected:
  // With DataFolder set, a bare name such as "Haus.SPG" ends up in the temporary folder, which
  // some tests rely on.
  void SetUp() override {
    testing::BuildSampleHouse(p);
    p.DataFolder = dir.path();
    p.setPrompt(&prompt);
  }
  testing::TempDir dir;
  platform::testing::ScriptedPort prompt;
  Project p;
};

// Each save adds one statement, so the number of such lines tells which save a file came from:
// after the third, Haus.SPG holds 3, Haus.SPB 2 and Haus.SPC 1.
TEST_F(ProjectFiles, ThreeSavesRotateTheBackups) {
  for (int i = 1; i <= 3; ++i) {
    p.AnwSimList.push_back("Montag;10:00:00;11:00:00;Flurlicht;an;;");  // makes each save differ
    p.markChanged();
    ASSERT_TRUE(SaveProjectFile(p, "Haus.SPG", SaveMode::Save)) << i;
    EXPECT_FALSE(p.ProjectChanged);
  }
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"Haus.SPG", "Haus.SPB", "Haus.SPC"}));
  // Decodes the file first, as the bytes on disk need not be plain text. rfind with position 0
  // matches only at the start of the line, and the comparison adds 0 or 1 to the count.
  auto count = [&](const std::string& f) {
    std::string b = testing::ReadFile(dir.file(f));
    std::size_t n = 0;
    for (auto& l : format::readProjectSource(b).lines) n += l.text.rfind("AS=Montag;10:00", 0) == 0;
    return n;
  };
  EXPECT_EQ(count("Haus.SPG"), 3u);
  EXPECT_EQ(count("Haus.SPB"), 2u);
  EXPECT_EQ(count("Haus.SPC"), 1u);
  // The saved file must not be readable for other accounts on the system.
  EXPECT_EQ(fs::status(dir.file("Haus.SPG")).permissions() & fs::perms::others_read, fs::perms::none);
}

// A compile copy goes to its own fixed name beside the project file: no backup is rotated and the
// project file keeps its bytes. The flag is raised just before the call, so finding it cleared
// afterwards shows that the save did it.
TEST_F(ProjectFiles, CompileCopyLeavesTheProjectAlone) {
  ASSERT_TRUE(SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::Save));
  std::string before = testing::ReadFile(dir.file("Haus.SPG"));
  p.markChanged();
  p.ProjectCompiled = true;
  ASSERT_TRUE(SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::CompileCopy));
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"Haus.SPG", kCompileCopyName}));
  EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPG")), before);
  EXPECT_FALSE(p.ProjectCompiled);
}

TEST_F(ProjectFiles, FailuresAreReportedAndKeepTheChangeMark) {
  // A name made only of blanks is refused before any file is written under it.
  EXPECT_FALSE(SaveProjectFile(p, "  ", SaveMode::Save));
  EXPECT_EQ(prompt.errors().back(),
            "Ung\xFCltiger Dateiname. Speichern Sie das Projekt unter einem g\xFCltigen Namen");
  // A missing folder is an error and is not created on the way.
  EXPECT_FALSE(SaveProjectFile(p, dir.file("fehlt/Haus.SPG"), SaveMode::Save));
  EXPECT_EQ(prompt.errors().back(),
            "Fehlerhafter Verzeichnis- oder Dateiname: \r" + dir.file("fehlt/Haus.SPG"));
  // The final rename cannot replace a folder of that name.
  fs::create_directory(dir.file("Haus.SPG"));
  // A file inside makes the folder non-empty, so even a plain remove could not clear the way for
  // the rename.
  testing::WriteFile(dir.file("Haus.SPG/x"), "x");
  p.markChanged();
  EXPECT_FALSE(SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::Save));
  EXPECT_TRUE(p.ProjectChanged);
  EXPECT_EQ(prompt.errors().back(), "Fehler beim Erstellen der Datei " + dir.file("Haus.SPG") +
                                        " . Daten sind in Datei " + dir.file(kCompileCopyName));
  // The new data was already written in full under the copy's name when the rename failed. It has
  // to stay there, because the message sends the user to it.
  EXPECT_TRUE(fs::exists(dir.file(kCompileCopyName)));
}

// A save on a full disk: the message names the file and the cause, the
// error log has it too, and the last save stays whole.
TEST_F(ProjectFiles, FullDiskNamesTheFileAndTheCause) {
  // A small file system of its own gives a real "disk full" without touching the machine's disk.
  // Mounting needs rights that a normal account lacks, hence the skip.
  const std::string disk = dir.file("klein");
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  // A failed ASSERT returns from the test at once, so the unmount sits in a destructor. It runs
  // before the fixture removes the folder that holds the mount point; MNT_DETACH lets it work even
  // while something there is still in use.
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string file = disk + "/Haus.SPG";
  ASSERT_TRUE(SaveProjectFile(p, file, SaveMode::Save));
  const std::string saved = testing::ReadFile(file);
  // Far more than the rest of the disk holds.
  std::string big(96 * 1024, 'x');
  p.AnwSimList.push_back("Montag;10:00:00;11:00:00;" + big + ";an;;");
  p.markChanged();
  std::vector<std::string> log;
  // The sink writes into a local vector. The earlier sink is put back before the first check,
  // since a failing ASSERT would otherwise leave a sink that refers to a destroyed vector.
  platform::LineSink before = platform::setErrorSink([&](std::string_view line) { log.emplace_back(line); });
  const bool ok = SaveProjectFile(p, file, SaveMode::Save);
  platform::setErrorSink(before);
  EXPECT_FALSE(ok);
  ASSERT_FALSE(prompt.errors().empty());
  EXPECT_EQ(prompt.errors().back(),
            "Fehler beim Speichern der Datei.\r" + file + ": kein Platz auf dem Datentr\xE4ger");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(file), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("kein Platz auf dem Datentr\xE4ger"), std::string::npos) << log[0];
  EXPECT_TRUE(p.ProjectChanged);
  // The failed save must not have touched the old file, so it is compared byte for byte with the
  // first save.
  EXPECT_EQ(testing::ReadFile(file), saved);
}

TEST_F(ProjectFiles, NamesAndSaveAs) {
  EXPECT_EQ(WithoutExtension("/a.b/Haus.SPG"), "/a.b/Haus");
  EXPECT_EQ(WithoutExtension("/a.b/Haus"), "/a.b/Haus");  // no extension: nothing is cut
  // Only the last extension is cut; an earlier dot belongs to the name.
  EXPECT_EQ(WithoutExtension("Haus.v2.SPG"), "Haus.v2");
  // A name without extension gets ".SPG".
  ASSERT_TRUE(SaveProjectFile(p, "Haus", SaveMode::Save));
  EXPECT_TRUE(fs::exists(dir.file("Haus.SPG")));
  // Haus.SPG exists by now, so saving under that name asks first. With "No" the call answers false
  // and the current file name stays.
  prompt.defaultAnswer = platform::UserPort::Answer::No;
  p.CurrentProjectFile = "alt.SPG";
  EXPECT_FALSE(SaveProjectAs(p, dir.file("Haus.SPG")));
  EXPECT_EQ(p.CurrentProjectFile, "alt.SPG");
  prompt.defaultAnswer = platform::UserPort::Answer::Yes;
  // A save that fails answers so and leaves the names alone.
  p.CurrentProjectName = "alt";
  EXPECT_FALSE(SaveProjectAs(p, dir.file("fehlt/Neu.SPG")));
  EXPECT_EQ(p.CurrentProjectFile, "alt.SPG");
  EXPECT_EQ(p.CurrentProjectName, "alt");
  EXPECT_FALSE(fs::exists(dir.file("fehlt")));
  EXPECT_TRUE(SaveProjectAs(p, dir.file("Neu.SPG")));
  EXPECT_EQ(p.CurrentProjectFile, dir.file("Neu.SPG"));
  EXPECT_EQ(p.CurrentProjectName, "Neu");
  EXPECT_TRUE(fs::exists(dir.file("Neu.SPG")));
  p.markChanged();
  OpenProjectChoice(p, dir.file("Haus.SPB"));
  EXPECT_FALSE(p.ProjectChanged);
  // 1781000000 seconds after 1970 is 9 June 2026, 10:13:20 in UTC, which gives the stamp
  // 20260609-101320. The stem is the name taken over by the last successful "save as".
  EXPECT_EQ(QuickSaveFileName(p, 1781000000), dir.path() + "/Neu_20260609-101320.SPG");
  p.markChanged();
  EXPECT_TRUE(QuickSave(p, 1781000000));
  // A quick save is an extra copy, so the project still counts as changed.
  EXPECT_TRUE(p.ProjectChanged);
  EXPECT_TRUE(fs::exists(dir.path() + "/Neu_20260609-101320.SPG"));
}

TEST_F(ProjectFiles, AutomaticBackupSlots) {
  p.CurrentProjectFile = dir.file("Haus.SPG");
  p.Einst.SaveFilesCount = 4;
  // Slots 1 and 2 are occupied, so the first backup must take the free slot 3 rather than
  // overwrite one of them.
  for (int n : {1, 2}) testing::WriteFile(AutoSaveFileName(p, n), "x");
  p.markChanged();
  AutoSaveProject(p);
  EXPECT_EQ(p.LastAutoSaveSlot, 3);
  EXPECT_TRUE(fs::exists(dir.file("Haus_#3.SPG")));
  EXPECT_TRUE(p.ProjectChanged);  // a backup is no save
  // No change since the backup: no further backup.
  AutoSaveProject(p);
  EXPECT_EQ(p.LastAutoSaveSlot, 3);
  EXPECT_FALSE(fs::exists(dir.file("Haus_#4.SPG")));
  p.markChanged();
  AutoSaveProject(p);
  EXPECT_TRUE(fs::exists(dir.file("Haus_#4.SPG")));

  // All slots taken: the oldest file, ties keep the lower slot.
  Project q;
  // A second project with the same file name meets the four files now present, but has no memory
  // of the slots used before.
  q.CurrentProjectFile = p.CurrentProjectFile;
  q.DataFolder = dir.path();
  q.Einst.SaveFilesCount = 4;
  auto now = fs::file_time_type::clock::now();
  // Slots 2 and 3 become five hours old, 1 and 4 one hour. The oldest age is shared by 2 and 3, so
  // the lower one, 2, is overwritten.
  for (int n = 1; n <= 4; ++n)
    fs::last_write_time(AutoSaveFileName(q, n), now - std::chrono::hours(n == 2 || n == 3 ? 5 : 1));
  q.markChanged();
  AutoSaveProject(q);
  EXPECT_EQ(q.LastAutoSaveSlot, 2);

  // With a single slot the same file is written again each time.
  Project one;
  one.CurrentProjectFile = dir.file("Eins.SPG");
  one.Einst.SaveFilesCount = 1;
  for (int i = 0; i < 2; ++i) {
    one.markChanged();
    AutoSaveProject(one);
    EXPECT_EQ(one.LastAutoSaveSlot, 1);
  }
  // Slot 1 is free here, yet nothing is written, because the project was never marked changed.
  Project unchanged;
  unchanged.CurrentProjectFile = dir.file("Ruhe.SPG");
  unchanged.Einst.SaveFilesCount = 2;
  AutoSaveProject(unchanged);
  EXPECT_FALSE(fs::exists(dir.file("Ruhe_#1.SPG")));
}

// Haus.SPG read with a failed checksum, its backups whole: saving over it
// asks first; "Nein" writes nothing, "Ja" replaces Haus.SPG only, and the
// backups of the last good save stay until a whole project is saved.
TEST_F(ProjectFiles, DamagedProjectKeepsTheBackupsOfTheLastGoodSave) {
  for (int i = 1; i <= 3; ++i) {
    p.AnwSimList.push_back("Montag;10:00:00;11:00:00;Flurlicht;an;;");
    ASSERT_TRUE(SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::Save));
  }
  std::string spg = testing::ReadFile(dir.file("Haus.SPG"));
  // Keeps the bytes up to and including the last line end at or before the middle. In a file of
  // 1000 bytes with that line end at 480, the first 481 bytes stay, so no line is cut in two and
  // the rest is simply gone.
  spg = spg.substr(0, spg.rfind('\n', spg.size() / 2) + 1);
  testing::WriteFile(dir.file("Haus.SPG"), spg);
  const std::string spb = testing::ReadFile(dir.file("Haus.SPB")),
                    spc = testing::ReadFile(dir.file("Haus.SPC"));
  // The expected content of Haus.SPG is passed in, because it is first the damaged text and later
  // the newly written one, while both backups must equal the copies read before the load.
  auto unchanged = [&](const std::string& now) {
    EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPB")), spb);
    EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPC")), spc);
    EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPG")), now);
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"Haus.SPG", "Haus.SPB", "Haus.SPC"}));
  };
  Project q;
  q.setPrompt(&prompt);
  q.DataFolder = dir.path();
  // The load answers true even for a damaged file; only LoadedDamaged tells the difference.
  ASSERT_TRUE(LoadProjectFile(q, dir.file("Haus.SPG")));
  ASSERT_TRUE(q.LoadedDamaged);
  q.markChanged();
  // Drops the messages of the load, so that the questions counted below start at zero.
  prompt.clear();
  // Two refusals in a row: the first must not silence the question, so the count is 1 and then 2.
  for (int press = 0; press < 2; ++press) {
    prompt.answer(false);
    EXPECT_FALSE(SaveProjectFile(q, q.CurrentProjectFile, SaveMode::Save));
    ASSERT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), press + 1u);
    unchanged(spg);
    EXPECT_TRUE(q.ProjectChanged);
  }
  // Without a user the question is answered "Nein".
  Project unattended;
  unattended.DataFolder = dir.path();
  ASSERT_TRUE(LoadProjectFile(unattended, dir.file("Haus.SPG")));
  EXPECT_FALSE(SaveProjectFile(unattended, unattended.CurrentProjectFile, SaveMode::Save));
  unchanged(spg);
  // Saving twice shows that one confirmed save does not bring the rotation back. Otherwise the
  // second would push the first into Haus.SPB and lose a good backup.
  for (int press = 0; press < 2; ++press) {
    prompt.answer(true);
    EXPECT_TRUE(SaveProjectFile(q, q.CurrentProjectFile, SaveMode::Save));
    const std::string written = testing::ReadFile(dir.file("Haus.SPG"));
    EXPECT_NE(written, spg);
    unchanged(written);
  }
  // Another name is no question; a whole project read again rotates.
  EXPECT_TRUE(SaveProjectFile(q, dir.file("Kopie.SPG"), SaveMode::Save));
  const std::string whole = testing::ReadFile(dir.file("Haus.SPG"));
  ClearProject(q);
  ASSERT_TRUE(LoadProjectFile(q, dir.file("Haus.SPG")));
  EXPECT_FALSE(q.LoadedDamaged);
  const std::size_t questions = prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size();
  EXPECT_TRUE(SaveProjectFile(q, q.CurrentProjectFile, SaveMode::Save));
  EXPECT_EQ(prompt.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), questions);
  // Normal rotation again, by one step: the former Haus.SPG is now Haus.SPB, and the former
  // Haus.SPB is Haus.SPC.
  EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPB")), whole);
  EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPC")), spb);
}

// Two objects of one name: the second is lost in the load, which counts as
// damaged like a bad line; the message names it and its line, and saving
// over the file asks first and keeps both backups.
TEST_F(ProjectFiles, AnObjectLostToADuplicateNameMarksTheLoadDamaged) {
  // Written unscrambled, so that the object line can be found and edited in the raw bytes.
  p.ScrambleProjects = false;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::Save));
  std::string spg = testing::ReadFile(dir.file("Haus.SPG"));
  // Two objects of the house ("Uhr", made by every load, is skipped quietly).
  std::vector<std::string> names;
  for (std::size_t i = 0; i < p.ObjList.size(); ++i)
    if (p.ObjList[i].obj->ObjNam != "Uhr") names.push_back(p.ObjList[i].obj->ObjNam);
  ASSERT_GE(names.size(), 2u);
  const std::string first = names[0], second = names[1];
  const std::size_t at = spg.find("@Object=" + second);
  ASSERT_NE(at, std::string::npos);
  // 8 is the length of "@Object=". The replacement starts at the found position, so the bytes
  // before it, and with them the line number counted next, do not change.
  spg.replace(at, 8 + second.size(), "@Object=" + first);
  testing::WriteFile(dir.file("Haus.SPG"), spg);
  const std::size_t line = static_cast<std::size_t>(std::count(spg.begin(), spg.begin() + at, '\n')) + 1;
  const std::string spb = testing::ReadFile(dir.file("Haus.SPB")),
                    spc = testing::ReadFile(dir.file("Haus.SPC"));

  Project q;
  q.setPrompt(&prompt);
  q.DataFolder = dir.path();
  prompt.clear();
  LoadProjectFile(q, dir.file("Haus.SPG"));
  EXPECT_TRUE(q.LoadedDamaged);
  EXPECT_EQ(q.ObjList.size(), p.ObjList.size() - 1);
  ASSERT_EQ(prompt.errors().size(), 1u);
  EXPECT_NE(prompt.errors()[0].find("Es gibt schon ein Objekt mit diesem Namen! Das Objekt \"" + first +
                                    "\" in Zeile " + std::to_string(line) + " wurde nicht geladen."),
            std::string::npos)
      << prompt.errors()[0];
  // Two saves, each answered with the question's default: nothing changes.
  for (int press = 0; press < 2; ++press) {
    EXPECT_FALSE(SaveProjectFile(q, q.CurrentProjectFile, SaveMode::Save));
    EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPG")), spg);
    EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPB")), spb);
    EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPC")), spc);
  }
  // "Ja" writes the project and keeps the backups of the last good save.
  prompt.answer(true);
  EXPECT_TRUE(SaveProjectFile(q, q.CurrentProjectFile, SaveMode::Save));
  EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPB")), spb);
  EXPECT_EQ(testing::ReadFile(dir.file("Haus.SPC")), spc);
}

TEST_F(ProjectFiles, LeftoversOfCutOffSavesAreRemoved) {
  // Names that must go: a file name the program writes itself, followed by ".tmp" and exactly six
  // letters or digits. The extension also counts in lower case.
  const std::vector<std::string> ours = {"Act_File.$$$.tmpAb12Cd", "k-varenta.GLD.tmpXyZ789",
                                         "Haus.SPG.tmp000000",     "Haus.SPB.tmpabcdef",
                                         "alt.spc.tmpQWERTY",      "Haus_#2.SPG.tmp123abc"};
  // Near misses that must stay: a foreign extension, five characters instead of six, a character
  // that is neither letter nor digit, and a name without the ending.
  const std::vector<std::string> others = {"Haus.SPG", "Notiz.txt.tmpAb12Cd", "Haus.SPG.tmpAb12",
                                           "Haus.SPG.tmpAb12C!", "Act_File.$$$"};
  for (const auto& f : ours) testing::WriteFile(dir.file(f), "x");
  for (const auto& f : others) testing::WriteFile(dir.file(f), "x");
  // "Folder" has six letters, so the name fits the pattern; it stays because it is a folder.
  fs::create_directory(dir.file("Bad.SPG.tmpFolder"));
  EXPECT_EQ(RemoveLeftoverSaveFiles(dir.path()), static_cast<int>(ours.size()));
  std::set<std::string> left(others.begin(), others.end());
  left.insert("Bad.SPG.tmpFolder");
  EXPECT_EQ(filesIn(dir.path()), left);
}

// A helper process saves again and again and is killed at a random moment;
// the project file and both backups are then whole, each the old or the
// new one, and the next start removes what the kill left.
TEST_F(ProjectFiles, KilledSaveLeavesAWholeProject) {
  // The extra objects make each save longer, so that more of the kills land in the middle of one.
  for (int i = 0; i < 300; ++i)
    AddNewObject(p, "Zusatz" + std::to_string(i), true, false)->AnwList = {"-\x1CZeile"};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::Save));
  // The fixed seed repeats the same waiting times in each run, though not the exact point at which
  // a kill strikes.
  std::mt19937 rng(42);
  for (int trial = 0; trial < 200; ++trial) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child works on its own copy of the project and never leaves the loop, so it cannot
      // reach the fixture's teardown and delete the folder the parent still uses.
      for (;;) SaveProjectFile(p, dir.file("Haus.SPG"), SaveMode::Save);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(pid, SIGKILL);
    // Waits until the child is really gone; before that it could still change the files being
    // read.
    waitpid(pid, nullptr, 0);
    for (const char* name : {"Haus.SPG", "Haus.SPB", "Haus.SPC"}) {
      std::string bytes = testing::ReadFile(dir.file(name));
      format::ProjectSourceText t = format::readProjectSource(bytes);
      // The status alone is not enough: the checksum line must also have been seen.
      ASSERT_EQ(t.status, format::ProjectSourceText::Status::Ok) << "trial " << trial << " " << name;
      ASSERT_TRUE(t.checksumLineSeen) << "trial " << trial << " " << name;
    }
    RemoveLeftoverSaveFiles(dir.path());
    std::set<std::string> left = filesIn(dir.path());
    left.erase(kCompileCopyName);  // written whole, not yet renamed
    EXPECT_EQ(left, (std::set<std::string>{"Haus.SPG", "Haus.SPB", "Haus.SPC"})) << "trial " << trial;
  }
}

}  // namespace
}  // namespace model
