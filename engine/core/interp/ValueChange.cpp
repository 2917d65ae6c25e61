// changeObjectValue() and the lists it feeds.
#include "engine/core/interp/ValueChange.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "engine/core/ItemList.h"
#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/ValueText.h"
#include "engine/core/interp/AppItems.h"
#include "engine/core/interp/DimmerSteps.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace {

constexpr int kFlagHistoryA = 1;
constexpr int kFlagHistoryB = 2;
constexpr int kFlagMarkA = 8;
constexpr int kFlagMarkB = 16;
// With kFlagMarkA, a change of the variable that did not originate from the device is sent out as
// a command of its own.
constexpr int kFlagOwnCommand = 32;

bool isTimeLike(ValueType t) {
  return t == ValueType::Time || t == ValueType::Date || t == ValueType::DateTime;
}

// The list texts come from the holder itself when it has any; otherwise from the owner's type info
// for a main value, or from the variable's type record.
ValueHolder listHolderOf(const Interpreter& it, const VariableRecord& holder) {
  ValueHolder h = it.holderOf(holder);
  if (h.itemList.empty()) {
    if (it.isMainValue(holder)) {
      if (holder.owner->typeInfo) h.itemList = *holder.owner->typeInfo;
    } else if (const TypeRecord* type = it.tables.type(holder.typeIndex)) {
      h.itemList = type->text;
    }
  }
  return h;
}

}  // namespace

// Converts v to the type the holder already has. The result starts as a copy of the old value, so
// a pair of types without a rule keeps the old content and reports no change. The holder itself is
// not touched; the caller stores the result.
ValueRecord convertForStore(const Interpreter& it, const VariableRecord& holder, const ValueRecord& v,
                            bool& changed) {
  const ValueRecord& old = holder.value;
  const ValueType to = old.type;
  const ValueType from = v.type == ValueType::None ? to : v.type;
  // A holder without a type takes the new value as it is, type included.
  if (to == ValueType::None) {
    changed = !(v == old);
    return v;
  }
  ValueRecord r = old;
  const bool hasText = v.text.has_value();
  const std::string_view text = hasText ? std::string_view(*v.text) : std::string_view();
  switch (to) {
    case ValueType::Boolean:
      // Reals are truncated first, so 0.7 becomes false. Of the texts only the exact "WAHR" is
      // true; a missing text keeps the old value.
      if (from == ValueType::Boolean)
        r.number = (v.number & 0xFF) != 0;
      else if (from == ValueType::List || from == ValueType::Integer)
        r.number = v.number != 0;
      else if (from == ValueType::Real)
        r.number = truncToInt64(v.real) != 0;
      else if (from == ValueType::Text && hasText)
        r.number = text == "WAHR";
      break;
    case ValueType::List:
      if (from == ValueType::Boolean)
        r.number = v.number & 0xFF;
      else if (from == ValueType::List || from == ValueType::Integer)
        r.number = v.number;
      else if (from == ValueType::Real)
        r.number = truncToInt32(v.real);
      else if (from == ValueType::Text && hasText) {
        const ValueRecord idx = listIndexFromText(text, listHolderOf(it, holder));
        // A text that matches no list entry selects entry 0.
        r.number = idx.type == ValueType::None ? 0 : idx.number;
      }
      break;
    case ValueType::Integer:
      if (from == ValueType::Boolean)
        r.number = v.number & 0xFF;
      else if (from == ValueType::Real)
        r.number = truncToInt32(v.real);
      else if (from == ValueType::Text) {
        bool ok = true;
        // The ok flag is not looked at: whatever number comes back is stored. A missing text gives
        // 0 here, where Boolean and List keep the old value.
        r.number = hasText ? leadingInt32Checked(text, ok) : 0;
      } else
        r.number = v.number;
      break;
    case ValueType::Real:
      // A time becomes its seconds within the day, 07:30 giving 27000. A date or date-time becomes
      // days, 172800 giving 2.0.
      if (from == ValueType::Boolean)
        r.real = v.number != 0 ? 1.0 : 0.0;
      else if (from == ValueType::List || from == ValueType::Integer)
        r.real = static_cast<double>(v.number);
      else if (from == ValueType::Real)
        r.real = v.real;
      else if (from == ValueType::Text) {
        bool ok = true;
        r.real = hasText ? textToReal(text, ok) : 0.0;
      } else if (from == ValueType::Time)
        r.real = static_cast<double>(v.number % 86400);
      else
        r.real = static_cast<double>(v.number) / 86400.0;
      break;
    case ValueType::Text:
      if (from == ValueType::Boolean)
        r.text = v.number != 0 ? "WAHR" : "FALSCH";
      else if (from == ValueType::List) {
        auto item = listItemText(v.number, listHolderOf(it, holder));
        r.text = item ? *item : std::to_string(v.number);
      } else if (from == ValueType::Integer)
        r.text = std::to_string(static_cast<std::int32_t>(v.number));
      else if (from == ValueType::Real)
        r.text = realToText(v.real, holder.decimals);
      else if (from == ValueType::Text)
        r.text = v.text;
      else
        r.text = displayText(v, nullptr, 2);
      break;
    case ValueType::Time:
    case ValueType::Date:
    case ValueType::DateTime:
      // A real counts as whole days and its fraction is lost: 2.75 becomes 172800 seconds.
      if (from == ValueType::Integer || isTimeLike(from))
        r.number = v.number;
      else if (from == ValueType::Real)
        r.number = truncToInt64(v.real) * 86400;
      else if (from == ValueType::Text && hasText) {
        if (to == ValueType::Time)
          r.number = parseTimeText(text, ' ');
        else if (to == ValueType::Date)
          r.number = parseDateText(text, ' ');
        else
          r.number = parseDateTimeText(text, ' ');
      }
      break;
    case ValueType::None:
      break;
  }
  // Only an object's main value is held in range. With maxValue 4 an index of 7 becomes 3. The
  // lower bound comes last, so a maxValue of 0, whose top is -1, still ends at 0.
  if (to == ValueType::List && it.isMainValue(holder)) {
    const std::int64_t top = holder.owner->maxValue - 1;
    if (r.number > top) r.number = top;
    if (r.number < 0) r.number = 0;
  }
  // Storing an empty text counts as a change even over an empty one; so does a missing text on
  // either side.
  if (to == ValueType::Text)
    changed = !old.text || !r.text || r.text->empty() || *r.text != *old.text;
  else if (to == ValueType::Real)
    changed = r.real != old.real;
  else
    changed = r.number != old.number;
  return r;
}

// The highest list index, from the owner's maxValue for a main value, else from the number after
// "MAX=" in the type text: "MAX=12" gives 11. 0 also stands for no limit found or an unbounded
// one.
std::int32_t listMaxIndex(const Interpreter& it, const VariableRecord& holder) {
  if (it.isMainValue(holder)) {
    const std::int32_t ma = holder.owner->maxValue;
    return ma > 0 && ma != kUnboundedMax ? ma - 1 : 0;
  }
  const TypeRecord* type = it.tables.type(holder.typeIndex);
  if (!type) return 0;
  const auto at = type->text.find("MAX=");
  if (at == std::string::npos) return 0;
  bool ok = true;
  const std::int32_t n = leadingInt32Checked(type->text.substr(at + 4, 5), ok);
  return ok && n > 0 ? n - 1 : 0;
}

bool queueMacro(Interpreter& it, std::int32_t index, int mode) {
  ObjectRecord* object = it.tables.object(index);
  ObjectRuntime* rt = it.runtimeOf(object);
  if (!object || !rt) return false;
  // A hold that is set is rewritten even when the macro is already queued: mode 0 keeps it at 1,
  // other modes release it.
  if (rt->triggerHold) rt->triggerHold = mode == 0 ? 1 : 0;
  // inRunList keeps an object from being queued twice, and a repeat counts as success. The flag is
  // set only after the push worked, so a full list leaves the object free to be queued later.
  if (object->inRunList) return true;
  if (it.state.runList.push(index) != PushResult::Queued) return false;
  object->inRunList = 1;
  return true;
}

bool queueObjectChange(Interpreter& it, int source, ObjectRecord& object, bool send, int bits) {
  ObjectRuntime* rt = it.runtimeOf(&object);
  if (!rt) return false;
  // The bits gather until the entry is handled, and they stay set even if the push below fails.
  object.changeBits |= bits;
  // An empty list overrides the flag, so a flag left over from earlier cannot keep the object off
  // the list. changeSource is written only with a new entry; later changes of an entry still
  // waiting do not replace it.
  if (!object.onChangeList || it.state.changeList.empty()) {
    if (it.state.changeList.push(object.index) != PushResult::Queued) return false;
    object.onChangeList = 1;
    rt->changeSource = static_cast<std::uint8_t>(source);
    it.state.changeListPending.fetch_add(1);
  }
  // Output is due on request, or when a source other than 0 and the device changes a switch or an
  // object whose hdwTyp has bit 1.
  if (send || (object.device && ((object.hdwTyp & 1) || devcode::isSwitch(object.devCode)) && source != 0 &&
               source != kSourceDevice))
    object.outputPending = 1;
  if (bits & 1) {
    object.valueChanged = 1;
    // A program change made by the object that is running now does not start its own macro again,
    // which would otherwise loop.
    if ((object.eventMask & 2) && source != 0 && !(source == kSourceProgram && &object == it.current))
      queueMacro(it, object.index, 1);
  }
  return true;
}

// Posts a command to the owner's device; false when there is no device or the post fails. Mode 0
// sends the variable's value under its status key, mode 2 the fixed "SUBMIT", and other modes the
// display text under the device's value key.
bool queueVariableCommand(Interpreter& it, VariableRecord& holder, int mode) {
  ObjectRecord* owner = holder.owner;
  if (!owner || !owner->device) return false;
  const DeviceRecord& dev = *owner->device;
  CommandRecord c;
  c.objectIndex = owner->index;
  c.deviceCode = owner->devCode;
  c.skip = 0;
  if (mode == 0) {
    c.value = holder.value;
    c.datapoint = holder.statusKey.value_or("");
  } else if (mode == 2) {
    c.datapoint = "SUBMIT";
    c.value = ValueRecord::integer(-99);
  } else {
    c.datapoint = dev.valueKey.value_or("");
    c.value = ValueRecord::integer(-1);
    const ValueHolder h = it.holderOf(holder);
    // The key parameter is put directly before the display text: "L=" and "20.5" give "L=20.5".
    c.value.text =
        dev.valueKeyParam.value_or("") + displayText(holder.value, &h, holder.decimals).value_or("");
  }
  c.interfaceIndex = dev.interfaceIndex;
  c.address = dev.address.value_or("");
  c.addressType = dev.addressType;
  c.system = dev.sysId;
  c.bus = dev.busType;
  return it.state.commands.post(std::move(c), kStatementCommandWait);
}

// The central store: notes the old state, converts and stores, then queues what follows from it,
// namely change list, macros, timers, history and app report. Many of these run even when the
// value stays the same, so the order of the steps and the tests of changed both matter.
void changeObjectValue(Interpreter& it, VariableRecord& holder, ValueRecord value, int source, bool force,
                       int origin, bool noRequeue) {
  ObjectRecord* owner = holder.owner;
  ObjectRuntime* rt = it.runtimeOf(owner);
  const bool main = it.isMainValue(holder);
  if (value.type == ValueType::None) value.type = holder.value.type;
  // Kept from before the store, because the set point memory and the dimmer steps need the old
  // number.
  const std::int64_t oldNumber = holder.value.number;
  if (main) {
    if (owner->devCode >= devcode::kThermostatSetPoint && owner->devCode <= devcode::kLastRoom &&
        owner->device) {
      // The thermostat's previous set point.
      if (auto* room = std::get_if<RoomClimateRecord>(&owner->device->extension))
        room->workE =
            holder.value.type == ValueType::Real ? holder.value.real : static_cast<double>(oldNumber);
    }
    // The origin is noted for each store to a main value, changed or not.
    owner->lastChangeSource = static_cast<std::uint8_t>(origin);
    if (rt) rt->lastChangeOrigin = static_cast<std::uint8_t>(origin);
    if (owner->sendAssign) force = true;
    // With this bit a text is queued for sending before it is compared, so repeating the same text
    // sends it again. noRequeue does not hold this back.
    if (holder.value.type == ValueType::Text && value.type == ValueType::Text && (owner->hdwConfirm & 8))
      queueObjectChange(it, source, *owner, true, 1);
  }
  bool changed = false;
  const ValueType to = holder.value.type;
  // Same-type stores of plain numbers need no conversion (a list held by an
  // object is kept in its range, so it takes the full path).
  if (value.type == to && (to == ValueType::Integer || isTimeLike(to) || (to == ValueType::List && !main))) {
    changed = value.number != holder.value.number;
    holder.value.number = value.number;
  } else if (value.type == to && to == ValueType::Real) {
    changed = value.real != holder.value.real;
    holder.value.real = value.real;
  } else {
    holder.value = convertForStore(it, holder, value, changed);
  }
  // force turns an equal value into a change for everything below, including history and the
  // change time.
  changed = changed || force;
  if (changed && main && !noRequeue) queueObjectChange(it, source, *owner, false, 1);

  // A silent store stops here: it still reached the change list above, but starts no macro or
  // timer and writes no history. A variable without an owner stops here too.
  if (owner && source != kSourceSilent) {
    const int flags = holder.varFlags;
    if (!main) {
      // Marked or history variables put their owner on the change list even when the value is the
      // same.
      if ((flags & (1 | kFlagMarkA | kFlagMarkB)) && !noRequeue)
        queueObjectChange(it, source, *owner, false, 1);
      if ((flags & kFlagMarkB) && (owner->eventMask & 1) && source == kSourceDevice)
        queueMacro(it, owner->index, 1);
      if (changed && origin != kSourceDevice && (flags & kFlagMarkA) && (flags & kFlagOwnCommand) &&
          holder.statusKey)
        queueVariableCommand(it, holder, 0);
    } else {
      // These macros start on the store itself, not on a change, so a device that repeats its
      // value triggers again.
      if (((owner->eventMask & 1) && source == kSourceDevice) || ((owner->eventMask & 4) && source > 4))
        queueMacro(it, owner->index, 1);
      if (owner->changeTimeVar) {
        // A change, or a repeat from any source but the device, cancels a running switch-off
        // timer. A device that merely confirms the value leaves it running. Callers that set their
        // own timer must therefore do so after the store.
        if (changed) {
          owner->changeTimeVar->value.number = it.localNow();
          owner->switchState = 0;
        } else if (source != kSourceDevice) {
          owner->switchState = 0;
        }
        // allValue is the object's automatic switch-off delay in seconds: with 300 the timer ends
        // 300 seconds from now and stores list entry 0. It starts afresh on repeats as well.
        if (!devcode::isCommanded(owner->devCode) && (owner->valCode < 15 || (owner->bitInfos & 1)) &&
            owner->allValue != 0.0 && rt) {
          owner->switchState = 1;
          rt->switchOffTime = it.localNow() + static_cast<std::int64_t>(owner->allValue);
          rt->switchRecord = ValueRecord::list(0);
        }
      }
      prepareDimmerSteps(*owner, oldNumber, holder.value.number);
      // Storing to the history-level or log-level object takes effect at once, also when the
      // number is unchanged.
      if (owner->internObj) {
        const std::int32_t v = static_cast<std::int32_t>(holder.value.number);
        if (owner->index == it.state.special.historyLevel.load())
          applyLogSwitchObject(it.state, LogSwitch::HistoryLevel, v);
        else if (owner->index == it.state.special.logLevel.load())
          applyLogSwitchObject(it.state, LogSwitch::LogLevel, v);
      }
    }
    if ((flags & (kFlagHistoryA | kFlagHistoryB)) && changed) {
      bool write = false;
      // With history mode 1 or above, an object that has its own history is always written. In the
      // other cases the level object decides, and without one nothing is written.
      if (it.state.historyMode.load() < 1 || !owner->history) {
        const std::int32_t levelIndex = it.state.special.historyLevel.load();
        const ObjectRecord* level = it.tables.object(levelIndex);
        if (levelIndex > 0 && level && level->valueVar) {
          const std::int64_t lv = level->valueVar->value.type == ValueType::Real
                                      ? truncToInt64(level->valueVar->value.real)
                                      : level->valueVar->value.number;
          // Level 3 and up writes all objects but those with internObj bit 2, level 2 adds those
          // with a device, and level 1 is left with those that have a history.
          write =
              (lv > 2 && !(owner->internObj & 2)) || (lv == 2 && owner->device) || (lv > 0 && owner->history);
        }
      } else {
        write = true;
      }
      if (write) writeHistoryLine(it, holder, origin);
    }
    // The app is told after each store that is not silent, changed or not.
    reportAppChange(it, holder);
  }
}

}  // namespace engine::interp
