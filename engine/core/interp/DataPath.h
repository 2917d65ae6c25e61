#pragma once
// File names that statements give, kept inside the engine's write folder.
#include <optional>
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// The write folder followed by name; none for an empty name, an absolute
// name ("/", "\", a drive letter) or one with a ".." part.
std::optional<std::string> confinedPath(const Interpreter& it, const std::string& name);

}  // namespace engine::interp
