/*
 * Turns XML-RPC calls into binary telegrams for a serial unit or LAN slots, and turns the bytes
 * that come back into events. Serial reads and LAN blocks fill one shared buffer; each main loop
 * turn takes at most one body from it, parses it and passes the events on, while reports about an
 * FHT send buffer go to the queue. The queue's callbacks send while fhtMutex_ is held, so
 * fhtMutex_ comes before usbMutex_, lanSendMutex_ and lanMutex_, and lanSendMutex_ before
 * lanMutex_. None of them is recursive: a method that locks one must not be called with it held.
 */
#include "links/fhz1xxx/Fhz1xxxLink.h"

#include <chrono>
#include <cstdio>

#include "links/fhz2000/FhzCommands.h"
#include "links/fhz2000/FhzHex.h"
#include "platform/CivilDate.h"

namespace links::fhz {

namespace {

void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Flushed at once, because a redirected stdout is block-buffered and would show the message late.
void say(const std::string& line) {
  std::printf("%s", line.c_str());
  std::fflush(stdout);
}

}  // namespace

LinkProfile fhz1xxxProfile() {
  LinkProfile p;
  p.name = "Fhz1xxxLink";
  p.rpcPort = 12001;
  p.devicePort = 991;
  p.loopTurnMs = 10;
  p.initTimeoutMs = 0;
  p.startCfgShortMs = 120000;
  p.expiry = TargetExpiry::AllButOne;
  p.knowsEngineWords = false;
  p.failureClosesGate = true;
  return p;
}

// An empty argument 2 counts as absent. Without arguments the port stays empty, and runFhz1xxxLink
// then leaves the serial side alone.
Fhz1xxxArgs parseFhz1xxxArgs(const std::vector<std::string>& args) {
  Fhz1xxxArgs a;
  a.port = args.empty() ? std::string() : args[0];
  a.engineUrl = "xmlrpc://" + (args.size() > 1 && !args[1].empty() ? args[1] : std::string("127.0.0.1:2110"));
  return a;
}

// LAN entries are named by the peer's IP address, hence the leading digit. Anything else, such as
// "COM" or an empty string, means the serial unit.
bool lanAddress(const std::string& address) {
  return !address.empty() && ((address[0] >= '0' && address[0] <= '9') || address[0] == '*');
}

Fhz1xxxDevice::Fhz1xxxDevice(LinkRuntime& runtime, std::string portPath)
    : runtime_(runtime),
      portPath_(std::move(portPath)),
      fht_(
          [this](const std::string& address, const Bytes& pairs) {
            // A device part that yields no hex code drops the pairs without a message.
            const auto code = hexField(deviceOf(address), 0, 4);
            if (code) sendTo(interfaceOf(address), fhtTelegram(static_cast<std::uint16_t>(*code), pairs));
          },
          [this](const std::string& interface) { sendTo(interface, unitCommandTelegram(0x85)); }) {}

// The server thread works on this object, so it must be joined before the members go; destroying a
// joinable std::thread would end the program.
Fhz1xxxDevice::~Fhz1xxxDevice() {
  stop();
}

// The serial unit.

bool Fhz1xxxDevice::usbWrite(const Bytes& telegram) {
  // Keeps 200 ms between writes. If the last one was 50 ms ago, this takes about 15 steps; the cap
  // of 40 steps, about 400 ms, keeps a clock set back from blocking the caller for long.
  for (int step = 0; step < 40 && runtime_.clock().nowMs() - lastUsbWriteMs_ < 200; ++step) sleepMs(10);
  const bool ok = port_.write(telegram.data(), telegram.size());
  lastUsbWriteMs_ = runtime_.clock().nowMs();
  runtime_.state().lastSendMs = lastUsbWriteMs_;
  usbActivitySecond_ = runtime_.clock().localSecondsOfDay();
  return ok;
}

// Returns the body without start and length byte, or nothing. waitMs covers only the search for
// the start byte; the length byte and the body may take up to 500 ms more each.
std::optional<Bytes> Fhz1xxxDevice::usbReadTelegram(int waitMs) {
  std::uint8_t b = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  auto left = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
               .count()));
  };
  // Bytes before a start byte are thrown away, but the 64th one ends the search, so a stream of
  // noise cannot hold the caller until the deadline.
  int skipped = 0;
  do {
    if (port_.read(&b, 1, left()) != 1) return std::nullopt;
  } while (b != 0x81 && ++skipped < 64);
  if (b != 0x81) return std::nullopt;
  std::uint8_t length = 0;
  if (port_.read(&length, 1, 500) != 1 || length == 0 || length > 62) return std::nullopt;
  Bytes body(length);
  std::size_t got = 0;
  const auto bodyDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (got < length) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(bodyDeadline - std::chrono::steady_clock::now())
            .count();
    // A body cut off here never reaches buffer_, since the append comes after the loop. A read
    // that brings 0 bytes just goes round again until this deadline.
    if (ms <= 0) return std::nullopt;
    const int n = port_.read(body.data() + got, length - got, static_cast<int>(ms));
    if (n < 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  // Every telegram read also goes to the receive buffer.
  Bytes whole{0x81, length};
  whole.insert(whole.end(), body.begin(), body.end());
  buffer_.append(whole.data(), whole.size());
  return body;
}

// Telegrams that wanted refuses are not lost to the main loop: usbReadTelegram has already handed
// them to buffer_, where processOne finds them.
std::optional<Bytes> Fhz1xxxDevice::usbAwait(int waitMs, const std::function<bool(const Bytes&)>& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (std::chrono::steady_clock::now() < deadline) {
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
    // The deadline may pass between the loop test and this call, so the wait is held to at least 1
    // ms.
    auto body = usbReadTelegram(std::max(1, left));
    if (body && wanted(*body)) return body;
  }
  return std::nullopt;
}

// The answer is recognised by 0x1F in body byte 4, the same place it has in the request. The size
// test comes first because bytes 6 and 9 are read afterwards.
bool Fhz1xxxDevice::usbStatusPoll() {
  if (!usbWrite(statusPollTelegram())) return false;
  auto answer = usbAwait(2000, [](const Bytes& b) { return b.size() >= 11 && b[0] == 0xC9 && b[4] == 0x1F; });
  if (!answer) return false;
  usb_.fhtCode = (*answer)[9];
  usb_.firmware = (*answer)[6];
  return true;
}

// Only the status poll decides about success. Without a register answer the set-up goes on and
// usb_.serial keeps its value. With silent hardware the retries of 2 s each add up, all with
// usbMutex_ held.
bool Fhz1xxxDevice::setUpUsb() {
  std::string error;
  if (!port_.open(portPath_, 9600, error)) {
    say("Serial port \"" + portPath_ + "\" could not be opened.\n" + error + "\n");
    return false;
  }
  // Accepts any 0xC9 body of 5 bytes or more, so the caller still has to check byte 4. A failed
  // write ends the attempts at once; a missing answer is retried.
  auto registerRead = [&](std::uint8_t r, std::uint8_t v) -> std::optional<Bytes> {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!usbWrite(registerReadTelegram(r, v))) return std::nullopt;
      if (auto a = usbAwait(2000, [](const Bytes& b) { return b.size() >= 5 && b[0] == 0xC9; })) return a;
    }
    return std::nullopt;
  };
  registerRead(2, 2);
  // The serial number stands in bytes 7 to 10, highest byte first: 00 00 12 34 gives 0x1234, which
  // is 4660.
  if (auto a = registerRead(4, 4); a && a->size() >= 11 && (*a)[4] == 0x84)
    usb_.serial = (static_cast<std::uint32_t>((*a)[7]) << 24) | ((*a)[8] << 16) | ((*a)[9] << 8) | (*a)[10];
  bool answered = false;
  for (int i = 0; i < 3 && !answered; ++i) answered = usbStatusPoll();
  if (!answered) {
    say("Error opening COMPort " + portPath_ + "\n");
    port_.close();
    return false;
  }
  // Set only once the unit has answered, because sendTo, getValue and turn take this flag as leave
  // to use the unit.
  usbOpen_ = true;
  usbWrite(unitCommandTelegram(0x96));
  return true;
}

// The lock is taken here and not in setUpUsb, because turn calls setUpUsb with usbMutex_ already
// held.
bool Fhz1xxxDevice::openUsb() {
  if (portPath_.empty()) return false;
  std::lock_guard lock(usbMutex_);
  return setUpUsb();
}

// LAN units.

bool Fhz1xxxDevice::start() {
  const SlotServerOptions o = runtime_.deviceServerOptions(6, 4095);
  if (server_.open(o) != SlotServer::kOk) {
    reportPortTaken(runtime_.profile().name, "LAN-Port", o.bindAddress, o.port);
    return false;
  }
  thread_ = std::thread([this] { server_.run(*this); });
  return true;
}

// The thread is joined before the port closes. The destructor calls this again after a normal
// stop, which joinable() allows for; it must not run on the server thread, which would then join
// itself.
void Fhz1xxxDevice::stop() {
  server_.stop();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(usbMutex_);
  port_.close();
  usbOpen_ = false;
}

int Fhz1xxxDevice::activeSlots() const {
  std::lock_guard lock(lanMutex_);
  int n = 0;
  for (const LanEntry& e : lan_) n += e.active;
  return n;
}

// lanSeen_ is set even for a refused connection and is not reset, so from then on minuteWork sends
// the time and no longer counts towards the program's end.
void Fhz1xxxDevice::onConnect(int slot, const std::string& address) {
  lanSeen_ = true;
  if (slot >= kLanEntries) {
    server_.log("Verbindung abgewiesen (zu viele LAN-Einheiten)",
                "Verbindung abgewiesen (zu viele LAN-Einheiten), IP " + address);
    server_.drop(slot);
    return;
  }
  {
    std::lock_guard lock(lanMutex_);
    // A unit that reconnects may come in on another slot before its old one is closed. Wiping the
    // old entry keeps one active entry per address, so a send by name goes to the new slot only.
    for (int i = 0; i < kLanEntries; ++i)
      if (i != slot && lan_[i].name == address) lan_[i] = LanEntry{};
    lan_[slot] = LanEntry{};
    lan_[slot].name = address;
    lan_[slot].active = true;
    lan_[slot].lastPollMs = runtime_.clock().nowMs();
    // lanPolls sends the register read about a second later, apart from the two telegrams sent
    // below.
    lan_[slot].registerReadAtMs = runtime_.clock().nowMs() + 1000;
  }
  const Bytes hello = unitCommandTelegram(0x96), poll = statusPollTelegram();
  server_.send(slot, hello.data(), hello.size());
  server_.send(slot, poll.data(), poll.size());
}

// The stored info may stay, as readers check active first and onConnect starts with a fresh entry.
void Fhz1xxxDevice::onDisconnect(int slot) {
  if (slot >= kLanEntries) return;
  std::lock_guard lock(lanMutex_);
  lan_[slot].active = false;
  lan_[slot].answered = false;
  lan_[slot].name.clear();
}

void Fhz1xxxDevice::onData(int slot, const char* bytes, int count) {
  if (slot >= kLanEntries) return;
  // Large blocks are taken in parts rather than dropped.
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes);
  // A block of 2500 bytes is handled as 1024, 1024 and 452. Each part is searched for unit answers
  // on its own.
  for (int at = 0; at < count; at += 1024)
    takeLanBlock(slot, p + at, static_cast<std::size_t>(std::min(1024, count - at)));
}

// Answers at the front of the block update the slot's entry and do not reach the parser;
// everything from the first other telegram on goes to buffer_. takeUnitAnswers passes only 0x1F
// and 0x84 bodies long enough for the bytes read here, so the else branch is the register answer.
void Fhz1xxxDevice::takeLanBlock(int slot, const std::uint8_t* bytes, std::size_t count) {
  const std::size_t from = takeUnitAnswers(bytes, count, [&](const std::uint8_t* body, std::size_t) {
    std::lock_guard lock(lanMutex_);
    LanEntry& e = lan_[slot];
    if (body[4] == 0x1F) {
      e.info.fhtCode = body[9];
      e.info.firmware = body[6];
      e.answered = true;
    } else {
      e.info.serial =
          (static_cast<std::uint32_t>(body[7]) << 24) | (body[8] << 16) | (body[9] << 8) | body[10];
    }
  });
  if (from < count) buffer_.append(bytes + from, count - from);
}

// lanSendMutex_ stays held through the wait, so two threads cannot pass it together and send
// without the 250 ms gap. lanMutex_ is held only while the slots are collected, so the connection
// handlers need not wait for the pause.
void Fhz1xxxDevice::sendLan(const std::string& interface, const Bytes& telegram) {
  std::lock_guard sending(lanSendMutex_);
  for (int step = 0; step < 40 && runtime_.clock().nowMs() - lastLanSendMs_ < 250; ++step) sleepMs(10);
  std::vector<int> slots;
  {
    std::lock_guard lock(lanMutex_);
    for (int i = 0; i < kLanEntries; ++i)
      if (lan_[i].active && (interface == "*" || lan_[i].name == interface)) slots.push_back(i);
  }
  for (int slot : slots) server_.send(slot, telegram.data(), telegram.size());
  lastLanSendMs_ = runtime_.clock().nowMs();
}

// With no open serial unit the telegram is dropped silently.
void Fhz1xxxDevice::sendTo(const std::string& interface, const Bytes& telegram) {
  if (lanAddress(interface)) {
    sendLan(interface, telegram);
    return;
  }
  std::lock_guard lock(usbMutex_);
  if (usbOpen_) usbWrite(telegram);
}

// Engine calls.

void Fhz1xxxDevice::setValue(const std::string& address, const std::string& key, XmlRpc::XmlRpcValue& value) {
  const std::string interface = interfaceOf(address), device = deviceOf(address);
  if (key == "FHTCODE") {
    if (value.getType() != XmlRpc::XmlRpcValue::TypeInt) return;
    const std::uint8_t code = static_cast<std::uint8_t>(static_cast<int&>(value));
    UnitInfo info = usb_;
    if (lanAddress(interface)) {
      // The key byte of the write telegram depends on the receiving unit's firmware and serial
      // number. The info is copied so that the lock is free again before sendTo, which locks
      // lanMutex_ itself.
      std::lock_guard lock(lanMutex_);
      for (const LanEntry& e : lan_)
        if (e.active && e.name == interface) info = e.info;
    }
    sendTo(interface, fhtCodeWriteTelegram(Bytes{code}, info.firmware, info.serial));
    // The call blocks for about two seconds over these pauses, with no lock held. The poll at the
    // end refreshes the stored code, so that a later getValue reports what the unit answers.
    sleepMs(500);
    sendTo(interface, unitCommandTelegram(0x99));
    sleepMs(1500);
    if (lanAddress(interface)) {
      sendLan(interface, statusPollTelegram());
    } else {
      std::lock_guard lock(usbMutex_);
      if (usbOpen_) usbStatusPoll();
    }
    return;
  }
  // Held over the whole loop, so the main loop cannot send the queue between two pairs of the same
  // call.
  std::lock_guard lock(fhtMutex_);
  for (const FhzCommand& c : commandsFor(key, value)) {
    if (c.kind == FhzCommand::Fs20) {
      const auto houseAndDevice = hexField(device, 0, 6);
      if (!houseAndDevice) continue;
      // A command above 255 carries its extension in the low byte: 0x3905 is sent as command 0x39
      // with extension 0x05.
      const bool extended = c.command > 255;
      sendTo(interface, fs20Telegram(static_cast<std::uint32_t>(*houseAndDevice),
                                     extended ? (c.command >> 8) & 0xFF : c.command & 0xFF,
                                     extended ? std::optional<int>(c.command & 0xFF) : std::nullopt));
    } else if (key == "FHTCMD") {
      // This key bypasses the queue: each pair leaves at once in a telegram of its own.
      const auto code = hexField(device, 0, 4);
      if (code)
        sendTo(interface,
               fhtTelegram(static_cast<std::uint16_t>(*code),
                           Bytes{static_cast<std::uint8_t>(c.reg), static_cast<std::uint8_t>(c.value)}));
    } else {
      fht_.add(address, Bytes{static_cast<std::uint8_t>(c.reg), static_cast<std::uint8_t>(c.value)},
               runtime_.clock().nowMs());
    }
  }
  // Checked after the loop, so the size is judged with all pairs of this call queued.
  fht_.flushIfFull();
}

// Here the whole address is the interface name, with no device part. Found means connected, not
// answered: a LAN unit that is still silent gives {1, 0}. A serial number above 0x7FFFFFFF comes
// out negative.
std::pair<int, int> Fhz1xxxDevice::getValue(const std::string& address, const std::string& key) {
  if (key != "FHTCODE" && key != "SERIALNO") return {0, 0};
  auto pick = [&](const UnitInfo& u) { return key == "FHTCODE" ? u.fhtCode : static_cast<int>(u.serial); };
  if (!lanAddress(address)) {
    std::lock_guard lock(usbMutex_);
    if (!usbOpen_) return {0, 0};
    return {1, pick(usb_)};
  }
  std::lock_guard lock(lanMutex_);
  for (const LanEntry& e : lan_)
    if (e.active && e.name == address) return {1, pick(e.info)};
  return {0, 0};
}

// Main loop.

void Fhz1xxxDevice::deliver(FhzEvents events) {
  for (FhzEvent& e : events) {
    if (e.road == Road::Target)
      runtime_.deliverToTarget(std::move(e.event));
    else
      runtime_.deliverToEngine(std::move(e.event), e.road == Road::EngineAlways);
  }
}

void Fhz1xxxDevice::processOne(std::int64_t nowMs) {
  // bufferSinceMs_ is the time since which the front of the buffer has been waiting, -1 for an
  // empty buffer. A part that waits from 10000 on is given up in the first turn after 10500.
  if (bufferSinceMs_ < 0) bufferSinceMs_ = nowMs;
  // A body that has not come whole within 500 ms is skipped.
  auto body = buffer_.take(nowMs - bufferSinceMs_ > 500);
  if (!body) {
    if (buffer_.empty()) bufferSinceMs_ = -1;
    return;
  }
  // What follows the taken body gets its own 500 ms.
  bufferSinceMs_ = buffer_.empty() ? -1 : nowMs;
  BufferAnswer answer;
  deliver(parser_.parse(*body, nowMs, &answer));
  // No target is passed with the answer, so the queue has to relate it to its own last query or
  // send.
  if (answer.room || answer.full) {
    std::lock_guard lock(fhtMutex_);
    if (answer.room) fht_.queriedTargetHasRoom();
    if (answer.full) fht_.lastSentTargetFull(nowMs);
  }
}

void Fhz1xxxDevice::minuteWork() {
  if (lanSeen_ || usbOpen_) {
    const std::int64_t now = runtime_.clock().localNow();
    const platform::DateParts d = platform::splitDate(now);
    const platform::TimeParts t = platform::splitTimeOfDay(now);
    const Bytes telegram = timeTelegram(d.year, d.month, d.day, t.hour, t.minute);
    sendTo("COM", telegram);
    sendLan("*", telegram);
    unitSeen_ = true;
    return;
  }
  if (unitSeen_) return;
  // The modulo carries the count over midnight: start 1435 and now 5 give 10 minutes. With no unit
  // seen since the start, the end flag is set at 16 minutes.
  const std::int64_t elapsed = ((lastMinute_ - startMinute_) % 1440 + 1440) % 1440;
  if (elapsed > 15) runtime_.state().end = true;
}

void Fhz1xxxDevice::lanPolls(std::int64_t nowMs) {
  if (!lanSeen_) return;
  // Telegrams are collected under the lock and sent after it, because sendLan takes lanMutex_
  // itself and may sleep.
  std::vector<std::pair<std::string, Bytes>> sends;
  {
    std::lock_guard lock(lanMutex_);
    for (LanEntry& e : lan_) {
      if (!e.active) continue;
      // Setting -1 makes this a single read per connection, whereas the status poll below repeats
      // about every 12 s until the unit has answered.
      if (e.registerReadAtMs >= 0 && nowMs >= e.registerReadAtMs) {
        e.registerReadAtMs = -1;
        sends.emplace_back(e.name, registerReadTelegram(4, 4));
      }
      if (!e.answered && nowMs - e.lastPollMs > 12000) {
        e.lastPollMs = nowMs;
        sends.emplace_back(e.name, statusPollTelegram());
      }
    }
  }
  for (auto& [name, telegram] : sends) sendLan(name, telegram);
}

void Fhz1xxxDevice::turn(std::int64_t nowMs) {
  if (usbOpen_) {
    // This scope must end before the queue's turn below, whose callbacks may lock usbMutex_ again
    // through sendTo.
    std::unique_lock lock(usbMutex_);
    if (port_.available() > 0) {
      if (usbReadTelegram(50)) usbActivitySecond_ = runtime_.clock().localSecondsOfDay();
    } else if (buffer_.empty()) {
      // Seconds of the day wrap at midnight: activity at 86000 and now 700 give -85300, which
      // becomes 1100 s idle and so causes a poll.
      const std::int64_t idle =
          ((runtime_.clock().localSecondsOfDay() - usbActivitySecond_) % 86400 + 86400) % 86400;
      if (idle > 1000 && !usbStatusPoll()) {
        say("Connection to USB-FHZ lost, try to restart\n");
        port_.close();
        usbOpen_ = false;
        if (!setUpUsb()) say("Error opening " + portPath_ + " (dev/ttyUSB0). \n");
      }
    }
  }
  if (!buffer_.empty()) {
    usbActivitySecond_ = runtime_.clock().localSecondsOfDay();
    processOne(nowMs);
  }
  {
    std::lock_guard lock(fhtMutex_);
    fht_.turn(nowMs);
  }
  const std::int64_t minute = runtime_.clock().localSecondsOfDay() / 60;
  // The first turn only notes the minute; minute work begins with the next change.
  if (startMinute_ < 0) startMinute_ = lastMinute_ = minute;
  if (minute != lastMinute_) {
    lastMinute_ = minute;
    minuteWork();
  }
  lanPolls(nowMs);
}

void xmlGetValue::execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) {
  const auto [found, value] = device_.getValue(textParam(params, 0), textParam(params, 1));
  // Clears any earlier type, so that the index assignments build a new array.
  result.invalidate();
  result[0] = found;
  result[1] = value;
}

int runFhz1xxxLink(const std::vector<std::string>& args) {
  const LinkSettings settings = LinkSettings::forProgram("Fhz1xxxLink");
  LinkRuntime runtime(fhz1xxxProfile(), EventStyle::Fhz, settings);
  const Fhz1xxxArgs a = parseFhz1xxxArgs(args);
  runtime.state().setEngineUrl(a.engineUrl);
  // A setting "COMn=path" names the device of a COM port name.
  const std::string path = settings.text(a.port, platform::serialPortPath(a.port));
  // Declared after runtime and before the two methods that refer to it, so it outlives them and is
  // gone before runtime.
  Fhz1xxxDevice device(runtime, path);
  xmlSetValue setValue(&runtime.server(), runtime.state(),
                       [&device](const std::string& a, const std::string& k, XmlRpc::XmlRpcValue& v) {
                         device.setValue(a, k, v);
                       });
  xmlGetValue getValue(&runtime.server(), device);
  // A serial failure is only reported; the program runs on for LAN units.
  if (!a.port.empty() && !device.openUsb()) say("Error opening COMPort " + a.port + "\n");
  return runtime.run(device);
}

}  // namespace links::fhz
