#pragma once
// Reading "bidcos.conf": each line is tested against the global keys, the
// section opener "[Interface" and, inside a section, the interface keys.
// Comments, blank lines and unknown keys are skipped.
#include <string>
#include <string_view>

#include "radioconf/core/ServiceConfig.h"

namespace radioconf {

// The value of a key's line: the text after the first "=", or the whole
// line, trimmed of blanks and control characters.
std::string GetConfValue(std::string_view line);

// Fills config (whose interface list keeps its order) from the file's bytes.
void readServiceConfig(std::string_view bytes, ServiceConfig& config);

}  // namespace radioconf
