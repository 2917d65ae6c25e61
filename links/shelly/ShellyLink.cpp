/*
 * Assembles the Shelly process from its settings and arguments. The device runs a SlotServer on
 * its own thread with the broker as its handler; the broker answers through that server's send and
 * drop and passes events on to the LinkRuntime. runShellyLink sets the engine address and learning
 * state before the device is built and run.
 */
#include "links/shelly/ShellyLink.h"

#include <cstdio>

namespace links::shelly {

LinkProfile shellyProfile() {
  LinkProfile p;
  p.name = "ShellyLink";
  p.rpcPort = 20000;
  p.devicePort = 1883;
  p.loopTurnMs = 20;
  p.initTimeoutMs = 600000;
  p.startCfgShortMs = 600000;
  p.expiry = TargetExpiry::Never;
  return p;
}

ShellyArgs parseShellyArgs(const std::vector<std::string>& args) {
  ShellyArgs a;
  std::string host = args.size() > 0 ? args[0] : std::string();
  if (host.empty()) host = "127.0.0.1";
  if (host.find(':') == std::string::npos) host += ":2110";
  a.engineUrl = "xmlrpc://" + host;
  if (args.size() > 1 && args[1] == "CFG") {
    a.learning = true;
    a.learningTarget = args[0];
  }
  return a;
}

BrokerOptions brokerOptions(const LinkSettings& settings) {
  BrokerOptions o;
  // The largest remaining length; anything but a positive whole number
  // keeps the default.
  if (settings.has("MaxPacket")) {
    // The fallback -1 sends unreadable text down the same path as zero and negative numbers.
    const int maxPacket = settings.integer("MaxPacket", -1);
    if (maxPacket > 0)
      o.maxPacket = static_cast<std::size_t>(maxPacket);
    else
      std::fprintf(stderr, "Einstellung MaxPacket=%s ungueltig, es gilt %zu\n",
                   settings.text("MaxPacket").c_str(), o.maxPacket);
  }
  if (settings.has("User")) {
    o.user = settings.text("User");
    o.password = settings.text("Password");
  }
  for (const std::string& d : settings.list("Devices")) o.devices.insert(d);
  return o;
}

// The callbacks use server_, which is declared before broker_ and so is built first and destroyed
// last.
ShellyDevice::ShellyDevice(LinkRuntime& runtime)
    : runtime_(runtime),
      broker_(
          brokerOptions(runtime.settings()),
          [this](int slot, const std::string& bytes) {
            return server_.send(slot, bytes.data(), bytes.size());
          },
          [this](int slot) { server_.drop(slot); },
          [this](ShellyEvent e) { runtime_.deliverToEngine(std::move(e.event), e.always); },
          // The broker's lines ("what, IP address") share the server's throttle.
          [this](const std::string& line) { server_.log(line.substr(0, line.find(", IP ")), line); }) {}

ShellyDevice::~ShellyDevice() {
  stop();
}

bool ShellyDevice::start() {
  const SlotServerOptions o = runtime_.deviceServerOptions(128, 1024);
  const int opened = server_.open(o);
  if (opened != SlotServer::kOk) {
    reportPortTaken(runtime_.profile().name, "MQTT-Port", o.bindAddress, o.port);
    return false;
  }
  // The thread starts only once the port is open; after a failure thread_ stays unjoinable and
  // stop() does nothing.
  thread_ = std::thread([this] { server_.run(broker_); });
  return true;
}

void ShellyDevice::stop() {
  if (!thread_.joinable()) return;
  // The server is told to stop first, because join() waits until run() returns. Afterwards thread_
  // is no longer joinable, so the destructor may call stop() again.
  server_.stop();
  thread_.join();
}

int runShellyLink(const std::vector<std::string>& args) {
  const LinkSettings settings = LinkSettings::forProgram("ShellyLink");
  if (settings.has("Password") && settings.openToOthers())
    std::fprintf(stderr, "Warnung: %s ist fuer andere lesbar\n", settings.path().c_str());
  LinkRuntime runtime(shellyProfile(), EventStyle::Shelly, settings);
  const ShellyArgs a = parseShellyArgs(args);
  runtime.state().setEngineUrl(a.engineUrl);
  runtime.state().engineActive = !a.learning;
  if (a.learning) runtime.state().setTarget(a.learningTarget, "CFG", runtime.clock().nowMs(), 5000000);
  // The device keeps a reference to runtime; declared after it, it is destroyed first and joins
  // its thread while runtime still exists.
  ShellyDevice device(runtime);
  return runtime.run(device);
}

}  // namespace links::shelly
