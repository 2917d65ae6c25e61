/*
 * Checks a file name by its text alone and puts the write folder in front.
 */
#include "engine/core/interp/DataPath.h"

namespace engine::interp {

std::optional<std::string> confinedPath(const Interpreter& it, const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
    return std::nullopt;
  std::string part;
  // The added slash closes the last part, so "a/.." is refused while "a..b" passes.
  for (char c : name + "/") {
    if (c == '/' || c == '\\') {
      if (part == "..") return std::nullopt;
      part.clear();
    } else {
      part += c;
    }
  }
  return it.state.log.writeFolder() + name;
}

}  // namespace engine::interp
