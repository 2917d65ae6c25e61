#pragma once
// The hardware window's registrations: the callback server registered with
// the central unit, the PC's BidCoS service, HomeMatic and EnOcean
// gateways and the interface programs; deregistration at program end; the
// value-usage reports of the learn buttons; the events fetched from the
// library into the pending events. The calls to peers run off the GUI
// thread while the window waits for them through the user port
// (OffWindowCall.h); everything else runs on the GUI thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "configurator/hardware/core/CommLib.h"
#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr unsigned kRpcNotify = 1134;
inline constexpr const char* kCentralConnectError = "Fehler bei Verbindungsaufbau mit Zentrale - Abbruch";
inline constexpr const char* kCommonInterfaceError =
    "Fehler bei Kommunikation mit der angegebenen Schnittstelle";
inline constexpr const char* kGatewayConnectError = "Fehler beim Verbindungsaufbau mit dem Gateway";

// The events fetched from the library, one record per fetch, oldest first.
// Above the capacity the oldest record goes, with a log line.
class PendingEvents {
 public:
  explicit PendingEvents(std::size_t capacity = 256) : capacity_(capacity) {}
  void add(std::string record);
  // Every record followed by ";", in order; the queue is emptied.
  std::string take();
  // The same without emptying.
  std::string text() const;
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  void clear() { records_.clear(); }
  // Called after each add (a waiting learn function looks at once).
  std::function<void()> added;

 private:
  std::size_t capacity_;
  std::deque<std::string> records_;
};

// Where the callback server is registered (cleared at program start).
struct LinkState {
  bool RegisteredRF = false, RegisteredHmIP = false, RegisteredWired = false;
};

class InterfaceLinks {
 public:
  // log: the log lines of failed deregistrations and dropped events
  // (default: log level 1).
  InterfaceLinks(CommLib& lib, model::Project& p, platform::UserPort& port);

  // The window the library posts message 1134 to (a MessageReceiver).
  void setWindowHandle(std::intptr_t handle) { window_ = handle; }
  void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
  // Called when BuildConnectionToCent fails ("&Verbindungstest Zentrale"
  // is hidden).
  std::function<void()> hideCentralTest;
  // Called with true when a call to a peer outlasts a moment and the window
  // waits for it, with false when it has returned (the wait cursor).
  std::function<void(bool)> busy;

  // "xmlrpc://" + IPAdrOwn + ":" + PortOwn (3101 for 0).
  std::string callbackUrl() const;

  int BuildConnectionToCent();
  bool ConnectToCentHM(int port);
  bool DisConnectFromCent(int) { return true; }
  bool DisConnectFromCommonInterface(int port);
  int BuildConnectionToCommonInterface(const std::string& interfaceId, int port);
  int BuildConnectionToEnoInterface(const std::string& name, int mode);
  bool ConnectToInterf(int idx, int port, bool errMsg);
  bool DisConnectFromInterf(int idx, int port);
  int BuildConnectionToInterface(const std::string& name);
  bool ConnectToPCBidCos(int port);
  void DisconnectInterfaces();
  bool InterfaceReportValueUsage(const std::string& address, const std::string& valId,
                                 const std::string& interfaceName, int busNo);
  bool InterfaceReportValueUsagePCMode(const std::string& address, const std::string& valId);
  // "EnOcean Anlernmodus": every EnOcean gateway put into learn mode.
  void EnoLearnMode();
  // Message 1134 with its lParam.
  void notify(std::intptr_t lParam);
  // FormDestroy: the window unbound, the server stopped.
  void destroy();

  PendingEvents& events() { return events_; }
  LinkState state;

  // A call to a peer with the window kept running (CallOffWindow with busy).
  int offWindow(const std::function<int()>& call);

 private:
  int ownPort() const;
  // SetParentHandle and StartXMLServer; false when the server failed.
  bool startServer();
  // False, with the central error, when this PC has no address of its own.
  bool haveOwnAddress();
  int init(const std::string& id, const std::string& host, int port);
  void log(const std::string& line) const;

  CommLib& lib_;
  model::Project& p_;
  platform::UserPort& port_;
  std::intptr_t window_ = 0;
  std::function<void(const std::string&)> log_;
  PendingEvents events_;
  std::string bidcosHost_;  // where the PC's BidCoS service was registered
};

}  // namespace hardware
