// Calls per second of an "event"-sized XML-RPC call on loopback: our server
// with one connection per call and with keep-alive, against Python's
// SimpleXMLRPCServer and a bare TCP connect/accept/close loop, with 1, 4 and
// 8 client threads.
//   xmlrpc_bench [SECONDS per figure, default 2]
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc_bench_peers.h"

using namespace XmlRpc;
using Clock = std::chrono::steady_clock;

namespace {

class Echo : public XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = params; }
};

XmlRpcValue eventParams() {
  XmlRpcValue params;
  params[0] = "BidCos-RF";
  params[1] = "LEQ0123456:1";
  params[2] = "STATE";
  params[3] = true;
  return params;
}

// Runs one call function on each thread for the given time; calls per second.
double rate(int threads, double seconds, const std::function<bool(int thread)>& once) {
  std::atomic<long> calls{0}, failures{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> pool;
  auto start = Clock::now();
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      long mine = 0, bad = 0;
      while (!stop.load(std::memory_order_relaxed)) {
        if (once(t))
          ++mine;
        else
          ++bad;
      }
      calls += mine;
      failures += bad;
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& th : pool) th.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  if (failures) std::fprintf(stderr, "  (%ld failed calls)\n", failures.load());
  return calls / elapsed;
}

bool callOnce(const std::string& url, const XmlRpcValue& params) {
  XmlRpcClient client(url.c_str());
  XmlRpcValue result;
  bool ok = client.execute("echo", params, result) && !client.isFault();
  benchmark::DoNotOptimize(result);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  if (seconds <= 0) seconds = 2.0;

  XmlRpcServer server;
  Echo echo(&server);
  if (!server.bindAndListen(0, 100)) return 1;
  std::atomic<bool> stopServer{false};
  std::thread serverThread([&] {
    while (!stopServer) server.work(100);
  });
  const std::string ourUrl = "xmlrpc://127.0.0.1:" + std::to_string(server.port());

  bench::PythonServer python(std::string(ORV_SOURCE_DIR) + "/xmlrpc/tests/PeerPythonServer.py");
  if (python.port() <= 0) std::fprintf(stderr, "Python server did not start\n");
  const std::string pythonUrl = "xmlrpc://127.0.0.1:" + std::to_string(python.port());
  bench::BareServer bare;

  const XmlRpcValue params = eventParams();
  std::printf("%-8s %14s %14s %14s %14s %10s %10s\n", "threads", "ours/conn", "ours/keep", "python/conn",
              "bare tcp", "ours:py", "ours:bare");
  for (int threads : {1, 4, 8}) {
    double perCall = rate(threads, seconds, [&](int) { return callOnce(ourUrl, params); });
    std::vector<std::unique_ptr<XmlRpcClient>> kept;
    for (int t = 0; t < threads; ++t) kept.push_back(std::make_unique<XmlRpcClient>(ourUrl.c_str()));
    double keepAlive = rate(threads, seconds, [&](int t) {
      XmlRpcValue result;
      return kept[t]->execute("echo", params, result) && !kept[t]->isFault();
    });
    double py =
        python.port() > 0 ? rate(threads, seconds, [&](int) { return callOnce(pythonUrl, params); }) : 0;
    double tcp = rate(threads, seconds, [&](int) { return bench::bareConnectAcceptClose(bare.port()); });
    std::printf("%-8d %14.0f %14.0f %14.0f %14.0f %9.1fx %9.0f%%\n", threads, perCall, keepAlive, py, tcp,
                py > 0 ? perCall / py : 0.0, tcp > 0 ? 100.0 * perCall / tcp : 0.0);
    std::fflush(stdout);
  }

  stopServer = true;
  serverThread.join();
  return 0;
}
