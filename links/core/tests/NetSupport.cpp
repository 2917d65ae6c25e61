#include "links/core/tests/NetSupport.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <thread>

#include "xmlrpc/XmlRpcClient.h"

namespace linktest {

using Clock = std::chrono::steady_clock;

namespace {

sockaddr_in loopback(int port, const std::string& address = "127.0.0.1") {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  return a;
}

}  // namespace

Client::Client(int port, const std::string& source, const std::string& host) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from = loopback(0, source);
  sockaddr_in to = loopback(port, host);
  // Binding before connecting fixes the sender address the server sees; port 0 in it leaves the
  // local port to the kernel. If either step fails, fd_ goes back to -1, which is what connected()
  // tests.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

Client::~Client() {
  if (fd_ >= 0) close(fd_);
}

bool Client::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // The kernel may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a write to
    // a closed connection into an error return instead of a SIGPIPE that would end the test
    // program.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string Client::receive(std::size_t count, std::chrono::milliseconds wait) {
  std::string out;
  const auto deadline = Clock::now() + wait;
  while (out.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[4096];
    // Asking for no more than is still missing leaves later bytes in the socket for the next
    // receive. For a count of 5000 the first read asks for 4096 bytes and, if it gets them, the
    // second for 904.
    const ssize_t n = recv(fd_, buf, std::min(sizeof buf, count - out.size()), 0);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

bool Client::closedByPeer(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[256];
    const ssize_t n = recv(fd_, buf, sizeof buf, 0);
    // Data that arrives first is read and thrown away. An orderly close gives 0 and a reset gives
    // -1, and both count as closed.
    if (n <= 0) return true;
  }
}

LinkPorts waitForLinkPorts(pid_t pid, bool withDevice, std::chrono::milliseconds wait) {
  LinkPorts ports;
  const auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    const std::set<int> open = testsupport::listeningPorts(pid);
    // Two ports at the first look cannot be told apart, so no guess is made.
    if (ports.rpc < 0 && open.size() > 1) return {LinkPorts::kAmbiguous, LinkPorts::kAmbiguous};
    if (ports.rpc < 0 && open.size() == 1) ports.rpc = *open.begin();
    if (ports.rpc > 0 && !withDevice) return ports;
    // Once the XML-RPC port is known, a different port must be the device's, whichever number is
    // lower: 40001 seen first and then 39990 beside it gives rpc 40001 and device 39990.
    for (int port : open)
      if (ports.rpc > 0 && port != ports.rpc) {
        ports.device = port;
        return ports;
      }
    // The pause is short so that a look falls between the opening of the two ports.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ports;
}

bool listensOn(pid_t pid, const std::vector<int>& ports, const std::string& host) {
  const std::set<int> open = testsupport::listeningPorts(pid, host);
  return std::all_of(ports.begin(), ports.end(), [&](int port) { return open.count(port) > 0; });
}

bool waitForPort(int port, std::chrono::milliseconds wait, const std::string& host) {
  const auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    // The probe is a real connection, closed again at the end of each pass, so the server sees it
    // come and go.
    Client c(port, host, host);
    if (c.connected()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

FakeEngine::FakeEngine() : standIn_("links/core/tests/EngineStandIn.py") {}

namespace {

// "type:value" of one of the kit's typed parameters [type, value]; a
// double as its shortest exact text, with ".0" when it has no fraction.
std::string typedText(const XmlRpc::XmlRpcValue& typed) {
  const std::string& type = typed[0];
  const XmlRpc::XmlRpcValue& v = typed[1];
  switch (v.getType()) {
    case XmlRpc::XmlRpcValue::TypeInt:
      return type + ":" + std::to_string(static_cast<const int&>(v));
    case XmlRpc::XmlRpcValue::TypeBoolean:
      return type + ":" + (static_cast<const bool&>(v) ? "True" : "False");
    case XmlRpc::XmlRpcValue::TypeDouble: {
      char buf[64];
      const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<const double&>(v)).ptr;
      std::string text(buf, end);
      // The shortest text of 21.0 is "21", which becomes "21.0"; 21.5 stays. The letters in the
      // set keep exponents, inf and nan from getting a suffix.
      if (text.find_first_of(".einf") == std::string::npos) text += ".0";
      return type + ":" + text;
    }
    case XmlRpc::XmlRpcValue::TypeString:
      return type + ":" + static_cast<const std::string&>(v);
    default:
      return type + ":" + v.toText();
  }
}

}  // namespace

std::vector<std::string> FakeEngine::recorded() {
  const XmlRpc::XmlRpcValue result = standIn_.takeCalls();
  std::vector<std::string> out;
  std::swap(out, pending_);
  if (result.getType() != XmlRpc::XmlRpcValue::TypeArray) return out;
  for (int i = 0; i < result.size(); ++i) {
    // Each entry is a method name and a list of typed parameters, joined as in
    // "event|string:1234|int:2".
    std::string line = result[i][0];
    for (int j = 0; j < result[i][1].size(); ++j) line += "|" + typedText(result[i][1][j]);
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> FakeEngine::waitFor(std::size_t n, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  std::vector<std::string> all;
  while (all.size() < n && Clock::now() < deadline) {
    // Reading empties the record, so the lines are gathered here across passes. The result can
    // hold more than n lines, or fewer when the time runs out.
    for (auto& line : recorded()) all.push_back(line);
    if (all.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return all;
}

void FakeEngine::setDelay(int ms) {
  standIn_.call("setdelay", params({ms}));
}

XmlRpc::XmlRpcValue call(int port, const char* method, const XmlRpc::XmlRpcValue& ps,
                         const std::string& host) {
  const std::string url = "xmlrpc://" + host + ":" + std::to_string(port);
  XmlRpc::XmlRpcClient client(url.c_str());
  XmlRpc::XmlRpcValue result;
  // A failed transport and a fault answer both give an invalid value, so the caller cannot tell
  // them apart.
  if (!client.execute(method, ps, result) || client.isFault()) return XmlRpc::XmlRpcValue();
  return result;
}

XmlRpc::XmlRpcValue callFrom(const std::string& source, const std::string& host, int port, const char* method,
                             const XmlRpc::XmlRpcValue& ps) {
  std::string body =
      "<?xml version=\"1.0\"?><methodCall><methodName>" + std::string(method) + "</methodName><params>";
  for (int i = 0; i < ps.size(); ++i) body += "<param>" + ps[i].toXml() + "</param>";
  body += "</params></methodCall>";
  Client c(port, source, host);
  if (!c.send("POST /RPC2 HTTP/1.1\r\nHost: " + host + "\r\nContent-Type: text/xml\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\n\r\n" + body))
    return XmlRpc::XmlRpcValue();
  std::string answer;
  for (;;) {
    // A part comes back when 4096 bytes are in, the peer closes or 3 s pass; an empty one ends the
    // reading.
    const std::string part = c.receive(4096, std::chrono::milliseconds(3000));
    if (part.empty()) break;
    answer += part;
    const std::size_t head = answer.find("\r\n\r\n");
    // The search for the closing tag starts at the end of the headers, so it looks at the body
    // alone.
    if (head != std::string::npos && answer.find("</methodResponse>", head) != std::string::npos) break;
  }
  const std::size_t head = answer.find("\r\n\r\n");
  if (head == std::string::npos) return XmlRpc::XmlRpcValue();
  XmlRpc::XmlRpcValue result;
  int offset = 0;
  const std::string xml = answer.substr(head + 4);
  const std::size_t start = xml.find("<param>");
  if (start == std::string::npos || xml.find("<fault>") != std::string::npos) return XmlRpc::XmlRpcValue();
  // Skips the seven characters of "<param>", so that parsing starts at the value inside it.
  const std::string value = xml.substr(start + 7);
  if (!result.fromXml(value, offset)) return XmlRpc::XmlRpcValue();
  return result;
}

std::string nonLoopbackAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::string out;
  for (ifaddrs* a = list; a && out.empty(); a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    const in_addr ip = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr;
    if ((ntohl(ip.s_addr) >> 24) == 127) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &ip, text, sizeof text);
    out = text;
  }
  freeifaddrs(list);
  return out;
}

int firstInt(const XmlRpc::XmlRpcValue& answer) {
  // An empty array, or a first element that is no integer, gives -999 just as a failed call does.
  if (answer.getType() != XmlRpc::XmlRpcValue::TypeArray || answer.size() < 1) return -999;
  const XmlRpc::XmlRpcValue& first = answer[0];
  return first.getType() == XmlRpc::XmlRpcValue::TypeInt ? static_cast<const int&>(first) : -999;
}

}  // namespace linktest
