/*
 * Finds an object by exact name in slot order, passing over empty slots and unnamed objects.
 */
#include "engine/core/program/ProgramTables.h"

namespace engine {

std::int32_t ProgramTables::findObject(const std::string& name) const {
  for (const auto& o : objects)
    if (o && o->name && *o->name == name) return o->index;
  return -1;
}

}  // namespace engine
