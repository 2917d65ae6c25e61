#pragma once
// The packets of the broker subset: what is read from CONNECT, PUBLISH and
// SUBSCRIBE bodies, and the answers.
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
  kSubscribe = 8,
  kSuback = 9,
  kPingreq = 12,
  kPingresp = 13,
  kDisconnect = 14,
};

struct ConnectInfo {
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
std::optional<ConnectInfo> readConnect(const MqttPacket& packet);
std::optional<PublishInfo> readPublish(const MqttPacket& packet);
std::optional<SubscribeInfo> readSubscribe(const MqttPacket& packet);

// A remaining length in MQTT's variable-length form (1 to 4 bytes).
std::string remainingLengthBytes(std::size_t length);

// CONNACK 20 02 00 code.
std::string connackBytes(int returnCode);
// SUBACK 90, length, identifier, one granted QoS 0 per filter.
std::string subackBytes(std::uint16_t packetId, int filters);
std::string pubackBytes(std::uint16_t packetId);
std::string pingrespBytes();

}  // namespace links::shelly
