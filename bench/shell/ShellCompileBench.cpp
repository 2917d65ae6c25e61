// shell_compile_bench: the compile command (compile copy, compiler, moves,
// report) on a large house against the model's save of the same copy plus
// OVCompile run directly on it. One run each, best of three.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/compile/BenchProject.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/CompileCommand.h"
#include "platform/ProcessLauncher.h"
#include "platform/testing/ScriptedPort.h"

namespace {

constexpr int kObjects = 5000;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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

  platform::testing::ScriptedPort port;
  port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  shell::CompileParts parts;
  parts.port = &port;
  double command = 1e9, direct = 1e9;
  bool ok = true;
  for (int round = 0; round < 3; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    ok &= shell::CompileProject(p, 1, parts);
    command = std::min(command, seconds(t0));
    t0 = std::chrono::steady_clock::now();
    ok &= model::SaveProjectFile(p, file, model::SaveMode::CompileCopy);
    ok &= platform::runAndWait(p.ProgramFolder + "OVCompile", {root + "/Act_File.$$$", p.ProgramFolder},
                               600000) == 0;
    direct = std::min(direct, seconds(t0));
  }
  std::printf("%d objects: compile command %.3f s, save + OVCompile %.3f s, ratio %.2f%s\n", kObjects,
              command, direct, command / direct, ok ? "" : " (a compile failed)");
  std::filesystem::remove_all(root);
  return ok ? 0 : 1;
}
