/*
 * Turns a queued command record into one blocking XML-RPC "setValue" call. The record's system,
 * bus and interface index select the host and port, and its datapoint name and value type select
 * the form of the value. A record without a target or a sendable value is dropped before a client
 * is created. datapointTarget answers the same routing question without sending.
 */
#include "engine/core/interp/DatapointSender.h"

#include <string>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcValue.h"

namespace engine::interp {

namespace {

constexpr std::int32_t kSystemCentral = 6000;
constexpr std::int32_t kSystemHttpDevice = 10000;
constexpr std::int32_t kBusGateway = 14000;

// host:port of the record's interface; empty when there is none.
std::string targetOf(const EngineState& state, const std::vector<InterfaceTarget>& interfaces,
                     const CommandRecord& c) {
  // An index outside the list gives null, which the branches below turn into an empty target.
  const InterfaceTarget* itf =
      c.interfaceIndex >= 0 && static_cast<std::size_t>(c.interfaceIndex) < interfaces.size()
          ? &interfaces[static_cast<std::size_t>(c.interfaceIndex)]
          : nullptr;
  // The order matters: an HTTP device uses its own address and port whatever its bus or interface
  // says.
  if (c.system == kSystemHttpDevice) return c.address + ":" + std::to_string(c.addressPort);
  if (c.bus == kBusGateway) return itf ? itf->hostAddress + ":" + std::to_string(itf->port) : std::string();
  if (c.interfaceIndex == -1) {
    if (state.config.centralAddress.empty()) return {};
    return state.config.centralAddress + ":" + std::to_string(c.bus);
  }
  // Here the bus number serves as the port: host "h" with bus 2001 gives "h:2001".
  return itf ? itf->hostAddress + ":" + std::to_string(c.bus) : std::string();
}

// These datapoints go out as a double even when the value is held as a whole number, so 1 is sent
// as 1.0.
bool realDatapoint(const CommandRecord& c) {
  const std::string& d = c.datapoint;
  return d == "SETPOINT" || d == "SET_TEMPERATURE" || d == "SET_POINT_TEMPERATURE" ||
         (c.system == kSystemCentral && (d == "LEVEL" || d == "LEVEL_2"));
}

// The value as the device takes it; false when its type cannot be sent.
bool valueOf(const CommandRecord& c, XmlRpc::XmlRpcValue& out) {
  const ValueRecord& v = c.value;
  if (realDatapoint(c)) {
    out = v.type == ValueType::Real ? v.real : static_cast<double>(v.number);
    return true;
  }
  if (c.datapoint == "SUBMIT" || c.datapoint == "TEXT") {
    // An empty or absent text is sent as a single blank.
    out = v.text && !v.text->empty() ? *v.text : std::string(" ");
    return true;
  }
  switch (v.type) {
    case ValueType::Boolean:
      // Only the low byte counts, so 256 is sent as false.
      out = (v.number & 0xFF) != 0;
      return true;
    case ValueType::List:
    case ValueType::Integer:
      out = static_cast<int>(v.number);
      return true;
    case ValueType::Real:
      out = v.real;
      return true;
    case ValueType::Text: {
      const std::string t = v.text.value_or(std::string());
      // The words TRUE and FALSE leave as booleans, not as strings.
      if (t == "TRUE" || t == "FALSE")
        out = t == "TRUE";
      else
        out = t;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::string datapointTarget(const EngineState& state, const std::vector<InterfaceTarget>& interfaces,
                            const CommandRecord& command) {
  if (command.address.empty() || command.address[0] != '@') return targetOf(state, interfaces, command);
  // Works on a copy, so the caller's record keeps its "@". sendDatapointWrite removes it from the
  // record it was given.
  CommandRecord c = command;
  c.address.erase(0, 1);
  return targetOf(state, interfaces, c);
}

bool sendDatapointWrite(const EngineState& state, const std::vector<InterfaceTarget>& interfaces,
                        CommandRecord& c, int connectMs, int answerMs) {
  if (state.run.noHardware.load()) return false;
  if (!c.address.empty() && c.address[0] == '@') c.address.erase(0, 1);
  if (c.address.empty() || c.address == " ") return false;
  const std::string target = targetOf(state, interfaces, c);
  if (target.empty()) return false;
  XmlRpc::XmlRpcValue params;
  params[0] = c.address;
  params[1] = c.datapoint;
  XmlRpc::XmlRpcValue value;
  if (!valueOf(c, value)) return false;
  params[2] = value;
  XmlRpc::XmlRpcClient client(("xmlrpc://" + target).c_str());
  client.setConnectTimeout(connectMs);
  client.setAnswerTimeout(answerMs);
  XmlRpc::XmlRpcValue result;
  // execute can succeed and still bring back a fault answer, so both are tested.
  return client.execute("setValue", params, result) && !client.isFault();
}

}  // namespace engine::interp
