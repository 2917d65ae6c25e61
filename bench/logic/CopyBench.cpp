// The pattern copy of a 20-line macro into 1,000 matching objects, against
// copying the same lines with a plain string replace.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "configurator/logic/core/CopyObjects.h"
#include "configurator/model/Operations.h"

namespace {

constexpr int kTargets = 1000;

// Answers every question "Ja" and shows nothing.
struct SilentPort : platform::UserPort {
  void message(Kind, const std::string&) override {}
  bool askYesNo(const std::string&) override { return true; }
  Answer askYesNoCancel(const std::string&) override { return Answer::Yes; }
  bool input(const std::string&, const std::string&, std::string&, int, int) override { return true; }
  void wait(int) override {}
  bool waitUntil(const std::function<bool()>& done, int, int) override { return done(); }
};

// Five blocks of four lines. R0 occurs four times in a block, once inside the quoted text, which
// makes 20 replacements per copy.
std::vector<std::string> macroLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 5; ++i) {
    lines.push_back("-wenn Taster_R0_1 = an und Fenster_R0_1 = geschlossen dann");
    lines.push_back("-  Licht_R0_1 := an ; \"R0 eingeschaltet\"");
    lines.push_back("-  warte 5 Sekunden");
    lines.push_back("-ende");
  }
  return lines;
}

// Built on the first call and then shared by both benchmarks, which call it ahead of their timed
// loops. Rooms R0 to R1000 with three objects each make 3,003 objects; R0 holds the source macro,
// the other 1,000 rooms are the targets.
model::Project& house() {
  static model::Project* p = [] {
    auto* project = new model::Project;
    for (int i = 0; i <= kTargets; ++i) {
      const std::string room = "R" + std::to_string(i);
      for (const char* kind : {"Licht_", "Taster_", "Fenster_"})
        model::AddNewObject(*project, kind + room + "_1", true, false);
    }
    project->ObjList.find("Licht_R0_1")->AnwList = macroLines();
    return project;
  }();
  return *p;
}

void Baseline_PlainReplace(benchmark::State& state) {
  model::Project& p = house();
  const model::TPSObj& src = *p.ObjList.find("Licht_R0_1");
  // Objects and room names are looked up in advance, so the timed loop holds only the clearing,
  // replacing and storing of lines.
  std::vector<std::pair<model::TPSObj*, std::string>> targets;
  for (int i = 1; i <= kTargets; ++i) {
    const std::string room = "R" + std::to_string(i);
    targets.push_back({p.ObjList.find("Licht_" + room + "_1"), room});
  }
  const std::string v = "R0";
  for (auto _ : state) {
    for (auto& [obj, own] : targets) {
      // Without this the lists would grow with each iteration. The source is not among the
      // targets, which start at room 1, so its lines survive.
      obj->AnwList.clear();
      for (const std::string& line : src.AnwList) {
        std::string s = line;
        // The search resumes behind the inserted name: in Licht_R0_1 the match is at 6, and after
        // putting in R1000 it goes on at 11.
        for (std::size_t at = s.find(v); at != std::string::npos; at = s.find(v, at + own.size()))
          s.replace(at, v.size(), own);
        obj->AnwList.push_back(std::move(s));
      }
    }
    benchmark::DoNotOptimize(targets.back().first->AnwList.size());
  }
}
BENCHMARK(Baseline_PlainReplace)->Unit(benchmark::kMillisecond);

// Gets the project and the pattern rather than a prepared target list, so finding the matching
// objects is part of the measured time, unlike in the baseline.
void Copy_PatternInto1000(benchmark::State& state) {
  model::Project& p = house();
  SilentPort port;
  const model::TPSObj& src = *p.ObjList.find("Licht_R0_1");
  for (auto _ : state) {
    const int n = logic::CopyMacroToMatches(p, port, src, "R0", false);
    // A count other than 1,000 would mean a different amount of work than the baseline does, so
    // the run is reported as an error.
    if (n != kTargets) state.SkipWithError("wrong target count");
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(Copy_PatternInto1000)->Unit(benchmark::kMillisecond);

}  // namespace
