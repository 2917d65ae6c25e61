/*
 * Runs a small state machine over a connection's bytes: header byte, length bytes, then body. Its
 * state lives in the object, so a packet may be split at any byte across calls, and one call may
 * complete several. A fault stops the loop and stays set until reset, which a new connection needs
 * before its first bytes.
 */
#include "links/shelly/MqttFramer.h"

#include <algorithm>

namespace links::shelly {

namespace {

// The fixed flags of each type: 2 for PUBREL, SUBSCRIBE and UNSUBSCRIBE, 0
// for the others; PUBLISH carries its own.
bool flagsValid(int type, int flags) {
  if (type == 3) return true;
  if (type == 6 || type == 8 || type == 10) return flags == 2;
  return flags == 0;
}

}  // namespace

// Leaves maxPacket_ alone, so the configured limit outlives a reconnect.
void MqttFramer::reset() {
  stage_ = Stage::Header;
  status_ = Status::Ok;
  current_ = MqttPacket{};
  remaining_ = 0;
  lengthBytes_ = 0;
  multiplier_ = 1;
}

MqttFramer::Status MqttFramer::feed(const char* bytes, std::size_t count, std::vector<MqttPacket>& out) {
  std::size_t i = 0;
  while (status_ == Status::Ok && i < count) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    switch (stage_) {
      case Stage::Header:
        current_ = MqttPacket{};
        current_.type = b >> 4;
        current_.flags = b & 0x0F;
        if (current_.type == 0 || current_.type == 15 || !flagsValid(current_.type, current_.flags)) {
          status_ = Status::Malformed;
          break;
        }
        remaining_ = 0;
        lengthBytes_ = 0;
        multiplier_ = 1;
        stage_ = Stage::Length;
        ++i;
        break;
      case Stage::Length:
        // Seven bits per byte, lowest group first: C1 02 is 65 + 2 * 128 = 321.
        remaining_ += (b & 0x7F) * multiplier_;
        multiplier_ *= 128;
        ++lengthBytes_;
        ++i;
        if (b & 0x80) {
          // A fourth byte may not announce a fifth; this also keeps the sum within 32 bits.
          if (lengthBytes_ == 4) status_ = Status::Malformed;
          break;
        }
        // Checked before the reserve below, so an oversized announcement allocates nothing.
        if (remaining_ > maxPacket_) {
          status_ = Status::TooLarge;
          break;
        }
        if (remaining_ == 0) {
          // The moved-from packet is replaced when the next header byte arrives.
          out.push_back(std::move(current_));
          stage_ = Stage::Header;
        } else {
          current_.body.reserve(remaining_);
          stage_ = Stage::Body;
        }
        break;
      case Stage::Body: {
        // Takes no more than this packet still lacks; the remaining bytes start the next one.
        const std::size_t take = std::min<std::size_t>(remaining_ - current_.body.size(), count - i);
        current_.body.append(bytes + i, take);
        i += take;
        if (current_.body.size() == remaining_) {
          out.push_back(std::move(current_));
          stage_ = Stage::Header;
        }
        break;
      }
    }
  }
  return status_;
}

}  // namespace links::shelly
