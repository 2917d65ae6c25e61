// The engine's own files against callers on the network and a full disk,
// with build/bin/Taskrunner as a process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/taskrunner/tests/TempFolder.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// The answers of a network peer's calls (Python's xmlrpc.client), one JSON
// text per call.
std::vector<std::string> peerCalls(int port, const std::vector<std::string>& calls) {
  std::vector<std::string> args{std::to_string(port)};
  args.insert(args.end(), calls.begin(), calls.end());
  testsupport::Child peer(testsupport::pythonScript("engine/taskrunner/tests/xmlrpc_calls.py", args));
  EXPECT_EQ(peer.wait(30s), 0) << peer.err();
  std::vector<std::string> answers;
  const std::string out = peer.out();
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    answers.push_back(out.substr(at, end - at));
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return answers;
}

// Until the engine's execution runs (code 200 answers 1).
bool runs(int port) {
  for (int i = 0; i < 100; ++i) {
    if (peerCalls(port, {"[\"comtaskrunner\", 200, \"\"]"}) == std::vector<std::string>{"[1]"}) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// "createvarlist" may write its list to a file the caller names, but never
// over a file the engine reads back: those targets answer [0] ("not
// written") with one log line each, and the files stay as they were.
TEST(EngineFilesProcess, AVariableListIsNeverWrittenOverTheEnginesOwnFiles) {
  TempFolder dir;
  dir.write("Haus.KEP", testing::smallProgram());
  ::chmod(dir.file("Haus.KEP").c_str(), 0444);
  const std::vector<std::string> own = {"Haus.###", "ObjTT.TCF", "PSiTT.TCF", "MacTT.TCF", "TASKRN.CFG"};
  for (const std::string& name : own) dir.write(name, "alt " + name + "\n");
  testsupport::Child engine({testsupport::builtProgram("Taskrunner"), "Haus.KEP", "NOHDW"}, {{}, dir.path()});
  const int port = testsupport::waitForListeningPort(engine.pid());
  ASSERT_GT(port, 0) << engine.err();
  ASSERT_TRUE(runs(port)) << engine.err();
  const std::string program = dir.read("Haus.KEP");
  const std::string info = dir.read("TRInfo.txt");

  struct Case {
    std::string target;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"Haus.KEP", "[0]"},       {"./Haus.KEP", "[0]"},  {"HAUS.kep", "[0]"},
      {"Haus.###", "[0]"},       {"ObjTT.TCF", "[0]"},   {"objtt.tcf", "[0]"},
      {"PSiTT.TCF", "[0]"},      {"MacTT.TCF", "[0]"},   {"TASKRN.CFG", "[0]"},
      {"TRInfo.txt", "[0]"},     {"TRMsg.txt", "[0]"},   {"syslog.txt", "[0]"},
      {"history.hst", "[0]"},    {"../Haus.KEP", "[0]"}, {dir.file("Haus.KEP"), "[0]"},
      {"/tmp/Liste.txt", "[0]"}, {"Liste.txt", "[1]"},   {"Haus.KEP.txt", "[1]"},
  };
  std::vector<std::string> calls;
  for (const Case& c : cases) calls.push_back("[\"createvarlist\", \"" + c.target + "\"]");
  const std::vector<std::string> answers = peerCalls(port, calls);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].answer) << cases[i].target;

  EXPECT_EQ(dir.read("Haus.KEP"), program);
  EXPECT_EQ(modeOf(dir.file("Haus.KEP")), 0444u);
  for (const std::string& name : own) EXPECT_EQ(dir.read(name), "alt " + name + "\n") << name;
  EXPECT_EQ(dir.read("TRInfo.txt"), info);
  EXPECT_EQ(dir.read("Liste.txt"), "1\n0;LEVEL.LEVEL;0;0;3;;&\n");
  EXPECT_EQ(peerCalls(port, {"[\"comtaskrunner\", 99, \"\"]"}), std::vector<std::string>{"[100]"});

  engine.signal(SIGTERM);
  EXPECT_EQ(engine.wait(15s), 1) << engine.err();
  // One line per refused target: the first few at once, the rest counted.
  const std::string told = dir.read("syslog.txt") + engine.err();
  EXPECT_GE(count(told, "createvarlist Haus.KEP: Datei des Taskrunners, nicht geschrieben"), 1u) << told;
  EXPECT_EQ(count(dir.read("syslog.txt"), "createvarlist "), 3u) << dir.read("syslog.txt");

  // The program file still loads: a second start runs.
  testsupport::Child again({testsupport::builtProgram("Taskrunner"), "Haus.KEP", "NOHDW"}, {{}, dir.path()});
  ASSERT_GT(testsupport::waitForListeningPort(again.pid()), 0) << again.err();
  again.signal(SIGTERM);
  EXPECT_EQ(again.wait(15s), 1) << again.err();
}

// A small file system of its own, unmounted at the end; empty path when
// this process may not mount (the test then skips).
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& path, const char* size) : path_(path) {
    if (::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                (std::string("size=") + size).c_str()) == 0)
      mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Takes every free block; false when the disk never filled.
  bool fill() {
    std::ofstream out(path_ + "/fill", std::ios::binary);
    const std::string block(4096, '\0');
    for (int i = 0; i < 1 << 16; ++i)
      if (!out.write(block.data(), static_cast<std::streamsize>(block.size())) || !out.flush()) return true;
    return false;
  }
  void free() { std::filesystem::remove(path_ + "/fill"); }

 private:
  std::string path_;
  bool mounted_ = false;
};

std::string entries(int n) {
  std::string request = "O&LEVEL&" + std::to_string(n) + ";";
  for (int i = 0; i < n; ++i) request += "1&127&" + std::to_string(60 * i) + "&0;";
  return request;
}

// With the disk full nothing the engine keeps is lost, and no failed write
// passes unseen: each is told on stderr (the system log lies on the same
// disk), "createvarlist" answers its failure value.
TEST(EngineFilesProcess, OnAFullDiskFailedWritesAreToldAndTheOldFilesStay) {
  TempFolder dir;
  SmallDisk disk(dir.path(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "no file system can be mounted here";
  dir.write("Haus.KEP", testing::smallProgram("SAVEVAL=1\r\n"));
  const std::string saved = "1767225600\nLEVEL=5\n";
  dir.write("Haus.###", saved);
  testsupport::Child engine({testsupport::builtProgram("Taskrunner"), "Haus.KEP", "NOHDW"}, {{}, dir.path()});
  const int port = testsupport::waitForListeningPort(engine.pid());
  ASSERT_GT(port, 0) << engine.err();
  ASSERT_TRUE(runs(port)) << engine.err();
  ASSERT_EQ(peerCalls(port, {"[\"comtaskrunner\", 1111, \"" + entries(200) + "\"]"}),
            std::vector<std::string>{"[\"\"]"});
  const std::string times = dir.read("ObjTT.TCF");
  ASSERT_EQ(times.find("O&LEVEL&200\n"), 0u) << times;

  ASSERT_TRUE(disk.fill());
  const std::vector<std::string> answers = peerCalls(
      port, {"[\"comtaskrunner\", 1111, \"" + entries(250) + "\"]", "[\"createvarlist\", \"Liste.txt\"]"});
  EXPECT_EQ(answers, (std::vector<std::string>{"[\"\"]", "[0]"}));
  engine.signal(SIGTERM);  // the stop saves the values
  EXPECT_EQ(engine.wait(15s), 1) << engine.err();

  EXPECT_EQ(dir.read("ObjTT.TCF"), times);
  EXPECT_EQ(dir.read("Haus.###"), saved);
  EXPECT_FALSE(dir.exists("Liste.txt"));
  const std::string err = engine.err();
  for (const std::string& file : {"ObjTT.TCF", "Liste.txt", "Haus.###"})
    EXPECT_EQ(count(err, "Taskrunner: Error writing " + file + ": "), 1u) << file << "\n" << err;
  EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  disk.free();
}

}  // namespace
}  // namespace engine
