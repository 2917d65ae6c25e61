#pragma once
// Cuts one connection's byte stream into MQTT packets: the type from the
// high nibble of the first byte, the remaining length in MQTT's
// variable-length form (up to four bytes), then that many bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace links::shelly {

struct MqttPacket {
  int type = 0;   // 1 CONNECT ... 14 DISCONNECT
  int flags = 0;  // low nibble of the first byte
  std::string body;
};

class MqttFramer {
 public:
  enum class Status { Ok, Malformed, TooLarge };

  explicit MqttFramer(std::size_t maxPacket = 64 * 1024) : maxPacket_(maxPacket) {}

  // Appends the bytes and moves every completed packet to out. After an
  // error the framer stays broken: the connection is to be dropped.
  Status feed(const char* bytes, std::size_t count, std::vector<MqttPacket>& out);
  void reset();
  // Part of a packet has arrived and the rest is awaited.
  bool midPacket() const { return stage_ != Stage::Header; }

 private:
  enum class Stage { Header, Length, Body };
  std::size_t maxPacket_;
  Stage stage_ = Stage::Header;
  Status status_ = Status::Ok;
  MqttPacket current_;
  std::uint32_t remaining_ = 0;
  int lengthBytes_ = 0;
  std::uint32_t multiplier_ = 1;
};

}  // namespace links::shelly
