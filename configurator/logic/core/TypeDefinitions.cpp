/*
 * Edits a project's user types in memory. The constructor moves the entries with Art 2 out of
 * p_.TypDefList into entries_, which owns them until close() or the destructor hands them back, so
 * the project must outlive this object. A type's states are numbered keys in its own text, while
 * their pictures stay in p_.TypDefBList under the type's name, so deleting or moving a state has
 * to change both. Indexes refer to entries_ and can shift when a type is added or deleted.
 */
#include "configurator/logic/core/TypeDefinitions.h"

#include <algorithm>

#include "configurator/logic/core/StatePictures.h"
#include "configurator/model/Fields.h"
#include "configurator/model/StringList.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

const std::vector<std::string>& ShownReservedTypes() {
  static const std::vector<std::string> names{
      "Dimmer", "Jalousie", "JaloLam", "TempSensor", "Temperatur",
      "Zahl",   "Zeichen",  "Knopf",   "Makro",      "RGBW-Contr-Farbe"};
  return names;
}

// This list and ShownReservedTypes() differ: "Jalousie" is shown but not refused here,
// "Windsensor" is refused here but not shown.
bool ReservedTypeName(std::string_view name) {
  static const char* const refused[] = {
      "TempSensor",  "Dimmer",    "RGBW-Contr-Farbe", "Raumthermostat", "Heizk\xF6perthermostat",
      "Lichtsensor", "AnalogOut", "AnalogIn",         "Regenmenge",     "Feuchtesensor",
      "Windsensor",  "Zahl",      "Zeichen",          "Knopf",          "Makro"};
  for (const char* r : refused)
    if (model::sameTextNoCase(name, r)) return true;
  return false;
}

TypeDefinitions::TypeDefinitions(model::Project& p, Order order)
    : p_(p), order_(order ? std::move(order) : Order(model::UpperTextOrder)) {
  for (std::size_t i = 0; i < p_.TypDefList.size();) {
    auto& e = p_.TypDefList[i];
    if (e.obj && e.obj->Art == 2) {
      std::string name = e.text;
      model::TStrObj* raw = e.obj;
      // The released entry leaves the list and the next one moves into slot i, so i only grows in
      // the other branch.
      std::unique_ptr<model::TStrObj> owned = p_.TypDefList.release(i);
      // If the list hands over no ownership, the entry gets a copy, so that every user type is
      // owned here.
      if (!owned) owned = std::make_unique<model::TStrObj>(*raw);
      model::TStrObj* obj = owned.get();
      entries_.push_back({std::move(name), obj, std::move(owned)});
    } else {
      entries_.push_back({e.text + kReservedSuffix, e.obj, nullptr});
      ++i;
    }
  }
  // Sorting comes before the reserved names are appended, which keeps those in their fixed order
  // at the end.
  sortEntries();
  for (const std::string& r : ShownReservedTypes())
    entries_.push_back({r + kReservedSuffix, nullptr, nullptr});
}

TypeDefinitions::~TypeDefinitions() {
  close();
}

void TypeDefinitions::sortEntries() {
  // The sorted part ends at the first entry without an object, not at the first suffix: built-in
  // types that have an object are sorted among the user types.
  auto firstReserved = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.obj; });
  std::vector<std::string> captions;
  for (auto e = entries_.begin(); e != firstReserved; ++e) captions.push_back(e->caption);
  std::vector<Entry> sorted;
  sorted.reserve(entries_.size());
  // order_ must return each index exactly once: a missing index loses its entry, a repeated one
  // moves an already emptied entry. The sorted part starts at 0, so caption indexes are entry
  // indexes as well.
  for (std::size_t i : order_(captions)) sorted.push_back(std::move(entries_[i]));
  for (auto e = firstReserved; e != entries_.end(); ++e) sorted.push_back(std::move(*e));
  entries_ = std::move(sorted);
}

std::string TypeDefinitions::typeName(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
  std::string name = entries_[static_cast<std::size_t>(index)].caption;
  const std::string suffix = kReservedSuffix;
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return name;
}

bool TypeDefinitions::userType(int index) const {
  return index >= 0 && index < static_cast<int>(entries_.size()) &&
         entries_[static_cast<std::size_t>(index)].obj &&
         entries_[static_cast<std::size_t>(index)].obj->Art == 2;
}

bool TypeDefinitions::editable(int index) const {
  return userType(index);
}

int TypeDefinitions::addType(std::string_view name, bool& refused) {
  refused = false;
  std::string n(name);
  if (n.find_first_not_of(' ') == std::string::npos) return -1;
  p_.ProjectChanged = true;
  // TypDefList holds no user types while the window is open, so the loop below has to compare the
  // name with those in entries_ too.
  bool taken = p_.TypDefList.indexOf(n) >= 0 || ReservedTypeName(n);
  for (int i = 0; !taken && i < static_cast<int>(entries_.size()); ++i)
    taken = userType(i) && model::sameTextNoCase(typeName(i), n);
  if (taken) {
    refused = true;
    return -1;
  }
  auto obj = std::make_unique<model::TStrObj>();
  obj->s = n;
  obj->Art = 2;
  model::TStrObj* raw = obj.get();
  entries_.insert(entries_.begin(), Entry{n, raw, std::move(obj)});
  sortEntries();
  // Sorting may have moved the new entry, so it is found again by its object's address, which
  // stays the same when the owning pointer moves.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].obj == raw) return static_cast<int>(i);
  return -1;
}

bool TypeDefinitions::deleteType(int index) {
  if (!userType(index)) return false;
  // The picture entry goes first because its name is read from the entry erased next. Erasing also
  // frees the owned object, so close() has nothing left to put back.
  p_.TypDefBList.remove(typeName(index));
  entries_.erase(entries_.begin() + index);
  p_.ProjectChanged = true;
  return true;
}

std::vector<std::string> TypeDefinitions::states(int index) const {
  std::vector<std::string> out;
  if (index < 0 || index >= static_cast<int>(entries_.size())) return out;
  const model::TStrObj* obj = entries_[static_cast<std::size_t>(index)].obj;
  if (!obj) return out;
  // Reads "1Z:", "2Z:" and so on up to the first empty value; a gap in the numbering would hide
  // all later states.
  for (int i = 1;; ++i) {
    std::string v = model::GetKeyValue(std::to_string(i) + "Z:", obj->s);
    if (v.empty()) break;
    out.push_back(std::move(v));
  }
  return out;
}

// Rebuilds the whole text from name and states, numbered from 1 without gaps: type "Tor" with
// "auf" and "zu" becomes "Tor;1Z:auf;2Z:zu;", and without states just "Tor". Anything else in the
// text is lost. The index must belong to an entry with an object; callers check editable() first.
void TypeDefinitions::storeStates(int index, const std::vector<std::string>& states) {
  model::TStrObj* obj = entries_[static_cast<std::size_t>(index)].obj;
  std::string s = typeName(index);
  for (std::size_t i = 0; i < states.size(); ++i) s += ";" + std::to_string(i + 1) + "Z:" + states[i];
  if (!states.empty()) s += ";";
  obj->s = s;
}

bool TypeDefinitions::addState(int index, std::string_view text) {
  if (!editable(index)) return false;
  std::string t(text);
  if (t.find_first_not_of(' ') == std::string::npos) return false;
  std::vector<std::string> st = states(index);
  st.push_back(t);
  storeStates(index, st);
  p_.ProjectChanged = true;
  return true;
}

model::TStrObj* TypeDefinitions::pictureEntry(int index) const {
  return p_.TypDefBList.find(typeName(index));
}

void TypeDefinitions::dropPictureEntryIfEmpty(int index) {
  model::TStrObj* b = pictureEntry(index);
  if (b && !HasPictureKeys(b->s)) p_.TypDefBList.remove(typeName(index));
}

bool TypeDefinitions::deleteState(int index, int state) {
  std::vector<std::string> st = states(index);
  if (!editable(index) || state < 1 || state > static_cast<int>(st.size())) return false;
  if (model::TStrObj* b = pictureEntry(index)) {
    DeleteStateRenumber(state, b->s);
    // This can remove the entry b points to, so b must not be used afterwards.
    dropPictureEntryIfEmpty(index);
  }
  st.erase(st.begin() + (state - 1));
  storeStates(index, st);
  p_.ProjectChanged = true;
  return true;
}

bool TypeDefinitions::moveState(int index, int state, bool up) {
  std::vector<std::string> st = states(index);
  // Both positions must exist: with three states, moving 1 up gives 0 and moving 3 down gives 4,
  // and both are refused.
  const int other = up ? state - 1 : state + 1;
  if (!editable(index) || state < 1 || state > static_cast<int>(st.size()) || other < 1 ||
      other > static_cast<int>(st.size()))
    return false;
  if (model::TStrObj* b = pictureEntry(index)) SwapStatePictures(state, other, b->s);
  std::swap(st[static_cast<std::size_t>(state - 1)], st[static_cast<std::size_t>(other - 1)]);
  storeStates(index, st);
  p_.ProjectChanged = true;
  return true;
}

std::string TypeDefinitions::picture(int index, int state) const {
  const model::TStrObj* b = pictureEntry(index);
  return b ? WholeKeyValue(PictureKey(state), b->s) : std::string();
}

bool TypeDefinitions::setPicture(int index, int state, std::string_view ref) {
  if (!editable(index) || state < 1 || ref.size() <= 1) return false;
  p_.ProjectChanged = true;
  const std::string key = PictureKey(state);
  model::TStrObj* b = pictureEntry(index);
  // The first picture of a type creates its entry, with the type name in front of the keys.
  if (!b) {
    auto obj = std::make_unique<model::TStrObj>();
    obj->s = typeName(index) + ";" + key + std::string(ref);
    obj->Art = 2;
    p_.TypDefBList.add(typeName(index), std::move(obj));
  } else if (!WholeKeyValue(key, b->s).empty()) {
    SetWholeKey(key, ref, b->s);
  } else {
    // A key that is present without a value is removed before appending, so the text never holds
    // it twice.
    DeleteWholeKey(key, b->s);
    b->s += ";" + key + std::string(ref);
  }
  return true;
}

bool TypeDefinitions::removePicture(int index, int state) {
  if (!editable(index) || state < 1) return false;
  p_.ProjectChanged = true;
  if (model::TStrObj* b = pictureEntry(index)) {
    DeleteWholeKey(PictureKey(state), b->s);
    dropPictureEntryIfEmpty(index);
  }
  return true;
}

void TypeDefinitions::close() {
  if (closed_) return;
  closed_ = true;
  for (Entry& e : entries_)
    if (e.owned && e.obj && e.obj->Art == 2) p_.TypDefList.add(e.caption, std::move(e.owned));
}

}  // namespace logic
