/*
 * Builds packets from the inside out: u16 and str encode the fields, packet puts the first byte
 * and the length in front, and the named builders fill the bodies. Nothing is validated, so tests
 * can build broken packets too.
 */
#pragma once
// MQTT 3.1.1 packets as a client sends them, for the tests.
#include <cstdint>
#include <string>

#include "links/shelly/MqttPackets.h"

namespace shellytest {

inline std::string u16(std::size_t n) {
  // High byte first, as MQTT sends it: 0x1234 becomes 12 34.
  return {static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)};
}
inline std::string str(const std::string& s) {
  return u16(s.size()) + s;
}

inline std::string packet(int first, const std::string& body) {
  return std::string(1, static_cast<char>(first)) + links::shelly::remainingLengthBytes(body.size()) + body;
}

// A CONNECT of any protocol name and level; keepAlive in seconds.
inline std::string connectAs(const std::string& protocol, int level, int keepAlive,
                             const std::string& clientId = "shelly1-AB12", const std::string* user = nullptr,
                             const std::string* password = nullptr) {
  // 0x02 asks for a clean session; 0x80 and 0x40 announce user and password, which must follow the
  // client id in that order.
  int flags = 0x02 | (user ? 0x80 : 0) | (password ? 0x40 : 0);
  std::string body = str(protocol) + std::string(1, static_cast<char>(level)) +
                     std::string(1, static_cast<char>(flags)) + u16(keepAlive) + str(clientId);
  if (user) body += str(*user);
  if (password) body += str(*password);
  return packet(0x10, body);
}

inline std::string connect(const std::string& clientId = "shelly1-AB12", const std::string* user = nullptr,
                           const std::string* password = nullptr) {
  return connectAs("MQTT", 4, 60, clientId, user, password);
}

inline std::string publish(const std::string& topic, const std::string& payload, int qos = 0,
                           std::uint16_t id = 1, bool retain = false) {
  std::string body = str(topic);
  // A QoS 0 publication has no identifier, so id is ignored then.
  if (qos > 0) body += u16(id);
  return packet(0x30 | (qos << 1) | (retain ? 1 : 0), body + payload);
}

inline std::string subscribe(std::uint16_t id, std::initializer_list<std::string> filters) {
  std::string body = u16(id);
  // The added character is the requested QoS 0; as a string literal "\0" it would append nothing.
  for (const auto& f : filters) body += str(f) + '\0';
  return packet(0x82, body);
}

inline std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

}  // namespace shellytest
