#pragma once
// What a window learns of changes to the project's lists: entries added,
// entries about to go, entries changed in place, and a reset when the
// lists were rebuilt as a whole (a load, a new or cleared project).
// Macros are objects of kind 'M' and are reported with the objects.
#include <cstddef>

namespace model {

enum class ProjectList { Objects, Modules, Devices, Views, Interfaces, FhzInterfaces, Users, Count };

class ProjectListener {
 public:
  virtual ~ProjectListener() = default;
  // Entries first .. first + count - 1 are new; the list holds them.
  virtual void added(ProjectList list, std::size_t first, std::size_t count) {}
  // Entries first .. first + count - 1 are about to be removed; the list
  // still holds them, so a listener may read them one last time.
  virtual void removing(ProjectList list, std::size_t first, std::size_t count) {}
  // The entry at index changed: its name or its record.
  virtual void changed(ProjectList list, std::size_t index) {}
  // The lists were rebuilt: read them afresh.
  virtual void reset() {}
};

}  // namespace model
