// open_bench [objects...]: opening a project in Orvantium against the
// model's bare read of the same file. For each size (default 5,000, 20,000
// and 100,000 objects; every tenth bound to a device of a module of its own)
// two children of their own run:
//   read  LoadProjectFile into a fresh model;
//   open  the main window's start-up with the file as its last project
//         (offscreen, the key wait taken instantly) until the tool bar is
//         enabled and the main window is painted, then the settings window
//         shown on its objects page and painted.
// Each prints its time and the time per object, from its process start
// (libraries, QApplication and the model's built-in types inside).
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ProcessStart.h"
#include "bench/ResidentMemory.h"
#include "bench/shell/ShellHome.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/EinstellF.h"
#include "configurator/shell/ShellContext.h"
#include "platform/testing/ScriptedPort.h"

namespace {

std::string objectName(int i) {
  return "Licht_" + std::to_string(i);
}

// A house of n objects in two views, with a few statements each.
std::string houseSource(int n) {
  model::Project p;
  model::LoadBuiltInTypes(p);
  for (const char* view : {"Erdgeschoss", "Obergeschoss"}) {
    auto v = std::make_unique<model::TViewInfo>();
    v->Name = view;
    p.ViewList.add(view, std::move(v));
  }
  for (int i = 0; i < n; ++i) {
    model::TPSObj& o = *model::AddNewObject(p, objectName(i), false, false);
    o.OrdNo = i + 1;
    o.ObjTyp = "Schalter";
    o.TypInfo = "Schalter;1Z:aus;2Z:an";
    o.AnwList = {"-\x1Cwenn " + objectName((i + 1) % n) + " eingeschaltet dann",
                 "-\x1C  " + objectName(i) + " einschalten f\xFCr 45 Sekunden", "-\x1Cwenn-Block-Ende"};
    const char* view = i % 2 ? "Obergeschoss" : "Erdgeschoss";
    o.Plan.push_back(model::TPlan{view, view, 10 + i % 600, 10 + i % 400, 80, 30});
    model::TVisuForm f;
    f.VisuName = view;
    f.VisuType = 'T';
    o.VisuForm.push_back(f);
    if (i % 10) continue;
    auto m = std::make_unique<model::TPSModul>();
    m->Name = "_LEQ" + std::to_string(1000000 + i);
    m->ModTyp = "HM-LC-Sw1-FM";
    m->AdrS = m->Name.substr(1);
    m->SysID = 6000;
    m->CntDev = 1;
    m->ModulP = m.get();
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = o.ObjNam;
    d->OwnP = d.get();
    d->ModulP = m.get();
    d->AdrS = m->AdrS + ":1";
    d->OrdNo = o.OrdNo;
    d->ObjP = &o;
    o.DeviceP = d.get();
    p.DevList.addRef(d->DevNam, d.get());
    m->DeviceList.push_back(std::move(d));
    const std::string name = m->Name;
    p.ModulList.add(name, std::move(m));
  }
  format::HeaderRandom random(1);
  return model::BuildProjectSource(p, "Haus.SPG", true, random, 1781000000);
}

int runRead(const std::string& file, int n) {
  model::Project p;
  model::LoadBuiltInTypes(p);
  model::LoadProjectFile(p, file);
  const double t = bench::secondsSinceStart();
  std::printf("read  %6d objects: %7.3f s, %6.2f us per object, %zu objects, %ld kB resident\n", n, t,
              t / n * 1e6, p.ObjList.size(), bench::residentKb());
  return p.ObjList.size() >= static_cast<std::size_t>(n) ? 0 : 1;
}

int runOpen(int& argc, char** argv, int n) {
  bench::OffscreenShell shell(argc, argv);
  shell::ShellContext& context = shell.start();
  context.main().grab();
  const double main = bench::secondsSinceStart();
  shell::TEinstellF& settings = context.settings();
  context.main().Einstellungen1Click();
  // Activation fills the lists; offscreen it comes late, if at all.
  settings.FormActivate();
  settings.PageControl1->setCurrentWidget(settings.ObjectsPg);
  settings.grab();
  const double t = bench::secondsSinceStart();
  std::printf(
      "open  %6d objects: %7.3f s, %6.2f us per object (main window %.3f s), %d listed, %ld kB resident\n", n,
      t, t / n * 1e6, main, settings.ObjLB->count(), bench::residentKb());
  for (const std::string& text : shell.port.texts()) std::printf("  message: %s\n", text.c_str());
  return settings.ObjLB->count() >= n ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "read") return runRead(argv[2], std::stoi(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "open") return runOpen(argc, argv, std::stoi(argv[3]));
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {5000, 20000, 100000};
  const std::string root = bench::makeShellHome("orv-open-bench");
  if (root.empty()) return 1;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int failed = 0;
  for (int n : sizes) {
    const std::string file = root + "/data/Haus.SPG";
    {
      std::ofstream out(file, std::ios::binary);
      out << houseSource(n);
    }
    bench::setLastProject(root, file);
    failed += bench::runFromStart({self, "read", file, std::to_string(n)}) != 0;
    failed += bench::runFromStart({self, "open", file, std::to_string(n)}) != 0;
  }
  std::filesystem::remove_all(root);
  return failed == 0 ? 0 : 1;
}
