/*
 * Ties the controls of the general settings page to the project fields they edit, and keeps the
 * list of object groups. The two tables hold accessors that return references, so the same entry
 * serves for showing and for storing a value. GroupsPage works on its own sorted copy of GroupList
 * and writes it back after a change.
 */
#include "configurator/shell/core/GeneralPage.h"

#include "configurator/model/TextHelpers.h"

namespace shell {

namespace {

// A lambda without captures converts to the plain function pointer in GeneralFlag. It returns a
// reference into the project passed in, which is valid only as long as that project.
#define EINST(name) [](model::Project& p) -> bool& { return p.Einst.name; }
#define PDATA(name) [](model::Project& p) -> bool& { return p.ProjectData.name; }

}  // namespace

const std::vector<GeneralFlag>& generalFlags() {
  static const std::vector<GeneralFlag> flags = {
      {"ShowHintCB", EINST(ShowHint), true},
      {"MainVorneCB", EINST(MainVorne), true},
      {"AutoLoadCB", EINST(AutoLoad), false},
      {"PCModeAutostartCB", EINST(Autostart), true},
      {"AutoSaveCB", EINST(AutoSave), false},
      {"ShowUnusedObjCB", EINST(ShowUnused), false},
      {"MultiProjModeCB", EINST(MultiProjMode), false},
      {"SaveSPGOnCentCB", EINST(SaveSPGOnCent), false},
      {"SaveReloadExeValsCB", EINST(SaveExeFile), true},
      {"NoHdwRequestCB", EINST(NoHdwRequest), true},
      {"DelObjTTCB", EINST(DelObjTTPC), true},
      {"DelMacTTCB", EINST(DelMacTTPC), true},
      {"DelPSiTTCB", EINST(DelPSiTTPC), true},
      {"WriteMsgFileCB", PDATA(SysLog), true},
      {"MenMakroManCB", EINST(MenMakroMan), true},
      {"AnzSACB", PDATA(AnzSA), true},
      {"AnzSUCB", PDATA(AnzSU), true},
  };
  return flags;
}

#undef EINST
#undef PDATA

// The minutes accept 2 to 240 and the file count 1 to 99; seRequestLimit has min 1 above max 0 and
// so no bounds.
const std::vector<GeneralNumber>& generalNumbers() {
  static const std::vector<GeneralNumber> numbers = {
      {"AutoSaveMinutesSE", 2, 240, [](model::Project& p) -> int& { return p.Einst.AutoSaveMinutes; }},
      {"seRequestLimit", 1, 0, [](model::Project& p) -> int& { return p.Einst.RequestLimitStart; }},
      {"SaveFilesCountSE", 1, 99, [](model::Project& p) -> int& { return p.Einst.SaveFilesCount; }},
  };
  return numbers;
}

// The type name is compared exactly, including its case.
bool historyPanelShown(const model::TEinstData& e, bool checked) {
  return checked && e.CentTypeName == "k-varenta";
}

// Only a blank address is replaced; any other text comes back unchanged, with its outer blanks.
std::string sqliteAddressOnCheck(const std::string& address) {
  return model::TrimBlanks(address).empty() ? "127.0.0.1" : address;
}

std::string editorFontText(const model::TEinstData& e) {
  return e.AktFont + " (" + std::to_string(e.AktFontSize) + ")";
}

// The project and the port are held by reference and must outlive the page.
GroupsPage::GroupsPage(model::Project& p, platform::UserPort& port, Sorter sorter)
    : p_(p), port_(port), sorter_(std::move(sorter)) {}

void GroupsPage::sort() {
  std::vector<std::string> sorted;
  sorted.reserve(entries_.size());
  // sortOrder gives indexes into entries_, so the new order is built in a second vector while the
  // old one is still read. An index left out would lose its group.
  for (std::size_t i : sortOrder(sorter_, entries_)) sorted.push_back(entries_[i]);
  entries_ = std::move(sorted);
}

// Sorts the page's copy only: GroupList keeps its order and the project stays unmarked until a
// group is added or removed.
void GroupsPage::load() {
  entries_ = p_.GroupList;
  sort();
}

// Both changes end here, so that GroupList and the changed flag always follow entries_.
void GroupsPage::sortAndStore() {
  sort();
  p_.GroupList = entries_;
  p_.markChanged();
}

void GroupsPage::newGroup() {
  std::string name;
  if (!port_.input("Eingabe", "Neue Gruppe", name, 1, 64)) return;
  // Names that differ only in case count as the same group: with "Licht" in the list, "LICHT" is
  // dropped without a message.
  const std::string upper = model::UpperText(name);
  for (const std::string& e : entries_)
    if (model::UpperText(e) == upper) return;
  entries_.push_back(name);
  sortAndStore();
}

void GroupsPage::remove(int index) {
  // Covers an empty list and a missing selection such as -1, for which erase would be undefined.
  if (index < 0 || index >= static_cast<int>(entries_.size())) {
    port_.error(kNoEntrySelected);
    return;
  }
  entries_.erase(entries_.begin() + index);
  sortAndStore();
}

}  // namespace shell
