/*
 * Writes real log, information and message files into a temporary folder and compares their bytes.
 * A fixture joins a fake time source, an engine state and that folder, so time stamps are known in
 * advance. The log opens its files when something is first written, and the tests read them back
 * while it may still hold them open. The last two tests cover the small files that are replaced as
 * a whole instead of growing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/InfoFiles.h"
#include "engine/core/LogMessages.h"
#include "engine/core/tests/TempDir.h"
#include "platform/tests/FakeTimeSource.h"

using namespace engine;
using engine::testing::readFile;
using engine::testing::TempDir;
using platform::testing::FakeTimeSource;
using platform::testing::utcOf;

namespace {

class EngineLogTest : public ::testing::Test {
 protected:
  // 07:08:09 UTC plus 3600 seconds gives the 08:08:09 seen in the expected lines. The offset has
  // to be read before the first line is written.
  EngineLogTest() : src(utcOf(2021, 3, 5, 7, 8, 9), 3600), state(src) {
    state.clock.initLocalTimeOffset();
    state.log.setLogFileNames(dir.prefix(), "");
  }
  // Often called with the log still open, so a line must have reached the file by the time
  // writeLog returns.
  std::string syslog() const { return readFile(dir.prefix() + "syslog.txt"); }

  TempDir dir;
  // Declared before the state, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  FakeTimeSource src;
  EngineState state;
};

TEST_F(EngineLogTest, LinesAreByteExact) {
  state.log.setLoggingOn(true);
  EXPECT_TRUE(state.log.writeLog(1, kMsgRunStart, " (Neustart)"));
  // 300 days and 62 seconds: March 5 becomes December 30, and 08:08:09 becomes 08:09:11.
  src.advance(3600 * 24 * 300 + 62);
  EXPECT_TRUE(state.log.writeLog(1, kMsgEngineEnd));
  EXPECT_EQ(syslog(),
            "05.03.2021/08:08:09: SLS - Start Ausf\xFChrung (Neustart)\n"
            "30.12.2021/08:09:11: SLE - Ende Ausf\xFChrung\n");
}

TEST_F(EngineLogTest, LevelRule) {
  struct Case {
    bool loggingOn;
    int logLevel;
    int level;
    bool force;
    bool written;
  };
  // A line is written when logging is on and its level is not above the log level. Force replaces
  // the switch but not the level: with logging off, a forced level 9 fails at log level 1 and
  // passes at 9.
  const Case cases[] = {
      {true, 1, 1, false, true},  {true, 1, 2, false, false}, {false, 1, 1, false, false},
      {false, 1, 9, true, false}, {false, 9, 9, true, true},  {false, 10, 9, true, true},
      {true, 0, 1, false, false}, {true, 3, 2, false, true},
  };
  int lines = 0;
  for (const auto& c : cases) {
    state.log.setLoggingOn(c.loggingOn);
    state.log.setLevel(c.logLevel);
    EXPECT_EQ(state.log.writeLog(c.level, kMsgFreeFailed, "", c.force), c.written)
        << c.loggingOn << ' ' << c.logLevel << ' ' << c.level << ' ' << c.force;
    lines += c.written;
  }
  const std::string text = syslog();
  // Four of the eight rows write, and a refused call must leave no line behind.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines);
}

TEST_F(EngineLogTest, FolderIsAPlainPrefix) {
  // No slash is put between folder and file name, so "hist" runs straight into "syslog.txt". A
  // folder has to be given with its closing slash.
  state.log.setLogFileNames(dir.path() + "/hist", "");
  state.log.setLoggingOn(true);
  EXPECT_EQ(state.log.syslogFile().path(), dir.path() + "/histsyslog.txt");
  EXPECT_EQ(state.log.historyFile().path(), dir.path() + "/histhistory.hst");
  EXPECT_TRUE(state.log.writeLog(1, "x"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/histsyslog.txt"));

  state.log.setLogFileNames("", "");
  EXPECT_EQ(state.log.syslogFile().path(), "syslog.txt");
}

TEST_F(EngineLogTest, UnopenableFileIsTriedAgain) {
  const std::string sub = dir.prefix() + "later/";
  state.log.setLogFileNames(sub, "");
  state.log.setLoggingOn(true);
  // The folder does not exist yet, so the open fails and this line is lost. It is not kept for
  // later: after the folder appears, the file holds just the second line.
  EXPECT_FALSE(state.log.writeLog(1, "eins"));
  std::filesystem::create_directory(sub);
  EXPECT_TRUE(state.log.writeLog(1, "zwei"));
  EXPECT_EQ(readFile(sub + "syslog.txt"), "05.03.2021/08:08:09: zwei\n");

  EngineState noPaths(src);
  noPaths.log.setLoggingOn(true);
  EXPECT_FALSE(noPaths.log.writeLog(1, "nirgends"));
}

TEST_F(EngineLogTest, SwitchObjects) {
  applyLogSwitchObject(state, LogSwitch::LogLevel, 2);
  EXPECT_TRUE(state.log.loggingOn());
  EXPECT_TRUE(state.log.writeLog(1, "an"));
  EXPECT_TRUE(state.log.syslogFile().isOpen());
  applyLogSwitchObject(state, LogSwitch::LogLevel, 0);
  EXPECT_FALSE(state.log.loggingOn());
  EXPECT_FALSE(state.log.syslogFile().isOpen());
  EXPECT_FALSE(state.log.writeLog(1, "aus"));

  // Opens the history file, so that the switches below have something to leave open or to close.
  EXPECT_TRUE(state.log.historyFile().append("h\n"));
  applyLogSwitchObject(state, LogSwitch::HistoryLevel, 5);
  EXPECT_EQ(state.historyMode.load(), 5);
  EXPECT_TRUE(state.log.historyFile().isOpen());
  // A negative value is stored as 0 and closes the file like one.
  applyLogSwitchObject(state, LogSwitch::HistoryLevel, -3);
  EXPECT_EQ(state.historyMode.load(), 0);
  EXPECT_FALSE(state.log.historyFile().isOpen());
}

TEST_F(EngineLogTest, LinesFromManyThreadsNeverInterleave) {
  state.log.setLoggingOn(true);
  constexpr int kThreads = 8, kLines = 400;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Filler of a different letter and length for each thread, 40 to 131 characters, so a mixed
      // or cut line shows up. The fake time stands still, which keeps the stamp the same
      // throughout.
      const std::string extra(40 + t * 13, static_cast<char>('a' + t));
      for (int i = 0; i < kLines; ++i)
        state.log.writeLog(1, "T" + std::to_string(t) + " #" + std::to_string(i) + " ", extra);
    });
  for (auto& th : threads) th.join();

  // Each line: the time stamp, "T", the thread, " #", its line number, " ",
  // the thread's filler; a thread's lines in its order.
  std::istringstream in(syslog());
  const std::string stamp = "05.03.2021/08:08:09: T";
  std::vector<int> next(kThreads, 0);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ASSERT_EQ(line.compare(0, stamp.size(), stamp), 0) << line;
    // One digit is enough as long as there are at most ten threads. The check after it guards the
    // index into next.
    const int t = line[stamp.size()] - '0';
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    const std::string number = "#" + std::to_string(next[t]++) + " ";
    ASSERT_EQ(line.compare(stamp.size() + 1, 1 + number.size(), " " + number), 0) << line;
    EXPECT_EQ(line.substr(stamp.size() + 2 + number.size()),
              std::string(40 + t * 13, static_cast<char>('a' + t)))
        << line;
    ++count;
  }
  // The threads ignore writeLog's result; a lost line shows here, where 3200 are due.
  EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(EngineLogTest, InformationFile) {
  // Split at the semicolons: fields 1 and 2, counted from 0, give project and creation time, field
  // 4 the version, cut at the "-". The others do not appear in the file.
  const char* ver = "K;Haus Sonnenweg;12.05.2021 10:15;x;3.2.1-beta;y";
  ASSERT_TRUE(writeInfoFile(dir.prefix(), ver, state.clock));
  src.advance(60);
  ASSERT_TRUE(writeInfoFile(dir.prefix(), ver, state.clock));
  EXPECT_EQ(readFile(dir.prefix() + "TRInfo.txt"),
            "Projekt: Haus Sonnenweg\n"
            "erstellt am: 12.05.2021 10:15\n"
            "aktiv seit: 05.03.2021/08:09:09\n"
            "Version Taskrunner: 3.90 - 210608\n"
            "Version PC-Programm: 3.2.1\n");
  // Empty input still gives all five lines, with the fields left blank.
  ASSERT_TRUE(writeInfoFile(dir.prefix(), "", state.clock));
  EXPECT_EQ(readFile(dir.prefix() + "TRInfo.txt"),
            "Projekt: \nerstellt am: \naktiv seit: 05.03.2021/08:09:09\n"
            "Version Taskrunner: 3.90 - 210608\nVersion PC-Programm: \n");
}

TEST_F(EngineLogTest, MessageFileHoldsOneLine) {
  // With true the text gets a time stamp, HTML entities and a "<br>"; with false it is written as
  // it is.
  ASSERT_TRUE(writeMessageFile(dir.prefix(), kMsgRunEnded, true, state.clock));
  src.advance(5);
  ASSERT_TRUE(writeMessageFile(dir.prefix(), kMsgRunEnded, true, state.clock));
  EXPECT_EQ(readFile(dir.prefix() + "TRMsg.txt"), "05.03.2021/08:08:14: Ausf&uuml;hrung beendet<br>\n");
  ASSERT_TRUE(writeMessageFile(dir.prefix(), "Hinweis", false, state.clock));
  EXPECT_EQ(readFile(dir.prefix() + "TRMsg.txt"), "Hinweis\n");
  // Nothing but the file is left in the folder.
  int files = 0;
  // The count of one also shows that naming the log files in the fixture creates none of them.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(writeMessageFile(dir.prefix() + "fehlt/", "x", false, state.clock));
}

}  // namespace
