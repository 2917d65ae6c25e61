// Key events from the stand-in central through the real library to the
// filled address cell of an offscreen "Taster- und Binärsensoren" dialog
// ("Adresse empfangen"), against the library's delivery of the same events
// to a bare receiver (posted message and fetched event text), each after
// the same pause as a dialog event, in interleaved rounds: each round a
// batch of bare events, then a batch of dialog events. p50 and p99 of 200
// events each.
#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "bench/Timing.h"
#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/ModuleHardware.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/hardware/ui/TBinSensorF.h"
#include "configurator/model/TypeTables.h"
#include "platform/WindowMessages.h"
#include "platform/qt/WaitRunner.h"
#include "testsupport/Ports.h"
#include "testsupport/StandIn.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEvents = 200;

struct Quiet : platform::UserPort {
  int messages = 0;
  platform::qt::EventLoopWaitRunner waits;
  void message(Kind, const std::string&) override { ++messages; }
  bool askYesNo(const std::string&) override { return false; }
  Answer askYesNoCancel(const std::string&) override { return Answer::No; }
  bool input(const std::string&, const std::string&, std::string&, int, int) override { return false; }
  void wait(int ms) override { waits.wait(ms); }
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) override {
    return waits.waitUntil(done, timeoutMs, pollMs);
  }
};

double percentile(std::vector<double> ms, double q) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
}

XmlRpc::XmlRpcValue keyEvent(int i) {
  XmlRpc::XmlRpcValue e;
  e[0] = "ABC" + std::to_string(1000000 + i) + ":1";
  e[1] = "PRESS_SHORT";
  e[2] = true;
  XmlRpc::XmlRpcValue events;
  events[0] = e;
  return testsupport::params({2001, events});
}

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
  const int control = central.port();

  Quiet port;
  hardware::VelmLib lib;
  if (!lib.load(ORV_BIN_DIR "/", port)) return 1;
  const std::set<int> before = testsupport::listeningPorts();
  if (lib.StartXMLServer(0) <= 0) return 1;
  const int callbackPort = testsupport::waitForListeningPort(0, before);

  model::Project p;
  p.setPrompt(&port);
  model::LoadBuiltInTypes(p);
  p.Einst.IPAdrOwn = "127.0.0.1";
  p.Einst.PortOwn = callbackPort;
  p.Einst.IPCentr = ip;
  p.Einst.DeactivateBidCos = true;
  auto gw = std::make_unique<model::THdwInterface>();
  gw->Name = "Haus";
  gw->IType = model::ITypeCCU;
  gw->SysID = model::SysHomeMatic;
  gw->IPAdr = ip;
  p.HdwIfList.add("Haus", std::move(gw));
  hardware::InterfaceLinks links(lib, p, port);

  // The bare delivery: the posted message and the fetched text.
  std::mutex bareLock;
  bool bare = false;
  std::atomic<bool> bareMode{true};
  Clock::time_point delivered, fetched;
  platform::FunctionReceiver receiver([&](unsigned, std::uintptr_t, std::intptr_t lParam) {
    if (bareMode) {
      if (lParam != 2) return;
      std::string text;
      lib.GetEventBuffer(text);
      const Clock::time_point now = Clock::now();
      std::lock_guard<std::mutex> hold(bareLock);
      delivered = now;
      bare = true;
      return;
    }
    QMetaObject::invokeMethod(
        qApp,
        [&, lParam] {
          if (lParam == 2) fetched = Clock::now();
          links.notify(lParam);
        },
        Qt::QueuedConnection);
  });
  links.setWindowHandle(receiver.handle());
  if (links.BuildConnectionToInterface("Haus") != 0) {
    std::fprintf(stderr, "no registration at the stand-in\n");
    return 1;
  }
  model::TPSModul* m = hardware::testing::addImportedModule(p, 6061, "ABC0000000", {"1", "2"});
  m->SysID = model::SysHomeMatic;
  for (auto& d : m->DeviceList) {
    d->SysID = model::SysHomeMatic;
    d->BusTyp = model::BusBidCoSRF;
    d->HdwInterf = "Haus";
  }
  hardware::ModuleDialogContext ctx(p, port);
  hardware::LinkedModuleHardware hardware(lib, links);
  ctx.hardware = &hardware;
  hardware::TBinSensorF dialog(ctx);
  dialog.ModulP = m;
  dialog.Init(0, m->ModID);
  dialog.show();
  QApplication::processEvents();
  auto* grid = dialog.findChild<QTableWidget*>("SteGrid");
  Clock::time_point filled;
  QObject::connect(grid, &QTableWidget::itemChanged, [&](QTableWidgetItem* item) {
    if (item->column() == 2 && !item->text().isEmpty()) filled = Clock::now();
  });

  // The bare delivery under the dialog's conditions: each event after the
  // learn wait's settle (250 ms) and 20 ms more, sent from a fresh thread,
  // while this thread runs its event loop as the dialog's wait does.
  auto bareBatch = [&](int first, int count, std::vector<double>& ms) {
    bareMode = true;
    for (int i = first; i < first + count; ++i) {
      {
        std::lock_guard<std::mutex> hold(bareLock);
        bare = false;
      }
      port.wait(250);
      Clock::time_point t0;
      std::thread sender;
      QTimer::singleShot(20, [&] {
        sender = std::thread([&, i] {
          t0 = Clock::now();
          testsupport::callLocal(control, "send", keyEvent(i));
        });
      });
      const bool got = port.waitUntil(
          [&] {
            std::lock_guard<std::mutex> hold(bareLock);
            return bare;
          },
          5000, 1);
      if (sender.joinable()) sender.join();
      if (!got) {
        std::fprintf(stderr, "bare event %d not delivered\n", i);
        continue;
      }
      ms.push_back(std::chrono::duration<double, std::milli>(delivered - t0).count());
    }
  };
  // The user's wait: the key pressed 20 ms into the learn wait, to the
  // filled cell (the dialog settles between events as it does for a user).
  auto dialogBatch = [&](int first, int count, std::vector<double>& ms, std::vector<double>& fetchMs) {
    bareMode = false;
    for (int i = first; i < first + count; ++i) {
      grid->item(0, 2)->setText(QString());
      m->DeviceList[0]->AdrS.clear();
      Clock::time_point t0;
      std::thread sender;
      QTimer::singleShot(20, [&] {
        sender = std::thread([&, i] {
          t0 = Clock::now();
          testsupport::callLocal(control, "send", keyEvent(i));
        });
      });
      dialog.RecAdrBtClick();
      if (sender.joinable()) sender.join();
      ms.push_back(std::chrono::duration<double, std::milli>(filled - t0).count());
      fetchMs.push_back(std::chrono::duration<double, std::milli>(fetched - t0).count());
    }
  };
  constexpr int kRounds = 10, kBatch = kEvents / kRounds;
  std::vector<double> bareMs, dialogMs, fetchMs;
  for (int r = 0; r < kRounds; ++r) {
    bareBatch(2 * r * kBatch, kBatch, bareMs);
    dialogBatch((2 * r + 1) * kBatch, kBatch, dialogMs, fetchMs);
  }
  links.setWindowHandle(0);
  links.destroy();
  const double b50 = percentile(bareMs, 0.5), b99 = percentile(bareMs, 0.99);
  const double d50 = percentile(dialogMs, 0.5), d99 = percentile(dialogMs, 0.99);
  std::printf("to the fetch on the GUI thread: p50 %.2f ms, p99 %.2f ms\n", percentile(fetchMs, 0.5),
              percentile(fetchMs, 0.99));
  std::printf("bare delivery after the same pause: p50 %.2f ms, p99 %.2f ms\n", b50, b99);
  std::printf("to the grid cell: p50 %.2f ms, p99 %.2f ms: p50 %.2fx (target at most 1.4x), %d messages\n",
              d50, d99, d50 / b50, port.messages);
  return 0;
}
