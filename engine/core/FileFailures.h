#pragma once
// Writes of the engine that fail: each is told in one line on stderr and,
// while it can still be written, in the system log, a few lines per kind
// and 30 s (platform::LineThrottle), so a full disk cannot flood either.
#include <string>

#include "engine/core/EngineLog.h"

namespace engine {

// The system log the lines also go to from now on; nullptr: stderr only.
void setFileFailureLog(EngineLog* log);

// kind: a fixed word that groups the lines for the throttle.
void reportFileFailure(const std::string& kind, const std::string& line);

// "Error writing <path>: <reason>" under the kind "write".
void reportWriteFailure(const std::string& path, const std::string& reason);

// Lines held back by the throttle whose window has passed.
void flushFileFailures();

}  // namespace engine
