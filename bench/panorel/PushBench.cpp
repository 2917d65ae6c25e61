// Pushed values on the screen: the real Taskrunner runs a generated house
// of 1,000 objects on one view; Panorel's main window (offscreen, in this
// process) shows the view; a driver thread changes values with
// "setobjvalidx" (as client 5) at 10, 100 and 1,000 a second. Measured from the call to
// the repaint of that object's element showing the new value (an event
// filter on the element), and, as the baseline, from the call to the
// arrival of the same engine's push at a bare receiver signed on in this
// process. Then 60 s at 100 a second for the resident memory, and 2,000 and
// 4,000 a second for the rate at which the library's input list overflows.
//   push_bench [SECONDS per rate, default 10] [MEMORY SECONDS, default 60]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/ResidentMemory.h"
#include "bench/load/BenchProgram.h"
#include "format/TextLines.h"
#include "platform/SettingsStore.h"
#include "platform/qt/QtUserPort.h"
#include "testsupport/Ports.h"
#include "visuclient/ui/PanorelMainF.h"
#include "visuclient/ui/ViewWindows.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcServerThread.h"

namespace {

using Clock = std::chrono::steady_clock;
using XmlRpc::XmlRpcValue;

constexpr int kObjects = 1000;
// The driver's source: a client of the engine that is no visualisation slot.
constexpr int kDriverSource = 5;
// The screen's p99: two update ticks of 40 ms and a paint.
constexpr double kScreenP99Ms = 90;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The value sent last to each object and when; arrivals are matched
// against it, once for the screen and once for the bare receiver.
class Pending {
 public:
  void sent(int index, int value) {
    std::lock_guard<std::mutex> lock(m_);
    Entry& e = entries_[index];
    if (e.screen) ++overtaken_;
    e = Entry{value, Clock::now(), true, true};
  }
  void arrived(int index, int value, bool screen) {
    const auto now = Clock::now();
    std::lock_guard<std::mutex> lock(m_);
    auto it = entries_.find(index);
    if (it == entries_.end() || it->second.value != value) return;
    bool& open = screen ? it->second.screen : it->second.bare;
    if (!open) return;
    open = false;
    (screen ? screen_ : bare_).push_back(msBetween(it->second.at, now));
  }
  int expected(int index) {
    std::lock_guard<std::mutex> lock(m_);
    auto it = entries_.find(index);
    return it == entries_.end() || !it->second.screen ? -1 : it->second.value;
  }
  struct Figures {
    std::vector<double> screen, bare;
    long openScreen = 0, openBare = 0, overtaken = 0;
  };
  Figures take() {
    std::lock_guard<std::mutex> lock(m_);
    Figures f;
    f.screen.swap(screen_);
    f.bare.swap(bare_);
    for (auto& [i, e] : entries_) {
      f.openScreen += e.screen;
      f.openBare += e.bare;
      e.screen = e.bare = false;
    }
    f.overtaken = overtaken_;
    overtaken_ = 0;
    return f;
  }

 private:
  struct Entry {
    int value = 0;
    Clock::time_point at;
    bool screen = false, bare = false;
  };
  std::mutex m_;
  std::map<int, Entry> entries_;
  std::vector<double> screen_, bare_;
  long overtaken_ = 0;
};

class BareSetVisuVal : public XmlRpc::XmlRpcServerMethod {
 public:
  BareSetVisuVal(XmlRpc::XmlRpcServer* s, Pending& pending)
      : XmlRpc::XmlRpcServerMethod("setvisuval", s), pending_(pending) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    const std::string text = params[1];
    if (text.size() > 1 && text[0] == 'D')
      pending_.arrived(int(params[0]), std::atoi(text.c_str() + 1), false);
    result = "";
  }

 private:
  Pending& pending_;
};

// Catches the element's paint and takes it as the arrival when the object
// then holds the value sent last.
class PaintWatch : public QObject {
 public:
  PaintWatch(const visu::TPSObj& obj, Pending& pending) : obj_(obj), pending_(pending) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !obj_.ValDataList.empty()) {
      const int want = pending_.expected(obj_.ObjIdxMain);
      const visu::TValData& slot = obj_.ValDataList[0];
      const bool whole =
          slot.OrgType == visu::TValueType::TypeInt || slot.OrgType == visu::TValueType::TypeUser;
      const int now = whole ? slot.Value.asInt() : static_cast<int>(slot.Value.asDouble());
      if (want >= 0 && now == want) pending_.arrived(obj_.ObjIdxMain, now, true);
    }
    return false;
  }

 private:
  const visu::TPSObj& obj_;
  Pending& pending_;
};

XmlRpcValue call(const std::string& url, const char* method, const XmlRpcValue& params) {
  XmlRpc::XmlRpcClient client(url.c_str());
  XmlRpcValue result;
  if (!client.execute(method, params, result) || client.isFault()) return {};
  return result;
}

int freeLoopbackPort() {
  // Bound and closed again: a benchmark may take this small chance.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), n) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

bool pumpUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

struct Phase {
  int rate = 0;
  long sent = 0;
  double seconds = 0;  // what the driver took
  Pending::Figures f;
};

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int memorySeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
  char dir[] = "/tmp/push-bench-XXXXXX";
  if (!::mkdtemp(dir)) return 2;
  ::setenv("XDG_CONFIG_HOME", (std::string(dir) + "/config").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string file = std::string(dir) + "/Push.KEX";
  if (!format::writeFileAtomically(file, bench::makeProgramFile({kObjects, 0, 1, 0, 25}))) return 2;

  const pid_t engine = ::fork();
  if (engine == 0) {
    if (::chdir(dir) != 0) ::_exit(127);
    ::execl(ORV_BIN_DIR "/Taskrunner", "Taskrunner", "Push.KEX", "NOHDW", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 1;
  const int port = testsupport::waitForListeningPort(engine, {}, std::chrono::seconds(30));
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/RPC2";
  {
    XmlRpcValue state;
    state[0] = 200;
    for (int i = 0; port > 0 && i < 600; ++i) {
      XmlRpcValue r = call(url, "comtaskrunner", state);
      if (r.valid() && r[0].getType() == XmlRpcValue::TypeInt && int(r[0]) == 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  Pending pending;
  XmlRpc::XmlRpcServer bareServer;
  BareSetVisuVal bareMethod(&bareServer, pending);
  XmlRpc::XmlRpcServerThread bareThread(bareServer);
  XmlRpc::XmlRpcServerThread::Options bareOptions;
  bareOptions.address = "127.0.0.1";
  bareOptions.passMs = 50;
  if (port <= 0 || !bareThread.start(0, bareOptions)) {
    std::printf("no engine or no receiver\n");
  } else {
    XmlRpcValue signOn;
    signOn[0] = 1001;
    signOn[1] = "127.0.0.1;" + std::to_string(bareServer.port());
    call(url, "comtaskrunner", signOn);

    platform::SettingsStore connect("Panorel\\CONNECT");
    connect.writeInteger("IPPORTO", freeLoopbackPort());
    connect.save();
    QApplication app(argc, argv);
    platform::qt::QtUserPort userPort;
    visu::TPanorelMainF::Options options;
    options.ProgramDir = std::string(ORV_BIN_DIR) + "/";
    options.StartIP = "127.0.0.1:" + std::to_string(port);
    options.Voices = [] { return std::make_unique<visu::RecordingVoice>(); };
    visu::TPanorelMainF main(userPort, options);
    main.show();
    const bool connected =
        pumpUntil([&] { return main.StatusPanel->text() == QStringLiteral("Verbunden"); }, 30000);
    if (connected) main.connection().OpenView(0);
    visu::TPanorelShowF* view = main.viewWindows().window(0);
    pumpUntil([] { return false; }, 1000);
    // The objects whose element is on the screen, without the macros.
    std::vector<int> driven;
    std::vector<std::unique_ptr<PaintWatch>> watches;
    for (int i = 0; view && i < main.model().ObjectCount(); ++i) {
      visu::TPSObj& obj = main.model().Object(i);
      const int p = view->PlacementOf(obj);
      if (p < 0 || obj.ObjKind == 'M') continue;
      auto* element = static_cast<QWidget*>(obj.Views[static_cast<std::size_t>(p)].VisuElement);
      if (!element || element->visibleRegion().isEmpty()) continue;
      watches.push_back(std::make_unique<PaintWatch>(obj, pending));
      element->installEventFilter(watches.back().get());
      driven.push_back(obj.ObjIdxMain);
    }
    std::printf("Taskrunner on port %d, %d objects loaded, %zu elements on the screen driven\n", port,
                main.model().ObjectCount(), driven.size());

    // The last value of each object, kept across the phases: every call
    // changes its object.
    std::map<int, int> values;
    auto runPhase = [&](int rate, int phaseSeconds) {
      Phase ph;
      ph.rate = rate;
      std::atomic<bool> done{false};
      std::thread driver([&] {
        const auto start = Clock::now();
        const long total = static_cast<long>(rate) * phaseSeconds;
        for (long n = 0; n < total; ++n) {
          std::this_thread::sleep_until(start + std::chrono::microseconds(n * 1000000 / rate));
          const int index = driven[static_cast<std::size_t>(n) % driven.size()];
          const int value = values[index] = 1 - values[index];
          pending.sent(index, value);
          XmlRpcValue p;
          p[0] = kDriverSource;
          p[1] = index;
          p[2] = std::to_string(value);
          const XmlRpcValue r = call(url, "setobjvalidx", p);
          if (n == 0 && (!r.valid() || r.getType() != XmlRpcValue::TypeArray || int(r[0]) != 1))
            std::printf("setobjvalidx refused: %s\n", r.toXml().c_str());
          ++ph.sent;
        }
        ph.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        done = true;
      });
      pumpUntil([&] { return done.load(); }, (phaseSeconds + 60) * 1000);
      driver.join();
      pumpUntil([] { return false; }, 1500);
      ph.f = pending.take();
      return ph;
    };

    std::vector<Phase> phases;
    if (!driven.empty())
      for (int rate : {10, 100, 1000}) phases.push_back(runPhase(rate, seconds));
    long before = 0, after = 0;
    Phase memory;
    if (!driven.empty()) {
      before = bench::residentKb();
      memory = runPhase(100, memorySeconds);
      after = bench::residentKb();
      // Faster and faster until the library's input list overflows: the
      // engine then stops pushing to this client until its slot check.
      for (int rate : {2000, 4000}) phases.push_back(runPhase(rate, seconds));
    }
    std::printf("\n%6s %7s %7s %10s %10s %10s %10s %8s %8s %9s\n", "rate/s", "sent", "sent/s", "bare p50",
                "bare p99", "screen p50", "screen p99", "lost", "no push", "overtaken");
    bool met = !phases.empty();
    for (const Phase& ph : phases) {
      const double b50 = percentile(ph.f.bare, 0.5), b99 = percentile(ph.f.bare, 0.99);
      const double s50 = percentile(ph.f.screen, 0.5), s99 = percentile(ph.f.screen, 0.99);
      std::printf("%6d %7ld %7.0f %8.2f ms %8.2f ms %8.2f ms %8.2f ms %8ld %8ld %9ld\n", ph.rate, ph.sent,
                  ph.sent / ph.seconds, b50, b99, s50, s99, ph.f.openScreen, ph.f.openBare, ph.f.overtaken);
      const bool ok = s50 <= b50 + 45 && s99 <= kScreenP99Ms;
      if (ph.rate <= 1000)
        std::printf("       targets p50 <= %.2f, p99 <= %.2f: %s\n", b50 + 45, kScreenP99Ms,
                    ok ? "met" : "missed");
      met = met && (ph.rate > 1000 || ok);
    }

    if (!driven.empty())
      std::printf("\nresident memory over %d s at 100/s: %ld kB -> %ld kB (%ld lost)\n", memorySeconds,
                  before, after, memory.f.openScreen);
    status = met ? 0 : 1;
    main.close();
  }
  ::kill(engine, SIGTERM);
  ::waitpid(engine, nullptr, 0);
  std::filesystem::remove_all(dir);
  return status;
}
