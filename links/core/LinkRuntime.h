#pragma once
// One interface program's run: the XML-RPC server thread, the device side,
// the event lanes towards the engine and the main loop of short turns, with
// the start and end steps all three programs share.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "links/core/EventQueue.h"
#include "links/core/EventSender.h"
#include "links/core/LinkMethods.h"
#include "links/core/LinkProfile.h"
#include "links/core/LinkSettings.h"
#include "links/core/LinkState.h"
#include "links/core/SlotServer.h"
#include "platform/EngineClock.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerThread.h"

namespace links {

// The device side of one program.
class DeviceSide {
 public:
  virtual ~DeviceSide() = default;
  // Starts the device threads; false (after a line naming the port, see
  // reportPortTaken) when the device port cannot be opened: the program
  // then ends with kExitPortTaken.
  virtual bool start() = 0;
  // The program's own periodic work, once per main loop turn.
  virtual void turn(std::int64_t nowMs) {}
  // Closes the device connections and ends the device threads.
  virtual void stop() = 0;
  virtual int activeSlots() const = 0;
};

// Exit status of a program whose XML-RPC or device port cannot be opened;
// its service unit starts it again.
inline constexpr int kExitPortTaken = 3;

// On stderr: "<program>: <what> <bind>:<port> kann nicht geoeffnet werden
// (von einem anderen Programm belegt?), <program> wird beendet".
void reportPortTaken(const std::string& program, const std::string& what, const std::string& bind, int port);

// The networks the XML-RPC server takes calls from: loopback, the engine
// host of the URL ("xmlrpc://host:port") and the entries of the setting
// CommandHosts (addresses, names or "a.b.c.d/n", comma-separated); each
// host as "a.b.c.d/32". Names are resolved here; an entry that is neither
// is left out with a line on stderr.
std::vector<std::string> controlCallerNetworks(const std::string& engineUrl, const LinkSettings& settings);

class LinkRuntime {
 public:
  LinkRuntime(const LinkProfile& profile, EventStyle style, const LinkSettings& settings,
              const platform::TimeSource& time = platform::systemTimeSource());
  ~LinkRuntime();

  LinkState& state() { return state_; }
  const LinkProfile& profile() const { return profile_; }
  platform::EngineClock& clock() { return clock_; }
  // Add the program's own methods before run().
  XmlRpc::XmlRpcServer& server() { return server_; }
  EventQueue& events() { return *events_; }
  const LinkSettings& settings() const { return settings_; }

  // To the engine while the gate is set (always: whatever the gate says).
  void deliverToEngine(LinkEvent event, bool always = false);
  // To the configuration target when one is registered.
  void deliverToTarget(LinkEvent event);

  // Start steps from the XML-RPC server on, the main loop until `end` (or
  // SIGTERM), then the end steps; the process exit code (kExitPortTaken at
  // once when a port cannot be opened).
  int run(DeviceSide& device);
  // One turn of the periodic work: target expiry, then the device's turn.
  void turn(DeviceSide* device);

  int rpcPort() const { return rpcThread_.port(); }

  // The device server's options: the program's port and the settings Port,
  // Bind and Networks (a malformed list keeps the default networks).
  SlotServerOptions deviceServerOptions(int slots, int blockSize) const;

 private:
  LinkProfile profile_;
  EventStyle style_;
  LinkSettings settings_;
  platform::EngineClock clock_;
  LinkState state_;
  XmlRpc::XmlRpcServer server_;
  LinkContext context_;
  xmlInitInterface init_;
  xmlControllInfo command_;
  XmlRpc::XmlRpcServerThread rpcThread_;
  std::unique_ptr<EventQueue> events_;
  DeviceSide* device_ = nullptr;
};

}  // namespace links
