/*
 * Turns numbers into value types and lays out an object's value slots by device code. The position
 * in each type list is the slot number by which the rest of the client addresses a value, so
 * reordering a list changes what a slot means.
 */
#include "visuclient/model/VisuObject.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace visu {

// Numbers from 0 up to TypeDateTime are cast; others, such as -1, become None before the cast.
TValueType ValueTypeFromNumber(int number) {
  if (number < 0 || number > static_cast<int>(TValueType::TypeDateTime)) return TValueType::None;
  return static_cast<TValueType>(number);
}

// valType counts only in the default case: code 1001 with TypeInt gets one TypeInt slot. The
// listed codes bring their own types and ignore it.
std::vector<TValData> CreateValueSlots(std::uint16_t devCode, TValueType valType) {
  using T = TValueType;
  std::vector<T> types;
  switch (devCode) {
    case devcode::kBlindSlats:
    case devcode::kBlindLevel:
      types = {T::TypeInt, T::TypeInt};
      break;
    case devcode::kWhiteDimmer:
      types = {T::TypeUser, T::TypeInt};
      break;
    case devcode::kTunableWhite:
    case devcode::kColourLightSeven:
      types = {T::TypeUser, T::TypeInt, T::TypeInt};
      break;
    case devcode::kColourLight:
    case devcode::kColourLightPercent:
      types = {T::TypeUser, T::TypeInt, T::TypeInt, T::TypeInt, T::TypeInt, T::TypeInt};
      break;
    case devcode::kThermostatSetPoint:
      types = {T::TypeDouble, T::TypeInt, T::TypeDouble};
      break;
    case devcode::kThermostatSetTemperature:
    case devcode::kThermostatSetPointTemperature:
    case devcode::kWallThermostat:
      types = {T::TypeDouble, T::TypeInt, T::TypeDouble, T::TypeInt, T::None, T::None, T::None, T::None};
      break;
    case devcode::kRadiatorThermostat:
    case devcode::kRadiatorThermostatLevel:
      types = {T::TypeDouble, T::TypeDouble, T::TypeInt, T::TypeInt};
      break;
    case devcode::kEnOceanRoomUnit:
    case devcode::kEnOceanRoomUnitSteps:
      types = {T::TypeDouble, T::TypeDouble, T::None, T::None};
      break;
    case devcode::kFhtThermostat:
      types = {T::TypeDouble, T::TypeDouble, T::TypeInt, T::TypeInt, T::TypeInt, T::None};
      break;
    default:
      types = {valType};
      break;
  }
  std::vector<TValData> slots(types.size());
  for (std::size_t i = 0; i < types.size(); ++i) slots[i].OrgType = types[i];
  // Needs the two types listed for this code above; with fewer, slots[1] would lie outside the
  // vector.
  if (devCode == devcode::kBlindLevel) slots[1].Value.setInt(-1);
  return slots;
}

}  // namespace visu
