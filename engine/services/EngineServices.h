#pragma once
// The engine's XML-RPC face: the server with its 32 methods, the tables the
// methods reach, the visualisation slots and the server's settings.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/services/DeviceLinks.h"
#include "engine/services/ExecutionAccess.h"
#include "engine/services/InterfaceService.h"
#include "engine/services/MethodFrame.h"
#include "engine/services/VisuSlots.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine::services {

inline constexpr int kServerBacklog = 100;

class EngineServices {
 public:
  explicit EngineServices(EngineState& state);
  ~EngineServices();
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  XmlRpc::XmlRpcServer& server() { return server_; }
  ExecutionAccess& access() { return access_; }
  VisuSlots& slots() { return slots_; }
  InterfaceService& interfaces() { return interfaces_; }
  DeviceLinks& links() { return links_; }
  ServerLog& serverLog() { return serverLog_; }

  // The "RPC...=" lines of the program file's "@CONFIG" section; false,
  // with the reason, when one of them cannot be used (the defaults stay).
  bool applySettings(const std::vector<std::string>& lines, std::string& error);
  // "RPCBIND=": the address the server listens on; empty: all.
  const std::string& bindAddress() const { return bindAddress_; }

 private:
  EngineState& state_;
  ExecutionAccess access_;
  VisuSlots slots_;
  InterfaceService interfaces_;
  DeviceLinks links_;
  ServerLog serverLog_;
  ServiceContext context_;
  XmlRpc::XmlRpcServer server_;
  std::string bindAddress_;
  // Unregistered before the server goes.
  std::vector<std::unique_ptr<EngineMethod>> methods_;
};

}  // namespace engine::services
