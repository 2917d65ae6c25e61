// The road of one device event to the screens, measured whole: "event" from
// a central into the running engine (no hardware), the binding to its
// object, the command record of the change and the "setvisuval" push at a
// signed-on client's callback server. One event at a time; the time is the
// wait from the call to the push.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/taskrunner/Engine.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"

namespace {

using namespace std::chrono_literals;
using XmlRpc::XmlRpcValue;

// The client's callback server: keeps the last value push of object 0.
class Pushes : public XmlRpc::XmlRpcServerMethod {
 public:
  explicit Pushes(XmlRpc::XmlRpcServer* s) : XmlRpcServerMethod("setvisuval", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    std::lock_guard lock(mutex);
    if (static_cast<int&>(params[0]) == 0) last = static_cast<std::string&>(params[1]);
    changed.notify_all();
    result = "";
  }
  bool waitFor(const std::string& text) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return last == text; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::string last;
};

std::string program(int port) {
  return "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
         "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
         "HDWIP=127.0.0.1;127.0.0.1;" +
         std::to_string(port) +
         "\r\nHIC=1\r\nHIF=0;CCU;10;127.0.0.1;2001;6000\r\n"
         "@INIT\r\nVARCNT=1\r\nOBJCNT=1\r\nDEVCNT=1\r\nSYLSI=0\r\n"
         "@VAR=0\r\nNA=LICHT.LICHT\r\nOI=0\r\nVT=2\r\nSV=0\r\n"
         "@OBJECT=0\r\nNA=LICHT\r\nIV=0\r\nOK=N\r\nMA=2\r\n"
         "&DEV\r\nAD=LEQ0000002:1\r\nVK=STATE\r\nSY=6000\r\nBT=2001\r\n@ENDOBJ\r\n"
         "@SUN\r\n@END\r\n";
}

XmlRpcValue call(XmlRpc::XmlRpcClient& client, const char* method, XmlRpcValue params) {
  XmlRpcValue result;
  if (!client.execute(method, params, result) || client.isFault()) return {};
  return result;
}

void BM_EventToScreen(benchmark::State& st) {
  engine::testing::TempFolder dir;
  const int enginePort = engine::testing::freePort();
  dir.write("Haus.KEP", program(enginePort));
  engine::EngineState state;
  std::atomic<bool> end{false};
  engine::Engine eng(state, end);
  std::thread runner([&] { eng.run({dir.file("Haus.KEP"), dir.path() + "/", true}); });

  XmlRpc::XmlRpcServer callback;
  Pushes pushes(&callback);
  callback.bindAndListen(0, 5);
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop.load()) callback.work(100);
  });

  XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(enginePort)).c_str());
  XmlRpcValue p;
  p[0] = 200;
  for (int i = 0; i < 200; ++i) {
    XmlRpcValue r = call(client, "comtaskrunner", p);
    if (r.valid() && r[0].getType() == XmlRpcValue::TypeInt && static_cast<int&>(r[0]) == 1) break;
    std::this_thread::sleep_for(50ms);
  }
  XmlRpcValue signOn;
  signOn[0] = 1001;
  signOn[1] = "127.0.0.1;" + std::to_string(callback.port());
  call(client, "comtaskrunner", signOn);

  bool on = false;
  std::int64_t lost = 0;
  for (auto _ : st) {
    on = !on;
    XmlRpcValue e;
    e[0] = "CCU_71";
    e[1] = "LEQ0000002:1";
    e[2] = "STATE";
    e[3] = on;
    call(client, "event", e);
    if (!pushes.waitFor(on ? "D1" : "D0")) ++lost;
  }
  st.counters["lost"] = static_cast<double>(lost);
  end.store(true);
  runner.join();
  stop.store(true);
  serving.join();
}
BENCHMARK(BM_EventToScreen)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
