/*
 * Writes one pushed value text into the slots of an object. The device code is looked at first:
 * codes with several values have their fields cut off the text one after the other, so the order
 * of the cuts decides which slot a field reaches. Every other object uses slot 0 alone, read by
 * that slot's OrgType. All writes go through SlotWriter, whose false result for a missing slot
 * ends the work.
 */
#include "visuclient/model/ValueRecord.h"

#include <optional>
#include <string>

#include "format/DeviceCodes.h"
#include "visuclient/model/SlotWriter.h"
#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/ValueText.h"

namespace devcode = format::devcode;

namespace visu {

namespace {

// Slot of a 1301 field: the two hexadecimal digits after "0x", halved.
std::optional<std::int32_t> HexHalf(const std::string& field) {
  // "0x64" is 100, which gives 50. A field without "0x" gives no value.
  const std::size_t p = field.find("0x");
  if (p == std::string::npos) return std::nullopt;
  return format::BaseStrToInt(field.substr(p + 2, 2), 16) / 2;
}

// A "0x" anywhere in the text makes both fields hexadecimal, so "0x64,0x0A" sets 50 and 5. An
// empty second field leaves slot 1 as it is and still counts as success.
bool ApplyHeatingSwitch(SlotWriter& w, std::string text) {
  const bool hex = text.find("0x") != std::string::npos;
  const std::string f1 = CutField(text, ',');
  const std::string f2 = CutField(text, ',');
  if (!hex) {
    if (!w.requiredInt(0, f1)) return false;
    return f2.empty() || w.requiredInt(1, f2);
  }
  const auto v1 = HexHalf(f1);
  if (!v1 || !w.setInt(0, *v1)) return false;
  if (f2.empty()) return true;
  const auto v2 = HexHalf(f2);
  return v2 && w.setInt(1, *v2);
}

}  // namespace

bool ApplyValueRecord(TPSObj& obj, std::string_view valueText, int mode, const ClientFormat& format) {
  // Set before anything is checked, so a text that is then rejected sets it too.
  obj.Refresh = true;
  SlotWriter w(obj, format);
  std::string text = Unquoted(valueText);
  switch (obj.DevCode) {
    case devcode::kBlindSlats:
      return ApplyHeatingSwitch(w, text);
    case devcode::kColourLight:
    case devcode::kColourLightPercent: {
      // An unreadable field keeps the slot's old value; only a missing slot ends the loop with
      // false.
      for (int n = 0; n < 6; ++n)
        if (!w.intField(n, CutField(text, '%'))) return false;
      return true;
    }
    case devcode::kColourLightSeven:
      // Slot 0 gets a fixed 1 and the text starts at slot 1: "20%30" gives 1, 20, 30.
      if (!w.setInt(0, 1)) return false;
      if (!w.intField(1, CutField(text, '%'))) return false;
      return w.intField(2, CutField(text, '%'));
    case devcode::kWhiteDimmer:
    case devcode::kTunableWhite: {
      const int count = obj.DevCode == devcode::kTunableWhite ? 3 : 2;
      for (int n = 0; n < count; ++n)
        if (!w.intField(n, CutField(text, '%'))) return false;
      return true;
    }
    case devcode::kThermostatSetPoint:
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
    case devcode::kWallThermostat: {
      const std::string f1 = CutField(text, '%');
      const std::string f2 = CutField(text, '%');
      // Nothing left after two cuts means the third field is missing. Testing this before the
      // first write keeps a short text from changing any slot.
      if (text.empty()) return false;
      if (!w.realField(0, f1) || !w.requiredInt(1, f2)) return false;
      if (!w.realField(2, CutField(text, '%'))) return false;
      if (obj.DevCode == devcode::kThermostatSetPoint) return true;
      if (!w.requiredInt(3, CutField(text, '%'))) return false;
      return w.realField(4, CutField(text, '%'));
    }
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel: {
      const std::string f1 = CutField(text, '%');
      const std::string f2 = CutField(text, '%');
      if (text.empty()) return false;
      if (!w.realField(0, f1) || !w.realField(1, f2)) return false;
      return w.requiredInt(2, CutField(text, '%'));
    }
    case devcode::kEnOceanRoomUnit:
    case devcode::kEnOceanRoomUnitSteps:
      return w.realField(0, CutField(text, '%'));
    case devcode::kFhtThermostat: {
      if (!w.realField(0, CutField(text, '%')) || !w.realField(1, CutField(text, '%'))) return false;
      // Missing fields count as 0 here, so a short text resets these slots instead of keeping
      // their values.
      for (int n = 2; n <= 4; ++n)
        if (!w.intOrZero(n, CutField(text, '%'))) return false;
      return true;
    }
    default:
      break;
  }
  TValData* first = w.slot(0);
  if (!first) return false;
  switch (first->OrgType) {
    case TValueType::TypeUser:
      // An operator sends the state's text, which is looked up in the state list; an unknown text
      // sets state 0. A pushed value must be the number itself.
      if (mode == kApplyOperator) return w.setInt(0, StateTextToValue(obj, text));
      return w.requiredInt(0, text);
    case TValueType::TypeInt:
      return w.requiredInt(0, text);
    case TValueType::TypeDouble: {
      const auto v = ReadNumber(ToClientSeparator(text, format), format);
      return v && w.setDouble(0, *v);
    }
    case TValueType::TypeString:
      first->Value.asString = text;
      return true;
    default:
      return false;
  }
}

}  // namespace visu
