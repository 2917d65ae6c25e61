/*
 * Decodes the bodies of packets a client sends and builds the bytes of the broker's answers. Each
 * reader walks the body once, front to back, through a bounds-checked cursor and gives up at the
 * first field that does not fit. The type and flags were already split off by the framer, so only
 * the body is parsed here, plus the flags of a PUBLISH for its QoS. The answers are complete
 * packets, ready to send.
 */
#include "links/shelly/MqttPackets.h"

namespace links::shelly {

namespace {

// Reads big-endian fields and length-prefixed strings from a body.
class BodyReader {
 public:
  // Keeps a reference, so the body must outlive the reader.
  explicit BodyReader(const std::string& body) : body_(body) {}
  bool u8(int& v) {
    if (pos_ + 1 > body_.size()) return false;
    v = static_cast<unsigned char>(body_[pos_++]);
    return true;
  }
  bool u16(std::uint16_t& v) {
    if (pos_ + 2 > body_.size()) return false;
    v = static_cast<std::uint16_t>((static_cast<unsigned char>(body_[pos_]) << 8) |
                                   static_cast<unsigned char>(body_[pos_ + 1]));
    pos_ += 2;
    return true;
  }
  // A failed read may already have passed the length prefix, so the caller must stop reading then.
  bool str(std::string& s) {
    std::uint16_t n = 0;
    if (!u16(n) || pos_ + n > body_.size()) return false;
    s.assign(body_, pos_, n);
    pos_ += n;
    return true;
  }
  // Takes what is left, possibly nothing, and leaves the reader at the end.
  std::string rest() {
    std::string r = body_.substr(pos_);
    pos_ = body_.size();
    return r;
  }
  bool atEnd() const { return pos_ == body_.size(); }

 private:
  const std::string& body_;
  std::size_t pos_ = 0;
};

// Takes integers so that values such as 0x90 and embedded zero bytes can be written plainly.
std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

// The answer to a packet with a two-byte identifier.
std::string acknowledgement(int first, std::uint16_t packetId) {
  return bytes({first, 0x02, packetId >> 8, packetId & 0xFF});
}

}  // namespace

// Lets the broker tell an MQTT client of an unsupported version, which gets an answer, from
// something that is no MQTT client.
bool knownProtocolName(const ConnectInfo& info) {
  return info.protocol == "MQTT" || info.protocol == "MQIsdp";
}

bool validTopicName(const std::string& topic) {
  if (topic.empty()) return false;
  for (std::size_t i = 0; i < topic.size();) {
    const auto b = static_cast<unsigned char>(topic[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F || b == '+' || b == '#') return false;
      ++i;
      continue;
    }
    // The length of the sequence and the lowest code point it may carry.
    const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    // Length 0 marks a stray continuation byte; a sequence running past the end is refused before
    // its bytes are read.
    if (length == 0 || b > 0xF4 || i + length > topic.size()) return false;
    // Keeps the payload bits of the lead byte: the mask is 1F, 0F or 07 for two, three or four
    // bytes. E2 82 AC starts with 2 and grows to 0x82, then 0x20AC.
    std::uint32_t code = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(topic[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    static constexpr std::uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, which would otherwise hide a forbidden character: C0 80 decodes to
    // 0, below the 0x80 that two bytes must reach. Surrogates and values above 10FFFF are no
    // characters either.
    if (code < kLowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // C1 control characters.
    if (code >= 0x80 && code <= 0x9F) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

bool servedProtocol(const ConnectInfo& info) {
  return (info.protocol == "MQTT" && info.level == 4) || (info.protocol == "MQIsdp" && info.level == 3);
}

std::optional<ConnectInfo> readConnect(const MqttPacket& packet) {
  BodyReader r(packet.body);
  int flags = 0;
  ConnectInfo info;
  if (!r.str(info.protocol) || !r.u8(info.level)) return std::nullopt;
  // Returns with the later fields at their defaults, so a caller must ask servedProtocol before
  // using them.
  if (!servedProtocol(info)) return info;
  if (!r.u8(flags) || !r.u16(info.keepAliveSeconds) || !r.str(info.clientId)) return std::nullopt;
  // The will is not kept, but it must be read past, because the user name and password follow it.
  if (flags & 0x04) {  // will topic and message
    std::string topic, message;
    if (!r.str(topic) || !r.str(message)) return std::nullopt;
  }
  // Absent stays distinct from empty: without its flag the optional holds nothing.
  if (flags & 0x80) {
    std::string user;
    if (!r.str(user)) return std::nullopt;
    info.user = user;
  }
  if (flags & 0x40) {
    std::string password;
    if (!r.str(password)) return std::nullopt;
    info.password = password;
  }
  return info;
}

std::optional<PublishInfo> readPublish(const MqttPacket& packet) {
  BodyReader r(packet.body);
  PublishInfo info;
  // Bits 1 and 2 hold the QoS: flags 4 give QoS 2. The value 3 is not allowed.
  info.qos = (packet.flags >> 1) & 3;
  if (info.qos == 3 || !r.str(info.topic)) return std::nullopt;
  // Only QoS 1 and 2 carry an identifier; reading one at QoS 0 would eat two bytes of the payload.
  if (info.qos > 0 && !r.u16(info.packetId)) return std::nullopt;
  info.payload = r.rest();
  return info;
}

std::optional<SubscribeInfo> readSubscribe(const MqttPacket& packet) {
  BodyReader r(packet.body);
  SubscribeInfo info;
  if (!r.u16(info.packetId)) return std::nullopt;
  // Filters are only counted, because the SUBACK needs one return code for each.
  while (!r.atEnd()) {
    std::string filter;
    int options = 0;
    if (!r.str(filter) || !r.u8(options)) return std::nullopt;
    ++info.filters;
  }
  if (info.filters == 0) return std::nullopt;
  return info;
}

std::optional<std::uint16_t> readPubrel(const MqttPacket& packet) {
  BodyReader r(packet.body);
  std::uint16_t id = 0;
  // The body must be exactly the two identifier bytes.
  if (!r.u16(id) || !r.atEnd()) return std::nullopt;
  return id;
}

std::optional<std::uint16_t> readUnsubscribe(const MqttPacket& packet) {
  BodyReader r(packet.body);
  std::uint16_t id = 0;
  if (!r.u16(id)) return std::nullopt;
  int filters = 0;
  // Unlike in SUBSCRIBE, no options byte follows a filter.
  while (!r.atEnd()) {
    std::string filter;
    if (!r.str(filter)) return std::nullopt;
    ++filters;
  }
  if (filters == 0) return std::nullopt;
  return id;
}

std::string connackBytes(int returnCode) {
  return bytes({0x20, 0x02, 0x00, returnCode});
}

// The inverse of the framer's length stage: 200 gives 72 with the continuation bit, C8, then 01.
// The loop runs at least once, so length 0 still yields one byte.
std::string remainingLengthBytes(std::size_t length) {
  std::string s;
  do {
    unsigned char b = length % 128;
    length /= 128;
    if (length > 0) b |= 0x80;
    s += static_cast<char>(b);
  } while (length > 0);
  return s;
}

std::string subackBytes(std::uint16_t packetId, int filters) {
  std::string s(1, static_cast<char>(0x90));
  // Two identifier bytes plus one code per filter; from 126 filters on the length itself takes two
  // bytes.
  s += remainingLengthBytes(2 + static_cast<std::size_t>(filters));
  s += static_cast<char>(packetId >> 8);
  s += static_cast<char>(packetId & 0xFF);
  s.append(static_cast<std::size_t>(filters), '\0');
  return s;
}

std::string pubackBytes(std::uint16_t packetId) {
  return acknowledgement(0x40, packetId);
}

std::string pubrecBytes(std::uint16_t packetId) {
  return acknowledgement(0x50, packetId);
}

std::string pubcompBytes(std::uint16_t packetId) {
  return acknowledgement(0x70, packetId);
}

std::string unsubackBytes(std::uint16_t packetId) {
  return acknowledgement(0xB0, packetId);
}

std::string pingrespBytes() {
  return bytes({0xD0, 0x00});
}

}  // namespace links::shelly
