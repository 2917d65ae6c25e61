#pragma once
// The settings window "Einstellungen" without widgets: what its pages need
// of the rest of the program, the button rules shared by the pages, and
// the pages' models (ObjectsPage, ViewsPage, MacrosPage).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace shell {

// The windows the settings window opens. A missing one is empty: its
// button stays hidden and its command does nothing.
struct SettingsParts {
  platform::UserPort* port = nullptr;  // input kinds of ShowInputDialog
  FileChooser* files = nullptr;
  LogicEditorWindows* logic = nullptr;  // the object editor
  ModuleWindows* modules = nullptr;
  const std::int32_t* accessMask = nullptr;  // the shell's AccessMask
  // TNewObjF modally (Plan empty, no bitmap): true on OK with the new
  // object's name (AktObjName).
  std::function<bool(std::string& name)> newObject;
  // TRelObjF on the object name, shown modally with caption (empty: its
  // own); offerDelete clears NoDeleteMsg. true when the user chose
  // "Löschen obwohl Bezüge vorhanden sind".
  std::function<bool(const std::string& name, const std::string& caption, bool offerDelete)> references;
  std::function<void(model::TPSObj& obj)> copyObject;  // TCopyObjF
  std::function<void()> typeDefinitions;               // TTypDefF
  std::function<void()> macroTimes;                    // TMakroTimesF
  // TLayoutF on the view (ANam) at index of ViewList, which holds the
  // window's views when it is called.
  std::function<void(const std::string& view, int index)> designer;
  std::function<void()> defaultLooks;  // TDefaultVisuF in Mode 1
  std::function<void(int& width, int& height)> screenSize;
  // The general page's switches of the application's hints and of the
  // main window staying on top of all windows.
  std::function<void(bool on)> showHints;
  std::function<void(bool on)> stayOnTop;
};

inline constexpr const char* kNoEntrySelected = "Kein Eintrag ausgew\xE4hlt";
inline constexpr const char* kNoViewSelected = "Keine Ansicht ausgew\xE4hlt";

// The pages in their order: object name, caption, help keyword.
struct SettingsPage {
  const char* name;
  const char* caption;
  const char* help;
};
const std::vector<SettingsPage>& settingsPages();
// The help keyword of the active page ("Allgemein" for any other).
std::string settingsHelpKeyword(const std::string& pageName);

// The controls an access-mask bit disables, by object name.
struct AccessLock {
  std::int32_t bit;
  std::vector<const char*> controls;
};
const std::vector<AccessLock>& settingsAccessLocks();
// The controls disabled by mask (ApplyAccessMask).
std::vector<std::string> lockedControls(std::int32_t mask);

// SetButtonStates without the access mask: enabled state of each object,
// macro and view button by object name, and whether ColorPnl shows.
struct ButtonStates {
  std::vector<std::pair<std::string, bool>> enabled;
  bool colourPanel = false;
};
ButtonStates settingsButtonStates(const model::TPSObj* selectedObj, bool unlock, bool viewSelected);

// An entry of a list box: its text and its record.
template <class T>
struct ListEntry {
  std::string text;
  T* obj = nullptr;
};

// A page's list box: its entries and the selected one (-1 for none).
template <class T>
class ListSelection {
 public:
  const std::vector<ListEntry<T>>& entries() const { return entries_; }
  int selected() const { return selected_; }
  void select(int index) { selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1; }
  T* selectedObject() const {
    return selected_ < 0 ? nullptr : entries_[static_cast<std::size_t>(selected_)].obj;
  }

 protected:
  std::vector<ListEntry<T>> entries_;
  int selected_ = -1;
};

// The order of the texts as a user sees it sorted; without a sorter the
// upper-case byte order.
using Sorter = std::function<std::vector<std::size_t>(const std::vector<std::string>& texts)>;
std::vector<std::size_t> sortOrder(const Sorter& sorter, const std::vector<std::string>& texts);
// The objects of ObjList that pass the filter, by name, sorted.
std::vector<ListEntry<model::TPSObj>> sortedObjects(const model::Project& p,
                                                    const std::function<bool(const model::TPSObj&)>& filter,
                                                    const Sorter& sorter);

// The references check before a delete: true when nothing names the
// object, or the references window's delete button was used. Without that
// window a referenced object stays and caption says why.
bool MayDeleteReferenced(const model::Project& p, const SettingsParts& parts, const std::string& name,
                         const char* caption);

}  // namespace shell
