#pragma once
// A house whose macros hand network jobs to a job thread, a table lock
// that stands in for the execution thread's turn, and the job peers.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/interp/NetworkJobs.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace engine::interp::testing {

inline const std::string kJobPeer = std::string(JOB_PEER_DIR) + "/JobPeer.py";

class JobHouse : public House {
 public:
  JobHouse() : jobs(state) {
    jobs.setTableAccess([this](const std::function<void(Interpreter&)>& f) {
      std::lock_guard lock(tablesMutex);
      f(interp());
      return true;
    });
  }
  ~JobHouse() { jobs.stop(); }

  // Runs the object's code under the table lock, with the jobs attached;
  // waitState, where given, gets the object's wait state as the run left
  // it, before the job thread can change it.
  int runLocked(std::int32_t object, int* waitState = nullptr) {
    std::lock_guard lock(tablesMutex);
    interp().jobs = &jobs;
    const int result = run(object);
    if (waitState) *waitState = obj(object).waitState;
    return result;
  }
  // True once pred holds (checked under the table lock) within waitMs.
  bool waitFor(const std::function<bool()>& pred, int waitMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < end) {
      {
        std::lock_guard lock(tablesMutex);
        if (pred()) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  std::string textOf(std::int32_t variable) {
    std::lock_guard lock(tablesMutex);
    return var(variable).value.text.value_or("");
  }
  // The job's wait of the object has ended.
  bool released(std::int32_t object) { return (obj(object).waitState & kWaitForJob) == 0; }

  NetworkJobs jobs;
  std::mutex tablesMutex;
};

// A job peer on its own port; "REQUEST" lines decoded.
class JobPeer {
 public:
  explicit JobPeer(std::vector<std::string> args) : process_(withScript(std::move(args))) {
    port = std::atoi(process_.waitForLine("PORT ").c_str());
  }
  // Request n (from 0) as received; empty when it did not come within waitMs.
  std::string request(std::size_t n = 0, int waitMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      const std::vector<std::string> all = requests();
      if (all.size() > n) return all[n];
      if (std::chrono::steady_clock::now() >= end) return {};
      process_.waitForLine("\x7f", 100);  // reads what the peer printed meanwhile
    }
  }
  std::vector<std::string> requests() {
    std::vector<std::string> out;
    const std::string text = process_.out();
    const std::string tag = "REQUEST ";
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
      const std::size_t eol = text.find('\n', at);
      if (eol == std::string::npos) break;
      const std::string hex = text.substr(at + tag.size(), eol - at - tag.size());
      std::string bytes;
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      out.push_back(std::move(bytes));
    }
    return out;
  }
  int port = 0;

 private:
  static std::vector<std::string> withScript(std::vector<std::string> args) {
    args.insert(args.begin(), {"/usr/bin/python3", kJobPeer});
    return args;
  }
  peer::ChildProcess process_;
};

}  // namespace engine::interp::testing
