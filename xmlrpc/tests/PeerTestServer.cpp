// A small XML-RPC server for the tests with outside peers.
//   PeerTestServer PORT [SECONDS [TOTAL_BODY_BYTES [BODY_BYTES]]]
// Port 0 picks a free port. The chosen port is printed as "PORT n" on
// stdout. The server stops on SIGTERM or SIGINT, or after SECONDS (default
// 300) so that it never outlives a test run. The byte counts replace the
// server's bounds on the bodies of all requests together and of one.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"

using namespace XmlRpc;

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) {
  stopRequested = true;
}

// Answers with its parameters: one value as it is, several as an array.
class Echo : public XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    if (params.getType() == XmlRpcValue::TypeArray && params.size() == 1)
      result = params[0];
    else
      result = params;
  }
  std::string help() override { return "Answers with its parameters"; }
};

// The sum of int and double parameters; an int when all are ints.
class Sum : public XmlRpcServerMethod {
 public:
  explicit Sum(XmlRpcServer* s) : XmlRpcServerMethod("sum", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    long long whole = 0;
    double real = 0;
    bool anyDouble = false;
    int n = params.valid() ? params.size() : 0;
    for (int i = 0; i < n; ++i) {
      XmlRpcValue& v = params[i];
      if (v.getType() == XmlRpcValue::TypeInt)
        whole += static_cast<int&>(v);
      else if (v.getType() == XmlRpcValue::TypeDouble)
        real += static_cast<double&>(v), anyDouble = true;
      else
        throw XmlRpcException("sum: parameter " + std::to_string(i + 1) + " is not a number", 3);
    }
    if (anyDouble)
      result = static_cast<double>(whole) + real;
    else
      result = static_cast<int>(whole);
  }
};

// Throws an XmlRpcException: "fail" [code, message], default 42 "Absichtlicher Fehler".
class Fail : public XmlRpcServerMethod {
 public:
  explicit Fail(XmlRpcServer* s) : XmlRpcServerMethod("fail", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue&) override {
    int code = 42;
    std::string message = "Absichtlicher Fehler";
    if (params.getType() == XmlRpcValue::TypeArray && params.size() >= 2) {
      code = params[0];
      message = static_cast<std::string&>(params[1]);
    }
    throw XmlRpcException(message, code);
  }
};

// Throws something that is not an XmlRpcException.
class Crash : public XmlRpcServerMethod {
 public:
  explicit Crash(XmlRpcServer* s) : XmlRpcServerMethod("crash", s) {}
  void execute(XmlRpcValue&, XmlRpcValue&) override { throw std::runtime_error("kaputt"); }
};

// Sleeps the given milliseconds (at most 10 s) and answers with them.
class Slow : public XmlRpcServerMethod {
 public:
  explicit Slow(XmlRpcServer* s) : XmlRpcServerMethod("slow", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    int ms =
        params.getType() == XmlRpcValue::TypeArray && params.size() >= 1 ? static_cast<int>(params[0]) : 500;
    if (ms < 0) ms = 0;
    if (ms > 10000) ms = 10000;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    result = ms;
  }
};

// Leaves its result invalid: answered with the empty string.
class Nothing : public XmlRpcServerMethod {
 public:
  explicit Nothing(XmlRpcServer* s) : XmlRpcServerMethod("nothing", s) {}
  void execute(XmlRpcValue&, XmlRpcValue&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PORT [SECONDS]\n", argv[0]);
    return 2;
  }
  int port = std::atoi(argv[1]);
  int seconds = argc > 2 ? std::atoi(argv[2]) : 300;

  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);

  XmlRpcServer server;
  XmlRpcServer::Limits limits;
  if (argc > 3) limits.totalBodyBytes = std::strtoul(argv[3], nullptr, 10);
  if (argc > 4) limits.bodyBytes = std::atoi(argv[4]);
  server.setLimits(limits);
  Echo echo(&server);
  Sum sum(&server);
  Fail fail(&server);
  Crash crash(&server);
  Slow slow(&server);
  Nothing nothing(&server);
  server.enableIntrospection(true);
  if (!server.bindAndListen(port, 100)) return 1;
  std::printf("PORT %d\n", server.port());
  std::fflush(stdout);

  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!stopRequested && std::chrono::steady_clock::now() < end) server.work(100);
  return 0;
}
