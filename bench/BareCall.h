#pragma once
// The reference figure of the benchmarks: the least an XML-RPC call can
// cost on a new connection, and a loop that measures calls per second.
#include <functional>
#include <string>

namespace bench {

// A blocking socket, a request made once, the answer read up to its
// Content-length, no parsing of the value.
class BareCall {
 public:
  BareCall(int port, std::string request) : port_(port), request_(std::move(request)) {}
  bool once() const;
  // The whole answer of one call, empty when it failed.
  std::string answer() const;

 private:
  bool exchange(std::string* answer) const;

  int port_;
  std::string request_;
};

// A blocking TCP socket connected to the loopback port (no delay on
// sends); -1 when the connection failed.
int connectLoopback(int port);

// The HTTP request of one call as the library's client writes it.
std::string preparedRequest(const std::string& method, const std::string& paramsXml, int port);

// Calls per second of `once` run on each of `threads` threads for `seconds`.
double callRate(int threads, double seconds, const std::function<bool(int thread)>& once);

}  // namespace bench
