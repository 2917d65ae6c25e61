// Calls per second of an "event"-sized XML-RPC call on loopback: our client
// and server with one connection per call and with kept connections
// (HTTP/1.1 keep-alive), against Python's SimpleXMLRPCServer (one
// connection per call, as it serves), a bare call (raw socket, prepared
// request) to our server and a bare TCP loop that moves the same request
// and answer bytes on a new connection each, unparsed, its server closing
// as ours does (a reset after the client's close), with 1, 4 and 8 client
// threads. Targets: one connection per call at least 90% of the bare TCP
// loop; with kept connections at least 5x Python's server at 4 and 8
// threads.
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

#include "bench/BareCall.h"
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
  const XmlRpcValue params = eventParams();
  std::string paramsXml;
  for (int i = 0; i < params.size(); ++i) paramsXml += "<param>" + params[i].toXml() + "</param>";
  const std::string request = bench::preparedRequest("echo", paramsXml, server.port());
  const bench::BareCall bareCall(server.port(), request);
  // The bare loop moves our server's request and answer bytes.
  const std::string answer = bareCall.answer();
  if (answer.empty()) return 1;
  bench::BareServer bare(request.size(), answer);

  std::printf("%-8s %12s %12s %12s %12s %12s %10s %10s %10s\n", "threads", "ours/conn", "ours/keep",
              "python/conn", "bare call", "bare tcp", "conn:call", "conn:tcp", "keep:py");
  for (int threads : {1, 4, 8}) {
    double perCall = bench::callRate(threads, seconds, [&](int) { return callOnce(ourUrl, params); });
    std::vector<std::unique_ptr<XmlRpcClient>> kept;
    for (int t = 0; t < threads; ++t) kept.push_back(std::make_unique<XmlRpcClient>(ourUrl.c_str()));
    double keepAlive = bench::callRate(threads, seconds, [&](int t) {
      XmlRpcValue result;
      return kept[t]->execute("echo", params, result) && !kept[t]->isFault();
    });
    double py = python.port() > 0
                    ? bench::callRate(threads, seconds, [&](int) { return callOnce(pythonUrl, params); })
                    : 0;
    double call = bench::callRate(threads, seconds, [&](int) { return bareCall.once(); });
    double tcp = bench::callRate(
        threads, seconds, [&](int) { return bench::bareExchange(bare.port(), request, answer.size()); });
    const double keptToPy = py > 0 ? keepAlive / py : 0.0, toTcp = tcp > 0 ? perCall / tcp : 0.0;
    const char* keptTarget = threads == 1 ? "-" : (keptToPy >= 5.0 ? "met" : "missed");
    std::printf(
        "%-8d %12.0f %12.0f %12.0f %12.0f %12.0f %9.0f%% %9.0f%% %9.1fx  90%% tcp %s, kept 5x python %s\n",
        threads, perCall, keepAlive, py, call, tcp, call > 0 ? 100.0 * perCall / call : 0.0, 100.0 * toTcp,
        keptToPy, toTcp >= 0.9 ? "met" : "missed", keptTarget);
    std::fflush(stdout);
  }

  stopServer = true;
  serverThread.join();
  return 0;
}
