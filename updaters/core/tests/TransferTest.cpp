#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/ProcessRegistry.h"
#include "platform/qt/WaitRunner.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"
#include "updaters/core/HttpTransfer.h"
#include "updaters/core/Installer.h"
#include "updaters/core/ProgramCloser.h"
#include "updaters/core/tests/UpdateWorld.h"

using namespace updaters;
namespace fs = std::filesystem;

namespace {

using fixture::readText;

// dir_ is the world's root; "local/" stands for the updater's folders.
class TransferTest : public fixture::UpdateWorld {
 protected:
  void SetUp() override {
    // The base goes first because it creates root_, which dir_ copies. The folder local/ lies
    // beside www/, so the server does not serve what is downloaded into it.
    UpdateWorld::SetUp();
    dir_ = root_;
    fs::create_directories(dir_ + "/local");
  }
  std::string dir_;
};

TEST_F(TransferTest, PageAndDownloadCarryTheHeadersAndReportProgress) {
  fixture::TestServer& server = *server_;
  server.put("updates/Info.php", "<!OVTKR=4.3;10;10 B>");
  const std::string package(300000, 'p');
  server.put("files/Setup.exe", package);

  HttpTransfer http;
  std::string page, error;
  ASSERT_TRUE(http.get(server.url("/updates/Info.php?CR=4.2&UC=S"), 4000, page, &error)) << error;
  EXPECT_EQ(page, "<!OVTKR=4.3;10;10 B>");

  std::int64_t last = 0;
  int notices = 0;
  const std::string target = dir_ + "/local/Setup.exe";
  ASSERT_TRUE(http.download(
      server.url("/files/Setup.exe"), target, 4000,
      [&](std::int64_t n) {
        // The callback gets a running total, not the size of a piece: it may repeat but not fall,
        // and it ends at 300000, the size of the package.
        EXPECT_GE(n, last);
        last = n;
        ++notices;
      },
      &error))
      << error;
  EXPECT_EQ(readText(target), package);
  EXPECT_EQ(last, 300000);
  EXPECT_GE(notices, 1);
  // The log is compared as a whole, so an extra request fails too. A page takes one GET; a
  // download asks with HEAD first.
  EXPECT_EQ(server.requests(),
            "GET /updates/Info.php?CR=4.2&UC=S|Mozilla/3.0 (compatible; Indy Library)|text/html, */*\n"
            "HEAD /files/Setup.exe|Mozilla/3.0 (compatible; Indy Library)|text/html, */*\n"
            "GET /files/Setup.exe|Mozilla/3.0 (compatible; Indy Library)|text/html, */*\n");
}

TEST_F(TransferTest, FailedDownloadsLeaveNothingBehind) {
  fixture::TestServer& server = *server_;
  server.put("files/Short.exe", std::string(100000, 's'));
  // The empty companion file is meant for the server; the first case expects the transfer of
  // Short.exe to end before its announced size.
  server.put("files/Short.exe.short", "");
  HttpTransfer http;
  const std::string old = dir_ + "/local/Short.exe";
  platform::replaceFileAtomically(old, "previous");
  struct Case {
    const char* name;
    std::string url;
    std::string path;
  } cases[] = {
      {"ends short of its announced size", server.url("/files/Short.exe"), old},
      {"missing on the server (HEAD fails)", server.url("/files/None.exe"), dir_ + "/local/None.exe"},
      {"no server", "http://127.0.0.1:1/files/x.exe", dir_ + "/local/x.exe"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(http.download(c.url, c.path, 3000, {}, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The target existed before the failed download and must keep its content, so received bytes may
  // not go straight into it.
  EXPECT_EQ(readText(old), "previous");
  EXPECT_FALSE(fs::exists(dir_ + "/local/None.exe"));
  // One entry means just the old Short.exe; a partial or temporary file left behind would make it
  // two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ + "/local"), fs::directory_iterator()), 1);

  std::string page, error;
  EXPECT_FALSE(http.get(server.url("/updates/none.php"), 3000, page, &error));
  EXPECT_NE(error.find("404"), std::string::npos);
}

TEST_F(TransferTest, OnlyAPackageWithAVerifiedSignatureIsStarted) {
  fixture::TestKey& key = *key_;
  // The second pair goes to another folder because TestKey uses fixed file names and would
  // overwrite the world's key.pem and public.pem.
  fixture::TestKey otherKey(dir_ + "/www");
  const std::string marker = dir_ + "/local/started";
  const std::string installer = dir_ + "/local/Setup.exe";
  platform::replaceFileAtomically(installer, "#!/bin/sh\necho started > '" + marker + "'\n");
  key.sign(installer);

  struct Case {
    const char* name;
    std::function<void()> change;
    std::string publicKey;
    bool starts;
  } cases[] = {
      {"no key configured", [] {}, "", false},
      {"signed by another key", [] {}, otherKey.publicKey, false},
      {"tampered after signing",
       [&] { platform::replaceFileAtomically(installer, "#!/bin/sh\necho evil > '" + marker + "'\n"); },
       key.publicKey, false},
      {"no signature", [&] { fs::remove(installer + ".sig"); }, key.publicKey, false},
  };
  // The cases share one installer and change it in turn, so their order matters: the first two
  // still see a matching signature, the third replaces the script but leaves the old .sig, and the
  // fourth removes the .sig.
  for (const Case& c : cases) {
    c.change();
    std::string error;
    EXPECT_FALSE(startInstaller(installer, installer + ".sig", c.publicKey, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // A started script would run beside the test, so it gets time to write the marker before its
  // absence is taken as proof.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(marker));

  // Content and signature are restored because the cases spoiled both. The same paths now have to
  // start, which shows that the refusals came from the check.
  platform::replaceFileAtomically(installer, "#!/bin/sh\necho started > '" + marker + "'\n");
  key.sign(installer);
  std::string error;
  ASSERT_TRUE(startInstaller(installer, installer + ".sig", key.publicKey, &error)) << error;
  // Waits up to 100 * 20 ms = 2 s. It looks for text and not for the file, since the shell creates
  // the file before echo fills it.
  for (int i = 0; i < 100 && readText(marker).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(readText(marker), "started\n");
}

TEST_F(TransferTest, ClosingAProgramWaitsForItsEndWithinALimit) {
  auto registered = [](const std::string& title) {
    for (int i = 0; i < 250 && !platform::findProcess(title); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return platform::findProcess(title);
  };
  // Real time passes: the programs end on their own clock.
  platform::qt::EventLoopWaitRunner real;
  platform::testing::ScriptedPort waits;
  waits.runEvents = [&](int ms) { real.wait(ms); };
  {
    fixture::StandIn polite("/opt/orv/Taskrunner", false);
    ASSERT_TRUE(registered("/opt/orv/Taskrunner"));
    EXPECT_TRUE(closeAndWait("/opt/orv/Taskrunner", 5000, waits));
    int status = 0;
    EXPECT_EQ(::waitpid(polite.pid(), &status, 0), polite.pid());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  }
  {
    fixture::StandIn stubborn("/opt/orv/Fhz2000Link", true);
    ASSERT_TRUE(registered("/opt/orv/Fhz2000Link"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(closeAndWait("/opt/orv/Fhz2000Link", 600, waits));
    // The limit of 600 ms must hold against a program that ignores SIGTERM; 5 s leaves room for a
    // slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  EXPECT_TRUE(closeAndWait("/opt/orv/NotRunning", 600, waits));
}

TEST_F(TransferTest, TheRealRadioConfEndsByItsTitleWithoutWriting) {
  const std::string title = "Konfiguration BidCoS-Interfaces";
  const std::string folder = root_ + "/data/Velmorandi/BidCoS-Service/";
  fs::create_directories(folder);
  fs::copy_file(std::string(ORV_SOURCE_DIR) + "/radioconf/core/tests/fixtures/bidcos.conf",
                folder + "bidcos.conf");
  const std::string before = readText(folder + "bidcos.conf");

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Points the program at the copied bidcos.conf under the temporary root, so the user's own data
  // stays out of the test.
  env.insert("XDG_DATA_HOME", QString::fromStdString(root_ + "/data"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(QString::fromLatin1(ORV_BIN_DIR) + "/RadioConf", {});
  ASSERT_TRUE(program.waitForStarted(5000));

  platform::qt::EventLoopWaitRunner real;
  platform::testing::ScriptedPort waits;
  waits.runEvents = [&](int ms) { real.wait(ms); };
  ASSERT_TRUE(waits.waitUntil([&] { return platform::findProcess(title); }, 10000, 20));
  platform::RegisteredProcess found;
  ASSERT_TRUE(platform::findProcess(title, &found));
  // The process id ties the record to the program started here; the title alone could belong to
  // another copy on the machine.
  EXPECT_EQ(found.pid, program.processId());
  EXPECT_FALSE(found.closeSocket.empty());

  EXPECT_TRUE(closeAndWait(title, 10000, waits));
  // The waits run the event loop, which may have seen the end already.
  ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(5000));
  // Qt reports an end by signal as a crash, so this shows that the program left its event loop by
  // itself.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(readText(folder + "bidcos.conf"), before);
  EXPECT_FALSE(fs::exists(folder + "bidcos.conf_save"));
  EXPECT_FALSE(platform::findProcess(title));
}

}  // namespace
