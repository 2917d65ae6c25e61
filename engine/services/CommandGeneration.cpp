/*
 * Turns the objects on the change list into command records for their devices. queueDeviceCommands
 * takes the whole list; for each object valueRecords builds the records of a changed value, with
 * deviceFields or fs20Timer supplying the device side, and followUps then adds read-backs, stops
 * and thermostat extras. Records collect in Turn::out, count against the capacity of the command
 * queue and are posted together at the end. An object whose value finds no room goes back on the
 * list, so the list, its flag in the object and the pending counter have to change together.
 */
#include "engine/services/CommandGeneration.h"
#include "engine/services/ObjectParts.h"

#include <cstdio>
#include <variant>

#include "engine/core/ValueConvert.h"
#include "engine/core/interp/DeviceEvents.h"
#include "format/DeviceCodes.h"
#include "format/TextCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

// The kBit values are flags of ObjectRecord::changeBits and can be set together. kBitValue leads
// to valueRecords, the others to followUps.
constexpr int kBitValue = 1;
constexpr int kBitReadBack = 2;
constexpr int kBitFhtMode = 4;
constexpr int kBitFhtOffset = 8;
constexpr int kBitStop = 16;
constexpr std::uint8_t kRequestWrite = 0;
constexpr std::uint8_t kRequestRead = 2;
constexpr std::uint8_t kRequestComposite = 10;
// The bound itself is excluded: 15360 still gets a timer, 15361 does not.
constexpr std::int64_t kFs20LongestTimer = 15361;

struct Turn {
  interp::Interpreter& it;
  std::vector<CommandRecord> out;
  // Records gathered in this turn count as if they were already queued, because they are posted
  // only at the end.
  bool room() const { return it.state.commands.size() + out.size() < kCommandQueueCapacity; }
};

double realOf(const ValueRecord& v) {
  return v.type == ValueType::Real ? v.real : static_cast<double>(static_cast<std::int32_t>(v.number));
}

std::string hex2(std::int64_t n) {
  // The width of 2 pads with a blank, which is then replaced: 5 becomes " 5" and then "05". Only
  // the low byte is kept, so the result has two digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2x", static_cast<unsigned>(n & 0xFF));
  if (buf[0] == ' ') buf[0] = '0';
  return buf;
}

// Every device field of the binding.
void bindingFields(CommandRecord& c, const ObjectRecord& o, bool outputAddress) {
  // The object must have a device; callers check this first. The output address is used only if it
  // is asked for and present, otherwise the device's own address.
  const DeviceRecord& d = *o.device;
  c.skip = 0;
  c.addressType = d.addressType;
  c.address = outputAddress && d.outputAddress ? *d.outputAddress : d.address.value_or("");
  c.interfaceIndex = d.interfaceIndex;
  c.addressPort = d.ipPort;
  c.deviceCode = o.devCode;
  c.system = d.sysId;
  c.bus = d.busType;
}

// Builds a record addressed to the device's own address, never the output address. It carries no
// value; callers that need one set it afterwards.
CommandRecord followUp(const ObjectRecord& o, std::string datapoint, std::uint8_t request) {
  CommandRecord c;
  c.objectIndex = o.index;
  c.changeKind = 1;
  c.requestKind = request;
  bindingFields(c, o, false);
  c.datapoint = std::move(datapoint);
  c.extraCode = o.device->xmlType;
  return c;
}

// Step 5: the device fields and the device form of the value.
void deviceFields(interp::Interpreter& it, CommandRecord& c, const ObjectRecord& o, bool named) {
  const DeviceRecord& d = *o.device;
  // Each of these three returns leaves the record without device fields, so the skip mark set in
  // valueRecords stays unless a branch there has cleared it.
  if (d.sysId == 6000 && o.devCode == devcode::kDisplay) return;
  if (devcode::isSwitch(o.devCode) && (o.eventMask & 1) && (o.eventMask & 4)) return;
  if (!o.outputPending) return;
  bindingFields(c, o, true);
  // With named set, valueRecords has already chosen the datapoint and extra code, and the device's
  // value key must not replace them.
  if (!named) {
    c.datapoint = d.valueKey.value_or("");
    c.extraCode = d.xmlType;
  }
  const ValueRecord& v = o.valueVar->value;
  const std::string key = d.valueKey.value_or("");
  if (d.sysId == 6000 && key == "LEVEL") {
    // Levels go out as fractions: an integer 75 becomes 0.75, while a real value is sent
    // unchanged. List values are converted through valueToDeviceLevel unless the datapoint was
    // named. A negative value of a signed level is sent as -0.005, whatever its size.
    double level = c.value.real;
    if (!named && v.type == ValueType::List)
      level = interp::valueToDeviceLevel(it, v.number, *o.valueVar);
    else if (v.type == ValueType::Real)
      level = v.real;
    else if (v.type == ValueType::Integer || v.type == ValueType::List)
      level =
          (o.devCode == devcode::kSignedLevel && integerOf(v) < 0 && !named) ? -0.005 : integerOf(v) / 100.0;
    c.value.type = ValueType::Real;
    c.value.real = level;
  } else if (d.sysId == 6000 && key == "STATE") {
    if (v.type == ValueType::List) {
      bool on = v.number != 0;
      // For this device id the list value is turned round: 0 sends 1 and 1 sends 0. The value 2
      // sends 1 to the datapoint "OPEN" instead.
      if (d.devId == 6350) {
        if (v.number == 2) {
          on = true;
          c.datapoint = "OPEN";
          c.extraCode = 0;
        } else {
          on = v.number == 0;
        }
      }
      c.value.number = on ? 1 : 0;
    }
    c.value.type = ValueType::Boolean;
  } else if (d.sysId == 20000) {
    c.datapoint = d.method.value_or("");
    c.value.type = v.type;
    c.value.number = v.number;
    c.value.real = v.real;
  } else if (c.value.type != ValueType::Text) {
    if (v.type == ValueType::Real)
      c.value.real = v.real;
    else
      c.value.number = v.number;
  }
  // A record still without a type takes that of the variable.
  if (c.value.type == ValueType::None) c.value.type = v.type;
}

bool fs20Timer(Turn& t, ObjectRecord& o);

// Steps 3 to 5 for a changed value; false when the queue ran full.
bool valueRecords(Turn& t, ObjectRecord& o) {
  interp::Interpreter& it = t.it;
  interp::ObjectRuntime* rt = it.runtimeOf(&o);
  CommandRecord c;
  c.objectIndex = o.index;
  // Without runtime data the change counts as kind 1.
  c.changeKind = rt ? rt->changeSource : 1;
  // Records start out as skipped; bindingFields clears the mark when it fills in the device, and
  // some branches below clear it themselves.
  c.skip = 1;
  c.requestKind = kRequestWrite;
  c.deviceCode = o.devCode;
  const VariableRecord& holder = *o.valueVar;
  const ValueRecord& v = holder.value;
  c.value = makeValueText(it.holderOf(holder), kListAsNumbers, true);
  // The object's own value as text, the first part of the joined thermostat texts and the whole
  // content of the display, siren and hex texts.
  const std::string own = c.value.text.value_or("");
  const DeviceRecord* d = o.device.get();
  bool named = false;
  bool handled = false;
  // Composite records carry the joined text and, beside it, the plain value as a real number.
  auto composite = [&](std::string text) {
    c.value.text = std::move(text);
    c.value.type = ValueType::Real;
    c.value.real = realOf(v);
    c.requestKind = kRequestComposite;
  };
  // The thermostat branches need the matching extension as well as the device code. Without it
  // these pointers are null and the object is handled like a plain device.
  const auto* room = d ? std::get_if<RoomClimateRecord>(&d->extension) : nullptr;
  const auto* climate = d ? std::get_if<ClimateDeviceRecord>(&d->extension) : nullptr;
  auto sv = [&](int n) { return statusVar(it, o, n); };
  auto svInt = [&](int n) {
    const VariableRecord* s = sv(n);
    return s ? integerOf(s->value) : 0;
  };
  const int dc = o.devCode;
  if (d) {
    if (room && dc == devcode::kThermostatSetPoint)
      composite(joinParts(own, {partText(it, room->p1), partText(it, room->p0)}));
    else if (room &&
             (dc == devcode::kThermostatSetTemperature || dc == devcode::kThermostatSetPointTemperature))
      composite(joinParts(own, {partText(it, room->p1), partText(it, room->p0), partText(it, room->p6),
                                partText(it, room->p7)}));
    else if (room && dc == devcode::kWallThermostat)
      composite(joinParts(own, {partText(it, room->p1), partText(it, room->p0), partText(it, room->p6)}));
    else if (room && (dc == devcode::kRadiatorThermostat || dc == devcode::kRadiatorThermostatLevel))
      composite(joinParts(own, {partText(it, room->p0), partText(it, room->p5), partText(it, room->p6),
                                partText(it, room->p7)}));
    else if (climate && dc == devcode::kFhtThermostat)
      composite(joinParts(own, {partText(it, climate->q[0]), partText(it, climate->q[2]),
                                partText(it, climate->q[3]), std::to_string(climate->workG)}));
    else if (dc == devcode::kBlindSlats && d->busType != 2001) {
      // Blinds on this path need two records, the slats first. With height 60 and slats 30 the
      // first sends 0.3 to "LEVEL_2", the second 0.6 to "LEVEL" with the text "60,30".
      CommandRecord first = c;
      first.datapoint = "LEVEL_2";
      first.value = ValueRecord::realValue(svInt(1) / 100.0);
      first.extraCode = 0;
      first.system = d->sysId;
      first.bus = d->busType;
      if (o.outputPending) {
        bindingFields(first, o, false);
      }
      if (!t.room()) return false;
      t.out.push_back(std::move(first));
      std::string text = std::to_string(integerOf(v));
      if (sv(1)) text += "," + std::to_string(svInt(1));
      c.datapoint = "LEVEL";
      c.value = ValueRecord::realValue(integerOf(v) / 100.0);
      c.value.text = text;
      c.extraCode = 0;
      c.requestKind = kRequestComposite;
      named = true;
    } else if (dc == devcode::kBlindSlats) {
      c.datapoint = "LEVEL_COMBINED";
      // Both positions are doubled and written as hex bytes: height 60 and slats 30 give
      // "0x78,0x3c".
      c.value = ValueRecord::textValue("0x" + hex2(2 * integerOf(v)) + ",0x" + hex2(2 * svInt(1)));
      named = true;
    } else if (dc == devcode::kColourLight || dc == devcode::kColourLightPercent) {
      c.datapoint = d->valueKey.value_or("");
      c.extraCode = d->xmlType;
      named = true;
      if (c.datapoint == "COLIGHT") {
        // Value and status variables 2 to 6 are joined by "%", and a missing variable counts as 0.
        // storeFieldValues reads the same field order, so the two must change together.
        std::string text = std::to_string(integerOf(v));
        for (int n = 2; n <= 6; ++n) text += "%" + std::to_string(svInt(n));
        c.value = ValueRecord::textValue(text);
        c.skip = 0;
      } else {
        c.value.number = integerOf(v);
      }
    } else if (dc == devcode::kColourLightSeven) {
      // Level and colour go out as two complete records and the method returns at once, so
      // deviceFields is not used. Value 50 with colour 3 sends 0.5 with the text "50%3", then 3 to
      // "COLOR".
      CommandRecord first = c;
      bindingFields(first, o, true);
      first.datapoint = d->valueKey.value_or("");
      first.extraCode = d->xmlType;
      first.value = ValueRecord::realValue(integerOf(v) / 100.0);
      first.value.text = std::to_string(integerOf(v)) + "%" + std::to_string(svInt(2));
      first.requestKind = kRequestComposite;
      CommandRecord color = c;
      bindingFields(color, o, true);
      color.datapoint = "COLOR";
      color.value = ValueRecord::integer(svInt(2));
      color.value.text.reset();
      if (!t.room()) return false;
      t.out.push_back(std::move(first));
      if (!t.room()) return false;
      t.out.push_back(std::move(color));
      return true;
    } else if (dc == devcode::kSoundPlayer) {
      // The sound is chosen by its own record ahead of the level, and only if status variable 2
      // exists.
      if (sv(2)) {
        CommandRecord sound = c;
        bindingFields(sound, o, true);
        sound.datapoint = "SOUNDFILE";
        sound.value = ValueRecord::integer(svInt(2));
        if (!t.room()) return false;
        t.out.push_back(std::move(sound));
      }
      bindingFields(c, o, true);
      c.datapoint = d->valueKey.value_or("");
      c.extraCode = d->xmlType;
      c.value = ValueRecord::realValue(integerOf(v) / 100.0);
      c.value.text = std::to_string(integerOf(v));
      // The record is complete, so deviceFields must not overwrite its value.
      handled = true;
    } else if (dc == devcode::kWhiteDimmer || dc == devcode::kTunableWhite) {
      c.datapoint = d->valueKey.value_or("");
      c.extraCode = d->xmlType;
      std::string text = std::to_string(integerOf(v)) + "%" + std::to_string(svInt(2));
      if (dc == devcode::kTunableWhite) text += "%" + std::to_string(svInt(3));
      c.value = ValueRecord::textValue(text);
      c.value.number = integerOf(v);
      c.skip = 0;
      named = true;
    } else if (dc == devcode::kDisplayText || dc == devcode::kAlarmSiren) {
      c.datapoint = dc == devcode::kDisplayText ? "*WRCD" : "*ASIR";
      c.extraCode = d->xmlType;
      c.value = ValueRecord::textValue(own);
      named = true;
    }
  }
  // This applies with or without a device, which is why it stands outside the block above.
  if (dc == devcode::kHexText) {
    c.datapoint = "HEXSTR";
    c.value = ValueRecord::textValue(own);
    c.extraCode = 0;
    named = true;
  }
  // If the timer takes the object, deviceFields is left out, but the plain record is still added
  // after the timer record.
  if (!handled && d && d->sysId == 2000 && o.outputPending) handled = fs20Timer(t, o);
  if (!handled && d) deviceFields(it, c, o, named);
  if (!t.room()) return false;
  // What the thermostat is sent, so that its echo is known.
  if (c.skip == 0 && o.device)
    if (auto* sent = std::get_if<RoomClimateRecord>(&o.device->extension)) sent->workF = realOf(v);
  t.out.push_back(std::move(c));
  return true;
}

// Step 4: the FS20 timer of a timed switch; true when it took the object.
bool fs20Timer(Turn& t, ObjectRecord& o) {
  interp::ObjectRuntime* rt = t.it.runtimeOf(&o);
  // Only an object that is switched on, has runtime data and a device code below the thermostat
  // range can get a timer.
  if (o.devCode >= devcode::kThermostatKind || !o.switchState || !rt) return false;
  const std::int64_t left = rt->switchOffTime - t.it.localNow();
  if (left <= 0 || left >= kFs20LongestTimer) return false;
  CommandRecord c = followUp(o, "FS20", kRequestWrite);
  c.extraCode = 0;
  c.value = ValueRecord::integer(0x3900 + format::EncodeDurationCode(static_cast<double>(left)));
  // Without room the timer record is not added, yet the object counts as taken; valueRecords
  // checks the room again right afterwards.
  if (t.room()) t.out.push_back(std::move(c));
  return true;
}

// The caller makes sure that a device exists. Unlike value records, a follow-up that finds no room
// does not bring the object back in a later turn.
void followUps(Turn& t, ObjectRecord& o) {
  const DeviceRecord& d = *o.device;
  auto add = [&](CommandRecord c) {
    if (t.room()) t.out.push_back(std::move(c));
  };
  if (d.sysId == 6000) {
    if (o.changeBits & kBitReadBack) {
      add(followUp(o, d.valueKey.value_or(""), kRequestRead));
      // Blinds with status variables also read back the slat position, whose datapoint name
      // depends on the bus.
      if (o.devCode == devcode::kBlindSlats && !o.statusVars.empty())
        add(followUp(o, d.busType == 2001 ? "LEVEL_SLATS" : "LEVEL_2", kRequestRead));
    }
    if (o.changeBits & kBitStop) add(followUp(o, "STOP", kRequestWrite));
  } else if (d.sysId == 2000) {
    if (o.devCode == devcode::kFhtThermostat) {
      const auto* climate = std::get_if<ClimateDeviceRecord>(&d.extension);
      if (climate && (o.changeBits & kBitFhtMode)) {
        CommandRecord c = followUp(o, "FHTMODE", kRequestWrite);
        const VariableRecord* q3 = t.it.tables.variable(climate->q[3]);
        // The mode comes from the variable behind q[3]; if there is none, 0 is sent.
        c.value = ValueRecord::integer(q3 ? integerOf(q3->value) : 0);
        add(std::move(c));
      }
      if (climate && (o.changeBits & kBitFhtOffset)) {
        CommandRecord c = followUp(o, "FHTKOFFER", kRequestWrite);
        c.value = ValueRecord::integer(climate->workG);
        add(std::move(c));
      }
    } else if (o.devCode == devcode::kStepDevice && (o.changeBits & kBitStop)) {
      CommandRecord c = followUp(o, "STOP", kRequestWrite);
      c.value = ValueRecord::integer(0);
      add(std::move(c));
      // Stopping a step device also resets the object's output state.
      o.outputState = 0;
    }
  }
}

}  // namespace

void queueDeviceCommands(interp::Interpreter& it) {
  EngineState& state = it.state;
  // Above the generation limit nothing is taken, and the change list stays whole for a later call.
  if (state.changeList.empty() || state.commands.size() > kCommandGenerationLimit) return;
  Turn t{it, {}};
  std::vector<std::int32_t> entries = state.changeList.takeAll();
  std::size_t k = 0;
  for (; k < entries.size(); ++k) {
    ObjectRecord* o = it.tables.object(entries[k]);
    // The flag is cleared when an object is handled, so a second entry of the same object in this
    // batch is passed over here.
    if (!o || !o->onChangeList) continue;
    // This check comes before the flag and counter are touched, so the entry can go back on the
    // list unchanged. Objects without a value change do not stop the loop.
    if ((o->changeBits & kBitValue) && o->valueVar && !t.room()) break;
    o->onChangeList = 0;
    state.changeListPending.fetch_sub(1);
    if ((o->changeBits & kBitValue) && o->valueVar) {
      if (!valueRecords(t, *o)) {
        // The queue ran full inside the object: it comes again next turn.
        o->onChangeList = 1;
        state.changeListPending.fetch_add(1);
        break;
      }
    }
    // Follow-ups come after the value records, so a read-back is queued behind the write it
    // belongs to.
    if (o->outputPending && o->device) followUps(t, *o);
    o->outputPending = 0;
    o->changeBits = 0;
  }
  // What did not fit stays listed, in order, before anything added since.
  for (; k < entries.size(); ++k) state.changeList.push(entries[k]);
  // Posting in the order of gathering keeps the sequence inside an object, such as slats before
  // height. The space was already counted by room().
  for (CommandRecord& c : t.out) state.commands.post(std::move(c), WaitPolicy{});
  // An empty list with a counter above or below 0 means that the two have drifted apart. All flags
  // and the counter are then reset to match the empty list.
  if (state.changeList.empty() && state.changeListPending.load() != 0) {
    for (auto& slot : it.tables.objects)
      if (slot) slot->onChangeList = 0;
    state.changeListPending.store(0);
  }
}

}  // namespace engine::services
