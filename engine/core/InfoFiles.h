#pragma once
// "TRInfo.txt" (project, build date, start time, versions) and "TRMsg.txt"
// (the newest notice), each written anew in the given folder prefix.
#include <string>
#include <string_view>

#include "engine/core/PlatformPieces.h"

namespace engine {

// Writes the information file; versionText is the program file's "VER=" value.
bool writeInfoFile(const std::string& folder, std::string_view versionText, const EngineClock& clock);
// One line, with the time in front when withTime.
bool writeMessageFile(const std::string& folder, std::string_view text, bool withTime,
                      const EngineClock& clock);

}  // namespace engine
