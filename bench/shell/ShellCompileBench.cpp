// shell_compile_bench: the compile command (compile copy, compiler, moves,
// report) on a large house against the model's save of the same copy plus
// OVCompile run directly on it, median of nine in turns (each side first in
// every other round); then the run command on the compiled house, from the
// call to "aktiv", against the engine's own time from its start to its
// first answer to the version request, median of nine in turns (each side
// first in every other round).
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/compile/BenchProject.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/CompileCommand.h"
#include "configurator/shell/core/RunOnPC.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessRegistry.h"
#include "platform/testing/ScriptedPort.h"

namespace {

constexpr int kObjects = 5000;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A loopback port free at this moment, for the engine to bind (a bench,
// not a test: the short race is accepted).
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), n) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

bool waitGone(const std::string& title) {
  for (int i = 0; i < 1000 && platform::findProcess(title); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !platform::findProcess(title);
}

// Waits in real time and wakes on wake(), as the program's port does.
struct WakingPort : platform::testing::ScriptedPort {
  std::mutex lock;
  std::condition_variable woken;
  bool pending = false;
  void wait(int ms) override {
    waitUntil([] { return false; }, ms, ms);
  }
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> hold(lock);
    while (!done()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      woken.wait_until(hold, std::min(deadline, now + std::chrono::milliseconds(std::max(pollMs, 1))),
                       [&] { return pending; });
      pending = false;
    }
    return true;
  }
  void wake() override {
    std::lock_guard<std::mutex> hold(lock);
    pending = true;
    woken.notify_all();
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main() {
  char pattern[] = "/tmp/orv-compile-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  const std::string file = root + "/Haus.SPG";
  {
    std::ofstream out(file, std::ios::binary);
    out << bench::benchProjectSource(kObjects);
  }
  model::Project p;
  model::LoadBuiltInTypes(p);
  model::LoadProjectFile(p, file);
  p.CurrentProjectFile = file;
  p.ProgramFolder = std::string(ORV_BIN_DIR) + "/";
  p.Einst.TaskRInCent = false;

  WakingPort port;
  shell::CompileParts parts;
  parts.port = &port;
  std::vector<double> command, direct;
  bool ok = true;
  const auto viaCommand = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    ok &= shell::CompileProject(p, 1, parts);
    command.push_back(seconds(t0));
  };
  const auto viaSaveAndCompiler = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    ok &= model::SaveProjectFile(p, file, model::SaveMode::CompileCopy);
    ok &= platform::runAndWait(p.ProgramFolder + "OVCompile", {root + "/Act_File.$$$", p.ProgramFolder},
                               600000) == 0;
    direct.push_back(seconds(t0));
  };
  for (int round = 0; round < 9; ++round) {
    if (round % 2 == 0) {
      viaCommand();
      viaSaveAndCompiler();
    } else {
      viaSaveAndCompiler();
      viaCommand();
    }
  }
  std::printf(
      "%d objects: compile command %.3f s, save + OVCompile %.3f s, ratio %.2f (medians of %zu; "
      "best %.3f s and %.3f s)%s\n",
      kObjects, median(command), median(direct), median(command) / median(direct), command.size(),
      *std::min_element(command.begin(), command.end()), *std::min_element(direct.begin(), direct.end()),
      ok ? "" : " (a compile failed)");

  // The run with the hardware off, on a port of its own.
  p.Einst.HardwareDisabled = true;
  p.Einst.IPTaskR = "127.0.0.1";
  p.Einst.PortTaskR = freePort();
  ok &= shell::CompileProject(p, 1, parts);
  hardware::VelmLib velmlib;
  ok &= velmlib.load(p.ProgramFolder, port);
  hardware::EngineState engine;
  shell::RunParts run;
  run.port = &port;
  run.velmlib = &velmlib;
  run.engine = &engine;
  const std::string title = shell::programTitle(p, "Taskrunner");
  const std::string program = root + "/Haus.KEP";
  std::vector<double> runs, alone;
  const auto viaRun = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    shell::RunOnPC(p, true, run);
    runs.push_back(seconds(t0));
    ok &= engine.panelText == "aktiv";
    shell::StopPCTaskrunner(p, run);
    ok &= waitGone(title);
  };
  const auto engineAlone = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    ok &= platform::startDetached(title, {program, "NOHDW"}, root);
    std::string answer;
    while (ok && velmlib.callComTaskrunner(10, 128, p.Einst.IPTaskR, p.Einst.PortTaskR, answer) <= 0) {
      if (seconds(t0) > 60) ok = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    alone.push_back(seconds(t0));
    platform::requestClose(title);
    ok &= waitGone(title);
  };
  for (int round = 0; round < 9 && ok; ++round) {
    if (round % 2 == 0) {
      viaRun();
      engineAlone();
    } else {
      engineAlone();
      viaRun();
    }
  }
  std::printf("run: click to \"aktiv\" %.3f s, engine start to first answer %.3f s, ratio %.2f%s\n",
              median(runs), median(alone), median(runs) / median(alone), ok ? "" : " (a run failed)");
  std::filesystem::remove_all(root);
  return ok ? 0 : 1;
}
