#pragma once
// The app channel: one request of an app client by its id and code, and
// the decoding of the sign-on text.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// Request codes of "appreq".
inline constexpr int kAppSignOn = 1;
inline constexpr int kAppSignOff = 2;
inline constexpr int kAppVersion = 4;
inline constexpr int kAppDataMode1 = 8;
inline constexpr int kAppGroups = 9;
inline constexpr int kAppDataMode3 = 10;
inline constexpr int kAppDataMode7 = 11;
inline constexpr int kAppValues = 24;
inline constexpr int kAppChanges = 31;
inline constexpr int kAppSetValues = 64;
inline constexpr int kAppStartMacro = 65;

// The escapes undone, the key taken from the second-to-last character and
// the last four characters cut off, the rest descrambled; none for a text
// that is shorter than four characters after the escapes.
std::optional<std::string> decodeKeyedLine(const std::string& text);

// The answer to one request; "*ERROR ID" for a code of 2 or above whose id
// no active client holds.
std::string appRequest(interp::Interpreter& it, std::int32_t id, int code, const std::string& text);

}  // namespace engine::services
