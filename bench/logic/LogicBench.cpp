// The condition dialog (Init and choosing an object, whose value list walks
// all objects), the object statement dialog (Init on a switch and choosing
// " gleich wie ") and the object editor (opening, the object list, a
// rename) on a house of 5,000 objects, each against a bare baseline.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/compile/BenchProject.h"
#include "configurator/logic/AnwSimF.h"
#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/ObjActionF.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/RelObjF.h"
#include "configurator/logic/WennBedF.h"
#include "configurator/logic/core/EditorLists.h"
#include "configurator/logic/core/PresenceTables.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"
#include "format/StatementMarks.h"
#include "platform/qt/QtUserPort.h"

namespace {

constexpr int kObjects = 5000;

// The house with everything the cases add to it made up front, so that the
// repetitions, run in random order, all see the same project: the macro of
// 1,000 lines that the statement editor opens and the rename's target,
// named in 2,000 statements.
model::Project& house() {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    model::LoadProjectBytes(*project, bench::benchProjectSource(kObjects), "/bench/Gross.SPG");
    model::TPSObj* macro = model::AddNewObject(*project, "Grosses_Makro", true, false);
    macro->ObjArt = 'M';
    macro->ObjTyp = "Makro";
    for (int i = 0; i < 1000; ++i)
      macro->AnwList.push_back(std::string(format::AnwMark) + "Licht_" + std::to_string(i) + " einschalten");
    model::AddNewObject(*project, "Ziel", true, false);
    for (int i = 0; i < 2000; ++i)
      project->ObjList[static_cast<std::size_t>(i)].obj->AnwList.push_back(std::string(format::AnwMark) +
                                                                           "Ziel einschalten");
    return project;
  }();
  return *p;
}

// The names sorted once by their collation keys, kept as the dialogs keep
// their order; each repetition makes a bare window and fills its box.
const QStringList& sortedNames() {
  static QStringList sorted;
  if (sorted.isEmpty()) {
    const model::Project& p = house();
    const QCollator& c = logic::germanCollator();
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(p.ObjList.size());
    for (const auto& e : p.ObjList) {
      QString name = logic::q(e.obj->ObjNam);
      keyed.emplace_back(c.sortKey(name), std::move(name));
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (auto& k : keyed) sorted << std::move(k.second);
  }
  return sorted;
}

void Baseline_SortedNameBox(benchmark::State& state) {
  const QStringList& sorted = sortedNames();
  for (auto _ : state) {
    QDialog window;
    auto* box = new QComboBox(&window);
    box->addItems(sorted);
    benchmark::DoNotOptimize(box->count());
  }
}
BENCHMARK(Baseline_SortedNameBox)->Unit(benchmark::kMillisecond);

// The condition dialog's work the plainest way: the sorted name box and,
// for the chosen object, a second box of the other used objects of its
// kind and type, collected by a walk over every object.
void Baseline_SortedNameBoxAndValueList(benchmark::State& state) {
  const model::Project& p = house();
  const QStringList& sorted = sortedNames();
  const model::TPSObj* chosen = p.ObjList.find("Licht_100");
  for (auto _ : state) {
    QDialog window;
    auto* box = new QComboBox(&window);
    box->addItems(sorted);
    QStringList values;
    for (const auto& e : p.ObjList) {
      const model::TPSObj* o = e.obj;
      if (o && o->Used && o != chosen && o->ObjArt == chosen->ObjArt && o->ObjTyp == chosen->ObjTyp)
        values << logic::q(o->ObjNam);
    }
    auto* valueBox = new QComboBox(&window);
    valueBox->addItems(values);
    benchmark::DoNotOptimize(box->count() + valueBox->count());
  }
}
BENCHMARK(Baseline_SortedNameBoxAndValueList)->Unit(benchmark::kMillisecond);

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
  return *house().ObjList.find("Grosses_Makro");
}

void Baseline_ObjectBoxAndLineList(benchmark::State& state) {
  model::Project& p = house();
  model::TPSObj& macro = bigMacro();
  std::vector<std::string> names, lines;
  for (model::TPSObj* o : logic::StatementEditorModel(p, p.prompt()).ObjectChoices())
    names.push_back(o->ObjNam);
  for (const std::string& l : macro.AnwList) lines.push_back(l.substr(2));
  for (auto _ : state) {
    QDialog window;
    QStringList boxItems, listItems;
    boxItems.reserve(static_cast<int>(names.size()));
    listItems.reserve(static_cast<int>(lines.size()));
    for (const std::string& n : names) boxItems << logic::q(n);
    for (const std::string& l : lines) listItems << logic::q(l);
    auto* box = new QComboBox(&window);
    box->addItems(boxItems);
    auto* list = new QListWidget(&window);
    list->addItems(listItems);
    benchmark::DoNotOptimize(list->count() + box->count());
  }
}
BENCHMARK(Baseline_ObjectBoxAndLineList)->Unit(benchmark::kMillisecond);

// Making the editor, opening it on the macro and wrapping 500 of its lines
// in a condition (the condition dialog built and confirmed, not shown),
// then cancelling and closing it: the first wrap of an editor, which builds
// the condition dialog and its list. The editor is destroyed inside the
// timing as the baseline's window is.
void StatementEditor_OpenAndWrap500(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  model::TPSObj& macro = bigMacro();
  for (auto _ : state) {
    auto form = std::make_unique<logic::TEditMakroF>(p, port);
    form->ExecDialog = [](QDialog& d) {
      static_cast<logic::TWennBedF&>(d).AktAnw = "wenn Licht_1 eingeschaltet dann";
      return static_cast<int>(QDialog::Accepted);
    };
    form->AktObjP = &macro;
    form->Init0();
    form->Init();
    for (int i = 0; i < 1000; ++i) form->model().SetSelected(i, i >= 200 && i < 700);
    form->IfBtnClick();
    benchmark::DoNotOptimize(form->model().Lines().size());
    form->reject();
    form.reset();
  }
}
BENCHMARK(StatementEditor_OpenAndWrap500)->Unit(benchmark::kMillisecond);

// The object editor. (a) Opening it on one object up to its first paint,
// against a bare copy of what it shows: widgets of the same kinds, texts,
// items and geometry, without layouts or the editor's logic, painted.
QWidget* bareCopy(const QWidget* from, QWidget* parent) {
  QWidget* w = nullptr;
  bool inner = true;  // whether the kind makes its own inner widgets
  if (auto* c = qobject_cast<const QComboBox*>(from)) {
    auto* box = new QComboBox(parent);
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    box->addItems(items);
    w = box;
  } else if (auto* l = qobject_cast<const QLabel*>(from)) {
    w = new QLabel(l->text(), parent);
  } else if (auto* e = qobject_cast<const QLineEdit*>(from)) {
    w = new QLineEdit(e->text(), parent);
  } else if (auto* t = qobject_cast<const QTextEdit*>(from)) {
    auto* edit = new QTextEdit(parent);
    edit->setPlainText(t->toPlainText());
    w = edit;
  } else if (auto* cb = qobject_cast<const QCheckBox*>(from)) {
    w = new QCheckBox(cb->text(), parent);
  } else if (auto* rb = qobject_cast<const QRadioButton*>(from)) {
    w = new QRadioButton(rb->text(), parent);
  } else if (auto* pb = qobject_cast<const QAbstractButton*>(from)) {
    w = new QPushButton(pb->text(), parent);
  } else if (auto* v = qobject_cast<const QAbstractItemView*>(from)) {
    const QAbstractItemModel* m = v->model();
    auto* table = new QTableWidget(m ? m->rowCount() : 0, m ? m->columnCount() : 0, parent);
    for (int r = 0; m && r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        table->setItem(r, c, new QTableWidgetItem(m->index(r, c).data().toString()));
    w = table;
  } else if (auto* tabs = qobject_cast<const QTabWidget*>(from)) {
    auto* copy = new QTabWidget(parent);
    for (int i = 0; i < tabs->count(); ++i)
      copy->addTab(i == tabs->currentIndex() ? bareCopy(tabs->widget(i), nullptr) : new QWidget,
                   tabs->tabText(i));
    copy->setCurrentIndex(tabs->currentIndex());
    w = copy;
  } else {
    auto* g = qobject_cast<const QGroupBox*>(from);
    w = g ? new QGroupBox(g->title(), parent) : new QWidget(parent);
    inner = false;
  }
  w->setGeometry(from->geometry());
  if (!inner)
    for (const QObject* o : from->children()) {
      const auto* child = qobject_cast<const QWidget*>(o);
      if (child && !child->isWindow() && child->isVisibleTo(from)) bareCopy(child, w);
    }
  return w;
}

void Baseline_EditorWidgetsPainted(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  logic::TObjDefF form(p, port);
  form.AktObj = p.ObjList.find("Licht_100");
  form.DefStart.Page = 1;
  form.show();
  form.repaint();
  for (auto _ : state) {
    QWidget window;
    window.setGeometry(form.geometry());
    for (const QObject* o : form.children()) {
      const auto* child = qobject_cast<const QWidget*>(o);
      if (child && !child->isWindow() && child->isVisibleTo(&form)) bareCopy(child, &window);
    }
    window.show();
    window.repaint();
    benchmark::DoNotOptimize(window.children().size());
  }
  form.reject();
}
BENCHMARK(Baseline_EditorWidgetsPainted)->Unit(benchmark::kMillisecond);

void ObjectEditor_OpenToFirstPaint(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  model::PPSObj obj = p.ObjList.find("Licht_100");
  for (auto _ : state) {
    logic::TObjDefF form(p, port);
    form.AktObj = obj;
    form.DefStart.Page = 1;
    form.show();
    form.repaint();
    benchmark::DoNotOptimize(form.pages()->count());
    form.reject();
  }
}
BENCHMARK(ObjectEditor_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

// (b) "O&bjekte/Variablen": the list of every object and variable, against
// a bare list widget of the same entries.
void Baseline_ObjectVariableList(benchmark::State& state) {
  model::Project& p = house();
  QStringList entries;
  for (const std::string& e : logic::ObjectVariableEntries(p)) entries << logic::q(e);
  for (auto _ : state) {
    QListWidget list;
    list.addItems(entries);
    benchmark::DoNotOptimize(list.count());
  }
}
BENCHMARK(Baseline_ObjectVariableList)->Unit(benchmark::kMillisecond);

void ObjectEditor_ObjectVariableList(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  logic::TObjDefF form(p, port);
  form.AktObj = p.ObjList.find("Licht_100");
  form.DefStart.Page = 2;
  form.show();
  for (auto _ : state) {
    form.ProgObjBtnClick();
    benchmark::DoNotOptimize(form.findChild<QListView*>("ProgLB")->model()->rowCount());
  }
  form.reject();
}
BENCHMARK(ObjectEditor_ObjectVariableList)->Unit(benchmark::kMillisecond);

// (c) Renaming an object named in 2,000 statements through "&Namen
// ändern", against a bare byte scan of every statement line for the name.
model::TPSObj& renameTarget() {
  return *house().ObjList.find("Ziel");
}

void Baseline_ByteScanOfAllLines(benchmark::State& state) {
  model::Project& p = house();
  renameTarget();
  std::size_t lines = 0;
  for (const auto& e : p.ObjList) lines += e.obj->AnwList.size();
  state.counters["lines"] = static_cast<double>(lines);
  for (auto _ : state) {
    std::size_t hits = 0;
    for (const auto& e : p.ObjList)
      for (const std::string& l : e.obj->AnwList) hits += l.find("Ziel") != std::string::npos;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(Baseline_ByteScanOfAllLines)->Unit(benchmark::kMillisecond);

void ObjectEditor_Rename2000(benchmark::State& state) {
  model::Project& p = house();
  platform::qt::QtUserPort port;
  model::TPSObj& target = renameTarget();
  logic::TObjDefF form(p, port);
  form.AktObj = &target;
  form.show();
  bool flip = false;
  form.AskName = [&flip](std::string& text) {
    text = flip ? "Ziel" : "Ziel_Neu";
    flip = !flip;
    return true;
  };
  for (auto _ : state) form.ChangeNameBtClick();
  // The name goes back, as the other cases read it.
  if (flip) form.ChangeNameBtClick();
  form.reject();
}
BENCHMARK(ObjectEditor_Rename2000)->Unit(benchmark::kMillisecond);

// The presence simulation on 1,000 rows, with the 5,000 objects of the
// house as actuators: opened, shown, then OK; against a bare table of the
// same cells and a combo box of the names.
model::Project& presenceHouse() {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    model::InitWeekdayList(*project);
    model::LoadProjectBytes(*project, bench::benchProjectSource(kObjects), "/bench/Gross.SPG");
    for (const auto& e : project->ObjList) e.obj->HdwTyp = e.obj->ObjArt == 'U' ? 1 : 0;
    for (int i = 0; i < 1000; ++i)
      project->AnwSimList.push_back("T\xE4glich;18:00:00;22:00:00;Licht_" + std::to_string(i * 5) +
                                    ";an;00:30:00;01:00:00");
    return project;
  }();
  return *p;
}

void Baseline_PresenceTableAndNameBox(benchmark::State& state) {
  model::Project& p = presenceHouse();
  for (auto _ : state) {
    QWidget window;
    auto* table = new QTableWidget(static_cast<int>(p.AnwSimList.size()) + 1, logic::kPsColumns, &window);
    for (int r = 0; r < static_cast<int>(p.AnwSimList.size()); ++r)
      for (int c = 0; c < logic::kPsColumns; ++c)
        table->setItem(r, c,
                       new QTableWidgetItem(
                           logic::q(model::GetSemiField(c + 1, p.AnwSimList[static_cast<std::size_t>(r)]))));
    auto* box = new QComboBox(&window);
    QStringList names;
    for (const auto& e : p.ObjList)
      if (e.obj->HdwTyp == 1) names << logic::q(e.obj->ObjNam);
    box->addItems(names);
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(table->rowCount() + box->count());
  }
}
BENCHMARK(Baseline_PresenceTableAndNameBox)->Unit(benchmark::kMillisecond);

void Presence_OpenAndOk(benchmark::State& state) {
  model::Project& p = presenceHouse();
  platform::qt::QtUserPort port;
  for (auto _ : state) {
    logic::TAnwSimF form(p, port);
    form.show();
    QApplication::processEvents();
    form.btOKClick();
    benchmark::DoNotOptimize(p.AnwSimList.size());
  }
}
BENCHMARK(Presence_OpenAndOk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Cases and baselines take milliseconds while the host's speed drifts over
  // seconds: their repetitions run interleaved in random order unless the
  // command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(argv + 1, argv + argc, [](const char* a) {
        return std::string_view(a).rfind("--benchmark_enable_random_interleaving", 0) == 0;
      }))
    args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
