// Calls per second of an "event"-sized XML-RPC call on loopback: our client
// and server with one connection per call and with kept connections
// (HTTP/1.1 keep-alive), against Python's SimpleXMLRPCServer (one
// connection per call, as it serves), a bare call (raw socket, prepared
// request) to our server and a bare TCP loop that moves the same request
// and answer bytes on a new connection each, unparsed, its server closing
// as ours does (a reset after the client's close), with 1, 4 and 8 client
// threads. The cases take turns: each sample runs every case once for each
// thread count, in an order that rotates from sample to sample, and a
// figure is the median of its samples. Targets: one connection per call at
// least 90% of the bare TCP loop, and kept connections at least 90% of a
// bare exchange on kept connections; with kept connections at least 5x
// Python's server at 4 and 8 threads.
//   xmlrpc_bench [SECONDS per sample, default 1] [SAMPLES, default 3]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  if (seconds <= 0) seconds = 1.0;
  int samples = argc > 2 ? std::atoi(argv[2]) : 3;
  if (samples < 1) samples = 3;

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
  // The bare loops move our server's request and answer bytes.
  const std::string answer = bareCall.answer();
  if (answer.empty()) return 1;
  bench::BareServer bare(request.size(), answer);

  enum Case { OursConn, OursKeep, PythonConn, BareCallCase, BareTcp, BareKeep, Cases };
  const char* names[Cases] = {"ours/conn", "ours/keep", "python/conn", "bare call", "bare tcp", "bare keep"};
  const int threadCounts[] = {1, 4, 8};
  // rates[threads][case] over the samples.
  std::vector<double> rates[3][Cases];
  auto run = [&](Case c, int threads) -> double {
    switch (c) {
      case OursConn:
        return bench::callRate(threads, seconds, [&](int) { return callOnce(ourUrl, params); });
      case OursKeep: {
        std::vector<std::unique_ptr<XmlRpcClient>> kept;
        for (int t = 0; t < threads; ++t) kept.push_back(std::make_unique<XmlRpcClient>(ourUrl.c_str()));
        return bench::callRate(threads, seconds, [&](int t) {
          XmlRpcValue result;
          return kept[t]->execute("echo", params, result) && !kept[t]->isFault();
        });
      }
      case PythonConn:
        return python.port() > 0
                   ? bench::callRate(threads, seconds, [&](int) { return callOnce(pythonUrl, params); })
                   : 0.0;
      case BareCallCase:
        return bench::callRate(threads, seconds, [&](int) { return bareCall.once(); });
      case BareTcp:
        return bench::callRate(threads, seconds,
                               [&](int) { return bench::bareExchange(bare.port(), request, answer.size()); });
      case BareKeep: {
        std::vector<std::unique_ptr<bench::KeptExchange>> kept;
        for (int t = 0; t < threads; ++t)
          kept.push_back(std::make_unique<bench::KeptExchange>(bare.port(), request, answer.size()));
        return bench::callRate(threads, seconds, [&](int t) { return kept[t]->once(); });
      }
      case Cases:
        break;
    }
    return 0.0;
  };
  for (int s = 0; s < samples; ++s)
    for (int ti = 0; ti < 3; ++ti)
      for (int k = 0; k < Cases; ++k) {
        const Case c = static_cast<Case>((k + s + ti) % Cases);
        rates[ti][c].push_back(run(c, threadCounts[ti]));
      }

  std::printf("median of %d samples of %.1f s\n", samples, seconds);
  std::printf("%-8s", "threads");
  for (const char* name : names) std::printf(" %12s", name);
  std::printf(" %10s %10s %10s %10s\n", "conn:call", "conn:tcp", "keep:bare", "keep:py");
  for (int ti = 0; ti < 3; ++ti) {
    double m[Cases];
    for (int c = 0; c < Cases; ++c) m[c] = median(rates[ti][c]);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double toTcp = ratio(m[OursConn], m[BareTcp]), toKeep = ratio(m[OursKeep], m[BareKeep]);
    const double keptToPy = ratio(m[OursKeep], m[PythonConn]);
    std::printf("%-8d", threadCounts[ti]);
    for (double v : m) std::printf(" %12.0f", v);
    std::printf(" %9.0f%% %9.0f%% %9.0f%% %9.1fx  90%% tcp %s, 90%% kept %s, kept 5x python %s\n",
                100.0 * ratio(m[OursConn], m[BareCallCase]), 100.0 * toTcp, 100.0 * toKeep, keptToPy,
                toTcp >= 0.9 ? "met" : "missed", toKeep >= 0.9 ? "met" : "missed",
                threadCounts[ti] == 1 ? "-" : (keptToPy >= 5.0 ? "met" : "missed"));
    // Every sample, for the record.
    for (int c = 0; c < Cases; ++c) {
      std::printf("  %-12s", names[c]);
      for (double v : rates[ti][c]) std::printf(" %8.0f", v);
      std::printf("\n");
    }
    std::fflush(stdout);
  }

  stopServer = true;
  serverThread.join();
  return 0;
}
