#pragma once
// What a module dialog may change, kept when it opens, so that Escape and
// the close box leave the module, its channels and their objects as they
// were: names (with every reference and list entry), descriptions,
// locations, notes, interfaces and addresses. The channel objects'
// statements stay as they are: the statement editor keeps them at once.
#include <memory>
#include <utility>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

class ModuleEditSnapshot {
 public:
  ModuleEditSnapshot();
  ~ModuleEditSnapshot();
  ModuleEditSnapshot(const ModuleEditSnapshot&) = delete;
  ModuleEditSnapshot& operator=(const ModuleEditSnapshot&) = delete;

  // Keeps the module as it is now (again after a window of its own, such
  // as the object editor, took the edits over).
  void take(const model::TPSModul& module);
  // The module back as it was taken; nothing when nothing was taken.
  void restore(model::Project& p, model::TPSModul& module) const;

 private:
  struct Channel;
  std::unique_ptr<model::TPSModul> module_;  // its fields, without channels
  std::vector<Channel> channels_;
};

}  // namespace hardware
