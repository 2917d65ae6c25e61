#pragma once
// What a "setValue" call asks of the FHZ units: FS20 commands and FHT
// register writes, by the call's key and value.
#include <string>
#include <vector>

#include "xmlrpc/XmlRpcValue.h"

namespace links::fhz {

struct FhzCommand {
  enum Kind { Fs20, Fht } kind = Fs20;
  int command = 0;  // FS20: command, or command and extension byte above 255
  int reg = 0;      // FHT register
  int value = 0;    // FHT value
};

// Nothing for an unknown key or a value of the wrong type.
std::vector<FhzCommand> commandsFor(const std::string& key, XmlRpc::XmlRpcValue& value);

// Where a telegram goes: "unit:device" names a unit, ":device" or a text
// without ":" after its first character goes to every signed-on unit.
struct FhzAddress {
  std::string unit;  // empty: every signed-on unit
  std::string device;
};
FhzAddress splitFhzAddress(const std::string& address);

// "fs" + device + "%02X" (four digits above 255); empty when the device
// address is shorter than 6 characters. "fh" + device + register + "00" +
// value.
std::string commandText(const FhzCommand& command, const std::string& device);

}  // namespace links::fhz
