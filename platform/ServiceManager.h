#pragma once
// System services by name: query, start and stop, backed by systemctl,
// with a scripted fake for tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The states as the service control of the design numbers them.
enum class ServiceState {
  Stopped = 1,
  StartPending = 2,
  StopPending = 3,
  Running = 4,
  ContinuePending = 5,
  PausePending = 6,
  Paused = 7,
};

class ServiceManager {
 public:
  virtual ~ServiceManager() = default;
  // Nothing when the service is not installed or the query fails.
  virtual std::optional<ServiceState> query(const std::string& name) = 0;
  // false when the request is refused (also for a running service).
  virtual bool start(const std::string& name) = 0;
  // false when the request is refused (also for a service not running).
  virtual bool stop(const std::string& name) = 0;
};

// systemctl (user or system manager) with bounded waits; the unit name is
// passed as one argument, never through a shell.
class SystemctlServiceManager : public ServiceManager {
 public:
  explicit SystemctlServiceManager(bool userManager = false, std::string systemctl = "systemctl");
  std::optional<ServiceState> query(const std::string& name) override;
  bool start(const std::string& name) override;
  bool stop(const std::string& name) override;

 private:
  std::vector<std::string> base() const;
  bool user_;
  std::string program_;
};

// Runs a program with arguments, output captured, ended after timeoutMs.
// The exit status, or -1 when it could not run or did not end in time.
int runCaptured(const std::vector<std::string>& argv, std::string& output, int timeoutMs = 5000);

// Scripted services: each query answers the next state of its script (the
// last one repeats); a missing service answers nothing.
class FakeServiceManager : public ServiceManager {
 public:
  struct Service {
    std::vector<std::optional<ServiceState>> script;
    std::size_t next = 0;
    bool refuseStart = false, refuseStop = false;
    int queries = 0, starts = 0, stops = 0;
  };
  std::map<std::string, Service> services;

  std::optional<ServiceState> query(const std::string& name) override;
  bool start(const std::string& name) override;
  bool stop(const std::string& name) override;
};

}  // namespace platform
