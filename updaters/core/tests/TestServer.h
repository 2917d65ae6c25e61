#pragma once
// Test helpers of the updaters: the stand-in update server (a Python
// process on a free port of 127.0.0.1) serving a temporary folder, and
// signing files with a key made for the test.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace updaters::fixture {

class TestServer {
 public:
  explicit TestServer(const std::string& root) : root_(root), log_(root + "/../requests.log") {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      const std::string script = std::string(ORV_SOURCE_DIR) + "/updaters/core/tests/update_server.py";
      ::execl(ORV_PYTHON, ORV_PYTHON, script.c_str(), root_.c_str(), log_.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    char buf[32] = {};
    std::size_t got = 0;
    while (got < sizeof buf - 1) {
      const ssize_t n = ::read(out[0], buf + got, 1);
      if (n <= 0 || buf[got] == '\n') break;
      ++got;
    }
    ::close(out[0]);
    port_ = std::atoi(buf);
  }
  ~TestServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }
  std::string requests() const {
    std::ifstream in(log_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void put(const std::string& path, const std::string& bytes) const {
    const std::string local = root_ + "/" + path;
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    std::ofstream(local, std::ios::binary) << bytes;
  }

 private:
  std::string root_, log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A console program registered under title (standin.py); ends on SIGTERM
// unless ignoreTerm. The destructor kills and reaps it.
class StandIn {
 public:
  StandIn(const std::string& title, bool ignoreTerm) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string script = std::string(ORV_SOURCE_DIR) + "/updaters/core/tests/standin.py";
      ::execl(ORV_PYTHON, ORV_PYTHON, script.c_str(), title.c_str(), ignoreTerm ? "ignore-term" : "",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~StandIn() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A key pair in folder ("key.pem", "public.pem"); sign() writes file + ".sig".
struct TestKey {
  explicit TestKey(const std::string& folder)
      : privateKey(folder + "/key.pem"), publicKey(folder + "/public.pem") {
    run("openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out '" + privateKey + "'");
    run("openssl pkey -in '" + privateKey + "' -pubout -out '" + publicKey + "'");
  }
  void sign(const std::string& file) const {
    run("openssl dgst -sha256 -sign '" + privateKey + "' -out '" + file + ".sig' '" + file + "'");
  }
  static void run(const std::string& command) {
    if (std::system((command + " 2>/dev/null").c_str()) != 0) std::abort();
  }
  std::string privateKey, publicKey;
};

}  // namespace updaters::fixture
