// save_bench: "Speichern" of a house of 5,000 objects (the project text,
// its two backups rotated and the new file written beside the old one,
// flushed and renamed over it, the folder flushed) against writing the
// same text to one file with a plain fwrite and no flush. The folder is on
// the disk of the working directory (a tmpfs would hide the flushes).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/compile/BenchProject.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "format/ScrambledHeader.h"
#include "platform/testing/ScriptedPort.h"

namespace {

constexpr int kObjects = 5000;

struct House {
  platform::testing::ScriptedPort port;
  model::Project p;
  std::string folder;
  House() {
    char pattern[] = "save_bench.XXXXXX";
    folder = std::filesystem::absolute(::mkdtemp(pattern)).string();
    model::LoadBuiltInTypes(p);
    model::LoadProjectBytes(p, bench::benchProjectSource(kObjects), folder + "/Gross.SPG");
    p.DataFolder = folder;
    p.setPrompt(&port);
  }
  ~House() { std::filesystem::remove_all(folder); }
};

House& house() {
  static House h;
  return h;
}

void Baseline_TextWrittenToOneFile(benchmark::State& state) {
  House& h = house();
  const std::string path = h.folder + "/Plain.SPG";
  for (auto _ : state) {
    format::HeaderRandom random;
    const std::string text = model::BuildProjectSource(h.p, path, true, random, std::time(nullptr));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    benchmark::DoNotOptimize(text.size());
  }
}
BENCHMARK(Baseline_TextWrittenToOneFile)->Unit(benchmark::kMillisecond)->Iterations(40);

void Save_WithBackups(benchmark::State& state) {
  House& h = house();
  for (auto _ : state) {
    h.p.markChanged();
    if (!model::SaveProjectFile(h.p, h.folder + "/Gross.SPG", model::SaveMode::Save))
      state.SkipWithError("save failed");
  }
}
BENCHMARK(Save_WithBackups)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
