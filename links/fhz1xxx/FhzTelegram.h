#pragma once
// Telegrams of FHZ 1000/1300/1350 units: 0x81, a length byte and that many
// body bytes. Builders of what the program sends, and the receive buffer
// that the serial reader and the LAN connections fill.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace links::fhz {

using Bytes = std::vector<std::uint8_t>;

// The 8-bit sum of the bytes.
std::uint8_t byteSum(const std::uint8_t* bytes, std::size_t count);

Bytes fs20Telegram(std::uint32_t houseAndDevice, int command, std::optional<int> extension);
Bytes fhtTelegram(std::uint16_t deviceCode, const Bytes& pairs);
Bytes unitCommandTelegram(std::uint8_t command);
Bytes registerReadTelegram(std::uint8_t reg, std::uint8_t value);
// The key byte is the first code byte XOR the low byte of the serial number
// for firmware above 120, else XOR 0x55.
Bytes fhtCodeWriteTelegram(const Bytes& codes, int firmware, std::uint32_t serial);
Bytes statusPollTelegram();
Bytes timeTelegram(int year, int month, int day, int hour, int minute);

// A kind 0x04 body whose byte 1 is the sum of the bytes from offset 2 on.
bool checksumValid(const Bytes& body);

// Hands each whole status answer (body byte 4 0x1F, at least 10 bytes) and
// register answer (0x84, at least 11) at the front of a LAN block to the
// callback; returns where the rest of the block begins.
std::size_t takeUnitAnswers(const std::uint8_t* bytes, std::size_t count,
                            const std::function<void(const std::uint8_t* body, std::size_t length)>& answer);

class TelegramBuffer {
 public:
  static constexpr std::size_t kCapacity = 4096;
  static constexpr std::size_t kMaxBody = 32;

  // Appends what fits; true when nothing had to be left out.
  bool append(const std::uint8_t* bytes, std::size_t count);
  bool empty() const;
  void clear();
  // The next body. Bytes before the start byte are dropped; a body longer
  // than 32 bytes loses its start and length bytes; an unfinished body
  // waits, unless incomplete is set (then it is dropped the same way).
  std::optional<Bytes> take(bool dropIncomplete);

 private:
  mutable std::mutex mutex_;
  Bytes bytes_;
};

}  // namespace links::fhz
