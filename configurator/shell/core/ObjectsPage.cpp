/*
 * Shows the project's objects in a sorted list and carries out the commands on the selected one.
 * The commands share entries_ and selected_: fill() rebuilds both and looks for the former row by
 * its text, so a command that renames or removes an object selects again after it. The editor, the
 * reference list and the copy dialog are optional and are tested before use. setSunDisplay() works
 * apart from the list, on a project flag and an object that goes with it.
 */
#include "configurator/shell/core/ObjectsPage.h"

#include <algorithm>

#include "configurator/model/ObjectRefs.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/AccessRights.h"
#include "format/StatementMarks.h"

namespace shell {

ObjectsPage::ObjectsPage(model::Project& p, const SettingsParts& parts, Sorter sorter)
    : p_(p), x_(parts), sorter_(std::move(sorter)) {}

bool ObjectsPage::locked() const {
  return x_.accessMask && (*x_.accessMask & kLockMakros);
}

void ObjectsPage::selectName(const std::string& name) {
  selected_ = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].text == name) {
      selected_ = static_cast<int>(i);
      return;
    }
}

void ObjectsPage::fill() {
  // Copied before entries_ is replaced. A kept text that is no longer listed ends with selected_ =
  // -1, not with the first row; that row is taken only when nothing was selected before.
  std::string kept = selected_ >= 0 ? entries_[static_cast<std::size_t>(selected_)].text : std::string();
  entries_ = sortedObjects(
      p_, [this](const model::TPSObj& o) { return showUnused || o.Used; }, sorter_);
  selected_ = entries_.empty() ? -1 : 0;
  if (!kept.empty()) selectName(kept);
}

void ObjectsPage::fillAll() {
  entries_ = sortedObjects(
      p_, [](const model::TPSObj&) { return true; }, sorter_);
  selected_ = entries_.empty() ? -1 : 0;
}

void ObjectsPage::refill() {
  fill();
  if (objectsChanged) objectsChanged();
}

void ObjectsPage::newObject() {
  if (locked() || !x_.newObject) return;
  std::string name;
  if (!x_.newObject(name)) return;
  fill();
  if (objectsChanged) objectsChanged();
  // Has to follow fill(), because the search runs over entries_. A new object that the filter
  // hides leaves no selection.
  selectName(name);
}

void ObjectsPage::edit() {
  if (locked()) return;
  model::TPSObj* obj = selectedObject();
  if (!obj) {
    x_.port->error(kNoEntrySelected);
    return;
  }
  if (!x_.logic) return;
  // A copy, since the editor can change obj->ObjNam; the lists are rebuilt only when it did.
  std::string before = obj->ObjNam;
  TDefStart start;
  start.Page = -1;  // the editor's remembered page
  x_.logic->editObject(*obj, start, 0, 0);
  if (obj->ObjNam != before) refill();
}

void ObjectsPage::rename() {
  if (locked()) return;
  model::TPSObj* obj = selectedObject();
  if (!obj) {
    x_.port->error(kNoEntrySelected);
    return;
  }
  std::string oldName = entries_[static_cast<std::size_t>(selected_)].text;
  std::string typed = oldName;
  // Kind 12: a letter first, then letters, digits, "_" and the umlauts.
  if (x_.port->input("Eingabe", "Neuer Objektname:", typed, 12, 32)) {
    if (model::TrimBlanks(typed).empty()) {
      x_.port->error("Kein Name eingegeben");
      return;
    }
    // Refused (another object's name): the message is the model's.
    model::RenameObject(p_, *obj, model::BlanksToUnderscore(typed));
  }
  fill();
  // fill() looked for the old text, which a successful rename has replaced, so the row is searched
  // again by the object's present name.
  selectName(obj->ObjNam);
  if (objectsChanged) objectsChanged();
  p_.markChanged();
}

void ObjectsPage::remove() {
  if (locked()) return;
  model::TPSObj* obj = selectedObject();
  if (!obj) {
    x_.port->error(kNoEntrySelected);
    return;
  }
  int above = std::max(selected_ - 1, 0);
  std::string name = obj->ObjNam;
  if (!MayDeleteReferenced(p_, x_, name, kObjectInUse)) return;
  // An object bound to a device goes only after unlockDelete(), which no command here takes back.
  if (!obj->DeviceP || UnlockObjDelete) {
    if (p_.ObjList.indexOfObject(obj) >= 0) {
      model::DeleteMacroTimes(p_, name);
      model::DeleteObject(p_, obj);
      p_.markChanged();
    }
  } else {
    x_.port->error(kDeviceBoundObject);
  }
  // Keeps fill() from searching for the old row. Deleting row 4 of 5 gives above = 3 and n = 4, so
  // row 3 is selected; an emptied list gives select(-1).
  selected_ = -1;
  fill();
  int n = static_cast<int>(entries_.size());
  select(above < n ? above : n - 1);
  if (objectsChanged) objectsChanged();
}

void ObjectsPage::references() {
  model::TPSObj* obj = selectedObject();
  if (!obj) {
    x_.port->error("Kein Objekt ausgew\xE4hlt");
    return;
  }
  if (x_.references) x_.references(obj->ObjNam, {}, false);
}

void ObjectsPage::copy() {
  model::TPSObj* obj = selectedObject();
  if (!obj || !x_.copyObject) return;
  x_.copyObject(*obj);
  // Lists unused objects whatever showUnused says; the next fill() applies the filter again.
  fillAll();
}

void ObjectsPage::typeDefinitions() {
  if (!locked() && x_.typeDefinitions) x_.typeDefinitions();
}

void ObjectsPage::unlockDelete() {
  if (!locked()) UnlockObjDelete = true;
}

bool ObjectsPage::setSunDisplay(bool sunrise, bool on) {
  const char* name = sunrise ? "AnzeigeSA" : "AnzeigeSU";
  p_.markChanged();
  (sunrise ? p_.ProjectData.AnzSA : p_.ProjectData.AnzSU) = on;
  model::TPSObj* obj = p_.ObjList.find(name);
  if (on && !obj) {
    obj = model::AddNewObject(p_, name, true, false);
    if (!obj) return on;
    obj->ObjDescr = sunrise ? "Sonnenaufgang" : "Sonnenuntergang";
    obj->ObjTyp = "Zeichen";
    obj->AnwList = {std::string(format::AnwMark) + name +
                    ":=" + (sunrise ? "SONNENAUFGANG" : "SONNENUNTERGANG")};
    obj->ObjArt = 'S';
    obj->ValCode = 9000;
    // 128 is 0x0080, the bit the printout words as "wird alle 30 Sekunden aktiviert".
    obj->ExecTime = 128;
    obj->VisuForm.assign(1, model::TVisuForm{});
    obj->VisuForm[0].ScreenInputKind = 2;
    // Any value but 0 keeps the object out of the macro list, since MacrosPage::listed asks for
    // InternObj == 0.
    obj->InternObj = 4;
    p_.reportChanged(*obj);
  } else if (!on && obj) {
    if (model::FindObjectRefs(p_, name).empty()) {
      model::DeleteObject(p_, obj);
    } else {
      if (x_.references) x_.references(name, kSunDisplayInUse, false);
      // Sets the flag on again. The object still exists, so the inner call takes neither branch
      // and the recursion ends after one level.
      return setSunDisplay(sunrise, true);
    }
  }
  return on;
}

}  // namespace shell
