// Feeds arbitrary bytes to the telegram reading of the FHZ 1000/1300/1350
// program: the unit answers at the front of a LAN block, the receive
// buffer with its framing and every telegram parser. The first byte splits
// the input into blocks.
#include <cstddef>
#include <cstdint>

#include "links/fhz1xxx/FhzTelegram.h"
#include "links/fhz1xxx/TelegramParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  links::fhz::TelegramBuffer buffer;
  links::fhz::TelegramParser parser;
  std::int64_t now = 0;
  const std::size_t block = 1 + data[0] % 48;
  for (std::size_t i = 1; i < size; i += block) {
    const std::size_t n = size - i < block ? size - i : block;
    unsigned sum = 0;
    const std::size_t from = links::fhz::takeUnitAnswers(
        data + i, n,
        [&](const std::uint8_t* body, std::size_t length) { sum += body[4] + body[length - 1]; });
    buffer.append(data + i + from, n - from);
    while (!buffer.empty()) {
      auto body = buffer.take(now % 3 == 0);
      if (body) {
        links::fhz::BufferAnswer answer;
        (void)parser.parse(*body, now, &answer);
      } else if (now % 3 != 0) {
        break;
      }
      now += 137;
    }
    (void)sum;
  }
  return 0;
}
