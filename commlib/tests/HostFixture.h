#pragma once
// A test host: loads libVELMLIB.so with dlopen and binds its exports by
// name, a fake peer (Python's xmlrpc.server) that records what it is
// called with, a window receiver that collects posted messages, and
// Python's xmlrpc.client calling the library's callback server.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "testsupport/StandIn.h"
#include "xmlrpc/XmlRpcValue.h"

namespace host {

struct Exports {
  int (*StartXMLServer)(int);
  void (*StopXMLServer)();
  int (*GetSysVal)(const char*, const char*, const char*, int);
  int (*DeviceList)(char*, int, int, const char*, int);
  int (*GetParamInfo)(char*, const char*, const char*, const char*, int);
  int (*SetValue)(const char*, const char*, const char*, int, const char*, int);
  int (*GetValue)(char*, const char*, const char*, int);
  int (*InitInterface)(const char*, const char*, const char*, int);
  int (*ReportValueUsage)(const char*, const char*, int, const char*, int);
  int (*ComTaskrunner)(char*, int, int, const char*, int);
  int (*TaskRSetObjValue)(int, int, const char*, const char*, int);
  std::intptr_t (*SetParentHandle)(std::intptr_t, unsigned);
  int (*GetInputList)(char*, int);
  int (*GetEventBuffer)(char*);
  int (*ReadSerialNumber)(int, char*, const char*, int);
  int (*Command)(const char*, const char*, int);
  int (*ExecScript)(const char*, const char*, int);
  int (*EnoGatewayConfig)(const char*, const char*, int);
};

// The library loaded for the life of this object, with fresh state; every
// export bound or the test fails. Unloading stops a running server.
class LoadedLibrary {
 public:
  LoadedLibrary();
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  const Exports* operator->() const { return &exports_; }
  const Exports& exports() const { return exports_; }
  // Unloads now; true when the library is gone from the process.
  bool unload();

 private:
  void* handle_ = nullptr;
  Exports exports_{};
};
// Names of the 18 exports in the order of the export table.
const std::vector<std::string>& exportNames();

class FakePeer {
 public:
  FakePeer();
  int port() const { return port_; }
  bool running() const { return port_ > 0; }
  void answer(const std::string& method, const XmlRpc::XmlRpcValue& value);
  void fault(const std::string& method, int code, const std::string& text);
  // The calls since the last look, each [method, [params...]].
  XmlRpc::XmlRpcValue calls();

 private:
  XmlRpc::XmlRpcValue control(const char* method, const XmlRpc::XmlRpcValue& params);
  testsupport::StandIn standIn_;
  int port_ = -1;
};

// Collects the messages posted to the host window.
class Window {
 public:
  Window();
  std::intptr_t handle() { return receiver_.handle(); }
  // True when a message with lParam arrived within waitMs (taken out).
  bool waitFor(std::intptr_t lParam, int waitMs = 3000);
  std::vector<std::pair<unsigned, std::intptr_t>> messages();

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::pair<unsigned, std::intptr_t>> messages_;
  platform::FunctionReceiver receiver_;
};

// Runs CallIn.py against the callback server: one "OK ..." or "FAULT ..."
// line per call.
std::vector<std::string> callIn(int port, const std::string& callsJson);

}  // namespace host
