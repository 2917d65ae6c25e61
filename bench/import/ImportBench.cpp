// The import from the central (button to filled module list) of 1,000
// devices with 8,000 channels and their names, records of a central's
// shape, against the library's DeviceList call for the same list; medians
// of 5 rounds, each on a fresh project; the resident growth of the first
// import against the size of the list's text, and the resident size before
// each import, which must not grow from one import to the next.
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/ResidentMemory.h"
#include "bench/Timing.h"
#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/TypeTables.h"
#include "testsupport/StandIn.h"

namespace {

using bench::median;
using bench::msSince;

// Stands in for the user and refuses everything: questions get No, input is declined, and
// waitUntil checks its condition once instead of polling until the timeout. The one port serves
// all five rounds, so messages is a total over them.
struct Quiet : platform::UserPort {
  int messages = 0;
  void message(Kind, const std::string&) override { ++messages; }
  bool askYesNo(const std::string&) override { return false; }
  Answer askYesNoCancel(const std::string&) override { return Answer::No; }
  bool input(const std::string&, const std::string&, std::string&, int, int) override { return false; }
  void wait(int) override {}
  bool waitUntil(const std::function<bool()>& done, int, int) override { return done(); }
};

// Reports zero references to any module and would refuse a deletion despite references.
struct NoRefs : hardware::ModuleReferences {
  int countReferences(const std::string&) override { return 0; }
  bool confirmDeleteDespite(const std::string&, const std::string&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testsupport::StandIn central("engine/tests/CentralStandIn.py", {"900"});
  if (!central.running()) {
    std::fprintf(stderr, "no stand-in central\n");
    return 1;
  }
  const std::string ip = central.announced();
  // Sent once, ahead of the first DeviceList call and the first import, so both sides of the
  // comparison run after it.
  central.call("devices", testsupport::params({"bench"}));
  const XmlRpc::XmlRpcValue nameBytes = central.call("bench_name_list", testsupport::params({}));

  Quiet port;
  hardware::VelmLib lib;
  if (!lib.load(ORV_BIN_DIR "/", port)) return 1;

  std::vector<double> importMs, listMs;
  long growthKb = 0;
  std::vector<long> beforeKb, afterKb;
  std::size_t listBytes = 0, modules = 0, objects = 0;
  for (int round = 0; round < 5; ++round) {
    // The baseline: one call with a buffer large enough.
    hardware::ListText list;
    auto t0 = std::chrono::steady_clock::now();
    int r = lib.DeviceList(list, 32000000, 0, ip, 2001);
    // The time is taken before the answer is checked, so that neither the check nor the size
    // reading below counts.
    listMs.push_back(msSince(t0));
    if (r != 0) {
      std::fprintf(stderr, "DeviceList answered %d\n", r);
      return 1;
    }
    listBytes = list.size();
    list.clear();

    // Project, references and window live for one round. They are destroyed in reverse order, so
    // the window goes before the project and the references it was given.
    model::Project p;
    p.setPrompt(&port);
    p.SystemList = "HM;";
    model::LoadBuiltInTypes(p);
    p.ProgramFolder = ORV_BIN_DIR;
    p.Einst.TaskRInCent = true;
    auto gw = std::make_unique<model::THdwInterface>();
    gw->Name = "CCU";
    gw->IType = model::ITypeCentral;
    gw->SysID = model::SysHomeMatic;
    gw->IPAdr = ip;
    // The project owns the interface from here on and gw is empty, so its fields have to be set
    // above.
    p.HdwIfList.add("CCU", std::move(gw));
    NoRefs refs;
    hardware::TModulAuswF window(p, refs);
    window.InitAll();
    window.setCentral(&lib, nullptr, nullptr);
    window.show();
    // Handles the events that showing the window has queued, which would otherwise fall into the
    // timed part.
    QApplication::processEvents();
    window.findChild<QComboBox*>("InterfaceCB")->setCurrentIndex(0);
    // Read with the window already up, so that building it does not count as growth of the import.
    const long before = bench::residentKb();
    t0 = std::chrono::steady_clock::now();
    window.findChild<QPushButton*>("GetCentDevBt")->click();
    // The click runs directly connected slots before it returns; work they queue for the event
    // loop is handled here and belongs to the measured time.
    QApplication::processEvents();
    importMs.push_back(msSince(t0));
    beforeKb.push_back(before);
    // Read while window and project still exist, so the figure includes what the import filled
    // them with.
    afterKb.push_back(bench::residentKb());
    // Only the first round counts, as later ones may reuse heap memory that earlier rounds have
    // freed.
    if (round == 0) growthKb = afterKb.back() - before;
    modules = static_cast<std::size_t>(window.findChild<QListView*>("Modulbox")->model()->rowCount());
    objects = p.ObjList.size();
  }
  const double imp = median(importMs), base = median(listMs);
  std::printf("list: %zu bytes of text, names: %d bytes; made %zu modules, %zu objects, %d messages\n",
              listBytes, static_cast<int>(nameBytes), modules, objects, port.messages);
  std::printf("import %.0f ms, DeviceList %.0f ms: %.2fx (target at most 3x)\n", imp, base, imp / base);
  // The growth is in kB and the list in bytes, hence the factor 1024: 2,048 kB against 1,000,000
  // bytes gives 2.10x.
  std::printf("resident growth of the first import %ld kB: %.2fx the list (target at most 4x)\n", growthKb,
              static_cast<double>(growthKb) * 1024.0 / static_cast<double>(listBytes));
  std::printf("resident before / after each import (kB):");
  for (std::size_t i = 0; i < beforeKb.size(); ++i) std::printf(" %ld / %ld", beforeKb[i], afterKb[i]);
  // The before figures are compared from the second round on, because the first was read when no
  // import had run yet; the after figures start with the first round.
  std::printf("\nfrom the first import to the last: %+ld kB before, %+ld kB after (target no growth)\n",
              beforeKb.back() - beforeKb[1], afterKb.back() - afterKb.front());
  return 0;
}
