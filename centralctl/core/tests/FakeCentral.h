#pragma once
// Test helpers of the control program: a host that records boxes and waits,
// and the stand-in central (CentralServiceStandIn.py) serving one scripted
// session.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "centralctl/core/EngineControl.h"
#include "platform/Cp1252.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace centralctl::fixture {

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
    dir_.write("script.json", script);
    child_ = std::make_unique<testsupport::Child>(
        testsupport::pythonScript("centralctl/core/tests/CentralServiceStandIn.py",
                                  {dir_.file("calls.log"), dir_.file("script.json")}));
    const std::string line = child_->waitForLine("PORT ");
    if (!line.empty()) port_ = std::atoi(line.c_str() + 5);
  }
  // Every server of the central on the fake's port.
  CentralEndpoints endpoints() const {
    CentralEndpoints e;
    e.centralAddress = "127.0.0.1";
    e.controlPort = e.enginePort = e.versionPort = e.timeControlPort = e.fhz2000Port = e.fhz1xxxPort =
        std::to_string(port_);
    return e;
  }
  // The calls as the kit's records, one JSON line each:
  // [method, [[type, value], ...]].
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    std::ifstream in(dir_.file("calls.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::Child> child_;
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
