#pragma once
// The seam between the module manager and the module dialogs: each dialog
// registers the opener of its kind; the manager opens a module through it.
// A kind with no opener registered opens nothing.
#include <QWidget>
#include <functional>
#include <map>

#include "configurator/hardware/core/ModuleManager.h"

namespace hardware {

class ModuleDialogs {
 public:
  // Creates the dialog with owner as parent, prepares it as `how` says
  // (ModulP, Init), shows it modally and frees it.
  using Opener = std::function<void(QWidget* owner, model::TPSModul& module, const DialogChoice& how)>;

  void add(ModuleDialog kind, Opener opener) { openers_[kind] = std::move(opener); }
  bool has(ModuleDialog kind) const { return openers_.count(kind) != 0; }
  // false when no dialog of that kind is registered.
  bool open(QWidget* owner, model::TPSModul& module, const DialogChoice& how) const {
    auto it = openers_.find(how.dialog);
    if (it == openers_.end()) return false;
    it->second(owner, module, how);
    return true;
  }

  // The program's registry, into which the dialogs' libraries register.
  static ModuleDialogs& program() {
    static ModuleDialogs dialogs;
    return dialogs;
  }

 private:
  std::map<ModuleDialog, Opener> openers_;
};

}  // namespace hardware
