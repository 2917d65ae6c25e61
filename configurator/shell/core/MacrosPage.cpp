/*
 * Keeps the macro list and carries out its commands on the project's objects. The commands that
 * create, edit, rename or delete first ask locked(), then change the project through the model
 * functions or the editor and rebuild entries_ with fill(). Since fill() drops the selection, a
 * command that wants to keep a row notes it beforehand and sets it again afterwards.
 * objectsChanged is optional and lets the window follow when objects were added, renamed or
 * removed.
 */
#include "configurator/shell/core/MacrosPage.h"

#include <algorithm>

#include "configurator/model/ObjectRefs.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/AccessRights.h"

namespace shell {

MacrosPage::MacrosPage(model::Project& p, const SettingsParts& parts, Sorter sorter)
    : p_(p), x_(parts), sorter_(std::move(sorter)) {}

bool MacrosPage::locked() const {
  return x_.accessMask && (*x_.accessMask & kLockMakros);
}

bool MacrosPage::listed(const model::TPSObj& obj) {
  return obj.HdwTyp == 0 && obj.InternObj == 0 && obj.Used;
}

void MacrosPage::fill() {
  entries_ = sortedObjects(p_, listed, sorter_);
  selected_ = -1;
}

void MacrosPage::newMacro() {
  if (locked()) return;
  std::string name;
  if (!x_.port->input("Eingabe", "Name des Makros", name, 2, 64)) return;
  name = model::TrimBlanks(name);
  if (name.empty()) return;
  // Compared in upper case, so "Anwesenheitssimulation" is refused however its letters are cased.
  if (model::UpperText(name) == "ANWESENHEITSSIMULATION") {
    x_.port->error(kReservedName);
    return;
  }
  model::TPSObj* obj = model::AddNewObject(p_, model::BlanksToUnderscore(name), true, false);
  if (!obj) return;
  // Set before reportChanged, so whoever is told of the change already finds 'M' in the object.
  obj->ObjArt = 'M';
  p_.reportChanged(*obj);
  p_.markChanged();
  if (objectsChanged) objectsChanged();
  fill();
}

void MacrosPage::edit() {
  if (locked()) return;
  if (selected_ < 0 && !entries_.empty()) selected_ = 0;
  // fill() below resets selected_, so the row is noted here and limited to the new length: row 2
  // of 3 with one entry gone gives n = 2 and select(1).
  int kept = selected_;
  if (selected_ < 0) {
    x_.port->error(kNoEntrySelected);
    return;
  }
  if (x_.logic) {
    TDefStart start;
    start.Page = 2;  // "Makro" with the statement list
    x_.logic->editObject(*entries_[static_cast<std::size_t>(selected_)].obj, start, 0, 0);
  }
  fill();
  const int n = static_cast<int>(entries_.size());
  select(kept < n ? kept : n - 1);
}

void MacrosPage::rename() {
  if (locked()) return;
  if (selected_ < 0) {
    x_.port->error(kNoEntrySelected);
    return;
  }
  const std::string current = entries_[static_cast<std::size_t>(selected_)].text;
  std::string typed = current;
  if (!x_.port->input("Eingabe", "Neuer Makroname:", typed, 2, 64)) return;
  if (model::TrimTrailingBlanks(typed).empty()) return;
  if (model::TPSObj* obj = p_.ObjList.find(model::BlanksToUnderscore(current))) {
    // Another object's name is refused (the model's message): two objects
    // of one name would lose one at the next load.
    if (model::RenameObject(p_, *obj, model::BlanksToUnderscore(typed))) p_.markChanged();
  }
  if (objectsChanged) objectsChanged();
  fill();
}

void MacrosPage::remove() {
  if (locked()) return;
  if (selected_ < 0) {
    x_.port->error(kNoEntrySelected);
    return;
  }
  const std::string name = entries_[static_cast<std::size_t>(selected_)].text;
  model::TPSObj* obj = p_.ObjList.find(name);
  if (!obj || obj->HdwTyp != 0) return;
  const int above = std::max(selected_ - 1, 0);
  if (!MayDeleteReferenced(p_, x_, name, kMacroInUse)) return;
  // Reads obj->ObjNam, so it has to run before the object is deleted.
  model::DeleteMacroTimes(p_, obj->ObjNam);
  model::DeleteObject(p_, obj);
  if (objectsChanged) objectsChanged();
  fill();
  // Removing row 3 selects row 2, removing row 0 selects the new row 0; with no entry left 0 < 0
  // fails and selected_ keeps the -1 from fill().
  if (above < static_cast<int>(entries_.size())) selected_ = above;
  p_.markChanged();
}

void MacrosPage::macroTimes() {
  if (x_.macroTimes) {
    x_.macroTimes();
    p_.markChanged();
  }
}

}  // namespace shell
