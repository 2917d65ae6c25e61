// Calls per second of an "event"-sized XML-RPC call on loopback: our client
// and server with one connection per call and with keep-alive, against
// Python's SimpleXMLRPCServer, a bare call (raw socket, prepared request)
// to our server and a bare TCP connect/accept/close loop, with 1, 4 and 8
// client threads. Targets, with one connection per call: 5x Python's
// server and 60% of the bare TCP connect/accept/close rate; the bare call
// is printed beside them, and so is bare TCP : Python, which bounds what
// any server can reach against Python.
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
  bench::BareServer bare;

  const XmlRpcValue params = eventParams();
  std::string paramsXml;
  for (int i = 0; i < params.size(); ++i) paramsXml += "<param>" + params[i].toXml() + "</param>";
  const bench::BareCall bareCall(server.port(), bench::preparedRequest("echo", paramsXml, server.port()));

  std::printf("%-8s %12s %12s %12s %12s %12s %10s %10s %10s %10s\n", "threads", "ours/conn", "ours/keep",
              "python/conn", "bare call", "bare tcp", "conn:call", "conn:py", "conn:tcp", "tcp:py");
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
    double tcp =
        bench::callRate(threads, seconds, [&](int) { return bench::bareConnectAcceptClose(bare.port()); });
    const double toPy = py > 0 ? perCall / py : 0.0, toTcp = tcp > 0 ? perCall / tcp : 0.0;
    // Where bare TCP itself stays below 5x Python, so does any server.
    const double tcpToPy = py > 0 ? tcp / py : 0.0;
    std::printf(
        "%-8d %12.0f %12.0f %12.0f %12.0f %12.0f %9.0f%% %9.1fx %9.0f%% %9.1fx  5x python %s, 60%% tcp %s\n",
        threads, perCall, keepAlive, py, call, tcp, call > 0 ? 100.0 * perCall / call : 0.0, toPy,
        100.0 * toTcp, tcpToPy, toPy >= 5.0 ? "met" : (tcpToPy < 5.0 ? "out of reach" : "missed"),
        toTcp >= 0.6 ? "met" : "missed");
    std::fflush(stdout);
  }

  stopServer = true;
  serverThread.join();
  return 0;
}
