#pragma once
// Applies a value text, as the engine pushes it, to an object's slots by the
// object's device code.
#include <string_view>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

inline constexpr int kApplyOperator = 0;  // a state text is read by the state list
inline constexpr int kApplyPushed = 1;    // a state is its number

// Sets Refresh and the slots; false when the text does not fit the object.
// Slots set before a failing field keep their new values.
bool ApplyValueRecord(TPSObj& obj, std::string_view valueText, int mode, const ClientFormat& format);

}  // namespace visu
