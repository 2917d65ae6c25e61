/*
 * Turns a key and a typed value into telegram text. commandsFor picks the FS20 or FHT commands,
 * and commandText writes each one for the device that splitFhzAddress cut from the address. No
 * state is kept, and an empty list or an empty text means there is nothing to send.
 */
#include "links/fhz2000/FhzCommands.h"

#include <cstdio>

namespace links::fhz {

using XmlRpc::XmlRpcValue;

std::vector<FhzCommand> commandsFor(const std::string& key, XmlRpcValue& value) {
  auto fs20 = [](int c) { return std::vector<FhzCommand>{{FhzCommand::Fs20, c, 0, 0}}; };
  auto fht = [](int reg, int v) { return FhzCommand{FhzCommand::Fht, 0, reg, v & 0xFF}; };
  if (key == "SETPOINT") {
    if (value.getType() != XmlRpcValue::TypeDouble) return {};
    // The value counts in halves, cut toward zero: 21.5 gives 43, sent as 2B.
    return {fht(0x41, static_cast<int>(static_cast<double&>(value) * 2))};
  }
  if (value.getType() != XmlRpcValue::TypeInt) return {};
  const int v = static_cast<int&>(value);
  if (key == "ISTATE" || key == "SHUTSTATE") return fs20(v != 0 ? 0x11 : 0);
  if (key == "FS20" || key == "ILEVEL") return fs20(v);
  if (key == "STOP") return fs20(0x12);
  if (key == "PRESS") return fs20(v == 1 ? 0x11 : v);
  if (key == "FHTMODE") return {fht(0x3E, v)};
  // A 16-bit value needs two registers, high byte first: 0x1234 writes 12 to 3F, then 34 to 40.
  if (key == "FHTKOFFER") return {fht(0x3F, v >> 8), fht(0x40, v)};
  if (key == "FHTCMD") return {fht((v >> 8) & 0xFF, v)};
  return {};
}

FhzAddress splitFhzAddress(const std::string& address) {
  FhzAddress a;
  const std::size_t colon = address.find(':');
  if (colon != std::string::npos && colon > 0) {
    a.unit = address.substr(0, colon);
    a.device = address.substr(colon + 1);
  } else if (colon != std::string::npos) {
    a.device = address.substr(colon + 1);
  }
  return a;
}

std::string commandText(const FhzCommand& c, const std::string& device) {
  char tail[16];
  if (c.kind == FhzCommand::Fs20) {
    // An address without a colon has an empty device, so its FS20 command ends here.
    if (device.size() < 6) return {};
    std::snprintf(tail, sizeof tail, c.command > 255 ? "%04X" : "%02X", c.command & 0xFFFF);
    return "fs" + device + tail;
  }
  std::snprintf(tail, sizeof tail, "%02X00%02X", c.reg & 0xFF, c.value & 0xFF);
  return "fh" + device + tail;
}

}  // namespace links::fhz
