/*
 * Signs the engine on at its peers with "init" calls and keeps those registrations alive.
 * sendCentralInit builds host, callback and id, makes the call and files the outcome in watched_;
 * noteEvent refreshes an entry when an event arrives, and watchTurn pings or re-registers one that
 * has gone quiet. Accepted ports are also kept as flags in state_.run or the interface record,
 * which endRegistrations reads to sign off. mutex_ guards the settings, the listening port and the
 * watch; it is released before each outgoing call, since it is not recursive and a call may block
 * for seconds.
 */
#include "engine/services/Registration.h"

#include <algorithm>

#include "engine/core/NumberText.h"
#include "engine/services/OutgoingCall.h"

namespace engine::services {

using XmlRpc::XmlRpcValue;

namespace {

constexpr int kIdPortOffset = 1930;
constexpr char kLocalHost[] = "127.0.0.1";
constexpr char kMsgLost[] = "HM1 - Keine Verbindung zur Zentrale, Anmeldung wird erneuert: ";
constexpr char kMsgBack[] = "HM2 - Verbindung zur Zentrale wieder hergestellt: ";
constexpr int kCentralStateRunning = 2;

XmlRpcValue params2(const std::string& a, const std::string& b) {
  XmlRpcValue p;
  p[0] = a;
  p[1] = b;
  return p;
}

}  // namespace

void Registration::setSettings(const RegistrationSettings& settings) {
  std::lock_guard lock(mutex_);
  settings_ = settings;
}

RegistrationSettings Registration::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void Registration::setListeningPort(int port) {
  std::lock_guard lock(mutex_);
  listeningPort_ = port;
}

// The caller must have checked that index is -1 or names an existing record. When peer and engine
// share an address, both the call and the callback use the loopback host. A configured port 0 is
// replaced by the one the server listens on.
Registration::Target Registration::targetOf(const ProgramTables& t, std::int32_t index) const {
  const EngineConfig& c = state_.config;
  Target target;
  std::string own = c.ownAddress;
  target.host = index == -1 ? c.centralAddress : t.interfaceAt(index)->hostAddress;
  if (target.host == own) target.host = own = kLocalHost;
  int port = c.ownPort;
  {
    std::lock_guard lock(mutex_);
    if (port == 0) port = listeningPort_;
  }
  target.callback = "xmlrpc://" + own + ":" + std::to_string(port);
  return target;
}

std::string Registration::interfaceId(const ProgramTables& t, std::int32_t index, int port) const {
  // The id carries the port as a small number: 2001 - 1930 gives "71" for index -1 and "name_71"
  // for an interface.
  const std::string number = std::to_string(port - kIdPortOffset);
  return index == -1 ? number : t.interfaceAt(index)->name + "_" + number;
}

bool Registration::callInit(const std::string& host, int port, const std::string& callback,
                            const std::string& id) {
  return callPeer(host, port, "init", params2(callback, id), settings().timeouts);
}

// Without registerFlag the id is empty, which signs off, and the watch is left alone. Without
// hardware it returns 1 before anything is called or watched.
int Registration::sendCentralInit(ProgramTables& t, std::int32_t index, int port, bool registerFlag) {
  if (state_.run.noHardware.load()) return 1;
  if (index != -1 && !t.interfaceAt(index)) return 0;
  const Target target = targetOf(t, index);
  const std::string id = registerFlag ? interfaceId(t, index, port) : std::string();
  const bool ok = callInit(target.host, port, target.callback, id);
  if (registerFlag) watchOutcome(index, port, target, id, ok);
  return ok ? 1 : 0;
}

// Keeps one entry per index and port, so registering again overwrites the old one. Both times
// start at now, which gives a new registration the full watchMs before its first ping. Success
// does not clear lost: noteEvent does that once an event has really come in.
void Registration::watchOutcome(std::int32_t index, int port, const Target& target, const std::string& id,
                                bool ok) {
  std::lock_guard lock(mutex_);
  const std::int64_t now = state_.clock.nowMs();
  auto it = std::find_if(watched_.begin(), watched_.end(),
                         [&](const Watched& w) { return w.index == index && w.port == port; });
  if (it == watched_.end()) {
    watched_.push_back({});
    it = watched_.end() - 1;
  }
  it->index = index;
  it->port = port;
  it->host = target.host;
  it->callback = target.callback;
  it->id = id;
  it->lastEventMs = now;
  it->sinceMs = now;
  it->phase = ok ? Phase::Registered : Phase::Failed;
  if (!ok && !it->lost) {
    it->lost = true;
    logLoss(*it);
  }
}

// Callers hold mutex_ and set lost first, so one outage gives one line.
void Registration::logLoss(const Watched& w) {
  state_.log.writeLog(1, kMsgLost, w.id + " (" + w.host + ":" + std::to_string(w.port) + ")", true);
}

// Keeps the flags in step with what the watch re-registers; endRegistrations relies on them to
// know which ports to sign off.
void Registration::setInitOk(ProgramTables& t, std::int32_t index, int port, bool ok) {
  if (index == -1) {
    if (port == kPortWired) state_.run.centralInit2000Ok.store(ok);
    if (port == kPortRadio) state_.run.centralInit2001Ok.store(ok);
    if (port == kPortIp) state_.run.centralInit2010Ok.store(ok);
    return;
  }
  InterfaceRecord* r = t.interfaceAt(index);
  if (!r) return;
  const std::uint8_t v = ok ? 1 : 0;
  if (port == kPortWired) r->initOk2000.store(v);
  if (port == kPortRadio) r->initOk2001.store(v);
  if (port == kPortIp) r->initOk2010.store(v);
}

void Registration::registerPort(ProgramTables& t, std::int32_t index, int port,
                                std::atomic<std::uint8_t>* ok) {
  const int result = sendCentralInit(t, index, port, true);
  if (ok) ok->store(result == 1 ? 1 : 0);
}

void Registration::initCentralInterfaces(ProgramTables& t) {
  if (state_.run.noHomeMatic.load() || state_.run.noHardware.load()) return;
  if (state_.counts.centrals.load() == 0) {
    state_.run.centralInit2000Ok.store(sendCentralInit(t, -1, kPortWired, true) == 1);
    state_.run.centralInit2001Ok.store(sendCentralInit(t, -1, kPortRadio, true) == 1);
    state_.run.centralInit2010Ok.store(sendCentralInit(t, -1, kPortIp, true) == 1);
    return;
  }
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(t.interfaces.size()); ++i) {
    InterfaceRecord* r = t.interfaceAt(i);
    if (!r) continue;
    // State 1 is set for every type, so serviceInterfaceStart, which takes only state 0, does not
    // register these a second time.
    r->regState.store(1);
    if (r->ifType != kIfTypeCcu) continue;
    registerPort(t, i, kPortWired, &r->initOk2000);
    sendCcuData(t, i);
    registerPort(t, i, kPortRadio, &r->initOk2001);
    registerPort(t, i, kPortIp, &r->initOk2010);
  }
}

void Registration::serviceInterfaceStart(ProgramTables& t) {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(t.interfaces.size()); ++i) {
    InterfaceRecord* r = t.interfaceAt(i);
    if (!r || r->regState.load() != 0) continue;
    // Set before the type test, so records of type 50 and above skip the registration but still
    // get the central state below. A record goes from 0 through 2 to 3 within one call, and the
    // next call passes over it.
    r->regState.store(2);
    if (r->ifType >= kIfTypeCentralBelow) continue;
    if (r->ifType == kIfTypeCcu) {
      registerPort(t, i, kPortWired, &r->initOk2000);
      sendCcuData(t, i);
    }
    registerPort(t, i, kPortRadio, &r->initOk2001);
    registerPort(t, i, kPortIp, &r->initOk2010);
  }
  // A second pass, so the state goes out only after every registration above was tried.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(t.interfaces.size()); ++i) {
    InterfaceRecord* r = t.interfaceAt(i);
    if (!r || r->regState.load() != 2) continue;
    sendCentralState(t, i);
    r->regState.store(3);
  }
}

void Registration::endRegistrations(ProgramTables& t) {
  {
    // Cleared before the calls, so that an event arriving during them finds no entry and watchTurn
    // has nothing left to register again.
    std::lock_guard lock(mutex_);
    watched_.clear();
  }
  if (state_.counts.centrals.load() == 0) {
    if (state_.run.centralInit2000Ok.load()) sendCentralInit(t, -1, kPortWired, false);
    if (state_.run.centralInit2001Ok.load()) sendCentralInit(t, -1, kPortRadio, false);
    if (state_.run.centralInit2010Ok.load()) sendCentralInit(t, -1, kPortIp, false);
    return;
  }
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(t.interfaces.size()); ++i) {
    InterfaceRecord* r = t.interfaceAt(i);
    if (!r || r->ifType >= kIfTypeCentralBelow) continue;
    if (r->ifType == kIfTypeCcu && r->initOk2000.load()) sendCentralInit(t, i, kPortWired, false);
    if (r->initOk2001.load()) sendCentralInit(t, i, kPortRadio, false);
    if (r->initOk2010.load()) sendCentralInit(t, i, kPortIp, false);
    // Back to 0, so the next serviceInterfaceStart registers the interface again.
    r->regState.store(0);
  }
}

void Registration::sendCcuData(const ProgramTables& t, std::int32_t index) {
  const InterfaceRecord* r = t.interfaceAt(index);
  if (!r || state_.run.noHardware.load()) return;
  XmlRpcValue p;
  p[0] = state_.config.ownAddress;
  int port = state_.config.ownPort;
  {
    std::lock_guard lock(mutex_);
    if (port == 0) port = listeningPort_;
  }
  p[1] = port;
  p[2] = static_cast<int>(index);
  p[3] = r->hostAddress;
  p[4] = r->name;
  callPeer(r->hostAddress, kAddOnServicePort, "rcvccudata", p, settings().timeouts);
}

void Registration::sendCentralState(const ProgramTables& t, std::int32_t index) {
  const InterfaceRecord* r = t.interfaceAt(index);
  if (!r || state_.run.noHardware.load()) return;
  XmlRpcValue p;
  p[0] = kCentralStateRunning;
  callPeer(r->hostAddress, kAddOnServicePort, "setcentstate", p, settings().timeouts);
}

void Registration::sendGatewayCommand(const ProgramTables& t, const std::string& word) {
  if (state_.run.noHardware.load()) return;
  for (const auto& r : t.interfaces) {
    if (!r || r->sysId != 14000) continue;
    XmlRpcValue p;
    p[0] = word;
    callPeer(r->hostAddress, r->port, "command", p, settings().timeouts);
  }
}

void Registration::sendActiveNotice(const ProgramTables& t, int active) {
  if (state_.run.noHardware.load()) return;
  for (const TModule& m : t.modules) {
    if (m.moduleId != kModuleToldState) continue;
    bool ok = true;
    const std::int32_t port = leadingInt32Checked(m.ipPort, ok);
    XmlRpcValue p;
    p[0] = std::string("TRACTIVE");
    p[1] = active;
    callPeer(m.ipAddress, port, "controlinfo", p, settings().timeouts);
  }
}

void Registration::answerInterfaceQuery(const ProgramTables& t, std::int32_t system, std::int32_t type,
                                        const std::string& hostAndPort) {
  if (state_.run.noHardware.load()) return;
  // Split at the last colon: "box:2001" gives host "box" and port 2001; a text without a colon is
  // dropped.
  const std::size_t colon = hostAndPort.rfind(':');
  if (colon == std::string::npos) return;
  const std::string host = hostAndPort.substr(0, colon);
  bool ok = true;
  const std::int32_t port = leadingInt32Checked(hostAndPort.substr(colon + 1), ok);
  if (!ok) return;
  for (const auto& r : t.interfaces) {
    if (!r || r->sysId != system || r->ifType != type) continue;
    XmlRpcValue p;
    p[0] = r->name;
    p[1] = r->sysId;
    p[2] = r->ifType;
    p[3] = r->hostAddress;
    if (r->deviceText) p[4] = *r->deviceText;
    callPeer(host, port, "setinterface", p, settings().timeouts);
  }
}

void Registration::noteEvent(const std::string& interfaceId) {
  std::lock_guard lock(mutex_);
  if (watched_.empty()) return;
  const std::int64_t now = state_.clock.nowMs();
  for (Watched& w : watched_) {
    // A failed or lapsed registration is not revived by a late event; it still gets its "init". In
    // the other phases any event with the id counts, so a pinged port need not send a particular
    // one.
    if (w.id != interfaceId || w.phase == Phase::Failed || w.phase == Phase::NeedInit) continue;
    w.lastEventMs = now;
    w.phase = Phase::Registered;
    if (w.lost) {
      w.lost = false;
      state_.log.writeLog(1, kMsgBack, w.id + " (" + w.host + ":" + std::to_string(w.port) + ")", true);
    }
  }
}

// Works in three steps: pick one due port under the lock, call it with the lock released, then
// file the result under the lock. The lock must be free during the call, because events reach
// noteEvent on the server thread meanwhile. With the default settings, a port last heard at 0 s is
// pinged at 180 s and, if still silent, gets "init" from 210 s on.
void Registration::watchTurn(ProgramTables& t) {
  if (state_.run.noHardware.load()) return;
  Watched due;
  bool ping = false;
  {
    std::lock_guard lock(mutex_);
    const std::int64_t now = state_.clock.nowMs();
    const std::size_t n = watched_.size();
    std::size_t chosen = n;
    for (std::size_t k = 0; k < n && chosen == n; ++k) {
      // Starts after the port chosen last and wraps round: with three entries and next_ at 3 the
      // look begins at 0. With no entries the loop body, and so the modulo, is not reached.
      const std::size_t i = (next_ + k) % n;
      Watched& w = watched_[i];
      if (w.phase == Phase::Pinged && now - w.sinceMs >= settings_.pingWaitMs) {
        // No answer to the ping: the central has forgotten the engine.
        w.phase = Phase::NeedInit;
        if (!w.lost) {
          w.lost = true;
          logLoss(w);
        }
      }
      // Tested apart from the block above, so a port just set to NeedInit is chosen in this same
      // look.
      if (w.phase == Phase::Registered && now - w.lastEventMs >= settings_.watchMs) {
        ping = true;
        chosen = i;
      } else if (w.phase == Phase::NeedInit ||
                 (w.phase == Phase::Failed && now - w.sinceMs >= settings_.pingWaitMs)) {
        chosen = i;
      }
    }
    if (chosen == n) return;
    next_ = chosen + 1;
    const auto it = watched_.begin() + static_cast<std::ptrdiff_t>(chosen);
    due = *it;
  }
  bool ok = false;
  if (ping) {
    XmlRpcValue p;
    p[0] = due.id;
    ok = callPeer(due.host, due.port, "ping", p, settings().timeouts);
  } else {
    ok = callInit(due.host, due.port, due.callback, due.id);
    setInitOk(t, due.index, due.port, ok);
  }
  std::lock_guard lock(mutex_);
  const std::int64_t now = state_.clock.nowMs();
  for (Watched& w : watched_) {
    if (w.index != due.index || w.port != due.port) continue;
    if (ping && ok) {
      // An event that came while the ping was answered already counts.
      if (w.phase == Phase::Registered && w.lastEventMs <= due.lastEventMs) {
        w.phase = Phase::Pinged;
        w.sinceMs = now;
      }
    } else if (ping) {
      // A ping that fails outright does not wait for pingWaitMs; a following turn can send "init"
      // at once.
      w.phase = Phase::NeedInit;
      if (!w.lost) {
        w.lost = true;
        logLoss(w);
      }
    } else {
      // No log line on failure: a port gets "init" here only from NeedInit or Failed, and both
      // have lost set already. sinceMs restarts the wait before the next try.
      w.phase = ok ? Phase::Registered : Phase::Failed;
      w.sinceMs = now;
      w.lastEventMs = now;
    }
  }
}

std::vector<Registration::WatchView> Registration::watched() const {
  std::lock_guard lock(mutex_);
  std::vector<WatchView> out;
  for (const Watched& w : watched_) out.push_back({w.id, w.phase});
  return out;
}

}  // namespace engine::services
