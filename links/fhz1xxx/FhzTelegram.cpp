/*
 * Builds the telegrams sent to the units and cuts received bytes back into bodies. The builders
 * put their payload together and pass it to withSum, which adds start byte, length, kind and sum;
 * the status poll is a fixed telegram instead. On the receiving side takeUnitAnswers picks answers
 * from the front of a raw block, and TelegramBuffer, under its own mutex, collects bytes from
 * several threads until a body is whole.
 */
#include "links/fhz1xxx/FhzTelegram.h"

#include <algorithm>

namespace links::fhz {

// Overflow is cut off, so the result is the sum modulo 256: 0xFF + 0x02 gives 0x01.
std::uint8_t byteSum(const std::uint8_t* bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(sum);
}

namespace {

// 0x81, length, kind, SUM of what follows, then the rest.
Bytes withSum(std::uint8_t kind, const Bytes& rest) {
  // The length also counts the kind and sum bytes: a payload of 3 bytes gives length 5 and a
  // telegram of 7 bytes.
  Bytes t{0x81, static_cast<std::uint8_t>(rest.size() + 2), kind, byteSum(rest.data(), rest.size())};
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

}  // namespace

Bytes fs20Telegram(std::uint32_t houseAndDevice, int command, std::optional<int> extension) {
  Bytes rest{0x02,
             0x01,
             0x01,
             static_cast<std::uint8_t>(houseAndDevice >> 16),
             static_cast<std::uint8_t>(houseAndDevice >> 8),
             static_cast<std::uint8_t>(houseAndDevice),
             static_cast<std::uint8_t>(command)};
  if (extension) rest.push_back(static_cast<std::uint8_t>(*extension));
  return withSum(0x04, rest);
}

Bytes fhtTelegram(std::uint16_t deviceCode, const Bytes& pairs) {
  Bytes rest{0x02, 0x01, 0x83, static_cast<std::uint8_t>(deviceCode >> 8),
             static_cast<std::uint8_t>(deviceCode)};
  rest.insert(rest.end(), pairs.begin(), pairs.end());
  return withSum(0x04, rest);
}

Bytes unitCommandTelegram(std::uint8_t command) {
  Bytes rest{0xC9, 0x01, command};
  if (command == 0x96) rest.push_back(0x02);
  return withSum(0x04, rest);
}

Bytes registerReadTelegram(std::uint8_t reg, std::uint8_t value) {
  return withSum(0x04, Bytes{0xC9, 0x01, 0x84, static_cast<std::uint8_t>(reg ^ 0x55), reg, value});
}

Bytes fhtCodeWriteTelegram(const Bytes& codes, int firmware, std::uint32_t serial) {
  const std::uint8_t first = codes.empty() ? 0 : codes[0];
  // With firmware 121, first code byte 0x12 and a serial number ending in 0x34 the key is 0x26;
  // with firmware 120 it is 0x12 ^ 0x55 = 0x47.
  const std::uint8_t key = firmware > 120 ? first ^ static_cast<std::uint8_t>(serial) : first ^ 0x55;
  Bytes rest{0xC9, 0x01, 0x83, key, 0x01, static_cast<std::uint8_t>(codes.size())};
  rest.insert(rest.end(), codes.begin(), codes.end());
  return withSum(0x04, rest);
}

Bytes statusPollTelegram() {
  // Byte 3 is the sum of the four bytes after it: 0x02 + 0x01 + 0x1F + 0x0A = 0x2C. It must be
  // changed along with them.
  return {0x81, 0x06, 0xC9, 0x2C, 0x02, 0x01, 0x1F, 0x0A};
}

Bytes timeTelegram(int year, int month, int day, int hour, int minute) {
  // The year travels in one byte as the offset from 2000, so 2024 is sent as 24.
  return withSum(0xC9, Bytes{0x02, 0x01, 0x61, static_cast<std::uint8_t>(year - 2000),
                             static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day),
                             static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute)});
}

bool checksumValid(const Bytes& body) {
  return body.size() >= 3 && body[1] == byteSum(body.data() + 2, body.size() - 2);
}

std::size_t takeUnitAnswers(const std::uint8_t* bytes, std::size_t count,
                            const std::function<void(const std::uint8_t* body, std::size_t length)>& answer) {
  std::size_t from = 0;
  for (;;) {
    std::size_t start = from;
    while (start < count && bytes[start] != 0x81) ++start;
    if (start + 2 > count) break;
    const std::size_t length = bytes[start + 1];
    const std::uint8_t* body = bytes + start + 2;
    // The length tests come first, so that bytes 0 and 4 are read only inside the block. A break
    // leaves from behind the last answer, so a cut-off or different telegram stays in the rest as
    // a whole.
    if (start + 2 + length > count || length < 10 || body[0] != 0xC9) break;
    if (!(body[4] == 0x1F || (body[4] == 0x84 && length >= 11))) break;
    answer(body, length);
    from = start + 2 + length;
  }
  return from;
}

bool TelegramBuffer::append(const std::uint8_t* bytes, std::size_t count) {
  std::lock_guard lock(mutex_);
  // bytes_ never grows past kCapacity, so this subtraction cannot wrap.
  const std::size_t room = kCapacity - bytes_.size();
  bytes_.insert(bytes_.end(), bytes, bytes + std::min(room, count));
  return count <= room;
}

bool TelegramBuffer::empty() const {
  std::lock_guard lock(mutex_);
  return bytes_.empty();
}

void TelegramBuffer::clear() {
  std::lock_guard lock(mutex_);
  bytes_.clear();
}

std::optional<Bytes> TelegramBuffer::take(bool dropIncomplete) {
  std::lock_guard lock(mutex_);
  const auto start = std::find(bytes_.begin(), bytes_.end(), 0x81);
  // Fewer than 3 bytes cannot hold start, length and a first body byte, so the length is not
  // looked at yet.
  if (start == bytes_.end() || bytes_.end() - start < 3) {
    if (start == bytes_.end() || dropIncomplete)
      bytes_.clear();
    else
      bytes_.erase(bytes_.begin(), start);
    return std::nullopt;
  }
  const std::size_t length = start[1];
  const std::size_t have = static_cast<std::size_t>(bytes_.end() - start) - 2;
  if (length > kMaxBody || length == 0 || (have < length && dropIncomplete)) {
    // Only start and length go, not the bytes behind them: the 0x81 may have been a data byte, and
    // a real telegram may begin right after it. The next call searches on from there.
    bytes_.erase(bytes_.begin(), start + 2);
    return std::nullopt;
  }
  if (have < length) {
    bytes_.erase(bytes_.begin(), start);
    return std::nullopt;
  }
  Bytes body(start + 2, start + 2 + static_cast<std::ptrdiff_t>(length));
  bytes_.erase(bytes_.begin(), start + 2 + static_cast<std::ptrdiff_t>(length));
  return body;
}

}  // namespace links::fhz
