// Time to load a large program file against the time to only read and
// descramble its lines, and the resident memory with its tables loaded.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "bench/ResidentMemory.h"
#include "bench/Timing.h"
#include "bench/load/BenchProgram.h"
#include "engine/core/program/ProgramReader.h"
#include "format/ProgramFileLines.h"
#include "format/TextLines.h"

using bench::median;
using bench::msSince;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  char dir[] = "/tmp/load-bench-XXXXXX";
  if (!::mkdtemp(dir)) return 2;
  const std::string path = std::string(dir) + "/Gross.KEX";
  {
    const std::string bytes = bench::makeProgramFile({});
    if (!format::writeFileAtomically(path, bytes)) return 2;
    std::printf("program file: %zu bytes\n", bytes.size());
  }
  const long baseKb = bench::residentKb();
  // The kept load comes first, so that the figure holds no freed heap of
  // the timed runs.
  const engine::ProgramLoad kept = engine::readProgramFile(path, engine::EngineConfig{}, 0);
  const long loadedKb = bench::residentKb();

  // Both are timed in every round, one after the other, so that both meet
  // the same machine; what a round made is freed outside the timed parts.
  bool ok = kept.ok();
  std::vector<double> readRuns, loadRuns;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    format::ProgramFileText text = format::readProgramFile(path);
    readRuns.push_back(bench::msSince(start));
    text = {};
    start = std::chrono::steady_clock::now();
    engine::ProgramLoad load = engine::readProgramFile(path, engine::EngineConfig{}, 0);
    loadRuns.push_back(bench::msSince(start));
    ok = ok && load.ok();
  }
  const double readMs = bench::median(readRuns);
  const double loadMs = bench::median(loadRuns);
  const std::size_t lines = format::readProgramFile(path).lines.size();
  ok = ok && kept.ok();
  std::printf("lines: %zu, objects: %zu, devices: %zu, views: %zu\n", lines, kept.tables->objects.size(),
              kept.tables->devices.size(), kept.tables->views.size());
  std::printf("read and descramble: %.2f ms (median of %d)\n", readMs, runs);
  std::printf("load: %.2f ms (median of %d), %.2fx read and descramble\n", loadMs, runs, loadMs / readMs);
  std::printf("resident memory: %.1f MB before the kept load, %.1f MB with its tables\n", baseKb / 1024.0,
              loadedKb / 1024.0);
  ::unlink(path.c_str());
  ::rmdir(dir);
  return ok ? 0 : 1;
}
