#pragma once
// Small builders of client objects for the model tests.
#include "visuclient/model/VisuObject.h"

namespace visutest {

// An object of the device code with its slots; slot 0 has the value type.
inline visu::TPSObj MakeObject(std::uint16_t devCode, visu::TValueType valType) {
  visu::TPSObj obj;
  obj.DevCode = devCode;
  obj.ValType = valType;
  obj.ValDataList = visu::CreateValueSlots(devCode, valType);
  obj.ValDataList[0].OrgType = valType;
  for (auto& slot : obj.ValDataList) slot.ExecType = slot.OrgType;
  return obj;
}

// Slot n as a number: the integer for integer and state slots, the double
// otherwise.
inline double SlotNumber(const visu::TPSObj& obj, int n) {
  const visu::TValData& s = obj.ValDataList.at(static_cast<std::size_t>(n));
  if (s.OrgType == visu::TValueType::TypeInt || s.OrgType == visu::TValueType::TypeUser)
    return s.Value.asInt();
  return s.Value.asDouble();
}

}  // namespace visutest
