// "&DEV" blocks: the device record and the extension record of its
// object's device code.
#include <cmath>

#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::program {
namespace {

using keytext::keyValue;
using keytext::toInt;

// Field k of an "EI=" value as a variable index: -1 when empty, negative
// or outside the variable table (such a variable is not touched).
std::int32_t varField(ReaderContext& ctx, std::string_view value, std::size_t k) {
  const std::string_view f = keytext::field(value, k);
  if (f.empty()) return -1;
  const std::int32_t v = toInt(f);
  // An index that is not in the table also becomes -1, so callers need only one test for "no
  // variable".
  return ctx.tables.variable(v) ? v : -1;
}

// Writes the number straight into the record and leaves its type alone. An index without a
// variable is ignored, so -1 may be passed.
void setPayload(ReaderContext& ctx, std::int32_t var, std::int64_t payload) {
  if (VariableRecord* v = ctx.tables.variable(var)) v->value.number = payload;
}

std::int32_t numField(std::string_view value, std::size_t k) {
  return toInt(keytext::field(value, k));
}

// Field k of an extension's variable links: -1 (none) when empty.
std::int32_t linkField(std::string_view value, std::size_t k) {
  // Unlike varField, this does not compare the index with the variable table; a number outside it
  // is kept as read.
  const std::string_view f = keytext::field(value, k);
  return f.empty() ? -1 : toInt(f);
}

// Once the schedule is full, further entries are dropped without a message, though the device
// keeps its extension record. The entry holds a plain pointer, so the object must stay at its
// address as long as the schedule is used.
void schedule(ReaderContext& ctx, ObjectRecord* owner, std::int32_t kind) {
  auto& s = ctx.tables.meterSchedule;
  if (s.size() < kMeterScheduleCapacity) s.push_back({owner, 0x200, kind});
}

// The variable links of a thermostat's room record. A field left empty
// names no variable: read as 0 it would name variable 0, which a client's
// set point would overwrite and the end of a manual mode send to the device.
RoomClimateRecord roomClimate(ReaderContext& ctx, std::int32_t code, std::string_view v) {
  RoomClimateRecord r;
  // For the two linked variables, finding them is not all: each one that exists is also preset to
  // 1. The other fields are only noted.
  auto link = [&](std::size_t k) {
    const std::int32_t var = varField(ctx, v, k);
    if (var >= 0) setPayload(ctx, var, 1);
    return var;
  };
  r.p0 = linkField(v, 1);
  // The same field number means something else for each device code: field 2 goes to p1, p5 or p2.
  // Only field 1 is p0 for all of them.
  switch (code) {
    case devcode::kThermostatSetPoint:
      r.p1 = linkField(v, 2);
      r.p2 = linkField(v, 3);
      r.linkVarA = link(4);
      r.linkVarB = link(5);
      break;
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
    case devcode::kWallThermostat:
      r.p1 = linkField(v, 2);
      r.p6 = linkField(v, 3);
      // The wall thermostat differs from its two neighbours in field 4 alone, which goes to p8
      // instead of p7.
      if (code == devcode::kWallThermostat)
        r.p8 = linkField(v, 4);
      else
        r.p7 = linkField(v, 4);
      r.p2 = linkField(v, 5);
      r.linkVarA = link(6);
      r.linkVarB = link(7);
      break;
    // No link() in this case or the next, so linkVarA and linkVarB keep their defaults and no
    // variable is preset.
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel:
      r.p5 = linkField(v, 2);
      r.p6 = linkField(v, 3);
      r.p7 = linkField(v, 4);
      r.p2 = linkField(v, 5);
      break;
    default:  // 10060, 10065
      r.p2 = linkField(v, 2);
      break;
  }
  return r;
}

// The period records reset their variables: 0, and the seconds of the day
// for field 7.
std::int32_t periodVar(ReaderContext& ctx, std::string_view v, std::size_t k) {
  const std::int32_t var = varField(ctx, v, k);
  // At 07:30 local time field 7 starts with 27000, the other fields with 0.
  if (var >= 0) setPayload(ctx, var, k == 7 ? ctx.localSecondsOfDay : 0);
  return var;
}

// Chooses the extension record by the object's device code and, for energy and gas meters, by
// devId and sysId as well. For those meters the DI= and SY= lines must therefore come before EI=,
// or the choice is made with the values the record had until then. Codes without an extension
// ignore the value.
void parseExtension(ReaderContext& ctx, DeviceRecord& d, std::string_view v) {
  ObjectRecord& o = *d.owner;
  const std::int32_t code = o.devCode;
  switch (code) {
    case devcode::kRainAmount: {
      MeterCounterRecord r;
      r.varA = varField(ctx, v, 1);
      r.varB = varField(ctx, v, 2);
      r.varC = varField(ctx, v, 3);
      r.varD = varField(ctx, v, 4);
      d.extension = r;
      schedule(ctx, &o, 55);
      return;
    }
    case devcode::kDisplay: {
      VariableGroupRecord r;
      // The size of the array decides how many fields are read, and each empty or invalid one is
      // stored as -1.
      for (std::size_t k = 1; k <= r.vars.size(); ++k) r.vars[k - 1] = varField(ctx, v, k);
      d.extension = r;
      return;
    }
    case devcode::kThermostatSetPoint:
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
    case devcode::kWallThermostat:
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel:
    case devcode::kEnOceanRoomUnit:
    case devcode::kEnOceanRoomUnitSteps:
      d.extension = roomClimate(ctx, code, v);
      return;
    case devcode::kFhtThermostat: {
      ClimateDeviceRecord r;
      for (std::size_t k = 1; k <= r.q.size(); ++k) r.q[k - 1] = linkField(v, k);
      d.extension = r;
      return;
    }
    // Meters leave the switch here, because their record depends on the device numbers tested
    // below.
    case devcode::kEnergyKwh:
    case devcode::kGas:
      break;
    default:
      return;
  }
  // This number is tested first and decides alone, whatever sysId says.
  if (d.devId == 6901) {
    MeterPeriodRecordA r;
    for (std::size_t k = 1; k <= 7; ++k) r.v[k - 1] = periodVar(ctx, v, k);
    d.extension = r;
    schedule(ctx, &o, 71);
    return;
  }
  if (d.sysId != 2000) return;
  MeterPeriodRecordB r;
  // Fields 1 to 7 into W0 W1 W2 W3 W5 W6 W7.
  static constexpr std::size_t kSlot[] = {0, 1, 2, 3, 5, 6, 7};
  // Slot 4 is left out: field 5 goes to w[5] and field 7, the one with the seconds of the day, to
  // w[7].
  for (std::size_t k = 1; k <= 7; ++k) r.w[kSlot[k - 1]] = periodVar(ctx, v, k);
  auto zeroed = [&](std::size_t k) {
    const std::int32_t var = varField(ctx, v, k);
    if (var >= 0) setPayload(ctx, var, 0);
    return var;
  };
  const std::int32_t id = d.devId;
  // Field 8 fills the slot left out above, but only for these devices. For 2755, 2765 and 2766 the
  // same field goes to w[10].
  if (id == 2750 || id == 2760 || id == 2761) r.w[4] = zeroed(8);
  if (id == 2760 || id == 2761) {
    // An empty field stands for the object's own value variable, if it has a valid one. A field
    // that is filled but names no variable gives -1 and does not fall back.
    auto orOwner = [&](std::size_t k) {
      return keytext::field(v, k).empty() ? (ctx.tables.variable(o.valueVarIndex) ? o.valueVarIndex : -1)
                                          : varField(ctx, v, k);
    };
    r.w[8] = orOwner(9);
    r.w[9] = orOwner(10);
    if (r.w[8] >= 0) setPayload(ctx, r.w[8], 0);
    // Written after w[8], so when both fields are empty and both slots name the object's own
    // variable, it ends at 75.
    if (r.w[9] >= 0) setPayload(ctx, r.w[9], 75);
  }
  if (id == 2755 || id == 2765 || id == 2766) {
    r.w[10] = zeroed(8);
    r.w[11] = zeroed(9);
  }
  d.extension = r;
  schedule(ctx, &o, 70);
}

// The first field is the number of states and the texts follow, separated by '&'. "3&Aus&Ein"
// gives three states, the third without a text. False means the count was unusable, and
// parseDeviceLine then returns 0 as for an unknown line.
bool parseStates(DeviceRecord& d, std::string_view value) {
  const auto fields = keytext::split(value, '&');
  const std::string_view count = fields[0];
  if (count.empty() || count.size() > kMaxDeviceStateText) return false;
  for (char c : count)
    if ((c < '0' || c > '9') && c != '-' && c != '+') return false;
  // Signs pass the character check, so a count such as "-2" is turned down only by the range test
  // below.
  const std::int32_t n = toInt(count);
  if (n < 0 || n > kMaxDeviceStates) return false;
  d.stateCount = n;
  // Every state starts without a text, so one that is missing, empty or too long can be told from
  // one that was given.
  d.stateTexts.assign(static_cast<std::size_t>(n), std::nullopt);
  for (std::int32_t j = 1; j <= n; ++j) {
    // Fewer texts than states are accepted; texts beyond the count are never looked at.
    if (static_cast<std::size_t>(j) >= fields.size()) break;
    const std::string_view f = fields[static_cast<std::size_t>(j)];
    if (!f.empty() && f.size() <= kMaxDeviceStateText) d.stateTexts[j - 1] = std::string(f);
  }
  return true;
}

// Fields 2 and 3 are crossed: the values 5, 6, 7, 8 give e0 = 5, e1 = 7, e2 = 6 and e3 = 8.
void parseEh(DeviceRecord& d, std::string_view v) {
  EhRecord r;
  r.e0 = numField(v, 1);
  r.e2 = numField(v, 2);
  r.e1 = numField(v, 3);
  r.e3 = numField(v, 4);
  d.ehRecord = r;
  d.owner->ehPresent = 1;
}

}  // namespace

// Gives the current object its device record and directs the following lines to it. An object has
// at most one, and a second block is reported without touching the first or changing the block
// state.
void openDeviceBlock(ReaderContext& ctx) {
  ObjectRecord& o = *ctx.object;
  if (o.device) {
    ctx.fail("second device block in object " + std::to_string(o.index));
    return;
  }
  o.device = std::make_unique<DeviceRecord>();
  // parseDeviceLine and the extension parser reach the object through this pointer, so it has to
  // be set before the first line of the block is read.
  o.device->owner = &o;
  // The object owns the record and the table only points to it. The slot must already exist, and
  // deviceFill is not advanced here.
  ctx.tables.devices[static_cast<std::size_t>(ctx.deviceFill)] = o.device.get();
  ctx.block = Block::Device;
}

// parseDeviceLine hands this table to KeyLine and tests for these same keys, so a key added there
// belongs here too.
constexpr std::string_view kDeviceKeys[] = {"AD=", "ADO=", "MD=", "DS=",  "II=", "IP=", "AT=", "HD=", "ND=",
                                            "VK=", "XT=",  "EI=", "ID1=", "EH=", "SY=", "DI=", "BT="};

// Returns 1 when the line was taken, even if it has no effect for this device code, and 0 for an
// unknown key or an unusable DS= value. The current object must already have its device record.
int parseDeviceLine(ReaderContext& ctx, std::string_view line) {
  const keytext::KeyLine kl(line, kDeviceKeys);
  DeviceRecord& d = *ctx.object->device;
  const std::int32_t code = d.owner->devCode;
  if (auto v = kl.value("AD=", ';')) {
    d.address = std::string(*v);
    return 1;
  }
  if (auto v = kl.value("ADO=", ';')) {
    d.outputAddress = std::string(*v);
    return 1;
  }
  if (auto v = kl.value("MD=", ';')) {
    d.method = std::string(*v);
    return 1;
  }
  if (auto v = kl.value("DS=", ';')) {
    return parseStates(d, *v) ? 1 : 0;
  }
  if (auto v = kl.value("II=", ';')) {
    d.interfaceIndex = toInt(*v);
    return 1;
  }
  if (auto v = kl.value("IP=", ';')) {
    d.ipPort = toInt(*v);
    return 1;
  }
  if (auto v = kl.value("AT=", ';')) {
    d.addressType = (*v)[0];
    return 1;
  }
  if (auto v = kl.value("HD=", ';')) {
    d.formatData = static_cast<std::uint8_t>(toInt(*v));
    return 1;
  }
  if (auto v = kl.value("ND=", ';')) {
    d.ndLevel = static_cast<std::uint8_t>(toInt(*v));
    return 1;
  }
  if (auto v = kl.value("VK=", ';')) {
    // The search starts at the second character, so a leading '=' stays part of the key. "STATE=5"
    // gives the key "STATE" and the parameter "5"; without a further '=' the parameter is left as
    // it was.
    const std::size_t eq = v->find('=', 1);
    if (eq != std::string_view::npos) {
      d.valueKey = std::string(v->substr(0, eq));
      d.valueKeyParam = std::string(v->substr(eq + 1));
    } else {
      d.valueKey = std::string(*v);
    }
    return 1;
  }
  if (auto v = kl.value("XT=", ';')) {
    d.xmlType = toInt(*v);
    return 1;
  }
  // The list is taken as the whole rest of the line and not cut at the first ';'. With nothing
  // after the key the line counts as unknown.
  if (line.starts_with("EI=") && line.size() > 3) {
    parseExtension(ctx, d, line.substr(3));
    return 1;
  }
  if (auto v = kl.value("ID1=", ';')) {
    // The number lives in the record that EI= creates, so it is stored only when that line came
    // first; otherwise the line is taken without effect.
    if (code == devcode::kRainAmount)
      if (auto* r = std::get_if<MeterCounterRecord>(&d.extension)) r->id1 = toInt(*v);
    return 1;
  }
  if (line.starts_with("EH=") && line.size() > 3) {
    if (devcode::readsEhList(code)) parseEh(d, line.substr(3));
    return 1;
  }
  if (auto v = kl.value("SY=", ';')) {
    d.sysId = toInt(*v);
    if (d.sysId == 2000 && code == devcode::kStepDevice) d.extension = CommandWorkRecord{};
    // The VK= line has to come before this one for the text to match. The monostate test keeps a
    // record that is already there, including the one from the line above.
    if (d.sysId == 2000 && d.valueKey == "RAIN_COUNTER" &&
        std::holds_alternative<std::monostate>(d.extension)) {
      RainGaugeRecord r;
      // An allValue of 0.25 gives 250. Rounding matters because a product slightly below a whole
      // number would lose 1 if it were cut.
      r.amountPerCount = static_cast<std::int32_t>(std::lround(d.owner->allValue * 1000.0));
      d.extension = r;
    }
    return 1;
  }
  if (auto v = kl.value("DI=", ';')) {
    d.devId = toInt(*v);
    return 1;
  }
  if (auto v = kl.value("BT=", ';')) {
    d.busType = toInt(*v);
    return 1;
  }
  return 0;
}

}  // namespace engine::program
