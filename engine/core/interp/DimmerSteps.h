#pragma once
// The FS20 dimmer steps that a change of a step dimmer's list index
// prepares in its device's work record; the command steps send them.
#include <cstdint>
#include <string_view>

#include "engine/core/program/ObjectRecord.h"
#include "format/DeviceCodes.h"

namespace engine::interp {

inline constexpr std::int32_t kDevCodeStepDimmer = format::devcode::kStepDevice;
inline constexpr std::int32_t kSystemFs20 = 2000;
// Step kinds: the step to the new entry, and the step with entry 1.
inline constexpr std::int32_t kStepToEntry = 0;
inline constexpr std::int32_t kStepBackToFirst = 11;

// The code of list entry n: the number behind "nV:B" in the "RC=" text, up
// to ";"; 0 when the text names none.
std::int32_t dimmerEntryCode(std::string_view roomCode, std::int64_t n);

// Fills the object's work record for the change from oldIndex to newIndex
// and sets its send state to 2; nothing for other objects or an unchanged
// index.
void prepareDimmerSteps(ObjectRecord& object, std::int64_t oldIndex, std::int64_t newIndex);

}  // namespace engine::interp
