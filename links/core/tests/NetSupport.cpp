#include "links/core/tests/NetSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "xmlrpc/XmlRpcClient.h"

extern char** environ;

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
    if (n <= 0) return true;
  }
}

int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = loopback(0);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

bool waitForPort(int port, std::chrono::milliseconds wait, const std::string& host) {
  const auto deadline = Clock::now() + wait;
  while (Clock::now() < deadline) {
    Client c(port, host, host);
    if (c.connected()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& outputFile, const std::string& workDir) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (const std::string& add : env) {
    const std::string name = add.substr(0, add.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    environment.push_back(add);
  }
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeFds[2] = {-1, -1};
  if (outputFile.empty()) {
    if (pipe2(pipeFds, O_CLOEXEC) == 0) {
      posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
      outFd_ = pipeFds[0];
    }
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (pipeFds[1] >= 0) close(pipeFds[1]);
}

Child::~Child() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outFd_ >= 0) close(outFd_);
}

int Child::wait(std::chrono::milliseconds wait) {
  if (pid_ <= 0) return -1;
  const auto deadline = Clock::now() + wait;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    if (Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Child::signal(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

std::string Child::readLineStartingWith(const std::string& prefix, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  for (;;) {
    std::size_t nl;
    while ((nl = buffered_.find('\n')) != std::string::npos) {
      std::string line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      if (line.rfind(prefix, 0) == 0) return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || outFd_ < 0) return {};
    pollfd p{outFd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return {};
    char buf[512];
    const ssize_t n = read(outFd_, buf, sizeof buf);
    if (n <= 0) return {};
    buffered_.append(buf, static_cast<std::size_t>(n));
  }
}

FakeEngine::FakeEngine()
    : child_({ORV_PYTHON, std::string(ORV_SOURCE_DIR) + "/links/core/tests/FakeEngine.py"}) {
  const std::string line = child_.readLineStartingWith("PORT ", std::chrono::milliseconds(5000));
  if (!line.empty()) port_ = std::atoi(line.c_str() + 5);
}

std::vector<std::string> FakeEngine::recorded() {
  XmlRpc::XmlRpcValue result = call(port_, "recorded", XmlRpc::XmlRpcValue());
  std::vector<std::string> out;
  std::swap(out, pending_);
  if (result.getType() != XmlRpc::XmlRpcValue::TypeArray) return out;
  for (int i = 0; i < result.size(); ++i) {
    std::string line;
    for (int j = 0; j < result[i].size(); ++j) {
      if (j) line += '|';
      line += static_cast<std::string&>(result[i][j]);
    }
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> FakeEngine::waitFor(std::size_t n, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  std::vector<std::string> all;
  while (all.size() < n && Clock::now() < deadline) {
    for (auto& line : recorded()) all.push_back(line);
    if (all.size() < n) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return all;
}

void FakeEngine::setDelay(int ms) {
  call(port_, "setdelay", params({ms}));
}

XmlRpc::XmlRpcValue call(int port, const char* method, const XmlRpc::XmlRpcValue& ps,
                         const std::string& host) {
  const std::string url = "xmlrpc://" + host + ":" + std::to_string(port);
  XmlRpc::XmlRpcClient client(url.c_str());
  XmlRpc::XmlRpcValue result;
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
    const std::string part = c.receive(4096, std::chrono::milliseconds(3000));
    if (part.empty()) break;
    answer += part;
    const std::size_t head = answer.find("\r\n\r\n");
    if (head != std::string::npos && answer.find("</methodResponse>", head) != std::string::npos) break;
  }
  const std::size_t head = answer.find("\r\n\r\n");
  if (head == std::string::npos) return XmlRpc::XmlRpcValue();
  XmlRpc::XmlRpcValue result;
  int offset = 0;
  const std::string xml = answer.substr(head + 4);
  const std::size_t start = xml.find("<param>");
  if (start == std::string::npos || xml.find("<fault>") != std::string::npos) return XmlRpc::XmlRpcValue();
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

XmlRpc::XmlRpcValue params(std::initializer_list<XmlRpc::XmlRpcValue> values) {
  XmlRpc::XmlRpcValue p;
  p.ensureArray(static_cast<int>(values.size()));
  int i = 0;
  for (const auto& v : values) p[i++] = v;
  return p;
}

int firstInt(const XmlRpc::XmlRpcValue& answer) {
  if (answer.getType() != XmlRpc::XmlRpcValue::TypeArray || answer.size() < 1) return -999;
  const XmlRpc::XmlRpcValue& first = answer[0];
  return first.getType() == XmlRpc::XmlRpcValue::TypeInt ? static_cast<const int&>(first) : -999;
}

TempDir::TempDir() {
  char pattern[] = "/tmp/orv-links-XXXXXX";
  path_ = mkdtemp(pattern);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace linktest
