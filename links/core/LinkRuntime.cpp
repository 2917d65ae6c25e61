/*
 * Runs an interface program from start to exit: it serves control calls, turns the device side and
 * passes events to the engine or the configuration target. The control methods change state_ and
 * the loops in run() react to its flags, while the deliver methods fill in an event's target and
 * post it to the queue. Start goes from the XML-RPC server through a delay to the device side;
 * shutdown stops the device side, then the server, and drains the queue last.
 */
#include "links/core/LinkRuntime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "links/core/StopSignal.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcNetworks.h"

namespace links {

namespace {
void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The IPv4 addresses of a numeric address or a name, as "a.b.c.d/32".
std::vector<std::string> hostNetworks(const std::string& host) {
  std::vector<std::string> out;
  // Dotted digits that are no address, and texts that are no host name,
  // are refused without asking the resolver.
  if (host.find_first_not_of("0123456789.") == std::string::npos) {
    in_addr a{};
    if (inet_pton(AF_INET, host.c_str(), &a) == 1) out.push_back(host + "/32");
    return out;
  }
  if (host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
      std::string::npos)
    return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return out;
  for (addrinfo* a = list; a; a = a->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
    const std::string network = std::string(text) + "/32";
    // The resolver may name an address more than once; each is kept once, in the resolver's order.
    if (std::find(out.begin(), out.end(), network) == out.end()) out.push_back(network);
  }
  freeaddrinfo(list);
  return out;
}

}  // namespace

void reportPortTaken(const std::string& program, const std::string& what, const std::string& bind, int port) {
  std::fprintf(
      stderr,
      "%s: %s %s:%d kann nicht geoeffnet werden (von einem anderen Programm belegt?), %s wird beendet\n",
      program.c_str(), what.c_str(), bind.c_str(), port, program.c_str());
  std::fflush(stderr);
}

std::vector<std::string> controlCallerNetworks(const std::string& engineUrl, const LinkSettings& settings) {
  // Loopback is in the list from the start, so local control calls stay possible when the engine's
  // host can't be resolved.
  std::vector<std::string> out = {"127.0.0.0/8"};
  auto add = [&](const std::vector<std::string>& networks) {
    for (const std::string& n : networks)
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  std::string host = engineUrl;
  if (host.rfind("xmlrpc://", 0) == 0) host = host.substr(9);
  host = host.substr(0, host.rfind(':'));
  const std::vector<std::string> engine = hostNetworks(host);
  if (engine.empty() && !host.empty())
    std::fprintf(stderr, "Taskrunner-Host %s nicht aufloesbar: Befehle nur von dieser Maschine\n",
                 host.c_str());
  add(engine);
  for (const std::string& entry : settings.list("CommandHosts")) {
    XmlRpc::AcceptedNetworks check;
    // The scratch object only tests whether the entry parses as a network. An entry with a slash
    // that fails is not looked up as a name but reported below.
    if (entry.find('/') != std::string::npos && check.set({entry})) {
      add({entry});
      continue;
    }
    const std::vector<std::string> resolved =
        entry.find('/') == std::string::npos ? hostNetworks(entry) : std::vector<std::string>{};
    if (resolved.empty()) std::fprintf(stderr, "Einstellung CommandHosts: %s ungueltig\n", entry.c_str());
    add(resolved);
  }
  return out;
}

LinkRuntime::LinkRuntime(const LinkProfile& profile, EventStyle style, const LinkSettings& settings,
                         const platform::TimeSource& time)
    : profile_(profile),
      style_(style),
      settings_(settings),
      clock_(time),
      context_{state_, profile_, clock_, [this] { return device_ ? device_->activeSlots() : 0; }},
      init_(&server_, context_),
      command_(&server_, context_),
      rpcThread_(server_) {
  clock_.initLocalTimeOffset();
  clock_.updateSummerTimeFlag();
  // Set before the queue is built, because its lane threads create the clients that use these
  // time-outs.
  XmlRpc::XmlRpcClient::setDefaultTimeouts(settings_.integer("EventConnectMs", 2000),
                                           settings_.integer("EventAnswerMs", 5000));
  const bool failureClosesGate = profile_.failureClosesGate;
  events_ = std::make_unique<EventQueue>(
      static_cast<std::size_t>(settings_.integer("QueueSize", 4096)), settings_.integer("SendLanes", 4),
      [style](const LinkEvent& e) { return sendEvent(e, style); },
      [this, failureClosesGate](const LinkEvent& e, int result) {
        // Only a failed call to the engine's current URL closes the gate; a failing configuration
        // target leaves it open. This hook runs on a lane thread.
        if (failureClosesGate && result < 0 && e.target == state_.engineUrl()) state_.engineActive = false;
      });
}

LinkRuntime::~LinkRuntime() {
  rpcThread_.stop();
  // Destroying the queue joins its lanes while state_, which the result hook reads, still exists.
  events_.reset();
}

SlotServerOptions LinkRuntime::deviceServerOptions(int slots, int blockSize) const {
  SlotServerOptions o;
  o.bindAddress = settings_.text("Bind", "0.0.0.0");
  o.port = settings_.integer("Port", profile_.devicePort);
  o.slots = slots;
  o.blockSize = blockSize;
  o.backlog = 5;
  const std::vector<std::string> networks = settings_.list("Networks");
  // An empty setting skips set() and leaves the networks that the options start with.
  if (!networks.empty() && !o.networks.set(networks))
    std::fprintf(stderr, "Einstellung Networks ungueltig, es gelten die Standardnetze\n");
  return o;
}

void LinkRuntime::deliverToEngine(LinkEvent event, bool always) {
  // always passes the closed gate, but an event without an engine URL is still discarded below.
  if (!always && !state_.engineActive) return;
  event.target = state_.engineUrl();
  if (event.target.empty()) return;
  events_->post(std::move(event));
}

void LinkRuntime::deliverToTarget(LinkEvent event) {
  event.target = state_.target().url;
  if (event.target.empty()) return;
  // With the queue full the event is lost and shows up only in the queue's dropped count.
  events_->post(std::move(event));
}

void LinkRuntime::turn(DeviceSide* device) {
  if (profile_.expiry != TargetExpiry::Never) {
    ConfigTarget lapsed = state_.takeLapsedTarget(clock_.nowMs(), profile_.expiry == TargetExpiry::FromTwo);
    if (!lapsed.empty() && profile_.sendsInstTimeout) {
      LinkEvent e = LinkEvent::integer("0", "INST-TIMEOUT", 0);
      // Takes the URL from the lapsed copy; deliverToTarget() would read the state's current
      // target instead.
      e.target = lapsed.url;
      events_->post(std::move(e));
    }
  }
  if (device) device->turn(clock_.nowMs());
}

int LinkRuntime::run(DeviceSide& device) {
  // Must be set before the server starts, since "IFCOUNT" reads the slot count through it; while
  // it is null the answer is 0.
  device_ = &device;
  installStopSignals();
  state_.end = false;
  const int port = settings_.integer("RpcPort", profile_.rpcPort);
  const std::string bind = settings_.text("Bind", "0.0.0.0");
  // Control calls come from this machine and the engine's host only.
  server_.setAcceptedNetworks(controlCallerNetworks(state_.engineUrl(), settings_));
  XmlRpc::XmlRpcServerThread::Options options;
  options.address = bind == "0.0.0.0" ? std::string() : bind;
  if (!rpcThread_.start(port, std::move(options))) {
    reportPortTaken(profile_.name, "XML-RPC-Port", bind, port);
    device_ = nullptr;
    return kExitPortTaken;
  }
  sleepMs(20);
  // Set before the delay, so a "STOP" arriving during it still holds: the device side starts, but
  // its turns wait for "START" or "REFRESH".
  state_.run = true;
  // The engine gets time to reach the server before devices report.
  for (int waited = 0; waited < settings_.integer("StartDelayMs", 1500) && !state_.end; waited += 20) {
    // Checked every 20 ms, so a signal or "ENDPGM" needn't wait out the whole delay; 1500 ms make
    // 75 steps.
    if (stopSignalled()) state_.end = true;
    sleepMs(20);
  }
  int status = 0;
  if (!state_.end && !device.start()) {
    status = kExitPortTaken;
    // A failed device start skips the main loop but still takes the common shutdown path, which
    // returns this status.
    state_.end = true;
  }

  const int turnMs = profile_.loopTurnMs;
  while (!state_.end) {
    if (stopSignalled()) state_.end = true;
    // exchange() consumes the request, so one "START" resumes the turns once and a later "STOP"
    // isn't undone by it.
    if (state_.startRequest.exchange(false)) state_.run = true;
    while (state_.run && !state_.end) {
      turn(&device);
      sleepMs(turnMs);
      if (stopSignalled()) state_.end = true;
    }
    // While stopped, the outer loop idles at the same pace and keeps watching for signals and a
    // new start.
    if (!state_.end) sleepMs(turnMs);
  }

  device.stop();
  state_.serverStop = true;
  state_.deviceServerStop = true;
  rpcThread_.stop();
  // Comes after the device side and the server have stopped, because post() refuses events once
  // the queue is stopping. A lane still inside a call after the drain time and a short grace gives
  // false.
  const bool drained = events_->stop(std::chrono::milliseconds(settings_.integer("DrainMs", 500)));
  device_ = nullptr;
  if (!drained) {
    // A call to a silent engine would hold the end up to its time-outs.
    std::fflush(nullptr);
    // _Exit() runs no destructors, so ~EventQueue() doesn't join the busy lane. The flush comes
    // first because buffered output might otherwise be lost.
    std::_Exit(status);
  }
  return status;
}

}  // namespace links
