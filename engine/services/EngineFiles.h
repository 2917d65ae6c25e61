#pragma once
// The files the engine itself reads back: its program file, the saved
// values, the time tables, the start configuration, its information and
// message files, the system log and the history. A file that a caller
// names must not be one of them.
#include <string>
#include <vector>

#include "engine/core/EngineState.h"

namespace engine::services {

std::vector<std::string> engineOwnFiles(const EngineState& state);

// True when path names one of files: the same name (letters in any case)
// in the same folder, however the folder is written.
bool namesOneOf(const std::string& path, const std::vector<std::string>& files);

}  // namespace engine::services
