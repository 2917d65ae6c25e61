/*
 * Connects units on the LAN with the engine. A server thread runs with the device as its handler:
 * received bytes are assembled into lines, and a line either signs a unit on or is parsed into
 * events for the target or the engine. In the other direction setValue turns a value into command
 * texts and sends them to the named unit. The program's turn does the minute work: it sends the
 * time while a unit is connected, and otherwise restarts the server or ends the program.
 * unitsMutex_ guards the sign-on table, and sendMutex_ keeps sends in sequence.
 */
#include "links/fhz2000/Fhz2000Link.h"

#include <chrono>
#include <cstdio>

#include "platform/CivilDate.h"

namespace links::fhz {

namespace {
void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

LinkProfile fhz2000Profile() {
  LinkProfile p;
  p.name = "Fhz2000Link";
  p.rpcPort = 12000;
  p.devicePort = 909;
  p.loopTurnMs = 20;
  p.initTimeoutMs = 600000;
  p.startCfgShortMs = 600000;
  p.expiry = TargetExpiry::FromTwo;
  p.sendsInstTimeout = true;
  return p;
}

Fhz2000Args parseFhz2000Args(const std::vector<std::string>& args) {
  Fhz2000Args a;
  const std::string host = !args.empty() && !args[0].empty() ? args[0] : "127.0.0.1:2110";
  a.engineUrl = "xmlrpc://" + host;
  if (args.size() > 1 && args[1] == "CFG") {
    a.learning = true;
    a.learningTarget = host;
  }
  return a;
}

Fhz2000Device::Fhz2000Device(LinkRuntime& runtime, DebugLog& log) : runtime_(runtime), log_(log) {
  server_.setLog([](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
}

Fhz2000Device::~Fhz2000Device() {
  stop();
}

std::string Fhz2000Device::stamp() const {
  return utcStamp(runtime_.clock().source().utcNow());
}

bool Fhz2000Device::openServer() {
  const SlotServerOptions o = runtime_.deviceServerOptions(kSlots, 256);
  const int opened = server_.open(o);
  if (opened != SlotServer::kOk) {
    std::printf("Error Creating Socket \n");
    std::fflush(stdout);
    return false;
  }
  std::printf("Start server loop\n");
  std::fflush(stdout);
  thread_ = std::thread([this] { server_.run(*this); });
  return true;
}

bool Fhz2000Device::start() {
  if (openServer()) return true;
  const SlotServerOptions o = runtime_.deviceServerOptions(kSlots, 256);
  reportPortTaken(runtime_.profile().name, "LAN-Port", o.bindAddress, o.port);
  return false;
}

// The server is told to stop before the join, which would otherwise wait for run() to return. The
// thread must be joined before the object goes, because destroying a joinable std::thread ends the
// process.
void Fhz2000Device::stop() {
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void Fhz2000Device::restartServer() {
  stop();
  sleepMs(100);
  ++restarts_;
  // A failed reopen is printed but not reported as in start(); minuteWork tries again on a later
  // even minute.
  openServer();
}

// Counts units that have signed on, whereas connected_ also counts connections that have not.
int Fhz2000Device::activeSlots() const {
  std::lock_guard lock(unitsMutex_);
  int n = 0;
  for (const Unit& u : units_) n += u.signedOn;
  return n;
}

void Fhz2000Device::onConnect(int slot, const std::string& address) {
  ++connected_;
  // The slot may have served another client, whose unfinished line must not run into the new one's
  // text.
  assemblers_[slot].reset();
  log_.write("Client connected: " + std::to_string(slot) + ", IP: " + address + " :" + stamp());
}

void Fhz2000Device::onDisconnect(int slot) {
  --connected_;
  {
    std::lock_guard lock(unitsMutex_);
    units_[slot].signedOn = false;
  }
  log_.write("Client disconnected: " + std::to_string(slot) + ": " + stamp());
}

void Fhz2000Device::onData(int slot, const char* bytes, int count) {
  if (log_.on())
    log_.write("Received from client: " + std::to_string(slot) + ", Count: " + std::to_string(count) +
               ", Data:\n-- \n" + std::string(bytes, count) + "--\n");
  std::vector<std::string> lines;
  const bool drop =
      assemblers_[slot].feed(bytes, static_cast<std::size_t>(count), lines) != FhzLineAssembler::Result::Ok;
  if (drop) {
    server_.log("Verbindung getrennt (keine Textzeilen)",
                "Verbindung getrennt (keine Textzeilen), Index " + std::to_string(slot));
    server_.drop(slot);
    // Lines completed earlier in the same block are discarded too, as none has been dispatched
    // yet.
    return;
  }
  for (const std::string& line : lines) {
    dispatch(slot, line);
    // Spaces out the events of one block; 100 lines take at least a second in here.
    sleepMs(10);
  }
}

void Fhz2000Device::dispatch(int slot, const std::string& line) {
  if (auto name = FhzLineParser::signOnName(line)) {
    signOn(slot, *name);
    return;
  }
  deliver(parser_.parse(line, runtime_.clock().nowMs()));
}

void Fhz2000Device::signOn(int slot, const std::string& name) {
  {
    std::lock_guard lock(unitsMutex_);
    // The first name holds until the slot disconnects; later sign-ons on it get no "ok" and raise
    // no event.
    if (units_[slot].signedOn) return;
    units_[slot].name = name;
    units_[slot].signedOn = true;
  }
  // sendText locks unitsMutex_ itself, so the block above has to release it first. The empty name
  // sends "ok" to all signed-on units, not just the new one.
  sendText("", "ok");
  runtime_.deliverToEngine(LinkEvent::integer(name, "IFSIGNON", 0), true);
  const std::string t = stamp();
  log_.write("Signon interface " + name + " at " + t);
}

void Fhz2000Device::deliver(FhzEvents events) {
  for (FhzEvent& e : events) {
    switch (e.road) {
      case Road::Target:
        runtime_.deliverToTarget(std::move(e.event));
        break;
      case Road::Engine:
        runtime_.deliverToEngine(std::move(e.event));
        break;
      case Road::EngineAlways:
        runtime_.deliverToEngine(std::move(e.event), true);
        break;
    }
  }
}

// An empty unit name means all signed-on units; a given name reaches the first slot that carries
// it. Where both mutexes are needed, sendMutex_ is taken first, and callers must keep that order
// to avoid a deadlock.
void Fhz2000Device::sendText(const std::string& unit, const std::string& text) {
  std::lock_guard sending(sendMutex_);
  // Keeps 200 ms after the last named send. The 40 steps of 10 ms bound the wait to about 400 ms
  // even if the clock stands still. Sends to all units wait as well but do not start a new gap.
  for (int step = 0; step < 40 && runtime_.clock().nowMs() - lastNamedSendMs_ < 200; ++step) sleepMs(10);
  std::vector<int> slots;
  {
    std::lock_guard lock(unitsMutex_);
    for (int i = 0; i < kSlots; ++i) {
      if (!units_[i].signedOn || (!unit.empty() && units_[i].name != unit)) continue;
      slots.push_back(i);
      if (!unit.empty()) break;
    }
  }
  if (!unit.empty() && slots.empty()) {
    log_.write("Error - Interface " + unit + " not connected: " + stamp());
    return;
  }
  // The extra byte is the terminating zero, which goes out with the text.
  for (int slot : slots) server_.send(slot, text.c_str(), text.size() + 1);
  if (!unit.empty()) {
    lastNamedSendMs_ = runtime_.clock().nowMs();
    runtime_.state().lastSendMs = lastNamedSendMs_;
    log_.write("Send to client " + std::to_string(slots[0]) + ": " + text + "\n");
  }
}

void Fhz2000Device::setValue(const std::string& address, const std::string& key, XmlRpc::XmlRpcValue& value) {
  const FhzAddress a = splitFhzAddress(address);
  // One value can give several commands, each sent as its own text; those without a text are
  // skipped.
  for (const FhzCommand& c : commandsFor(key, value)) {
    const std::string text = commandText(c, a.device);
    if (!text.empty()) sendText(a.unit, text);
  }
}

std::string Fhz2000Device::timeText() const {
  const platform::DateParts d = platform::splitDate(runtime_.clock().localNow());
  const platform::TimeParts t = platform::splitTimeOfDay(runtime_.clock().localNow());
  char text[16];
  // Two hex digits per field: 18 December 2026, 00:51 becomes "1A0C120033".
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X", (d.year - 2000) & 0xFF, d.month, d.day, t.hour,
                t.minute);
  return text;
}

void Fhz2000Device::turn(std::int64_t) {
  const std::int64_t minute = runtime_.clock().localSecondsOfDay() / 60;
  // A negative start marks the first turn, which just records the minute; work begins when the
  // minute changes.
  if (startMinute_ < 0) startMinute_ = lastMinute_ = minute;
  if (minute == lastMinute_) return;
  lastMinute_ = minute;
  minuteWork();
}

void Fhz2000Device::minuteWork() {
  if (connected_ > 0) {
    sendText("", "ti" + timeText());
    // Once set, this rules out both the restarts and the end for lack of a unit, even after the
    // last one has left.
    unitSeen_ = true;
    return;
  }
  if (unitSeen_) return;
  // Minutes of the day wrap at midnight: from 1435 to 5 the difference is -1430, which becomes 10.
  const std::int64_t elapsed = ((lastMinute_ - startMinute_) % 1440 + 1440) % 1440;
  // The end comes at minute 16; before that the even minutes restart the server and the odd ones
  // do nothing.
  if (elapsed > 15) {
    runtime_.state().end = true;
    log_.write("No interface since 15 minutes - Programm terminated at " + stamp());
  } else if (elapsed % 2 == 0) {
    restartServer();
  }
}

int runFhz2000Link(const std::vector<std::string>& args) {
  DebugLog log;
  const LinkSettings settings = LinkSettings::forProgram("Fhz2000Link");
  LinkRuntime runtime(fhz2000Profile(), EventStyle::Fhz, settings);
  log.openIfPresent("FHZ2000Debug.cfg", runtime.clock().source().utcNow());
  const Fhz2000Args a = parseFhz2000Args(args);
  runtime.state().setEngineUrl(a.engineUrl);
  runtime.state().engineActive = !a.learning;
  if (a.learning) runtime.state().setTarget(a.learningTarget, "CFG", runtime.clock().nowMs(), 5000000);
  // The device keeps references to runtime and log, and the handler below captures the device, so
  // this order of declaration lets each be destroyed before what it uses.
  Fhz2000Device device(runtime, log);
  xmlSetValue setValue(&runtime.server(), runtime.state(),
                       [&device](const std::string& a, const std::string& k, XmlRpc::XmlRpcValue& v) {
                         device.setValue(a, k, v);
                       });
  const int code = runtime.run(device);
  log.write("Interface ends at " + utcStamp(runtime.clock().source().utcNow()));
  log.close();
  return code;
}

}  // namespace links::fhz
