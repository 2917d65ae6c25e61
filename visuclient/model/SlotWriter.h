#pragma once
// Writes fields of a value text into an object's slots; every write checks
// that the object has the slot.
#include <cstdint>
#include <string>
#include <string_view>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

class SlotWriter {
 public:
  SlotWriter(TPSObj& obj, const ClientFormat& format) : obj_(obj), format_(format) {}

  TValData* slot(int n) {
    if (n < 0 || n >= static_cast<int>(obj_.ValDataList.size())) return nullptr;
    return &obj_.ValDataList[static_cast<std::size_t>(n)];
  }
  // The writers are false when the object lacks the slot.
  bool setInt(int n, std::int32_t v) {
    TValData* s = slot(n);
    if (s) s->Value.setInt(v);
    return s != nullptr;
  }
  bool setDouble(int n, double v) {
    TValData* s = slot(n);
    if (s) s->Value.setDouble(v);
    return s != nullptr;
  }
  // An integer sets the slot; any other text leaves it.
  bool intField(int n, std::string_view field) {
    if (auto v = ReadInteger(field)) return setInt(n, *v);
    return slot(n) != nullptr;
  }
  // An integer sets the slot; any other text is false.
  bool requiredInt(int n, std::string_view field) {
    auto v = ReadInteger(field);
    return v && setInt(n, *v);
  }
  // An integer sets the slot, any other text sets 0.
  bool intOrZero(int n, std::string_view field) { return setInt(n, ReadInteger(field).value_or(0)); }
  // A number by the tolerant rule sets the slot; any other text leaves it.
  bool realField(int n, std::string_view field) {
    if (auto v = ReadNumberTolerant(field, format_)) return setDouble(n, *v);
    return slot(n) != nullptr;
  }

 private:
  TPSObj& obj_;
  const ClientFormat& format_;
};

}  // namespace visu
