#pragma once
// platform::replaceFileAtomically under the name the engine's writers use.
#include <string>
#include <string_view>

namespace engine {

bool replaceFileContents(const std::string& path, std::string_view contents);

}  // namespace engine
