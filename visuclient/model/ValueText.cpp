/*
 * Turns slot values into display texts, finds the number of a state text, and stores an operator's
 * value when it differs from the slot. State lists number their entries from 1 while slots count
 * states from 0, so the functions here add or subtract 1 on the way. ObjValueToText goes by the
 * type the engine gave, SlotValueToText by the display type, and the two can differ for one slot.
 */
#include "visuclient/model/ValueText.h"

#include <cmath>

#include "format/DeviceCodes.h"
#include "visuclient/model/TextHelpers.h"

namespace devcode = format::devcode;

namespace visu {

namespace {

// The record's type picks the reading for both sides, whatever type the slot has. Doubles are
// compared exactly, without a tolerance.
bool Differs(const TValData& slot, const TValData& record) {
  switch (record.OrgType) {
    case TValueType::TypeUser:
    case TValueType::TypeInt:
      return slot.Value.asInt() != record.Value.asInt();
    case TValueType::TypeDouble:
      return slot.Value.asDouble() != record.Value.asDouble();
    case TValueType::TypeString:
      return slot.Value.asString != record.Value.asString;
    default:
      return true;
  }
}

}  // namespace

void SetObjValueIfChanged(TPSObj& obj, const TValData& record, int slot) {
  if (slot < 0 || slot >= static_cast<int>(obj.ValDataList.size())) return;
  TValData& target = obj.ValDataList[static_cast<std::size_t>(slot)];
  if (obj.DevCode != devcode::kAlwaysChanged && !Differs(target, record)) return;
  obj.NewValue = true;
  // Only the value is taken over; the slot keeps its own OrgType, ExecType and state list.
  // NewValue is raised even when a record of type None brings no value.
  if (record.OrgType != TValueType::None) target.Value = record.Value;
}

void SetFirstValueIfChanged(TPSObj& obj, const TValData& record) {
  SetObjValueIfChanged(obj, record, 0);
}

TValData GetFirstValue(const TPSObj& obj) {
  // The default record has type None, which SetObjValueIfChanged treats as different from every
  // slot.
  return obj.ValDataList.empty() ? TValData{} : obj.ValDataList[0];
}

std::string ObjValueToText(const TPSObj& obj, const ClientFormat& format) {
  if (obj.ValDataList.empty()) return "0";
  const TValData& slot = obj.ValDataList[0];
  switch (slot.OrgType) {
    case TValueType::None:
      return "0";
    case TValueType::TypeUser:
      return ValueToStateText(obj);
    case TValueType::TypeInt:
      return std::to_string(slot.Value.asInt());
    case TValueType::TypeDouble:
      return FormatFixed(slot.Value.asDouble(), obj.Format, format);
    case TValueType::TypeString:
      return slot.Value.asString;
    default:
      return "###";
  }
}

std::string SlotValueToText(const TPSObj& obj, int slot, const ClientFormat& format) {
  if (slot < 0 || slot >= static_cast<int>(obj.ValDataList.size())) return {};
  const TValData& s = obj.ValDataList[static_cast<std::size_t>(slot)];
  switch (s.ExecType) {
    case TValueType::TypeBool:
      return s.Value.asBool() ? "true" : "false";
    case TValueType::TypeUser: {
      // The cell's state list carries its entries "@"-separated, the first
      // without a leading "@", and may end with the list's "]".
      std::string value =
          GetKeyValueSep("@" + std::to_string(s.Value.asUser() + 1) + "Z:", "@" + s.TypInfo, '@');
      // A "]" is dropped only when the list itself ends with this value, so an earlier entry with
      // its own "]" normally keeps it.
      if (!value.empty() && value.back() == ']' && s.TypInfo.ends_with(value)) value.pop_back();
      return value;
    }
    case TValueType::TypeInt:
      return std::to_string(s.Value.asInt());
    case TValueType::TypeDouble:
      // The object's decimals apply to slot 0 only; the other slots show one decimal.
      return FormatFixed(s.Value.asDouble(), slot == 0 ? obj.Format : 1, format);
    case TValueType::TypeString:
      return s.Value.asString;
    case TValueType::TypeTime:
      return FormatTime(s.Value.asTime(), format);
    case TValueType::TypeDate:
      return FormatDate(s.Value.asTime(), format);
    case TValueType::TypeDateTime:
      return FormatDateTime(s.Value.asTime(), format);
    default:
      return {};
  }
}

std::string ValueToStateText(const TPSObj& obj) {
  // Held in 64 bits so that adding 1 to the largest 32-bit state number cannot overflow. State 0
  // looks up "1Z:", and state -1 looks up "0Z:".
  const std::int64_t number = obj.ValDataList.empty() ? 0 : obj.ValDataList[0].Value.asInt();
  return GetKeyValue(std::to_string(number + 1) + "Z:", obj.TypInfo);
}

int StateTextToValue(TPSObj& obj, std::string_view text) {
  // The search text below ends in ";", so the last entry can match only if the list ends in one
  // too. That closing mark also keeps a text from matching the start of a longer one.
  if (obj.TypInfo.empty() || obj.TypInfo.back() != ';') obj.TypInfo += ';';
  std::string needle = "Z:";
  needle += text;
  needle += ';';
  const std::size_t p = obj.TypInfo.find(needle);
  if (p == std::string::npos) return 0;
  std::size_t begin = p;
  while (begin > 0 && obj.TypInfo[begin - 1] >= '0' && obj.TypInfo[begin - 1] <= '9') --begin;
  // In "1Z:Aus;2Z:Ein;" the text "Ein" is found behind the digit 2 and gives 1. Without digits the
  // result is 0, and the limit of nine digits keeps std::stoi within the range of int.
  if (begin == p || p - begin > 9) return 0;
  return std::stoi(obj.TypInfo.substr(begin, p - begin)) - 1;
}

}  // namespace visu
