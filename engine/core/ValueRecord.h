#pragma once
// The one record in which every engine value travels, and the holder that
// gives a value its decimals and its item list.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class ValueType : std::uint8_t {
  None = 0,  // a failed list lookup
  Boolean = 1,
  List = 2,
  Integer = 3,
  Real = 4,
  Text = 5,
  Time = 6,      // seconds of the day
  Date = 7,      // local midnight, seconds
  DateTime = 8,  // local time, seconds
};

// Local times are UTC seconds plus the engine's local offset, so that their
// broken-down UTC form reads as the local wall-clock time.
struct ValueRecord {
  ValueType type = ValueType::None;
  // Boolean (0 or 1), list index, integer and the three time types.
  std::int64_t number = 0;
  double real = 0.0;
  // Null when the record has no text.
  std::optional<std::string> text;

  static ValueRecord boolean(bool v) { return {ValueType::Boolean, v ? 1 : 0, 0.0, {}}; }
  static ValueRecord list(std::int32_t index) { return {ValueType::List, index, 0.0, {}}; }
  static ValueRecord integer(std::int32_t v) { return {ValueType::Integer, v, 0.0, {}}; }
  static ValueRecord realValue(double v) { return {ValueType::Real, 0, v, {}}; }
  static ValueRecord textValue(std::string v) { return {ValueType::Text, 0, 0.0, std::move(v)}; }
  static ValueRecord time(std::int64_t s) { return {ValueType::Time, s, 0.0, {}}; }
  static ValueRecord date(std::int64_t s) { return {ValueType::Date, s, 0.0, {}}; }
  static ValueRecord dateTime(std::int64_t s) { return {ValueType::DateTime, s, 0.0, {}}; }

  bool operator==(const ValueRecord&) const = default;
};

// Where a holder's item list comes from: the owner object's own list, or the
// list text of the holder's type.
enum class ItemListKind : std::uint8_t { None, Object, Type };

// A value together with what its text forms need. An item list holds items
// "nZ:text;" with n = entry index + 1.
struct ValueHolder {
  ValueRecord value;
  int decimals = 2;                  // the holder's own decimals
  std::optional<int> ownerDecimals;  // display decimals of the owner object
  ItemListKind itemListKind = ItemListKind::None;
  std::string itemList;
};

}  // namespace engine
