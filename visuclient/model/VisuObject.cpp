#include "visuclient/model/VisuObject.h"

namespace visu {

TValueType ValueTypeFromNumber(int number) {
  if (number < 0 || number > static_cast<int>(TValueType::TypeDateTime)) return TValueType::None;
  return static_cast<TValueType>(number);
}

std::vector<TValData> CreateValueSlots(std::uint16_t devCode, TValueType valType) {
  using T = TValueType;
  std::vector<T> types;
  switch (devCode) {
    case 1301:
    case 1302:
      types = {T::TypeInt, T::TypeInt};
      break;
    case 1250:
      types = {T::TypeUser, T::TypeInt};
      break;
    case 1260:
    case 1410:
      types = {T::TypeUser, T::TypeInt, T::TypeInt};
      break;
    case 1400:
    case 1405:
      types = {T::TypeUser, T::TypeInt, T::TypeInt, T::TypeInt, T::TypeInt, T::TypeInt};
      break;
    case 10010:
      types = {T::TypeDouble, T::TypeInt, T::TypeDouble};
      break;
    case 10011:
    case 10012:
    case 10014:
      types = {T::TypeDouble, T::TypeInt, T::TypeDouble, T::TypeInt, T::None, T::None, T::None, T::None};
      break;
    case 10016:
    case 10017:
      types = {T::TypeDouble, T::TypeDouble, T::TypeInt, T::TypeInt};
      break;
    case 10060:
    case 10065:
      types = {T::TypeDouble, T::TypeDouble, T::None, T::None};
      break;
    case 10020:
      types = {T::TypeDouble, T::TypeDouble, T::TypeInt, T::TypeInt, T::TypeInt, T::None};
      break;
    default:
      types = {valType};
      break;
  }
  std::vector<TValData> slots(types.size());
  for (std::size_t i = 0; i < types.size(); ++i) slots[i].OrgType = types[i];
  if (devCode == 1302) slots[1].Value.setInt(-1);
  return slots;
}

}  // namespace visu
