// The client's load of all objects (LoadView(-99): the call, the buffer
// growth for an answer beyond the designed buffer, and the parse) against
// the bare "comtaskrunner" 1020 call through the same library, with the
// real Taskrunner running a generated house (arguments: rounds, objects;
// 15 and 1,000 by default).
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/Timing.h"
#include "bench/load/BenchProgram.h"
#include "format/TextLines.h"
#include "testsupport/Ports.h"
#include "visuclient/core/Connection.h"
#include "visuclient/model/ViewContents.h"

namespace {

// Stands in for the user: questions get no or cancel and messages go to stderr, so the run can't
// stop at a dialog. The waits are real.
class QuietPort : public platform::UserPort {
 public:
  void message(Kind, const std::string& text) override { std::fprintf(stderr, "box: %s\n", text.c_str()); }
  bool askYesNo(const std::string&) override { return false; }
  Answer askYesNoCancel(const std::string&) override { return Answer::Cancel; }
  bool input(const std::string&, const std::string&, std::string&, int, int) override { return false; }
  void wait(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  // Tests the condition before the first sleep, so one that already holds costs no wait. Only the
  // sleeps are counted: with timeoutMs 100 and pollMs 50 it tests at 0, 50 and 100, then returns
  // false after about 150 ms. pollMs must be above zero for the count to advance.
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) override {
    for (int waited = 0; waited <= timeoutMs; waited += pollMs) {
      if (done()) return true;
      wait(pollMs);
    }
    return false;
  }
};

// Drops all display updates and refuses the login, so the timed load carries no window work from
// its host.
class NoHost : public visu::ConnectionHost {
 public:
  void setStatus(const std::string&) override {}
  void showList(const std::vector<std::string>&) override {}
  void setActionText(const std::string&) override {}
  void setConnectHint(const std::string&) override {}
  void setCurrentConnection(const std::string&) override {}
  void setUpdateTimer(bool, int) override {}
  bool runLogin(visu::CheckSignon&) override { return false; }
  void closeMainWindow() override {}
};

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, which the lower bounds turn into 1 round and 20
  // objects.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int objects = argc > 2 ? std::max(20, std::atoi(argv[2])) : 1000;
  char dir[] = "/tmp/panorel-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so dir must be a writable array and holds the real path
  // from here on.
  if (!::mkdtemp(dir)) return 2;
  const std::string path = std::string(dir) + "/Gross.KEX";
  if (!format::writeFileAtomically(path, bench::makeProgramFile({objects, 0, 20, 0}))) return 2;

  const pid_t engine = ::fork();
  if (engine == 0) {
    // The engine gets its program as a bare file name, so the child must enter the directory
    // first. _exit leaves the parent's copied stdio buffers and exit handlers alone.
    if (::chdir(dir) != 0) ::_exit(127);
    ::execl(ORV_BIN_DIR "/Taskrunner", "Taskrunner", "Gross.KEX", "NOHDW", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const int port = testsupport::waitForListeningPort(engine, {}, std::chrono::seconds(30));
  // Stays 2 if the engine or the library doesn't come up; 1 means a failed load, 0 that the
  // medians were printed.
  int status = 2;
  visu::VelmlibLibrary library;
  if (port > 0 && library.load(visu::FindVelmlib(ORV_BIN_DIR)) == visu::VelmlibLibrary::Status::Loaded) {
    const visu::VelmlibExports& e = library.exports();
    visu::EngineLink link(e);
    // Execution runs once the engine answers its state with 1.
    for (int i = 0; i < 600 && link.command(200, "", 64, "127.0.0.1", port).result != 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));

    visu::ClientSettings settings;
    settings.Config.IPAdrCent = "127.0.0.1";
    settings.Config.IPPortCent = port;
    visu::ConnectionList connections;
    visu::VisuModel model;
    QuietPort userPort;
    NoHost host;
    visu::PanorelConnection conn(settings, connections, model, link, userPort, host, [] { return 0; });

    // The answer's length, as the library reports it for a small buffer.
    char small[64] = {};
    const int answerBytes = e.ComTaskrunner(small, visu::CmdAllObjects, sizeof small, "127.0.0.1", port);
    std::printf("1020 answer: %d bytes (designed buffer %d)\n", answerBytes, visu::kObjectsBuffer);
    // One byte beyond the answer keeps a terminating zero, which the string made from this buffer
    // below relies on.
    std::vector<char> buffer(static_cast<std::size_t>(answerBytes) + 1);
    // A result above the small buffer's 64 bytes can only be a length, not a code such as the 1
    // that marks success.
    bool ok = answerBytes > 64;
    std::vector<double> bareRuns, clientRuns, parseRuns;
    for (int i = 0; i < runs && ok; ++i) {
      std::fill(buffer.begin(), buffer.end(), '\0');
      auto start = std::chrono::steady_clock::now();
      const int r = e.ComTaskrunner(buffer.data(), visu::CmdAllObjects, static_cast<int>(buffer.size()),
                                    "127.0.0.1", port);
      bareRuns.push_back(bench::msSince(start));
      // The first failure sticks: it ends the rounds and keeps the medians from being printed.
      ok = ok && r == 1;

      // Each round starts from an empty model, otherwise objects of the round before could satisfy
      // the count check.
      model.ClearObjects();
      conn.AllLoaded = false;
      start = std::chrono::steady_clock::now();
      ok = ok && conn.LoadView(-99);
      clientRuns.push_back(bench::msSince(start));
      ok = ok && model.ObjectCount() == objects;

      // The parse alone, of the answer the bare call fetched.
      visu::VisuModel parsed;
      // Copied before the clock starts, so that only the parse is timed.
      const std::string answer(buffer.data());
      start = std::chrono::steady_clock::now();
      ok = ok && visu::ParseViewContents(parsed, answer, -99, visu::kItemsOfAllViews);
      parseRuns.push_back(bench::msSince(start));
    }
    if (ok) {
      const double bare = bench::median(bareRuns);
      const double client = bench::median(clientRuns);
      std::printf("bare ComTaskrunner 1020: %.2f ms (median of %d)\n", bare, runs);
      std::printf("LoadView(-99): %.2f ms (median of %d), %.2fx the bare call, %d objects\n", client, runs,
                  client / bare, model.ObjectCount());
      std::printf("of which the parse alone: %.2f ms\n", bench::median(parseRuns));
      status = 0;
    } else {
      std::printf("the load failed\n");
      status = 1;
    }
  }
  ::kill(engine, SIGTERM);
  ::waitpid(engine, nullptr, 0);
  // Removed only after waitpid, as the engine has this as its working directory until it ends.
  std::filesystem::remove_all(dir);
  return status;
}
