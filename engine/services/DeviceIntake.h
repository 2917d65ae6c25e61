#pragma once
// What the device event methods do on the server thread: check the sender,
// work out the system and bus of the interface id, translate the reported
// value and queue it for the execution thread.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/services/ExecutionAccess.h"
#include "xmlrpc/XmlRpcValue.h"

namespace engine::services {

inline constexpr std::int32_t kSystemIp = 1000;
inline constexpr std::int32_t kSystemFhz = 2000;
inline constexpr std::int32_t kSystemHomeMatic = 6000;
inline constexpr std::int32_t kSystemEnOcean = 14000;
inline constexpr std::int32_t kSystemShelly = 20000;
inline constexpr std::int32_t kBusShelly = 20000;
inline constexpr std::int32_t kBusFhzLinks = 12000;

inline constexpr std::int32_t kStatusUnreachable = 2;
inline constexpr std::int32_t kStatusLowBattery = 4;
inline constexpr std::int32_t kStatusSabotage = 8;

// The hosts that may report device events: loopback and the hosts that the
// program file names for its central, interfaces and modules.
class SenderFilter {
 public:
  // Numeric IPv4 texts are taken as they are, names are resolved once
  // here; empty texts and names that do not resolve are skipped.
  void setHosts(const std::vector<std::string>& hosts);
  // address in host order; loopback (127.0.0.0/8) always passes.
  bool accepts(std::uint32_t address) const;
  // True when a refusal of this address is to be logged: once per address
  // and minute, so a flood writes few lines.
  bool reportRefusal(std::uint32_t address, std::int64_t nowMs);

 private:
  mutable std::mutex mutex_;
  std::vector<std::uint32_t> hosts_;
  std::uint32_t lastRefused_ = 0;
  std::int64_t lastRefusedMs_ = 0;
};

std::string ipv4Text(std::uint32_t address);

// The FS20 repeat filter of the "event" method: the last queued FS20 event.
class Fs20Filter {
 public:
  static constexpr std::int64_t kWindowMs = 300;
  // True when the event is to be queued (and is remembered as the last).
  bool admit(const std::string& address, std::int32_t value, std::int64_t nowMs);

 private:
  bool any_ = false;
  std::string address_;
  std::int32_t value_ = 0;
  std::int64_t atMs_ = 0;
};

struct Sender {
  std::int32_t system = 0;
  std::int32_t bus = 0;
};

// System and bus of an "event" interface id; centralsNamed: the program
// file names at least one central interface.
Sender senderOfInterfaceId(std::string id, bool centralsNamed);

// Everything "event" does with its four parameters; a value of the wrong
// type for its key throws the library's type error before anything is
// queued.
void takeDeviceEvent(EngineState& state, Fs20Filter& fs20, const std::string& id, const std::string& address,
                     const std::string& key, XmlRpc::XmlRpcValue& value);
// "shellyevt" with the device name, the value key and the value.
void takeShellyEvent(EngineState& state, const std::string& device, const std::string& key,
                     XmlRpc::XmlRpcValue& value);
// "enoevent" with its interface id, address, telegram kind and its fourth
// and fifth parameters (the sixth is read and not used).
void takeEnOceanEvent(EngineState& state, const std::string& id, const std::string& address,
                      const std::string& kind, std::int32_t fourth, std::int32_t fifth);

}  // namespace engine::services
