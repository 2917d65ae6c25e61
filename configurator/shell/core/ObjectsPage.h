#pragma once
// The objects page of the settings window: the object list (ObjLB), the
// object commands, the delete unlock and the sun display objects.
#include <functional>
#include <string>
#include <vector>

#include "configurator/shell/core/Settings.h"

namespace shell {

inline constexpr const char* kDeviceBoundObject =
    "Dieses Objekt kann nicht gel\xF6scht werden, weil es zu einem Ger\xE4t/Modul geh\xF6rt.";
inline constexpr const char* kObjectInUse =
    "Das Objekt wird verwendet und kann daher nicht gel\xF6scht werden";
inline constexpr const char* kSunDisplayInUse = "Das Modul wird verwendet und kann nicht gel\xF6scht werden";

class ObjectsPage : public ListSelection<model::TPSObj> {
 public:
  ObjectsPage(model::Project& p, const SettingsParts& parts, Sorter sorter = {});

  // Run after a command changed the objects: FillMakroLb of the window.
  std::function<void()> objectsChanged;

  void selectName(const std::string& name);

  bool showUnused = false;  // ShowUnusedObjCB
  bool UnlockObjDelete = false;

  // FillObjLb: the used objects (all with showUnused), sorted; the
  // selection kept by its text.
  void fill();
  // ObjLB loaded with every object, unused ones too (after a copy).
  void fillAll();

  // The commands; each does nothing while its access bit is set.
  void newObject();
  void edit();
  void rename();
  void remove();  // the button and the Delete key
  void references();
  void copy();
  void typeDefinitions();
  // The double click on SpecPanel.
  void unlockDelete();

  // The hidden sun display boxes: sunrise ("AnzeigeSA") or sunset
  // ("AnzeigeSU") switched on or off. Returns the box's state afterwards
  // (on again when the object is still referenced).
  bool setSunDisplay(bool sunrise, bool on);

 private:
  bool locked() const;
  void refill();

  model::Project& p_;
  const SettingsParts& x_;
  Sorter sorter_;
};

}  // namespace shell
