#pragma once
// The packets of the broker subset (MQTT 3.1 and 3.1.1): what is read from
// CONNECT, PUBLISH, PUBREL, SUBSCRIBE and UNSUBSCRIBE bodies, and the
// answers.
#include <cstdint>
#include <optional>
#include <string>

#include "links/shelly/MqttFramer.h"

namespace links::shelly {

enum MqttType {
  kConnect = 1,
  kConnack = 2,
  kPublish = 3,
  kPuback = 4,
  kPubrec = 5,
  kPubrel = 6,
  kPubcomp = 7,
  kSubscribe = 8,
  kSuback = 9,
  kUnsubscribe = 10,
  kUnsuback = 11,
  kPingreq = 12,
  kPingresp = 13,
  kDisconnect = 14,
};

// CONNACK return codes.
inline constexpr int kConnackAccepted = 0;
inline constexpr int kConnackBadVersion = 1;
inline constexpr int kConnackBadLogin = 4;

struct ConnectInfo {
  // Protocol name and level: "MQTT" 4 (3.1.1) or "MQIsdp" 3 (3.1) are
  // served; the rest is read only for these two.
  std::string protocol;
  int level = 0;
  std::uint16_t keepAliveSeconds = 0;
  std::string clientId;
  std::optional<std::string> user;
  std::optional<std::string> password;
};

struct PublishInfo {
  std::string topic;
  std::string payload;
  int qos = 0;
  std::uint16_t packetId = 0;
};

struct SubscribeInfo {
  std::uint16_t packetId = 0;
  int filters = 0;
};

// Each reader answers nothing for a body that breaks its layout.
// readConnect reads a CONNECT of another protocol level only up to its
// level (its later fields may be laid out otherwise).
std::optional<ConnectInfo> readConnect(const MqttPacket& packet);
// "MQTT" or "MQIsdp", whatever the level.
bool knownProtocolName(const ConnectInfo& info);
bool servedProtocol(const ConnectInfo& info);
// A topic a PUBLISH may carry: not empty, well-formed UTF-8 without NUL,
// control characters or the wildcards "+" and "#".
bool validTopicName(const std::string& topic);
std::optional<PublishInfo> readPublish(const MqttPacket& packet);
std::optional<SubscribeInfo> readSubscribe(const MqttPacket& packet);
// The packet identifier of a PUBREL or UNSUBSCRIBE (an UNSUBSCRIBE must
// name at least one filter).
std::optional<std::uint16_t> readPubrel(const MqttPacket& packet);
std::optional<std::uint16_t> readUnsubscribe(const MqttPacket& packet);

// A remaining length in MQTT's variable-length form (1 to 4 bytes).
std::string remainingLengthBytes(std::size_t length);

// CONNACK 20 02 00 code.
std::string connackBytes(int returnCode);
// SUBACK 90, length, identifier, one granted QoS 0 per filter.
std::string subackBytes(std::uint16_t packetId, int filters);
// PUBACK 40, PUBREC 50, PUBCOMP 70 and UNSUBACK B0: 02 and the identifier.
std::string pubackBytes(std::uint16_t packetId);
std::string pubrecBytes(std::uint16_t packetId);
std::string pubcompBytes(std::uint16_t packetId);
std::string unsubackBytes(std::uint16_t packetId);
std::string pingrespBytes();

}  // namespace links::shelly
