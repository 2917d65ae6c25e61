// The real program: one instance per title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QSignalSpy>
#include <filesystem>

#include "platform/ProcessRegistry.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace fs = std::filesystem;

namespace {

// Must equal the title that main() passes to ProgramSetup: the tests find the running program by
// it.
const QString kTitle = QStringLiteral("Konfiguration BidCoS-Interfaces");

class RadioConfProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    std::string pattern = fs::temp_directory_path().string() + "/orv-radioconf-run-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/run");
    // The XDG rules ask for a runtime folder that only its owner can use.
    fs::permissions(root_ + "/run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    const std::string folder = root_ + "/data/Velmorandi/BidCoS-Service/";
    fs::create_directories(folder);
    fs::copy_file(std::string(ORV_SOURCE_DIR) + "/radioconf/core/tests/fixtures/bidcos.conf",
                  folder + "bidcos.conf");
  }
  void TearDown() override {
    ::unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(root_);
  }
  void start(QProcess& p) {
    // Carries over the XDG_RUNTIME_DIR set in SetUp, so the started program and this process share
    // one runtime folder. The data and config folders are set for the started program alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString(root_ + "/data"));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(root_ + "/config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString::fromLatin1(ORV_BIN_DIR) + "/RadioConf", {});
    ASSERT_TRUE(p.waitForStarted(5000));
  }
  std::string root_;
};

TEST_F(RadioConfProgram, ASecondStartAsksTheFirstToComeToTheFrontAndEnds) {
  platform::qt::SingleInstance first(kTitle);  // this process plays the running program
  ASSERT_TRUE(first.isFirst());
  QSignalSpy raised(&first, &platform::qt::SingleInstance::activationRequested);
  QProcess second;
  start(second);
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // The signal may already have come while waitForFinished ran. wait() sees only later signals, so
  // the count is looked at first.
  EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
}

TEST_F(RadioConfProgram, TheRunningProgramIsRecordedAndASecondStartLeavesIt) {
  QProcess first;
  start(first);
  platform::RegisteredProcess found;
  // The program records itself some time after its start. Up to 500 rounds of 20 ms give it about
  // 10 seconds, and waitForFinished serves as the pause.
  for (int i = 0; i < 500 && !platform::findProcess(kTitle.toStdString(), &found); ++i)
    first.waitForFinished(20);
  ASSERT_EQ(found.pid, first.processId());

  QProcess second;
  start(second);
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  // The second start must neither end the first program nor take over its record.
  EXPECT_EQ(first.state(), QProcess::Running);
  ASSERT_TRUE(platform::findProcess(kTitle.toStdString(), &found));
  EXPECT_EQ(found.pid, first.processId());

  // Exit code 0 below shows that the program closed in the normal way and was not killed.
  ASSERT_TRUE(platform::requestClose(kTitle.toStdString()));
  ASSERT_TRUE(first.waitForFinished(10000));
  EXPECT_EQ(first.exitCode(), 0);
}

}  // namespace
