// shell_start_bench: the start-up of Orvantium's main window (offscreen)
// with a large house as the last project, until the tool bar is enabled,
// against LoadProjectFile of the same file alone. Each runs in a child of
// its own, timed from the child's process start (libraries, QApplication
// and the model's built-in types inside) until the main window has painted
// (the load until the project is read); resident memory after. The
// start-up runs twice: with its own timer and the start's key wait of one
// second as they run for the user, and stepped, its timer ticked at once
// and the key wait taken at once: that run is the rest of the start-up,
// the difference the two specified waits (the first tick after 200 ms and
// the one-second key window).
#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ProcessStart.h"
#include "bench/ResidentMemory.h"
#include "bench/compile/BenchProject.h"
#include "bench/shell/ShellHome.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/ShellContext.h"
#include "platform/testing/ScriptedPort.h"

namespace {

constexpr int kObjects = 5000;

int runLoad(const std::string& file) {
  model::Project p;
  model::LoadBuiltInTypes(p);
  model::LoadProjectFile(p, file);
  std::printf("load              %.3f s, %zu objects, %ld kB resident\n", bench::secondsSinceStart(),
              p.ObjList.size(), bench::residentKb());
  return 0;
}

int runStart(int& argc, char** argv, bool realWaits) {
  bench::OffscreenShell shell(argc, argv);
  shell.port.realWaits = realWaits;
  shell::ShellContext& context = shell.start(true);
  std::printf("%s %.3f s, %zu objects, %ld kB resident\n",
              realWaits ? "start-up, waits  " : "start-up, stepped", bench::secondsSinceStart(),
              context.project().ObjList.size(), bench::residentKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "load") return runLoad(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "start") return runStart(argc, argv, true);
  if (argc == 3 && std::string(argv[1]) == "stepped") return runStart(argc, argv, false);
  const std::string root = bench::makeShellHome("orv-shell-bench");
  if (root.empty()) return 1;
  const std::string file = root + "/data/Haus.SPG";
  {
    std::ofstream out(file, std::ios::binary);
    out << bench::benchProjectSource(kObjects);
  }
  bench::setLastProject(root, file);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int failed = 0;
  for (const char* mode : {"load", "stepped", "start"})
    failed += bench::runFromStart({self, mode, mode == std::string("load") ? file : root}) != 0;
  std::filesystem::remove_all(root);
  return failed == 0 ? 0 : 1;
}
