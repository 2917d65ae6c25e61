#pragma once
// What the module dialogs need of the hardware window: the library's
// SetValue, the connection to an EnOcean gateway and the events fetched
// from the library.
#include <string>

#include <functional>

#include "configurator/hardware/core/FhzPrograms.h"
#include "configurator/hardware/core/InterfaceLinks.h"

namespace hardware {

class ModuleHardware {
 public:
  virtual ~ModuleHardware() = default;
  // "setValue": 0 on success, -1 no connection, -2 a fault.
  virtual int SetValue(const std::string& address, const std::string& key, const std::string& value, int type,
                       const std::string& host, int port) = 0;
  // 0 when connected.
  virtual int BuildConnectionToEnoInterface(const std::string& name, int mode) = 0;
  virtual PendingEvents& events() = 0;
  // The key sensors' registrations: "reportValueUsage" (1 true, 0 false,
  // -1 no connection, -2 a fault), the gateway's connection (0 ok, 1 the
  // callback server failed, 2 or 3 the gateway), the PC's BidCoS service.
  virtual int ReportValueUsage(const std::string&, const std::string&, int, const std::string&, int) {
    return -1;
  }
  virtual int BuildConnectionToInterface(const std::string&) { return 3; }
  virtual bool ConnectToPCBidCos(int) { return false; }
  virtual bool InterfaceReportValueUsage(const std::string&, const std::string&, const std::string&, int) {
    return false;
  }
  // The learn registration with an FHZ program: 0 registered, 1 the
  // callback server failed, 2 no connection.
  virtual int BuildConnectionToCommonInterface(const std::string&, int) { return 2; }
  virtual void DisConnectFromCommonInterface(int) {}
  // The FHZ programs of this PC (none: started nowhere) and whether the
  // engine runs on this PC.
  virtual FhzPrograms* fhzPrograms() { return nullptr; }
  virtual bool engineOnPC() { return false; }
};

// The hardware window's registrations and library as the dialogs' hardware;
// the calls to peers keep the window running (InterfaceLinks::offWindow).
class LinkedModuleHardware : public ModuleHardware {
 public:
  // programs, engineOnPC: the hardware window's FHZ programs and engine
  // state; may be empty.
  LinkedModuleHardware(CommLib& lib, InterfaceLinks& links, FhzPrograms* programs = nullptr,
                       std::function<bool()> engineOnPC = {})
      : lib_(lib), links_(links), programs_(programs), engineOnPC_(std::move(engineOnPC)) {}
  int SetValue(const std::string& address, const std::string& key, const std::string& value, int type,
               const std::string& host, int port) override {
    return links_.offWindow([this, address, key, value, type, host, port] {
      return lib_.SetValue(address, key, value, type, host, port);
    });
  }
  int BuildConnectionToEnoInterface(const std::string& name, int mode) override {
    return links_.BuildConnectionToEnoInterface(name, mode);
  }
  PendingEvents& events() override { return links_.events(); }
  int ReportValueUsage(const std::string& address, const std::string& key, int count, const std::string& host,
                       int port) override {
    return links_.offWindow([this, address, key, count, host, port] {
      return lib_.ReportValueUsage(address, key, count, host, port);
    });
  }
  int BuildConnectionToInterface(const std::string& name) override {
    return links_.BuildConnectionToInterface(name);
  }
  bool ConnectToPCBidCos(int port) override { return links_.ConnectToPCBidCos(port); }
  bool InterfaceReportValueUsage(const std::string& address, const std::string& key, const std::string& name,
                                 int bus) override {
    return links_.InterfaceReportValueUsage(address, key, name, bus);
  }
  int BuildConnectionToCommonInterface(const std::string& id, int port) override {
    return links_.BuildConnectionToCommonInterface(id, port);
  }
  void DisConnectFromCommonInterface(int port) override { links_.DisConnectFromCommonInterface(port); }
  FhzPrograms* fhzPrograms() override { return programs_; }
  bool engineOnPC() override { return engineOnPC_ && engineOnPC_(); }

 private:
  CommLib& lib_;
  InterfaceLinks& links_;
  FhzPrograms* programs_;
  std::function<bool()> engineOnPC_;
};

}  // namespace hardware
