#include "links/core/LinkRuntime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "links/core/StopSignal.h"
#include "xmlrpc/XmlRpcClient.h"

namespace links {

namespace {
void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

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
  XmlRpc::XmlRpcClient::setDefaultTimeouts(settings_.integer("EventConnectMs", 2000),
                                           settings_.integer("EventAnswerMs", 5000));
  const bool failureClosesGate = profile_.failureClosesGate;
  events_ = std::make_unique<EventQueue>(
      static_cast<std::size_t>(settings_.integer("QueueSize", 4096)), settings_.integer("SendLanes", 4),
      [style](const LinkEvent& e) { return sendEvent(e, style); },
      [this, failureClosesGate](const LinkEvent& e, int result) {
        if (failureClosesGate && result < 0 && e.target == state_.engineUrl()) state_.engineActive = false;
      });
}

LinkRuntime::~LinkRuntime() {
  rpcThread_.stop();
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
  if (!networks.empty() && !o.networks.set(networks))
    std::fprintf(stderr, "Einstellung Networks ungueltig, es gelten die Standardnetze\n");
  return o;
}

void LinkRuntime::deliverToEngine(LinkEvent event, bool always) {
  if (!always && !state_.engineActive) return;
  event.target = state_.engineUrl();
  if (event.target.empty()) return;
  events_->post(std::move(event));
}

void LinkRuntime::deliverToTarget(LinkEvent event) {
  event.target = state_.target().url;
  if (event.target.empty()) return;
  events_->post(std::move(event));
}

void LinkRuntime::turn(DeviceSide* device) {
  if (profile_.expiry != TargetExpiry::Never) {
    ConfigTarget lapsed = state_.takeLapsedTarget(clock_.nowMs(), profile_.expiry == TargetExpiry::FromTwo);
    if (!lapsed.empty() && profile_.sendsInstTimeout) {
      LinkEvent e = LinkEvent::integer("0", "INST-TIMEOUT", 0);
      e.target = lapsed.url;
      events_->post(std::move(e));
    }
  }
  if (device) device->turn(clock_.nowMs());
}

int LinkRuntime::run(DeviceSide& device) {
  device_ = &device;
  installStopSignals();
  state_.end = false;
  const int port = settings_.integer("RpcPort", profile_.rpcPort);
  if (!rpcThread_.start(port)) std::fprintf(stderr, "XML-RPC-Port %d kann nicht geoeffnet werden\n", port);
  sleepMs(20);
  state_.run = true;
  // The engine gets time to reach the server before devices report.
  for (int waited = 0; waited < settings_.integer("StartDelayMs", 1500) && !state_.end; waited += 20) {
    if (stopSignalled()) state_.end = true;
    sleepMs(20);
  }
  if (!state_.end) device.start();

  const int turnMs = profile_.loopTurnMs;
  while (!state_.end) {
    if (stopSignalled()) state_.end = true;
    if (state_.startRequest.exchange(false)) state_.run = true;
    while (state_.run && !state_.end) {
      turn(&device);
      sleepMs(turnMs);
      if (stopSignalled()) state_.end = true;
    }
    if (!state_.end) sleepMs(turnMs);
  }

  device.stop();
  state_.serverStop = true;
  state_.deviceServerStop = true;
  rpcThread_.stop();
  const bool drained = events_->stop(std::chrono::milliseconds(settings_.integer("DrainMs", 500)));
  device_ = nullptr;
  if (!drained) {
    // A call to a silent engine would hold the end up to its time-outs.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return 0;
}

}  // namespace links
