// Ending the engine while a network job waits for its answer and the
// hardware poll is in its pause: both end at once, before the tables go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/taskrunner/Engine.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "engine/taskrunner/tests/WaitUntil.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using testing::waitUntil;

std::string le32(std::int32_t v) {
  char text[32];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF,
                (v >> 24) & 0xFF);
  return text;
}

// Code lines as the compiler writes them: 32 pairs each, each pair with
// its blank, the last line closed by "*E".
std::string codeLines(const std::string& code) {
  std::string out;
  const std::string pairs = code + " ";
  for (std::size_t at = 0; at < pairs.size(); at += 96)
    out += pairs.substr(at, 96) + (at + 96 >= pairs.size() ? "*E" : "") + "\r\n";
  return out;
}

// A start macro that fetches a page into ANTWORT, and three devices marked
// for the poll.
std::string jobProgram(int port) {
  const std::string code =
      "B9 11 28 01 08 " + le32(2) + " 2C 01 02 " + le32(port) + " 2C 01 08 " + le32(0) + " 29 FF";
  const std::size_t bytes = (code.size() + 1) / 3;
  std::string p =
      "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
      "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
      "HDWIP=127.0.0.1;127.0.0.1;0\r\nSAVEVAL=1\r\n"
      "@INIT\r\nVARCNT=6\r\nOBJCNT=5\r\nDEVCNT=3\r\nSYLSI=0\r\nSYSLOG=1\r\n"
      "@VAR=0\r\nNA=ANTWORT.ANTWORT\r\nOI=0\r\nVT=5\r\nSV=leer\r\n"
      "@VAR=1\r\nNA=INIT_HOLEN.INIT_HOLEN\r\nOI=1\r\nVT=3\r\nSV=0\r\n"
      "@VAR=2\r\nNA=#2\r\nVT=5\r\nSV=http://127.0.0.1/seite\r\n";
  for (int i = 0; i < 3; ++i)
    p += "@VAR=" + std::to_string(3 + i) + "\r\nNA=D" + std::to_string(i) + ".D" + std::to_string(i) +
         "\r\nOI=" + std::to_string(2 + i) + "\r\nVT=3\r\nSV=0\r\n";
  p += "@OBJECT=0\r\nNA=ANTWORT\r\nIV=0\r\nOK=S\r\n@ENDOBJ\r\n"
       "@OBJECT=1\r\nNA=INIT_HOLEN\r\nIV=1\r\nOK=M\r\n&CODE=" +
       std::to_string(bytes) + "\r\n" + codeLines(code) + "@ENDOBJ\r\n";
  for (int i = 0; i < 3; ++i)
    p += "@OBJECT=" + std::to_string(2 + i) + "\r\nNA=D" + std::to_string(i) +
         "\r\nIV=" + std::to_string(3 + i) + "\r\nOK=N\r\nHC=2\r\n&DEV\r\nAD=ABC000" + std::to_string(i) +
         ":1\r\nVK=STATE\r\nSY=6000\r\nBT=2001\r\n@ENDOBJ\r\n";
  return p + "@SUN\r\n@END\r\n";
}

TEST(EngineWorkers, EndDuringAJobAndAPollEndsThemAtOnce) {
  // A web peer that reads the request and never answers.
  peer::ChildProcess silent(
      {"/usr/bin/python3", std::string(JOB_PEER_DIR) + "/JobPeer.py", "--mode", "silent"});
  const int port = std::atoi(silent.waitForLine("PORT ").c_str());
  ASSERT_GT(port, 0);
  testing::TempFolder dir;
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  dir.write("Haus.KEP", jobProgram(port));

  EngineState state;
  std::atomic<bool> endSignal{false};
  Engine engine(state, endSignal);
  int exitCode = 0;
  std::thread runner([&] { exitCode = engine.run({dir.file("Haus.KEP"), dir.path() + "/", true}); });
  const bool asked = waitUntil([&] { return !silent.waitForLine("REQUEST ", 50).empty(); });
  if (!asked) {
    endSignal.store(true);
    runner.join();
  }
  ASSERT_TRUE(asked) << engine.loadError() << dir.read("syslog.txt");
  ASSERT_TRUE(state.pollRunning.load());

  const auto start = std::chrono::steady_clock::now();
  endSignal.store(true);
  runner.join();
  // The end sequence itself pauses 1.1 s; the 6-second answer wait and the
  // poll's pauses are not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
  EXPECT_EQ(exitCode, 1);
  EXPECT_FALSE(state.pollRunning.load());
  EXPECT_EQ(engine.tables(), nullptr);
  // The run ended as usual: its values were saved and its end noted.
  EXPECT_TRUE(dir.exists("Haus.###"));
  EXPECT_TRUE(dir.exists("TRMsg.txt"));
}

}  // namespace
}  // namespace engine
