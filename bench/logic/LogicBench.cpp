// The condition dialog (Init and choosing an object, whose value list walks
// all objects) and the object statement dialog (Init on a switch and
// choosing " gleich wie ") on a house of 5,000 objects, against the
// baseline of one drop-down of the 5,000 names sorted by QCollator.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <cstdlib>

#include "bench/compile/BenchProject.h"
#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/ObjActionF.h"
#include "configurator/logic/RelObjF.h"
#include "configurator/logic/WennBedF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "format/StatementMarks.h"
#include "platform/qt/QtUserPort.h"

namespace {

constexpr int kObjects = 5000;

model::Project& house() {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    model::LoadProjectBytes(*project, bench::benchProjectSource(kObjects), "/bench/Gross.SPG");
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

// The references of one name: the window's search (every occurrence, quotes
// and comments) against a bare byte search for the name over the same lines.
void Baseline_ByteSearchForAName(benchmark::State& state) {
  model::Project& p = house();
  for (auto _ : state) {
    std::size_t hits = 0;
    for (const auto& e : p.ObjList)
      for (const std::string& l : e.obj->AnwList) hits += l.find("Licht_100") != std::string::npos;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(Baseline_ByteSearchForAName)->Unit(benchmark::kMillisecond);

void References_Suche(benchmark::State& state) {
  model::Project& p = house();
  logic::TRelObjF form(p, {});
  form.AktName = "Licht_100";
  for (auto _ : state) {
    form.Suche();
    benchmark::DoNotOptimize(form.AnzEintr);
  }
}
BENCHMARK(References_Suche)->Unit(benchmark::kMillisecond);

// A macro of 1,000 menu lines.
model::TPSObj& bigMacro() {
  model::Project& p = house();
  static model::TPSObj* m = [&p] {
    model::TPSObj* o = model::AddNewObject(p, "Grosses_Makro", true, false);
    o->ObjArt = 'M';
    o->ObjTyp = "Makro";
    for (int i = 0; i < 1000; ++i)
      o->AnwList.push_back(std::string(format::AnwMark) + "Licht_" + std::to_string(i) + " einschalten");
    return o;
  }();
  return *m;
}

void Baseline_ObjectBoxAndLineList(benchmark::State& state) {
  model::Project& p = house();
  model::TPSObj& macro = bigMacro();
  std::vector<std::string> names, lines;
  for (model::TPSObj* o : logic::StatementEditorModel(p, p.prompt()).ObjectChoices())
    names.push_back(o->ObjNam);
  for (const std::string& l : macro.AnwList) lines.push_back(l.substr(2));
  for (auto _ : state) {
    QComboBox box;
    for (const std::string& n : names) box.addItem(logic::q(n));
    QListWidget list;
    for (const std::string& l : lines) list.addItem(logic::q(l));
    benchmark::DoNotOptimize(list.count() + box.count());
  }
}
BENCHMARK(Baseline_ObjectBoxAndLineList)->Unit(benchmark::kMillisecond);

// Opening the editor on the macro and wrapping 500 of its lines in a
// condition (the condition dialog built and confirmed, not shown), then
// cancelling.
void StatementEditor_OpenAndWrap500(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  model::TPSObj& macro = bigMacro();
  // Long-lived, as in the program: created once, opened for each use.
  logic::TEditMakroF form(p, port);
  form.ExecDialog = [](QDialog& d) {
    static_cast<logic::TWennBedF&>(d).AktAnw = "wenn Licht_1 eingeschaltet dann";
    return static_cast<int>(QDialog::Accepted);
  };
  for (auto _ : state) {
    form.AktObjP = &macro;
    form.Init0();
    form.Init();
    for (int i = 0; i < 1000; ++i) form.model().SetSelected(i, i >= 200 && i < 700);
    form.IfBtnClick();
    benchmark::DoNotOptimize(form.model().Lines().size());
    form.reject();
  }
}
BENCHMARK(StatementEditor_OpenAndWrap500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
