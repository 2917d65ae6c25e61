#pragma once
// The Shelly interface program: the broker on the device port, the
// framework's XML-RPC server and main loop.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "links/core/LinkRuntime.h"
#include "links/core/SlotServer.h"
#include "links/shelly/ShellyBroker.h"

namespace links::shelly {

LinkProfile shellyProfile();

struct ShellyArgs {
  std::string engineUrl;  // "xmlrpc://host:port"
  bool learning = false;  // "CFG"
  std::string learningTarget;
};

// Argument 1: the engine's host, optionally with ":" and port (default
// "127.0.0.1:2110"); argument 2 "CFG": learning mode.
ShellyArgs parseShellyArgs(const std::vector<std::string>& args);

// Broker options from the settings (User, Password, Devices, MaxPacket).
BrokerOptions brokerOptions(const LinkSettings& settings);

class ShellyDevice : public DeviceSide {
 public:
  explicit ShellyDevice(LinkRuntime& runtime);
  ~ShellyDevice() override;

  bool start() override;
  void stop() override;
  int activeSlots() const override { return broker_.activeCount(); }

 private:
  LinkRuntime& runtime_;
  SlotServer server_;
  ShellyBroker broker_;
  std::thread thread_;
};

// The whole program; the exit code.
int runShellyLink(const std::vector<std::string>& args);

}  // namespace links::shelly
