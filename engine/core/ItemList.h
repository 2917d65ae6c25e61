#pragma once
// List entries by text and text by list entry, through a holder's item list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ValueRecord.h"

namespace engine {

// A list record with the entry's index, or a record of
// type None when no entry matches and the list is the type's list. With the
// owner object's own list an unmatched text is read as an integer index.
ValueRecord listIndexFromText(std::string_view text, const ValueHolder& holder);

// The entry's text; null when the holder has no item list or
// the list has no such entry.
std::optional<std::string> listItemText(std::int64_t index, const ValueHolder& holder);

}  // namespace engine
