#pragma once
// Test helpers of the control program: a host that records boxes and waits,
// and the stand-in central (fake_central.py) serving one scripted session.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "centralctl/core/EngineControl.h"
#include "platform/Cp1252.h"
#include "platform/testing/ScriptedPort.h"

namespace centralctl::fixture {

namespace fs = std::filesystem;

// Records the boxes (as UTF-8, "E:" or "I:" first) and the waits; no time
// passes.
struct RecordingHost : platform::testing::ScriptedPort {
  void message(Kind kind, const std::string& text) override {
    ScriptedPort::message(kind, text);
    boxes.push_back((kind == Kind::Error ? "E:" : "I:") + platform::cp1252ToUtf8(text));
  }
  void wait(int ms) override {
    ScriptedPort::wait(ms);
    waited += ms;
  }
  std::vector<std::string> boxes;
  int waited = 0;
};

// The stand-in central, serving one scripted session.
class FakeCentral {
 public:
  explicit FakeCentral(const std::string& script) {
    std::string pattern = fs::temp_directory_path().string() + "/orv-central-XXXXXX";
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    std::ofstream(dir_ + "/script.json") << script;
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      const std::string py = std::string(ORV_SOURCE_DIR) + "/centralctl/core/tests/fake_central.py";
      ::execl(ORV_PYTHON, ORV_PYTHON, py.c_str(), (dir_ + "/calls.log").c_str(),
              (dir_ + "/script.json").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    char buf[16] = {};
    for (std::size_t i = 0; i < sizeof buf - 1 && ::read(out[0], buf + i, 1) == 1 && buf[i] != '\n'; ++i) {
    }
    ::close(out[0]);
    port_ = std::atoi(buf);
  }
  ~FakeCentral() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    fs::remove_all(dir_);
  }
  // Every server of the central on the fake's port.
  CentralEndpoints endpoints() const {
    CentralEndpoints e;
    e.centralAddress = "127.0.0.1";
    e.controlPort = e.enginePort = e.versionPort = e.timeControlPort = e.fhz2000Port = e.fhz1xxxPort =
        std::to_string(port_);
    return e;
  }
  // The calls as "method [type value, ...]" lines.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ + "/calls.log");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The parameters of the "rcvfile" calls among calls.
inline std::vector<std::string> uploads(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.rfind("[\"rcvfile\"", 0) == 0) out.push_back(c.substr(12, c.size() - 13));
  return out;
}

}  // namespace centralctl::fixture
