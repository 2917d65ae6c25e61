// The settings window's FillObjLb (it refills at every activation) against
// the same names, sorted once by QCollator, into a bare QListWidget, and an object
// rename named in every object's statements against RenameObjectRefs
// alone, on a house of 5,000 objects.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCollator>
#include <QListWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/compile/BenchProject.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/EinstellF.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kObjects = 5000;

model::Project& house() {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    model::LoadProjectBytes(*project, bench::benchProjectSource(kObjects), "/bench/Gross.SPG");
    // One object that every object's statements name.
    for (const auto& e : project->ObjList) e.obj->AnwList.push_back("-\x1CZiel einschalten");
    model::AddNewObject(*project, "Ziel", true, false);
    return project;
  }();
  return *p;
}

// The names sorted once, as the program keeps its order between fills; each
// repetition converts and lists them as the window's refill does.
void Baseline_SortedListWidget(benchmark::State& state) {
  model::Project& p = house();
  std::vector<const std::string*> sorted;
  sorted.reserve(p.ObjList.size());
  for (const auto& e : p.ObjList) sorted.push_back(&e.obj->ObjNam);
  {
    QCollator c(QLocale(QLocale::German, QLocale::Germany));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(sorted.begin(), sorted.end(), [&](const std::string* a, const std::string* b) {
      return c.compare(platform::qt::fromCp1252(*a), platform::qt::fromCp1252(*b)) < 0;
    });
  }
  QListWidget list;
  for (auto _ : state) {
    QStringList names;
    names.reserve(static_cast<int>(sorted.size()));
    for (const std::string* name : sorted) names << platform::qt::fromCp1252(*name);
    list.clear();
    list.addItems(names);
    benchmark::DoNotOptimize(list.count());
  }
}
BENCHMARK(Baseline_SortedListWidget)->Unit(benchmark::kMillisecond);

void Settings_FillObjLb(benchmark::State& state) {
  model::Project& p = house();
  shell::SettingsParts parts;
  shell::TEinstellF w(p, parts);
  for (auto _ : state) {
    w.FillObjLb();
    benchmark::DoNotOptimize(w.ObjLB->count());
  }
}
BENCHMARK(Settings_FillObjLb)->Unit(benchmark::kMillisecond);

// Each round renames there and back, so both take the same lines.
void Baseline_RenameObjectRefs(benchmark::State& state) {
  model::Project& p = house();
  for (auto _ : state) {
    model::RenameObjectRefs(p, "Ziel", "Ziel2");
    model::RenameObjectRefs(p, "Ziel2", "Ziel");
  }
}
BENCHMARK(Baseline_RenameObjectRefs)->Unit(benchmark::kMillisecond);

void Settings_RenameObject(benchmark::State& state) {
  model::Project& p = house();
  model::TPSObj* target = p.ObjList.find("Ziel");
  for (auto _ : state) {
    model::RenameObject(p, *target, "Ziel2");
    model::RenameObject(p, *target, "Ziel");
  }
}
BENCHMARK(Settings_RenameObject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
