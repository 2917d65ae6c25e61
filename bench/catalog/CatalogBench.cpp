// (a) The catalogue build over 3,000 list lines and 300 device-type files
// against reading and descrambling the same files; (b) loading a project of
// 2,000 modules and showing it in the module manager (the catalogue built,
// the window made, all modules, then each gateway) against the model's load
// alone, both from the project's making.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "format/ScrambledFile.h"
#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace {

using bench::median;
using bench::msSince;

// Writes count lines with consecutive ids from first. For system 6000 every third type is an HmIP
// one: first 100000 gives HmIP-T100000, HM-T100001, HM-T100002, HmIP-T100003. Other systems get
// the FS20-T prefix.
void writeList(const std::string& path, int sysId, int first, int count) {
  format::ScrambledTextWriter w(77, format::makeHeaderLine(77, 'A', 'B'));
  w.addLine("// generated");
  for (int i = 0; i < count; ++i) {
    int id = first + i;
    std::string type = (sysId == 6000 ? (i % 3 == 0 ? "HmIP-T" : "HM-T") : "FS20-T") + std::to_string(id);
    w.addLine(std::to_string(sysId) + ";" + std::to_string(id) + ";" + type + ";4;Modul;Beschreibung " +
              std::to_string(id) + ";A;6001;MOD_Bild;(2,A,B);");
  }
  w.save(path);
}

// Lays out the folder that both readAll() and InitAll() work on, so a changed file name or index
// format here must be changed in readAll() as well.
void makeCatalogFolder(const std::string& dir) {
  std::filesystem::create_directories(dir + "/Devices");
  writeList(dir + "/MOD6000.KVR", 6000, 100000, 2000);
  writeList(dir + "/MOD2000.KVR", 2000, 200000, 1000);
  std::string index;
  for (int i = 0; i < 300; ++i) {
    std::string name = "dev" + std::to_string(i) + ".dev";
    // The name ends at the first semicolon, which is where readAll() cuts it.
    index += name + ";;\r\n";
    std::string json = "{\r\n\"hdwmodule\":{\"system\":\"6000\",\"manudescr\":\"HmIP-D" + std::to_string(i) +
                       "\",\"descr\":\"Geraet\",\"pict\":\"P\",\"modid\":" + std::to_string(i) +
                       "},\r\n\"devices\":[";
    // The separator comes before each entry but the first, which keeps the JSON valid. Each
    // channel ends its own line, so a device file has 11 lines: two before the devices, eight
    // channels and the closing one.
    for (int d = 0; d < 8; ++d)
      json += std::string(d ? "," : "") + "{\"name\":\"Kanal" + std::to_string(d) + "\"}\r\n";
    json += "]}\r\n";
    format::writeFileAtomically(dir + "/Devices/" + name, json);
  }
  format::writeFileAtomically(dir + "/Devices/MOD6001.FIL", index);
}

// The baseline for InitAll(): the same files are read and split into lines, but no field is
// interpreted. The index decides which device files are opened; its own lines are left out of the
// returned count.
std::size_t readAll(const std::string& dir) {
  std::size_t lines = 0;
  for (const char* f : {"/MOD6000.KVR", "/MOD2000.KVR"})
    lines += format::readScrambledFile(dir + f).lines.size();
  std::string bytes;
  format::readFileBytes(dir + "/Devices/MOD6001.FIL", bytes);
  for (const format::TextLine& l : format::splitTextLines(bytes)) {
    std::string dev;
    format::readFileBytes(dir + "/Devices/" + l.text.substr(0, l.text.find(';')), dev);
    lines += format::splitTextLines(dev).size();
  }
  return lines;
}

// Builds the project in memory and returns it as file bytes: 5 gateways, 2,000 modules and 10,000
// devices with one object each. Module 7 sits on GW2 with address LEQ1000007; its channel 3 is
// device Modul7_K3 at LEQ1000007:3, tied to object Modul7_O3.
std::string makeProject(const std::string& programFolder) {
  model::Project p;
  p.SystemList = "HM;FHZ;";
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = programFolder;
  for (int g = 0; g < 5; ++g) {
    auto gw = std::make_unique<model::THdwInterface>();
    std::string name = "GW" + std::to_string(g);
    gw->Name = name;
    p.HdwIfList.add(name, std::move(gw));
  }
  for (int i = 0; i < 2000; ++i) {
    auto m = std::make_unique<model::TPSModul>();
    std::string name = "Modul" + std::to_string(i);
    m->Name = name;
    m->ModulP = m.get();
    m->ModTyp = "HM-T" + std::to_string(100001 + i);
    m->HdwInterf = "GW" + std::to_string(i % 5);
    m->AdrS = "LEQ" + std::to_string(1000000 + i);
    // m is empty after the move, so the devices below are linked through the pointer that add()
    // returns.
    model::TPSModul* mod = p.ModulList.add(name, std::move(m));
    for (int d = 0; d < 5; ++d) {
      auto dev = std::make_unique<model::TDevice>();
      dev->DevNam = mod->Name + "_K" + std::to_string(d);
      dev->OwnP = dev.get();
      dev->ModulP = mod;
      dev->AdrS = mod->AdrS + ":" + std::to_string(d);
      // The list gets a plain pointer while dev still owns the device. Moving the unique_ptr into
      // DeviceList at the end of the loop leaves the address unchanged, so this pointer and the
      // object's DeviceP stay valid.
      p.DevList.addRef(dev->DevNam, dev.get());
      model::TPSObj* o = model::AddNewObject(p, mod->Name + "_O" + std::to_string(d), true, false);
      o->DeviceP = dev.get();
      dev->ObjP = o;
      mod->DeviceList.push_back(std::move(dev));
    }
  }
  format::HeaderRandom random(1);
  return model::BuildProjectSource(p, "Gross.SPG", true, random, std::time(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0 from atoi and is raised to one run, so the medians always
  // have a value.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt sees only the program name, not the run count. QApplication keeps a reference to this
  // variable, so it must live as long as app.
  int qargc = 1;
  QApplication app(qargc, argv);
  // mkdtemp replaces the X characters in place, which needs a writable array and not a pointer to
  // a literal.
  char dir[] = "/tmp/catalog-bench-XXXXXX";
  if (!::mkdtemp(dir)) return 2;
  makeCatalogFolder(dir);

  std::vector<double> readRuns, initRuns;
  std::size_t lines = 0, offered = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    lines = readAll(dir);
    readRuns.push_back(msSince(start));
    // The project and its built-in types are made before the clock is restarted, so (a) times
    // InitAll() alone; in (b) they are inside the measured time.
    model::Project p;
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = dir;
    hardware::ModuleCatalogBuild build;
    start = std::chrono::steady_clock::now();
    build.InitAll(p);
    initRuns.push_back(msSince(start));
    offered = p.ModTypeList.size();
  }
  const double readMs = median(readRuns), initMs = median(initRuns);
  std::printf("(a) %zu lines read, %zu types offered\n", lines, offered);
  std::printf("    read and descramble: %.2f ms, InitAll: %.2f ms (medians of %d), %.2fx\n", readMs, initMs,
              runs, initMs / readMs);

  // Made once and outside the timing; both sides of (b) load these same bytes.
  const std::string bytes = makeProject(dir);
  std::vector<double> loadRuns, showRuns;
  std::size_t shown = 0;
  for (int i = 0; i < runs; ++i) {
    // Both from the project's making: the built-in types on both sides,
    // the catalogue and the window where the user waits for them too.
    {
      auto start = std::chrono::steady_clock::now();
      model::Project p;
      p.SystemList = "HM;FHZ;";
      model::LoadBuiltInTypes(p);
      model::LoadProjectBytes(p, bytes, "Gross.SPG");
      loadRuns.push_back(msSince(start));
    }
    // Stands in for the rest of the program: no module is referenced and a deletion is never
    // confirmed.
    struct None : hardware::ModuleReferences {
      int countReferences(const std::string&) override { return 0; }
      bool confirmDeleteDespite(const std::string&, const std::string&) override { return false; }
    } refs;
    auto start = std::chrono::steady_clock::now();
    model::Project p;
    p.SystemList = "HM;FHZ;";
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = dir;
    hardware::ModuleCatalogBuild build;
    build.InitAll(p);
    // p and refs are declared before the window and so are destroyed after it; keep that order, as
    // the window is constructed on both.
    hardware::TModulAuswF window(p, refs);
    model::LoadProjectBytes(p, bytes, "Gross.SPG");
    // The window was made before the project was loaded, so the box is refreshed explicitly once
    // the modules are there.
    window.show();
    window.RefreshBox();
    // Looked up by object name; renaming the combo box in the window makes this null and the loop
    // below crash.
    auto* filter = window.findChild<QComboBox*>(QStringLiteral("InterfModulCB"));
    // Entry 0 is the view of all modules, already shown by the refresh above, so the gateways
    // start at 1.
    for (int g = 1; g < filter->count(); ++g) {
      filter->setCurrentIndex(g);
      window.RefreshBox();
    }
    // Handles the events still queued, so that their work falls inside the measured time.
    QApplication::processEvents();
    showRuns.push_back(msSince(start));
    shown = p.ModulList.size();
  }
  const double loadMs = median(loadRuns), showMs = median(showRuns);
  std::printf("(b) %zu modules\n", shown);
  std::printf("    model load: %.2f ms, load and show: %.2f ms (medians of %d), %.2fx\n", loadMs, showMs,
              runs, showMs / loadMs);
  std::filesystem::remove_all(dir);
  // The exit status checks the model's module count from the last run, not the speed: a slow run
  // still ends with 0.
  return shown == 2000 ? 0 : 1;
}
