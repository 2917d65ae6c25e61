// Feeds arbitrary bytes to the broker's per-connection handling: framer,
// packet readers, topic text and message parser. The first byte splits the
// input into blocks as the socket would deliver them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "links/shelly/ShellyBroker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  links::shelly::BrokerOptions options;
  options.slots = 1;
  options.maxPacket = 8192;
  std::size_t answered = 0;
  links::shelly::ShellyBroker broker(
      options,
      [&](int, const std::string& b) {
        answered += b.size();
        return true;
      },
      [](int) {}, [](links::shelly::ShellyEvent e) { (void)e; }, [](const std::string&) {});
  broker.onConnect(0, "127.0.0.1");
  const std::size_t block = 1 + data[0] % 64;
  for (std::size_t i = 1; i < size; i += block) {
    const std::size_t n = size - i < block ? size - i : block;
    broker.onData(0, reinterpret_cast<const char*>(data + i), static_cast<int>(n));
  }
  broker.onDisconnect(0);
  return 0;
}
