#pragma once
// Display texts and type conversions of value records. None of them throws.
#include <string_view>

#include "engine/core/ValueRecord.h"

namespace engine {

// List mode of `makeValueText`: show list values as their index numbers.
constexpr int kListAsNumbers = 2;

// A copy of the holder's value; with withText its text is
// the value's display text (reals with the owner object's decimals, 2 without
// an owner). A text value always keeps a copy of its text.
ValueRecord makeValueText(const ValueHolder& holder, int listMode, bool withText);

// Converts in place; 1 on success, 0 on failure. The type is
// the target afterwards in both cases. The holder gives the item list and may
// be absent.
int convertValue(ValueType target, ValueRecord& value, const ValueHolder* holder);

// A new record of the requested type (None: the holder's own
// type); reals as text use the holder's decimals and "," unless decimalPoint.
ValueRecord getValueAs(const ValueHolder& holder, ValueType requested, bool decimalPoint);

// Parses the text by the value's own type.
void setValueFromText(ValueRecord& value, std::string_view text);

// The display text of a value; lists by the holder's item list (null when it
// has no entry), or as "%i" when there is no holder.
std::optional<std::string> displayText(const ValueRecord& value, const ValueHolder* holder, int realDecimals);

}  // namespace engine
