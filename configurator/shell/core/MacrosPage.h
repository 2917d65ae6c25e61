#pragma once
// The macros page of the settings window: the list of objects without
// hardware (MakroLB) and the macro commands.
#include <functional>
#include <string>
#include <vector>

#include "configurator/shell/core/Settings.h"

namespace shell {

inline constexpr const char* kReservedName =
    "Dieser Name ist f\xFCr das System reserviert und kann nicht benutzt werden";
inline constexpr const char* kMacroInUse = "Das Makro wird verwendet und kann daher nicht gel\xF6scht werden";

class MacrosPage : public ListSelection<model::TPSObj> {
 public:
  MacrosPage(model::Project& p, const SettingsParts& parts, Sorter sorter = {});

  // Run after a command changed the objects: FillObjLb of the window.
  std::function<void()> objectsChanged;

  // An object the list shows: no hardware, not internal, used.
  static bool listed(const model::TPSObj& obj);
  // FillMakroLb: sorted, no selection.
  void fill();
  // The edit, rename and delete buttons: enabled while the list has
  // entries (the page's show rule).
  bool commandsEnabled() const { return !entries_.empty(); }

  void newMacro();
  void edit();
  void rename();
  void remove();  // the button and the Delete key
  void macroTimes();

 private:
  bool locked() const;

  model::Project& p_;
  const SettingsParts& x_;
  Sorter sorter_;
};

}  // namespace shell
