/*
 * Turns device reports received as XML-RPC calls into queue entries for the execution thread, and
 * holds the filters that decide which senders and which repeats get through. senderOfInterfaceId
 * first gives the system and bus; the value key then decides whether the report is posted as a
 * value, and with which type, becomes a status event or is dropped. SenderFilter guards its state
 * with a mutex; Fs20Filter has no lock, so calls to it must not overlap.
 */
#include "engine/services/DeviceIntake.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <string_view>

#include "engine/core/NumberText.h"
#include "engine/core/interp/DeviceEvents.h"
#include "engine/services/ClientEvents.h"

namespace engine::services {

using XmlRpc::XmlRpcValue;

namespace {

constexpr std::int64_t kRefusalLogEveryMs = 60 * 1000;
constexpr std::int32_t kIdPortOffset = 1930;
constexpr std::int32_t kLastHomeMaticBus = 9999;

std::int32_t numberOf(std::string_view text) {
  bool ok = true;
  return leadingInt32Checked(text, ok);
}

bool resolve(const std::string& host, std::uint32_t& out) {
  in_addr a{};
  if (::inet_pton(AF_INET, host.c_str(), &a) == 1) {
    out = ntohl(a.s_addr);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return false;
  // Of several addresses just the first is taken. The hints ask for AF_INET, which makes the cast
  // to sockaddr_in valid; host order is what accepts compares.
  out = ntohl(reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(list);
  return true;
}

// The catch-all conversion by XML-RPC type; false for types without one
// (date-time, base64, arrays and structs), whose events are dropped.
bool valueByType(XmlRpcValue& v, ValueRecord& out) {
  switch (v.getType()) {
    case XmlRpcValue::TypeBoolean:
      out = ValueRecord::list(static_cast<bool&>(v) ? 1 : 0);
      return true;
    case XmlRpcValue::TypeInt:
      out = ValueRecord::integer(static_cast<int&>(v));
      return true;
    case XmlRpcValue::TypeDouble:
      out = ValueRecord::realValue(static_cast<double&>(v));
      return true;
    case XmlRpcValue::TypeString:
      out = ValueRecord::textValue(static_cast<std::string&>(v));
      return true;
    default:
      return false;
  }
}

// Boolean true or integer 1: 1; boolean false or integer 0: 0; else -1.
int flagOf(XmlRpcValue& v) {
  if (v.getType() == XmlRpcValue::TypeBoolean) return static_cast<bool&>(v) ? 1 : 0;
  if (v.getType() == XmlRpcValue::TypeInt) {
    const int n = static_cast<int&>(v);
    return n == 0 || n == 1 ? n : -1;
  }
  return -1;
}

bool isOneOf(const std::string& key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void SenderFilter::setHosts(const std::vector<std::string>& hosts) {
  // Names are resolved before the lock is taken, because a slow lookup would otherwise hold up
  // accepts.
  std::vector<std::uint32_t> resolved;
  for (const std::string& host : hosts) {
    std::uint32_t a = 0;
    if (!host.empty() && resolve(host, a)) resolved.push_back(a);
  }
  std::lock_guard lock(mutex_);
  hosts_ = std::move(resolved);
}

bool SenderFilter::accepts(std::uint32_t address) const {
  if ((address >> 24) == 127) return true;
  std::lock_guard lock(mutex_);
  return std::find(hosts_.begin(), hosts_.end(), address) != hosts_.end();
}

bool SenderFilter::reportRefusal(std::uint32_t address, std::int64_t nowMs) {
  std::lock_guard lock(mutex_);
  if (address == lastRefused_ && lastRefusedMs_ != 0 && nowMs - lastRefusedMs_ < kRefusalLogEveryMs)
    return false;
  lastRefused_ = address;
  // 0 stands for no refusal yet, so a clock reading of 0 is kept as 1. A suppressed refusal does
  // not move the time, so one steady sender still gets a line each minute.
  lastRefusedMs_ = nowMs == 0 ? 1 : nowMs;
  return true;
}

std::string ipv4Text(std::uint32_t a) {
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." +
         std::to_string((a >> 8) & 255) + "." + std::to_string(a & 255);
}

bool Fs20Filter::admit(const std::string& address, std::int32_t value, std::int64_t nowMs) {
  // A dropped repeat does not renew atMs_: of equal events at 0, 100, 200, 300 and 400 ms the
  // first and the last are admitted. any_ keeps the initial field values from matching the first
  // event.
  if (any_ && address == address_ && value == value_ && nowMs - atMs_ <= kWindowMs) return false;
  any_ = true;
  address_ = address;
  value_ = value;
  atMs_ = nowMs;
  return true;
}

Sender senderOfInterfaceId(std::string id, bool centralsNamed) {
  if (!id.empty() && id.front() == '*') {
    const std::size_t amp = id.find('&');
    const std::string_view rest(id);
    // "*6000&2001" gives system 6000 and bus 2001; without "&" the bus is 0.
    return {numberOf(rest.substr(1, amp == std::string::npos ? std::string::npos : amp - 1)),
            amp == std::string::npos ? 0 : numberOf(rest.substr(amp + 1))};
  }
  if (id.starts_with("TK")) return {kSystemIp, 100};
  // With centrals named, "xx_71" is cut to "71", and 71 plus 1930 gives bus 2001 of the HomeMatic
  // system. An id of 10070 gives 12000 and thus the FHZ links, and 9000 gives 10930 as both system
  // and bus.
  if (centralsNamed && id.size() >= 3 && id[id.size() - 3] == '_') id = id.substr(id.size() - 2);
  const std::int32_t bus = numberOf(id) + kIdPortOffset;
  if (bus <= kLastHomeMaticBus) return {kSystemHomeMatic, bus};
  if (bus == kBusFhzLinks) return {kSystemFhz, kBusFhzLinks};
  return {bus, bus};
}

void takeDeviceEvent(EngineState& state, Fs20Filter& fs20, const std::string& id, const std::string& address,
                     const std::string& key, XmlRpcValue& value) {
  const Sender s = senderOfInterfaceId(id, state.counts.centrals.load() > 0);
  auto post = [&](const std::string& k, const ValueRecord& v) {
    interp::postDeviceEvent(state, address, k, v, s.bus, s.system);
  };
  auto status = [&](std::int32_t code) {
    interp::postDeviceStatusEvent(state, s.system, address, code, s.bus);
  };

  // Short and long presses are folded into the key "PRESS" with entries 1 and 2, so one device key
  // receives both.
  if (key == "PRESS_SHORT" || key == "PRESS") return post("PRESS", ValueRecord::list(1));
  if (key == "PRESS_LONG") return post("PRESS", ValueRecord::list(2));
  if (key == "SENSOR") return post(key, ValueRecord::list(static_cast<bool&>(value) ? 1 : 0));
  if (isOneOf(key, {"STATE", "STATE_UNCERTAIN", "RAINING", "SEQUENCE_OK", "MOTION"})) {
    // The library's typed access does not read a boolean as an int, so booleans are told apart
    // first; other types throw.
    const int n = value.getType() == XmlRpcValue::TypeBoolean ? (static_cast<bool&>(value) ? 1 : 0)
                                                              : static_cast<int&>(value);
    return post(key, ValueRecord::list(n));
  }
  if (key == "UNREACH" || key == "STICKY_UNREACH") {
    const int flag = flagOf(value);
    // Both ways go through the queue, so a clearing and a status of one
    // call list apply in their order.
    if (flag == 1) status(kStatusUnreachable);
    if (flag == 0) interp::postDeviceStatusCleared(state, address, kStatusUnreachable, s.bus, s.system);
    return;
  }
  if (isOneOf(key, {"LOWBAT", "LOW_BAT", "LOWBAT_REPORTING"})) {
    // Only a set flag is queued. The mark goes away when a later value report reaches
    // clearMarksOnReport.
    if (flagOf(value) == 1) status(kStatusLowBattery);
    return;
  }
  if (key == "ERROR") {
    if (static_cast<int&>(value) == 7) status(kStatusSabotage);
    return;
  }
  if (key == "ERROR_SABOTAGE") {
    if (static_cast<int&>(value) == 1) status(kStatusSabotage);
    return;
  }
  if (key == "SABOTAGE") {
    if (value.getType() == XmlRpcValue::TypeBoolean && static_cast<bool&>(value)) status(kStatusSabotage);
    return;
  }
  if (isOneOf(key, {"ERROR_POWER", "ERROR_BATTERY", "WINOPEN"}))
    return post(key, ValueRecord::list(static_cast<int&>(value)));
  if (key == "FS20") {
    // Read before admit is called, so a value of the wrong type cannot become the remembered
    // event.
    const std::int32_t n = static_cast<int&>(value);
    if (fs20.admit(address, n, state.clock.nowMs())) post(key, ValueRecord::integer(n));
    return;
  }
  // "IFSIGNON" asks for the FHT thermostats to be sent their resync
  // command, which goes out with the device commands.
  if (isOneOf(key, {"INSTALL_TEST", "IFSIGNON", "BOOT", "WORKING", "STICKY_SABOTAGE", "CONFIG_PENDING",
                    "ARM_STATE", "SECTION", "PROCESS", "ACTIVE_PROFILE"}))
    return;
  // Keys not named above are posted under their own name with the type the value brought.
  ValueRecord v;
  if (valueByType(value, v)) post(key, v);
}

void takeShellyEvent(EngineState& state, const std::string& device, const std::string& key,
                     XmlRpcValue& value) {
  // The type stays as reported, because fitting it to the object needs the holder and the state
  // texts, which finalStore has.
  ValueRecord v;
  if (valueByType(value, v)) interp::postDeviceEvent(state, device, key, v, kBusShelly, kSystemShelly);
}

void takeEnOceanEvent(EngineState& state, const std::string& id, const std::string& address,
                      const std::string& kind, std::int32_t fourth, std::int32_t fifth) {
  // The bus is the number before "Q": "14001Q2" gives 14001. Without a "Q", npos keeps the whole
  // id.
  const std::int32_t bus = numberOf(std::string_view(id).substr(0, id.find('Q')));
  auto post = [&](const std::string& a, const std::string& k, const ValueRecord& v) {
    interp::postDeviceEvent(state, a, k, v, bus, kSystemEnOcean);
  };
  if (kind == "F6") {
    // The fifth parameter becomes the channel: 3 from "AB12" is posted for "AB12:3" with entry 1.
    // 0 and below queue nothing.
    if (fifth > 0) post(address + ":" + std::to_string(fifth), kind, ValueRecord::list(1));
    return;
  }
  if (kind == "D5") return post(address, kind, ValueRecord::list(fifth));
  if (kind == "A5") return post(address, kind, ValueRecord::integer(fifth));
  if (kind == "IFSIGNON") return;
  post(address, kind, ValueRecord::integer(fourth));
}

}  // namespace engine::services
