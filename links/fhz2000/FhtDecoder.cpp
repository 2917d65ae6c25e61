/*
 * Turns one register value into events for the engine, or stores it as the first half of a pair.
 * The second half is combined with the stored one if the line before it came from the same address
 * within the window.
 */
#include "links/fhz2000/FhtDecoder.h"

namespace links::fhz {

void FhtDecoder::decode(const std::string& address, int reg, int value, std::int64_t nowMs, FhzEvents& out) {
  const bool paired = seen_ && nowMs - lastMs_ < kPairWindowMs && address == lastAddress_;
  auto whole = [&](const char* key, int v) {
    out.push_back({LinkEvent::integer(address, key, v), Road::EngineAlways});
  };
  auto real = [&](const char* key, double v) {
    out.push_back({LinkEvent::real(address, key, v), Road::EngineAlways});
  };
  switch (reg) {
    case 0x3E:
      whole("FHTMODE", value);
      break;
    case 0x3F:
      pendingHigh_ = value;
      break;
    case 0x40:
      if (paired) whole("FHTKOFFER", pendingHigh_ * 256 + value);
      break;
    case 0x41:
      real("SETPOINT", value * 0.5);
      break;
    case 0x42:
      pendingLow_ = value;
      break;
    case 0x43:
      // Tenths of a degree, high byte second.
      if (paired) real("TEMPERATURE", (pendingLow_ + value * 256) * 0.1);
      break;
    case 0x44:
      if (value & 1) whole("LOWBAT", 0);
      whole("WINOPEN", value);
      break;
    case 0x82:
      real("FHTCOMFTEMP", value / 2);
      break;
    case 0x84:
      real("FHTLOWTEMP", value / 2);
      break;
    default:
      break;
  }
  // Must follow the switch, since paired compares with the previous line. Registers without an
  // event renew time and address too.
  seen_ = true;
  lastMs_ = nowMs;
  lastAddress_ = address;
}

}  // namespace links::fhz
