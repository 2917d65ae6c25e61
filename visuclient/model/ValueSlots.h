#pragma once
// Value types, values and value slots of a client object.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace visu {

enum class TValueType : std::uint8_t {
  None = 0,
  TypeBool = 1,
  TypeUser = 2,  // a state number; the object's state list holds its texts
  TypeInt = 3,
  TypeDouble = 4,
  TypeString = 5,
  TypeTime = 6,
  TypeDate = 7,
  TypeDateTime = 8,
};

// A value type number from an answer; numbers outside the type range give None.
TValueType ValueTypeFromNumber(int number);

// A value: the text apart, the other readings overlaid on one 8-byte
// payload (an integer written over a double keeps the double's upper bytes).
class TValue {
 public:
  std::string asString;

  std::int32_t asInt() const { return read<std::int32_t>(); }
  void setInt(std::int32_t v) { write(v); }
  std::int32_t asUser() const { return asInt(); }
  void setUser(std::int32_t v) { setInt(v); }
  double asDouble() const { return read<double>(); }
  void setDouble(double v) { write(v); }
  double asTime() const { return asDouble(); }  // days since 30 Dec 1899
  void setTime(double v) { setDouble(v); }
  bool asBool() const { return payload_[0] != 0; }
  void setBool(bool v) { payload_[0] = v ? 1 : 0; }

 private:
  template <typename T>
  T read() const {
    T v;
    std::memcpy(&v, payload_.data(), sizeof v);
    return v;
  }
  template <typename T>
  void write(T v) {
    std::memcpy(payload_.data(), &v, sizeof v);
  }
  std::array<unsigned char, 8> payload_{};
};

// One value slot.
struct TValData {
  TValueType OrgType = TValueType::None;   // the type the engine gave
  TValueType ExecType = TValueType::None;  // the type used for display
  std::string TypInfo;                     // state list of a list-view cell
  TValue Value;
};

}  // namespace visu
