/*
 * Supplies the rules behind the settings window as plain data, so a window can apply them without
 * any logic of its own. Two static tables name the pages and the controls tied to access bits, and
 * lookups walk them in order. Button states come from the current selection alone; the access mask
 * is a separate result that the caller has to lay over them. List filling filters the project's
 * objects and then sorts them through a replaceable sorter. The delete check asks the project for
 * references before it involves the user.
 */
#include "configurator/shell/core/Settings.h"

#include <algorithm>
#include <numeric>

#include "configurator/model/ObjectRefs.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/AccessRights.h"

namespace shell {

const std::vector<SettingsPage>& settingsPages() {
  static const std::vector<SettingsPage> pages = {
      {"ViewsPg", "&Ansichten", "Seite Ansichten"},
      {"ObjectsPg", "O&bjekte", "Seite Objekte"},
      {"MacroPg", "&Makros", "Seite Makros"},
      {"GeneralPg", "All&gemein", "Seite Allgemein"},
      {"Email", "&e-mail", "Allgemein"},
      {"DirectoriesPg", "&Verzeichnisse", "Seite Verzeichnisse"},
      {"SecdataPg", "&Sicherheit", "Seite Sicherheit"},
      {"PCModeSettingsPg", "&PC-Modus", "Seite PC-Modus"},
  };
  return pages;
}

// The comparison is exact, case included, so "viewspg" falls through to "Allgemein", the same
// keyword the "Email" page carries.
std::string settingsHelpKeyword(const std::string& pageName) {
  for (const SettingsPage& page : settingsPages())
    if (pageName == page.name) return page.help;
  return "Allgemein";
}

const std::vector<AccessLock>& settingsAccessLocks() {
  static const std::vector<AccessLock> locks = {
      {kLockMakros,
       {"FontBtn", "NewObjBtn", "ObjBearbBtn", "RenameObjBtn", "DeleteObjBtn", "TypDefBtn", "NewMakroBtn",
        "EditMakroBtn", "RenameMakroBtn", "DelMakroBtn"}},
      {kLockModulWin, {"ModulSelBtn"}},
      {kLockTimeTables, {"MacroTimesBtn", "AnwSimBtn"}},
      {kLockModulSym,
       {"NewAnsBtn", "AnsDelBtn", "RenameBtn", "LayOutBtn", "BKColorBtn", "BitmapBtn", "DelBitMBtn"}},
  };
  return locks;
}

// A set bit locks its row, so mask 0 gives an empty list. Names come out in table order, and more
// than one row can contribute.
std::vector<std::string> lockedControls(std::int32_t mask) {
  std::vector<std::string> out;
  for (const AccessLock& lock : settingsAccessLocks())
    if (mask & lock.bit) out.insert(out.end(), lock.controls.begin(), lock.controls.end());
  return out;
}

// DeleteObjBtn tests obj first, which keeps a null selection from being dereferenced. An object
// with DeviceP set can be deleted only with unlock: selected, DeviceP set and unlock false gives
// RenameObjBtn on but DeleteObjBtn off.
ButtonStates settingsButtonStates(const model::TPSObj* selectedObj, bool unlock, bool viewSelected) {
  ButtonStates s;
  auto set = [&](const char* name, bool on) { s.enabled.emplace_back(name, on); };
  const bool obj = selectedObj != nullptr;
  for (const char* name : {"RelObjBtn", "ObjBearbBtn", "ObjEditStdBt", "RenameObjBtn"}) set(name, obj);
  set("DeleteObjBtn", obj && (!selectedObj->DeviceP || unlock));
  for (const char* name : {"NewObjBtn", "TypDefBtn", "NewMakroBtn", "EditMakroBtn", "RenameMakroBtn",
                           "DelMakroBtn", "ModulSelBtn", "MacroTimesBtn", "NewAnsBtn"})
    set(name, true);
  for (const char* name : {"AnsDelBtn", "RenameBtn", "BitmapBtn", "DelBitMBtn", "LayOutBtn", "BKColorBtn"})
    set(name, viewSelected);
  s.colourPanel = viewSelected;
  return s;
}

// An empty std::function tests false, which selects the upper-case order.
std::vector<std::size_t> sortOrder(const Sorter& sorter, const std::vector<std::string>& texts) {
  return sorter ? sorter(texts) : model::UpperTextOrder(texts);
}

// The entries borrow their objects from the project, so a list must be rebuilt once an object in
// it is deleted.
std::vector<ListEntry<model::TPSObj>> sortedObjects(const model::Project& p,
                                                    const std::function<bool(const model::TPSObj&)>& filter,
                                                    const Sorter& sorter) {
  std::vector<std::string> texts;
  std::vector<model::TPSObj*> objs;
  texts.reserve(p.ObjList.size());
  objs.reserve(p.ObjList.size());
  for (const auto& e : p.ObjList) {
    if (!filter(*e.obj)) continue;
    texts.push_back(e.obj->ObjNam);
    objs.push_back(e.obj);
  }
  std::vector<ListEntry<model::TPSObj>> out;
  out.reserve(texts.size());
  // The order holds indices into both vectors, so texts and objs must stay parallel. Texts
  // "Licht", "Alarm" with order 1, 0 give "Alarm", "Licht". Since the text is moved out, a sorter
  // must return an index no more than once and below the size.
  for (std::size_t i : sortOrder(sorter, texts)) out.push_back({std::move(texts[i]), objs[i]});
  return out;
}

bool MayDeleteReferenced(const model::Project& p, const SettingsParts& parts, const std::string& name,
                         const char* caption) {
  if (model::FindObjectRefs(p, name).empty()) return true;
  if (!parts.references) {
    parts.port->error(caption);
    return false;
  }
  // The final true offers the delete button in the references window; its answer becomes the
  // result.
  return parts.references(name, caption, true);
}

}  // namespace shell
