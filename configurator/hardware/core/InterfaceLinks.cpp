/*
 * Registers and deregisters this program's callback address with the central unit, gateways and
 * interface programs, and queues the events the library reports back. Most connecting methods
 * first check the own address, then bind the window and start the callback server, and then call
 * the peer. Registration calls pass through init and offWindow, so the window keeps running while
 * they wait. Results are kept in state for the central unit and the PC service and in Connected
 * for a gateway; DisconnectInterfaces relies on both.
 */
#include "configurator/hardware/core/InterfaceLinks.h"

#include <vector>

#include "configurator/hardware/core/HardwareCodes.h"
#include "configurator/hardware/core/OffWindowCall.h"
#include "configurator/model/TextHelpers.h"
#include "platform/LogSink.h"

namespace hardware {

using model::THdwInterface;

void PendingEvents::add(std::string record) {
  records_.push_back(std::move(record));
  // With the default capacity of 256, the 257th record pushes out the first.
  while (records_.size() > capacity_) {
    platform::logLine(1, "Hardware: unabgeholtes Ereignis verworfen: " + records_.front());
    records_.pop_front();
  }
  // Called last, so a listener that reads the queue at once finds the new record in it.
  if (added) added();
}

std::string PendingEvents::text() const {
  std::string all;
  for (const std::string& r : records_) all += r + ";";
  return all;
}

std::string PendingEvents::take() {
  std::string all = text();
  records_.clear();
  return all;
}

InterfaceLinks::InterfaceLinks(CommLib& lib, model::Project& p, platform::UserPort& port)
    : lib_(lib), p_(p), port_(port), log_([](const std::string& line) { platform::logLine(1, line); }) {}

int InterfaceLinks::ownPort() const {
  return p_.Einst.PortOwn == 0 ? kDefaultOwnPort : p_.Einst.PortOwn;
}

std::string InterfaceLinks::callbackUrl() const {
  return "xmlrpc://" + p_.Einst.IPAdrOwn + ":" + std::to_string(ownPort());
}

void InterfaceLinks::log(const std::string& line) const {
  if (log_) log_(line);
}

bool InterfaceLinks::startServer() {
  // The window is bound before the server starts, so that notifications have a destination from
  // the beginning.
  lib_.SetParentHandle(window_, kRpcNotify);
  return lib_.StartXMLServer(ownPort()) > 0;
}

bool InterfaceLinks::haveOwnAddress() {
  // An address made up of blanks counts as missing, because callbackUrl would build an unusable
  // URL from it.
  if (!model::TrimBlanks(p_.Einst.IPAdrOwn).empty()) return true;
  port_.error(kCentralConnectError);
  return false;
}

int InterfaceLinks::offWindow(const std::function<int()>& call) {
  return CallOffWindow(port_, call, busy);
}

int InterfaceLinks::init(const std::string& id, const std::string& host, int port) {
  port_.wait(500);
  // The URL is built here and the arguments are captured by value, so the call running off the GUI
  // thread does not read the project settings.
  return offWindow(
      [this, url = callbackUrl(), id, host, port] { return lib_.InitInterface(url, id, host, port); });
}

int InterfaceLinks::BuildConnectionToCent() {
  int result = 0;
  if (!haveOwnAddress()) {
    result = 1;
  } else if (!startServer()) {
    result = 2;
  } else {
    bool any = false;
    for (int port : {model::BusBidCoSRF, model::BusHmIPRF, model::BusWired}) {
      if (!ConnectToCentHM(port)) continue;
      any = true;
      (port == model::BusBidCoSRF ? state.RegisteredRF
       : port == model::BusHmIPRF ? state.RegisteredHmIP
                                  : state.RegisteredWired) = true;
    }
    // One registered bus is enough for success. 1 means no own address or no bus reached, 2 that
    // the server did not start.
    result = any ? 0 : 1;
  }
  if (result != 0 && hideCentralTest) hideCentralTest();
  return result;
}

bool InterfaceLinks::ConnectToCentHM(int port) {
  return init(InterfaceId(port), p_.Einst.IPCentr, port) >= 0;
}

bool InterfaceLinks::DisConnectFromCommonInterface(int port) {
  // An empty id deregisters the callback URL; DisConnectFromInterf and DisconnectInterfaces use
  // init in the same way.
  if (init("", p_.Einst.IPCentr, port) < 0) port_.warning(kCommonInterfaceError);
  return false;
}

int InterfaceLinks::BuildConnectionToCommonInterface(const std::string& interfaceId, int port) {
  // The codes differ from BuildConnectionToCent: here 1 is a server failure, and 2 a missing own
  // address or a refused registration.
  if (!haveOwnAddress()) return 2;
  if (!startServer()) return 1;
  const std::string& host = p_.Einst.TaskRInCent ? p_.Einst.IPCentr : p_.Einst.IPAdrOwn;
  return init(interfaceId, host, port) >= 0 ? 0 : 2;
}

int InterfaceLinks::BuildConnectionToEnoInterface(const std::string& name, int mode) {
  if (!haveOwnAddress()) return 2;
  if (!startServer()) return 1;
  const THdwInterface* gw = p_.HdwIfList.find(name);
  if (!gw) return 3;
  if (gw->IType != model::ITypeEnOcean) return 4;
  const std::string own = std::to_string(ownPort());
  const std::string receiver = gw->IPAdr == "127.0.0.1" ? "127.0.0.1:" + own : p_.Einst.IPAdrOwn + ":" + own;
  const std::string gateway = gw->IPAdr + ":" + std::to_string(gw->IPPort);
  const int r =
      offWindow([this, gateway, receiver, mode] { return lib_.EnoGatewayConfig(gateway, receiver, mode); });
  return r < 0 ? 2 : 0;
}

bool InterfaceLinks::ConnectToInterf(int idx, int port, bool errMsg) {
  if (idx < 0 || idx >= static_cast<int>(p_.HdwIfList.size())) return false;
  THdwInterface& gw = *p_.HdwIfList[static_cast<std::size_t>(idx)].obj;
  if (init(InterfaceId(gw.Name, port), gw.IPAdr, port) >= 0) {
    gw.Connected = true;
    return true;
  }
  if (errMsg) port_.error(kCentralConnectError);
  return false;
}

bool InterfaceLinks::DisConnectFromInterf(int idx, int port) {
  if (idx < 0 || idx >= static_cast<int>(p_.HdwIfList.size())) return false;
  THdwInterface& gw = *p_.HdwIfList[static_cast<std::size_t>(idx)].obj;
  const int r = init("", gw.IPAdr, port);
  if (r >= 0) {
    // Cleared after a single port; DisconnectInterfaces, which handles several ports, sets the
    // flag again from the combined outcome.
    gw.Connected = false;
    return true;
  }
  log("Abmeldung vom Gateway " + gw.Name + " auf Port " + std::to_string(port) + " fehlgeschlagen (" +
      std::to_string(r) + ")");
  return false;
}

int InterfaceLinks::BuildConnectionToInterface(const std::string& name) {
  // Done ahead of the early return for a connected gateway, so the window is bound again in that
  // case too.
  lib_.SetParentHandle(window_, kRpcNotify);
  const int idx = p_.HdwIfList.indexOf(name);
  if (idx < 0) return 3;
  THdwInterface& gw = *p_.HdwIfList[static_cast<std::size_t>(idx)].obj;
  if (gw.Connected) return 0;
  if (!haveOwnAddress()) return 2;
  if (!startServer()) return 1;
  const bool rf = ConnectToInterf(idx, model::BusBidCoSRF, false);
  bool hmip = false;
  if (gw.IType == model::ITypeCCU) {
    hmip = ConnectToInterf(idx, model::BusHmIPRF, false);
    // The wired result is not used: success needs BidCoS-RF or, on a CCU, HmIP-RF.
    ConnectToInterf(idx, model::BusWired, false);
  }
  if (!rf && !hmip) return 2;
  gw.Connected = true;
  return 0;
}

bool InterfaceLinks::ConnectToPCBidCos(int port) {
  if (!haveOwnAddress()) return false;
  if (!startServer() || init(InterfaceId(port), p_.Einst.IPCentr, port) < 0) {
    port_.error(kCentralConnectError);
    return false;
  }
  // Remembered so that deregistration reaches the same host even if IPCentr is changed in the
  // meantime.
  bidcosHost_ = p_.Einst.IPCentr;
  state.RegisteredRF = true;
  return true;
}

void InterfaceLinks::DisconnectInterfaces() {
  for (std::size_t i = 0; i < p_.HdwIfList.size(); ++i) {
    THdwInterface& gw = *p_.HdwIfList[i].obj;
    if (gw.IType >= kRegisteringKinds || !gw.Connected) continue;
    const int idx = static_cast<int>(i);
    bool all = DisConnectFromInterf(idx, model::BusBidCoSRF);
    if (gw.IType == model::ITypeCCU) {
      // The call stands left of && so that it runs even after an earlier port has failed.
      all = DisConnectFromInterf(idx, model::BusWired) && all;
      all = DisConnectFromInterf(idx, model::BusHmIPRF) && all;
    }
    // Overrides what the single calls left behind. If BidCoS-RF fails and the other two succeed,
    // Connected was cleared by them, but all is false and the gateway stays marked as connected.
    gw.Connected = !all;
  }
  if (!p_.Einst.TaskRInCent && state.RegisteredRF) {
    // bidcosHost_ is empty when RegisteredRF was set by BuildConnectionToCent, which registers at
    // IPCentr.
    const std::string host = bidcosHost_.empty() ? p_.Einst.IPCentr : bidcosHost_;
    const int r = init("", host, model::BusBidCoSRF);
    if (r >= 0)
      state.RegisteredRF = false;
    else
      log("Abmeldung vom BidCoS-Dienst auf " + host + " fehlgeschlagen (" + std::to_string(r) + ")");
  }
}

bool InterfaceLinks::InterfaceReportValueUsage(const std::string& address, const std::string& valId,
                                               const std::string& interfaceName, int busNo) {
  const THdwInterface* gw = p_.HdwIfList.find(interfaceName);
  if (!gw) return false;
  // A gateway not yet connected is registered first; the report is sent only if that returns 0.
  if (!gw->Connected && BuildConnectionToInterface(interfaceName) != 0) {
    port_.error(kGatewayConnectError);
    return false;
  }
  port_.wait(100);
  return offWindow([this, address, valId, host = gw->IPAdr, busNo] {
           return lib_.ReportValueUsage(address, valId, 1, host, busNo);
         }) >= 0;
}

bool InterfaceLinks::InterfaceReportValueUsagePCMode(const std::string& address, const std::string& valId) {
  if (!state.RegisteredRF && !state.RegisteredHmIP) return false;
  return offWindow([this, address, valId, host = p_.Einst.IPAdrOwn] {
           // A result of 0 does not count as success here; the call has to return more.
           return lib_.ReportValueUsage(address, valId, 1, host, model::BusBidCoSRF);
         }) > 0;
}

void InterfaceLinks::EnoLearnMode() {
  if (!haveOwnAddress() || !startServer()) return;
  const std::string receiver = p_.Einst.IPAdrOwn + ":" + std::to_string(ownPort());
  // The addresses are collected before the first call, because the window keeps running during the
  // calls and HdwIfList should not be iterated meanwhile.
  std::vector<std::string> gateways;
  for (const auto& entry : p_.HdwIfList)
    if (entry.obj->SysID == model::SysEnOcean)
      gateways.push_back(entry.obj->IPAdr + ":" + std::to_string(entry.obj->IPPort));
  for (const std::string& gateway : gateways)
    offWindow([this, gateway, receiver] { return lib_.EnoGatewayConfig(gateway, receiver, 1); });
}

void InterfaceLinks::notify(std::intptr_t lParam) {
  if (lParam != 2) return;
  std::string text;
  // One fetch makes one record; an empty or failed fetch adds nothing and does not wake the
  // listener.
  if (lib_.GetEventBuffer(text) > 0 && !text.empty()) events_.add(std::move(text));
}

void InterfaceLinks::destroy() {
  port_.wait(200);
  // The window is unbound before the server stops, so that no message is aimed at a window being
  // destroyed.
  lib_.SetParentHandle(0, 0);
  lib_.StopXMLServer();
}

}  // namespace hardware
