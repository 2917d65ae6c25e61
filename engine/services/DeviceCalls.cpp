/*
 * Plans how a command record is carried out, without sending anything itself. planDeviceCall plans
 * a getValue for read-backs and otherwise picks the call by the record's system: setValue,
 * putParamset, setvalueidx or setvalueipadr. planJobRequest builds request URLs for two kinds of
 * record that planDeviceCall leaves without a call. The call planners settle host and port and the
 * type in which the value is sent, since the same number may go out as boolean, integer, double or
 * text. An empty optional means that nothing is to be sent.
 */
#include "engine/services/DeviceCalls.h"

#include <cstdio>

#include <cctype>

#include "format/TextCodes.h"

namespace engine::services {

using XmlRpc::XmlRpcValue;

namespace {

constexpr std::int32_t kSystemHomeMatic = 6000;
constexpr std::int32_t kBusFhz = 12000;
constexpr std::int32_t kBusEnOcean = 14000;
constexpr std::int32_t kObjectPress = -99;

// The type for datapoints without a rule of their own. Text that is exactly "TRUE" or "FALSE" goes
// out as a boolean, other text unchanged; a type not listed gives nothing, and the caller then
// plans no call.
std::optional<XmlRpcValue> byType(const ValueRecord& v) {
  switch (v.type) {
    case ValueType::Boolean:
      // Only the low byte counts: 256 is false, 257 is true.
      return XmlRpcValue((v.number & 0xFF) != 0);
    case ValueType::List:
    case ValueType::Integer:
      return XmlRpcValue(static_cast<int>(v.number));
    case ValueType::Real:
      return XmlRpcValue(v.real);
    case ValueType::Text: {
      const std::string t = v.text.value_or("");
      if (t == "TRUE") return XmlRpcValue(true);
      if (t == "FALSE") return XmlRpcValue(false);
      return XmlRpcValue(t);
    }
    default:
      return std::nullopt;
  }
}

// A real is cut towards zero: 2.9 gives 2 and -2.9 gives -2. Every other type, text included, uses
// the number field.
int intPayload(const ValueRecord& v) {
  return v.type == ValueType::Real ? static_cast<int>(v.real) : static_cast<int>(v.number);
}
double doublePayload(const ValueRecord& v) {
  // Goes through 32 signed bits, so a number whose low 32 bits are all set becomes -1.0.
  return v.type == ValueType::Real ? v.real : static_cast<double>(static_cast<std::int32_t>(v.number));
}
std::string textOrBlank(const ValueRecord& v) {
  return v.text && !v.text->empty() ? *v.text : std::string(" ");
}

// Field n (from 1) at ",", at most `width` characters.
std::string commaField(const std::string& text, int n, std::size_t width) {
  // In "12,,7" field 1 is "12", field 2 is empty and field 3 is "7"; field 4 is empty too, as
  // there is no third comma.
  std::size_t start = 0;
  for (int k = 1; k < n; ++k) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) return std::string();
    start = comma + 1;
  }
  const std::size_t end = text.find(',', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start).substr(0, width);
}
// Reads two characters at most, so "123" gives 12. The fallback stands in for an empty or absent
// field only; a field that does not start with a number gives 0.
int fieldInt(const std::string& text, int n, const char* fallback) {
  std::string f = commaField(text, n, 2);
  if (f.empty()) f = fallback;
  return std::atoi(f.c_str());
}

const InterfaceRecord* interfaceOf(const CommandRecord& r, const ProgramTables& tables) {
  return tables.interfaceAt(r.interfaceIndex);
}

// The central (interface index -1) or the record's interface, with the
// record's bus as port; false when the index names no interface.
bool centralOrInterface(const CommandRecord& r, const ProgramTables& tables, const EngineConfig& config,
                        DeviceCall& call) {
  if (r.interfaceIndex == -1)
    call.host = config.centralAddress;
  else if (const InterfaceRecord* i = interfaceOf(r, tables))
    call.host = i->hostAddress;
  else
    return false;
  call.port = r.bus;
  return true;
}

// Datapoints starting with "*" pack several settings into one comma-separated text, which is
// spread here over the members of one putParamset call. A "*" name other than the two below gives
// no call.
std::optional<DeviceCall> paramsetWrite(const CommandRecord& r, const ProgramTables& tables,
                                        const EngineConfig& config) {
  DeviceCall call;
  if (!centralOrInterface(r, tables, config, call)) return std::nullopt;
  call.method = "putParamset";
  const std::string text = r.value.text.value_or("");
  XmlRpcValue values;
  if (r.datapoint == "*ASIR") {
    values["ACOUSTIC_ALARM_SELECTION"] = fieldInt(text, 1, "0");
    values["OPTICAL_ALARM_SELECTION"] = fieldInt(text, 2, "0");
    // The unit is the character code of the text's last letter in upper case. "3,1,5s" gives
    // acoustic 3, optical 1, unit 83 ('S') and value 5, because the number conversion stops at the
    // letter.
    const int last = text.empty() ? 0 : std::toupper(static_cast<unsigned char>(text.back()));
    values["DURATION_UNIT"] = last;
    values["DURATION_VALUE"] = fieldInt(text, 3, "0");
  } else if (r.datapoint == "*WRCD") {
    // Field 1 is the shown text; fields 2 to 5 are always sent, with a fallback when empty.
    // "Hello,2,,7" gives ID 2, alignment 1, background 7 and text colour 1.
    values["DISPLAY_DATA_ID"] = fieldInt(text, 2, "3");
    values["DISPLAY_DATA_ALIGNMENT"] = fieldInt(text, 3, "1");
    values["DISPLAY_DATA_BACKGROUND_COLOR"] = fieldInt(text, 4, "0");
    values["DISPLAY_DATA_TEXT_COLOR"] = fieldInt(text, 5, "1");
    // These members have no fallback: an empty field leaves the member out of the call altogether,
    // as with INTERVAL and REPETITIONS below.
    for (auto [n, key] : {std::pair{6, "DISPLAY_DATA_ICON"}, std::pair{7, "ACOUSTIC_NOTIFICATION_SELECTION"}})
      if (!commaField(text, n, 2).empty()) values[key] = fieldInt(text, n, "0");
    // Cut to 16 characters, and a single blank if empty. A comma cannot be part of the text, since
    // it ends the field.
    const std::string shown = commaField(text, 1, 16);
    values["DISPLAY_DATA_STRING"] = shown.empty() ? std::string(" ") : shown;
    for (auto [n, key] : {std::pair{8, "INTERVAL"}, std::pair{9, "REPETITIONS"}})
      if (!commaField(text, n, 2).empty()) values[key] = fieldInt(text, n, "0");
    values["DISPLAY_DATA_COMMIT"] = true;
  } else {
    return std::nullopt;
  }
  std::string address = r.address;
  if (!address.empty() && address.front() == '@') address.erase(0, 1);
  call.params[0] = address;
  call.params[1] = "VALUES";
  call.params[2] = values;
  return call;
}

}  // namespace

// Works in three steps: host and port from system, bus and interface, then adjustments to the
// value, then the type by datapoint name. The first matching branch wins in each chain, so special
// cases must stay ahead of the general ones.
std::optional<DeviceCall> planSendDeviceCommand(const CommandRecord& record, const ProgramTables& tables,
                                                const EngineConfig& config) {
  if (!record.datapoint.empty() && record.datapoint.front() == '*')
    return paramsetWrite(record, tables, config);
  if (record.address.empty() || record.address == " ") return std::nullopt;
  // A copy, because address and value are changed below while the caller's record must stay as it
  // is.
  CommandRecord r = record;
  DeviceCall call;
  call.method = "setValue";
  if (r.system == kSystemHomeMatic && r.interfaceIndex == -1) {
    call.host = config.centralAddress;
    call.port = r.bus;
  } else if (r.system == 10000) {
    call.host = r.address;
    call.port = r.addressPort;
  } else if (r.bus == kBusFhz) {
    // A configured address shorter than 8 characters counts as not set, and the central is used
    // instead.
    call.host = tables.settings.fhzAddress.size() >= 8 ? tables.settings.fhzAddress : config.centralAddress;
    // Interface indexes above 0 use port 12001; 0 and below use 12000.
    call.port = r.interfaceIndex > 0 ? kBusFhz + 1 : kBusFhz;
    if (r.interfaceIndex > 0) r.bus = kBusFhz + 1;
  } else if (const InterfaceRecord* i = interfaceOf(r, tables)) {
    call.host = i->hostAddress;
    // The bus number doubles as the port, except for bus 14000, where the interface record
    // supplies it.
    call.port = r.bus == kBusEnOcean ? i->port : r.bus;
  } else {
    return std::nullopt;
  }
  if (r.address.front() == '@') r.address.erase(0, 1);
  if (r.objectIndex == kObjectPress) r.value = ValueRecord::boolean(true);
  // Any number but zero becomes true. A real of 0.4 is tested as a real, since cutting it to an
  // integer first would make it false.
  if (r.extraCode == 1)
    r.value =
        ValueRecord::boolean(r.value.type == ValueType::Real ? r.value.real != 0.0 : r.value.number != 0);
  const std::string& dp = r.datapoint;
  std::string sent = dp;
  std::optional<XmlRpcValue> value;
  // Sent as a double even if the record holds an integer: 21 goes out as 21.0. LEVEL and LEVEL_2
  // get this only for system 6000; elsewhere they fall through to byType.
  if (dp == "SETPOINT" || dp == "SET_TEMPERATURE" || dp == "SET_POINT_TEMPERATURE" ||
      (r.system == kSystemHomeMatic && (dp == "LEVEL" || dp == "LEVEL_2"))) {
    value = XmlRpcValue(doublePayload(r.value));
  } else if (dp == "ILEVEL") {
    value = XmlRpcValue(intPayload(r.value));
  } else if (dp == "PRESS" && r.system == kSystemHomeMatic) {
    // The value selects the datapoint: 1 is sent as PRESS_SHORT, 2 as PRESS_LONG, both with true.
    // Any other number gives no call.
    const int n = intPayload(r.value);
    if (n != 1 && n != 2) return std::nullopt;
    sent = n == 1 ? "PRESS_SHORT" : "PRESS_LONG";
    value = XmlRpcValue(true);
  } else if (dp == "HEXSTR") {
    // HEXSTR is a name used only in the records: the encoded text goes to the device under SUBMIT,
    // and HEXSTR2 likewise under DISPLAY_DATA_STRING.
    sent = "SUBMIT";
    value = XmlRpcValue(r.value.text ? format::EncodeDisplayText(2, *r.value.text) : std::string(" "));
  } else if (dp == "HEXSTR2") {
    sent = "DISPLAY_DATA_STRING";
    value = XmlRpcValue(r.value.text ? format::EncodeDisplayText(0, *r.value.text) : std::string(" "));
  } else if (dp == "SUBMIT" && r.objectIndex != kObjectPress) {
    // A SUBMIT with the press index does not come here; it reaches the press branch below and
    // sends true.
    value = XmlRpcValue(textOrBlank(r.value));
  } else if (dp == "TEXT") {
    value = XmlRpcValue(textOrBlank(r.value));
  } else if (dp == "STOP") {
    if (r.system == 11000)
      value = XmlRpcValue(67);
    else if (r.system == 2000)
      value = XmlRpcValue(intPayload(r.value));
    else
      value = XmlRpcValue(true);
  } else if (r.objectIndex == kObjectPress) {
    // Reached only by datapoints not matched above, so a press on TEXT, for example, still sends
    // its text.
    value = XmlRpcValue(true);
  } else if (dp == "ISTATE" || dp == "FS20") {
    // Kept apart from byType, which would send a boolean record as a boolean instead of 0 or 1.
    value = XmlRpcValue(intPayload(r.value));
  } else if (dp == "CVAL") {
    // Only the low byte is sent: 300 goes out as 44.
    value = XmlRpcValue(static_cast<int>(r.value.number & 0xFF));
  } else {
    value = byType(r.value);
  }
  if (!value) return std::nullopt;
  call.params[0] = r.address;
  call.params[1] = sent;
  call.params[2] = *value;
  return call;
}

namespace {

// The call goes to a port on this machine, chosen by bus, and the interface's own address travels
// as a parameter. Other buses, or an index without an interface, give no call.
std::optional<DeviceCall> gatewayWrite(const CommandRecord& r, const ProgramTables& tables) {
  const InterfaceRecord* i = interfaceOf(r, tables);
  if (!i || (r.bus != 500 && r.bus != 600)) return std::nullopt;
  DeviceCall call;
  call.host = "127.0.0.1";
  call.port = r.bus == 500 ? 15112 : 15114;
  call.method = "setValue";
  call.params[0] = r.bus;
  call.params[1] = i->hostAddress;
  call.params[2] = r.address;
  call.params[3] = r.datapoint;
  // Text is passed on as text except for STATE, which takes the record's number whatever its type.
  if (r.value.type == ValueType::Text && r.datapoint != "STATE")
    call.params[4] = r.value.text.value_or("");
  else
    call.params[4] = intPayload(r.value);
  return call;
}

// Names the target by object index instead of by device address.
std::optional<DeviceCall> valueByIndex(const CommandRecord& r, const ProgramTables& tables,
                                       const EngineConfig& config) {
  DeviceCall call;
  if (!centralOrInterface(r, tables, config, call)) return std::nullopt;
  call.method = "setvalueidx";
  XmlRpcValue value;
  // The datapoint is tested before the type: ALLVALUES is sent as text and a setpoint as a double
  // whatever the record holds. A boolean for any other datapoint gives no call.
  if (r.value.type == ValueType::Text || r.datapoint == "ALLVALUES")
    value = r.value.text.value_or("");
  else if (r.datapoint == "SETPOINT" || r.datapoint == "SET_TEMPERATURE" || r.value.type == ValueType::Real)
    value = doublePayload(r.value);
  else if (r.value.type == ValueType::List || r.value.type == ValueType::Integer)
    value = intPayload(r.value);
  else
    return std::nullopt;
  call.params[0] = r.objectIndex;
  call.params[1] = r.datapoint;
  call.params[2] = value;
  return call;
}

std::optional<DeviceCall> valueByAddress(const CommandRecord& r, const ProgramTables& tables,
                                         const EngineConfig& config) {
  // The last two characters are cut off below, so four leave at least two and target.front() has
  // something to read.
  if (r.address.size() < 4) return std::nullopt;
  const ObjectRecord* o = tables.object(r.objectIndex);
  const std::string objectName = o ? o->name.value_or("") : std::string();
  const std::string target = r.address.substr(0, r.address.size() - 2);
  DeviceCall call;
  call.method = "setvalueipadr";
  std::string identifier;
  std::string hostPort;
  if (r.interfaceIndex == -1) {
    // Here the address itself holds host, port and identifier: from "1x:8080#lamp" come "1x:8080"
    // and "lamp", each limited to 31 characters. Without "#" the identifier is empty.
    if (target.front() == '1') {
      const std::size_t hash = target.find('#');
      hostPort = target.substr(0, hash).substr(0, 31);
      identifier = hash == std::string::npos ? std::string() : target.substr(hash + 1).substr(0, 31);
    } else {
      hostPort = target;
      identifier = objectName;
    }
  } else if (const InterfaceRecord* i = interfaceOf(r, tables)) {
    hostPort = i->hostAddress + ":" + std::to_string(i->port);
    identifier = objectName;
  } else {
    return std::nullopt;
  }
  // Split at the last colon; without one the whole text is the host and the port is 80.
  const std::size_t colon = hostPort.rfind(':');
  call.host = hostPort.substr(0, colon);
  call.port = colon == std::string::npos ? 80 : std::atoi(hostPort.c_str() + colon + 1);
  XmlRpcValue value;
  if (r.value.type == ValueType::Text || r.datapoint == "ALLVALUES" || r.datapoint == "STRING")
    value = r.value.text.value_or("");
  else if (r.value.type == ValueType::List || r.value.type == ValueType::Integer)
    value = intPayload(r.value);
  else if (r.value.type == ValueType::Real)
    value = r.value.real;
  else if (r.value.type == ValueType::Boolean)
    value = (r.value.number & 0xFF) != 0;
  else
    return std::nullopt;
  call.params[0] = identifier;
  // The value comes before the datapoint here, the reverse of setvalueidx.
  call.params[1] = value;
  call.params[2] = r.datapoint;
  return call;
}

}  // namespace

namespace {

// 2.5 with 2 decimals gives "2.50". Output longer than 63 characters is cut by snprintf.
std::string fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace

// Returns the URL as text, for system 10000 on bus 10000 and for system 20000. Read-backs
// (requestKind 2) and objects without a device record give none.
std::optional<std::string> planJobRequest(const CommandRecord& r, const ProgramTables& tables) {
  if (r.changeKind == 0 || r.changeKind == 2 || r.skip || r.requestKind == 2) return std::nullopt;
  const ObjectRecord* o = tables.object(r.objectIndex);
  const DeviceRecord* d = o ? o->device.get() : nullptr;
  if (!d) return std::nullopt;
  const std::string method = d->method.value_or("");
  if (r.system == 10000 && r.bus == 10000) {
    const std::string address = d->address.value_or("");
    const std::size_t hash = address.find('#');
    // Address "host#1234", method "set", key "v" and integer 5 give "host/set?PIN=1234&v=5";
    // without the "#" part it is "host/set?v=5".
    std::string url = hash == std::string::npos
                          ? address + "/" + method + "?"
                          : address.substr(0, hash) + "/" + method + "?PIN=" + address.substr(hash + 1) + "&";
    url += d->valueKey.value_or("") + "=";
    const ValueRecord& v = r.value;
    if (v.type == ValueType::Text)
      url += v.text.value_or("");
    else if (v.type == ValueType::List || v.type == ValueType::Integer)
      url += std::to_string(intPayload(v));
    else if (v.type == ValueType::Real)
      url += fixed(v.real, 2);
    return url;
  }
  if (r.system == 20000) {
    const std::string output = d->outputAddress.value_or("");
    // Method and address must be present although neither goes into this URL, which is built from
    // the output address, the datapoint and the value.
    if (method.empty() || !d->address || output.size() < 2 || output.size() > 63) return std::nullopt;
    std::string url = output + r.datapoint;
    const ValueRecord& v = r.value;
    if (v.type == ValueType::List) {
      const auto n = intPayload(v);
      // A list value is sent as its state text: 1 appends the second one. An index outside the
      // list appends nothing.
      if (n >= 0 && static_cast<std::size_t>(n) < d->stateTexts.size()) url += d->stateTexts[n].value_or("");
    } else if (v.type == ValueType::Integer) {
      url += std::to_string(intPayload(v));
    } else if (v.type == ValueType::Real) {
      // Uses the decimals of the object's value variable, or 2 if it has none.
      url += fixed(v.real, o->valueVar ? o->valueVar->decimals : 2);
    }
    return url;
  }
  return std::nullopt;
}

// The checks run from special to general: read-backs come before the choice by system, and 5000
// and 5100 before the range below 10000 that would otherwise take them in.
std::optional<DeviceCall> planDeviceCall(const CommandRecord& r, const ProgramTables& tables,
                                         const EngineConfig& config) {
  if (r.changeKind == 0 || r.changeKind == 2 || r.skip) return std::nullopt;
  if (r.requestKind == 2) {
    if (r.system == 11021 || r.system == 2000 || r.address.size() < 2) return std::nullopt;
    DeviceCall call;
    if (!centralOrInterface(r, tables, config, call)) return std::nullopt;
    call.method = "getValue";
    // A leading "@" is a mark within the records and is not sent. The length check above ensures
    // something remains after it.
    call.address = r.address.front() == '@' ? r.address.substr(1) : r.address;
    call.params[0] = call.address;
    call.params[1] = r.datapoint;
    // Marks the call as a read; address, datapoint, system and bus are kept beside the parameters,
    // where they can be read without unpacking them.
    call.readBack = true;
    call.datapoint = r.datapoint;
    call.system = r.system;
    call.bus = r.bus;
    return call;
  }
  if (r.system == 5000 || r.system == 5100)
    return r.interfaceIndex >= 0 ? gatewayWrite(r, tables) : std::nullopt;
  if (r.system < 10000) return planSendDeviceCommand(r, tables, config);
  if (r.system == 10000) {
    // The PIN request of bus 10000 goes through the job slots.
    if (r.bus == 10000) return std::nullopt;
    return planSendDeviceCommand(r, tables, config);
  }
  // Systems 17000 and 50000 have call forms of their own. Any other system from here on gives no
  // call, among them 20000, which planJobRequest covers.
  if (r.system == 17000) return valueByIndex(r, tables, config);
  if (r.system == 50000) return valueByAddress(r, tables, config);
  return std::nullopt;
}

}  // namespace engine::services
