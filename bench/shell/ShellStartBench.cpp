// shell_start_bench: the start-up of Orvantium's main window (offscreen,
// its own timer and the start's key wait of one second run as they do for
// the user) with a large house as the last project, until the tool bar is
// enabled, against LoadProjectFile of the same file alone. Each runs in a
// child of its own; time and resident memory after.
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ResidentMemory.h"
#include "bench/compile/BenchProject.h"
#include "bench/shell/ShellHome.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/ShellContext.h"
#include "platform/testing/ScriptedPort.h"

namespace {

constexpr int kObjects = 5000;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int runLoad(const std::string& file) {
  const auto t0 = std::chrono::steady_clock::now();
  model::Project p;
  model::LoadBuiltInTypes(p);
  model::LoadProjectFile(p, file);
  std::printf("load %.3f s, %zu objects, %ld kB resident\n", seconds(t0), p.ObjList.size(),
              bench::residentKb());
  return 0;
}

int runStart(int& argc, char** argv, const std::string& folder) {
  bench::OffscreenShell shell(argc, argv);
  shell.port.realWaits = true;
  const auto t0 = std::chrono::steady_clock::now();
  shell::ShellContext& context = shell.start();
  std::printf("start-up %.3f s, %zu objects, %ld kB resident\n", seconds(t0),
              context.project().ObjList.size(), bench::residentKb());
  (void)folder;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "load") return runLoad(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "start") return runStart(argc, argv, argv[2]);
  const std::string root = bench::makeShellHome("orv-shell-bench");
  if (root.empty()) return 1;
  const std::string file = root + "/data/Haus.SPG";
  {
    std::ofstream out(file, std::ios::binary);
    out << bench::benchProjectSource(kObjects);
  }
  bench::setLastProject(root, file);
  const std::string self = argv[0];
  const int a = std::system(("'" + self + "' load '" + file + "'").c_str());
  const int b = std::system(("'" + self + "' start '" + root + "'").c_str());
  std::filesystem::remove_all(root);
  return a == 0 && b == 0 ? 0 : 1;
}
