/*
 * Collects device states at start by walking the device table once. A marked HomeMatic device is
 * read on the spot through the reader, and its answers are posted as device events, except for a
 * blind's slats, which are set directly. An FHT thermostat is not read; its status request is
 * planned and returned for the caller to send. Devices without an owner are passed over, and the
 * helpers rely on that.
 */
#include "engine/services/StartupStates.h"

#include "engine/core/interp/DeviceEvents.h"
#include "engine/core/interp/DimmerSteps.h"
#include "engine/core/interp/ValueChange.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

constexpr std::int32_t kDevCodeFht = devcode::kFhtThermostat;

// In the order they are asked, after the device's own value.
const std::vector<interp::DatapointGroup>& startupPoints() {
  // One device code may have several rows, and each matching row is asked. A channel of 0 keeps
  // the device's own address, which is not the same as the character '0', which selects that
  // channel.
  static const std::vector<interp::DatapointGroup> table{
      {devcode::kThermostatSetPoint, '1', {"TEMPERATURE", "HUMIDITY"}},
      {devcode::kThermostatSetTemperature, 0, {"CONTROL_MODE", "BATTERY_STATE"}},
      {devcode::kThermostatSetTemperature, '1', {"TEMPERATURE", "HUMIDITY"}},
      {devcode::kThermostatSetPointTemperature, '1', {"ACTUAL_TEMPERATURE", "HUMIDITY"}},
      {devcode::kThermostatSetPointTemperature, '0', {"OPERATING_VOLTAGE"}},
      {devcode::kWallThermostat, '1', {"ACTUAL_TEMPERATURE", "HUMIDITY", "SET_POINT_MODE"}},
      {devcode::kWallThermostat, '8', {"STATE"}},
      {devcode::kRadiatorThermostat,
       '4',
       {"ACTUAL_TEMPERATURE", "VALVE_STATE", "CONTROL_MODE", "BATTERY_STATE"}},
      {devcode::kRadiatorThermostatLevel, '1', {"ACTUAL_TEMPERATURE", "LEVEL"}},
      {devcode::kRadiatorThermostatLevel, '0', {"OPERATING_VOLTAGE"}},
  };
  return table;
}

void post(interp::Interpreter& it, const interp::PollRead& r, ValueRecord v) {
  interp::postDeviceEvent(it.state, r.address, r.datapoint, std::move(v), r.bus, r.system);
}

void askHomeMatic(interp::Interpreter& it, const DeviceRecord& d, const interp::HardwarePoll::Reader& read) {
  const ObjectRecord& owner = *d.owner;
  interp::PollRead own = interp::pollReadOf(d, it.tables, it.state.config);
  own.datapoint = d.valueKey.value_or("");
  ValueRecord v = read(own);
  // A device that gives no answer for its own value is not asked for anything further, which
  // spares the remaining reads.
  if (v.type == ValueType::None) return;
  post(it, own, std::move(v));
  if (owner.devCode == interp::kDevCodeBlind) {
    // The slats level goes to the owner's first status variable; without one there is nowhere to
    // put it, so it is not read.
    if (owner.statusVars.empty()) return;
    interp::PollRead slats = own;
    slats.datapoint = interp::slatsDatapoint(d.busType);
    ValueRecord level = read(slats);
    if (level.type == ValueType::None) return;
    if (VariableRecord* var = it.tables.variable(owner.statusVars.front()))
      interp::setObjectValue(it, *var, std::move(level), interp::kSourceDevice, false, interp::kOriginDevice);
    return;
  }
  for (const interp::DatapointGroup& p : startupPoints()) {
    if (p.devCode != owner.devCode) continue;
    // Each row starts from a fresh copy of the own read, so a channel set for one row does not
    // carry over to the next.
    interp::PollRead extra = own;
    // Only the last character is exchanged: "ABC:1" with channel '4' is read as "ABC:4". The test
    // for an empty address is needed because back() on an empty string is undefined.
    if (p.channel && !extra.address.empty()) extra.address.back() = p.channel;
    for (const char* point : p.points) {
      extra.datapoint = point;
      ValueRecord answer = read(extra);
      // Unlike the first read, a missing answer here skips just this datapoint.
      if (answer.type != ValueType::None) post(it, extra, std::move(answer));
    }
  }
}

std::optional<DeviceCall> fhtStatusRequest(interp::Interpreter& it, const DeviceRecord& d) {
  CommandRecord r;
  r.objectIndex = d.owner->index;
  r.changeKind = 1;
  r.datapoint = "FHTCMD";
  const std::string address = d.address.value_or("");
  // An address that is too long is left out of the record, not shortened to one that could name
  // another device.
  if (address.size() <= CommandRecord::kMaxAddress) r.address = address;
  r.value = ValueRecord::integer(kFhtStatusRequest);
  r.interfaceIndex = d.interfaceIndex;
  r.system = d.sysId;
  r.bus = d.busType;
  return planSendDeviceCommand(r, it.tables, it.state.config);
}

}  // namespace

std::vector<DeviceCall> readStartupStates(interp::Interpreter& it, const interp::HardwarePoll::Reader& read) {
  std::vector<DeviceCall> calls;
  for (DeviceRecord* d : it.tables.devices) {
    if (!d || !d->owner) continue;
    const ObjectRecord& owner = *d->owner;
    // Only devices whose owner carries the poll mark are read, and never those with the value key
    // "PRESS".
    if (d->sysId == interp::kSystemHomeMatic && (owner.hdwConfirm & interp::kPollMark) &&
        d->valueKey.value_or("") != "PRESS") {
      askHomeMatic(it, *d, read);
    } else if (d->sysId == interp::kSystemFs20 && owner.devCode == kDevCodeFht && d->address &&
               !d->address->empty()) {
      // Planning may yield no call, in which case nothing is added for this device.
      if (auto call = fhtStatusRequest(it, *d)) calls.push_back(std::move(*call));
    }
  }
  return calls;
}

}  // namespace engine::services
