#pragma once
// Received telegram bodies: the repeat filter, the FS20, HMS, FHT and
// weather parsers, and the unit's answers about its FHT send buffer.
#include <cstdint>

#include "links/fhz1xxx/FhzTelegram.h"
#include "links/fhz2000/FhtDecoder.h"
#include "links/fhz2000/FhzEvents.h"

namespace links::fhz {

struct BufferAnswer {
  bool room = false;  // 0x85 answer with more than 6 free: the target queried last has room
  bool full = false;  // 0xC4: the target of the last FHT telegram is full
};

class TelegramParser {
 public:
  static constexpr std::int64_t kRepeatMs = 500;

  // Events of one body (roads: Target, or Engine under the gate).
  FhzEvents parse(const Bytes& body, std::int64_t nowMs, BufferAnswer* answer = nullptr);

 private:
  bool repeated(const Bytes& body, std::int64_t nowMs);
  void fs20(const Bytes& b, FhzEvents& out);
  void hms(const Bytes& b, FhzEvents& out);
  void fht(const Bytes& b, std::int64_t nowMs, FhzEvents& out);
  void weather(const Bytes& b, FhzEvents& out);

  Bytes last_;
  std::int64_t lastMs_ = 0;
  bool haveLast_ = false;
  FhtDecoder fhtDecoder_;
};

}  // namespace links::fhz
