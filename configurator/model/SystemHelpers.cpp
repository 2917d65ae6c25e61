/*
 * Starts and stops services through the given manager and removes folder trees; failures come back
 * as return values. Start and stop share one path: the query must find the service, the manager
 * must accept the request, then waitFor polls until one of two states shows up. The pending state
 * already counts as success, so true does not mean the service has finished starting or stopping.
 */
#include "configurator/model/SystemHelpers.h"

#include <filesystem>
#include <thread>

namespace model {

namespace {

using platform::ServiceState;

bool waitFor(platform::ServiceManager& m, const std::string& name, ServiceWait wait, ServiceState a,
             ServiceState b) {
  // The steady clock keeps the deadline unaffected by changes of the system time.
  auto until = std::chrono::steady_clock::now() + wait.limit;
  while (true) {
    auto s = m.query(name);
    if (!s) return false;
    if (*s == a || *s == b) return true;
    // Tested after the query, so a zero limit still checks the state once.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(wait.poll);
  }
}

}  // namespace

int GetServiceState(platform::ServiceManager& m, const std::string& name) {
  auto s = m.query(name);
  return s ? static_cast<int>(*s) : -1;
}

bool StartServiceWait(platform::ServiceManager& m, const std::string& name, ServiceWait wait) {
  if (!m.query(name) || !m.start(name)) return false;
  return waitFor(m, name, wait, ServiceState::StartPending, ServiceState::Running);
}

bool StopServiceWait(platform::ServiceManager& m, const std::string& name, ServiceWait wait) {
  if (!m.query(name) || !m.stop(name)) return false;
  return waitFor(m, name, wait, ServiceState::StopPending, ServiceState::Stopped);
}

bool DeleteDirTree(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return false;
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec || p == p.root_path()) return false;
  fs::remove_all(p, ec);
  return !ec && !fs::exists(p, ec);
}

}  // namespace model
