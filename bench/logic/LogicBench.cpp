// The condition dialog (Init and choosing an object, whose value list walks
// all objects) and the object statement dialog (Init on a switch and
// choosing " gleich wie ") on a house of 5,000 objects, against the
// baseline of one drop-down of the 5,000 names sorted by QCollator.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <cstdlib>

#include "bench/compile/BenchProject.h"
#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/ObjActionF.h"
#include "configurator/logic/WennBedF.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/QtUserPort.h"

namespace {

constexpr int kObjects = 5000;

model::Project& house() {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    std::string bytes = ".\r\nQUENTA\r\n";
    for (const std::string& l : bench::benchProjectLines(kObjects)) bytes += l + "\r\n";
    model::LoadProjectBytes(*project, bytes, "/bench/Gross.SPG");
    return project;
  }();
  return *p;
}

void Baseline_SortedNameBox(benchmark::State& state) {
  model::Project& p = house();
  for (auto _ : state) {
    QStringList names;
    names.reserve(static_cast<int>(p.ObjList.size()));
    for (const auto& e : p.ObjList) names << logic::q(e.obj->ObjNam);
    const QCollator& c = logic::germanCollator();
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    QComboBox box;
    box.addItems(names);
    benchmark::DoNotOptimize(box.count());
  }
}
BENCHMARK(Baseline_SortedNameBox)->Unit(benchmark::kMillisecond);

void Condition_InitAndChooseObject(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  for (auto _ : state) {
    logic::TWennBedF d(p, port);
    d.Init("");
    auto* box = d.findChild<QComboBox*>("ObjCB");
    box->setCurrentIndex(box->findText("Licht_100"));
    d.ObjCBClick();
    benchmark::DoNotOptimize(d.findChild<QComboBox*>("WertCB")->count());
  }
}
BENCHMARK(Condition_InitAndChooseObject)->Unit(benchmark::kMillisecond);

void ObjAction_InitAndChooseEqualTo(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  model::PPSObj obj = p.ObjList.find("Licht_100");
  for (auto _ : state) {
    logic::TObjActionF d(p, port);
    d.Init(nullptr, obj, obj->ObjNam, "");
    auto* box = d.findChild<QComboBox*>("AktionCB");
    box->setCurrentIndex(box->findText(" gleich wie "));
    d.AktionCBClick();
    benchmark::DoNotOptimize(d.findChild<QComboBox*>("NewValCB")->count());
  }
}
BENCHMARK(ObjAction_InitAndChooseEqualTo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
