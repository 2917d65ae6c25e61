#pragma once
// The general page of the settings window without widgets: its check
// boxes in their fill order with the fields they edit, the number edits,
// the history level, the editor font and the object groups.
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "configurator/shell/core/Settings.h"

namespace shell {

// A check box of the page and the flag it edits. onClick: stored at once
// by its click (also when the program sets it), else only by the exit.
struct GeneralFlag {
  const char* control;
  bool& (*field)(model::Project& p);
  bool onClick;
};
// In the order Init fills them (the time-table boxes of the PC-mode page
// and the sun-display boxes of the objects page are stored with them).
const std::vector<GeneralFlag>& generalFlags();

// A number edit of the page, its bounds (min > max: none) and its field.
struct GeneralNumber {
  const char* control;
  int min, max;
  int& (*field)(model::Project& p);
};
const std::vector<GeneralNumber>& generalNumbers();

// HistoryCB: checked exactly when HistoryLevel is not 0; a check stores 1.
inline bool historyChecked(const model::TProjectData& d) {
  return d.HistoryLevel != 0;
}
// pnHistory shows on a check only with the k-varenta central.
bool historyPanelShown(const model::TEinstData& e, bool checked);
// cbSQLiteHistory checked with a blank address: the loopback address.
std::string sqliteAddressOnCheck(const std::string& address);

// EditorFontLb: name, " (", size, ")".
std::string editorFontText(const model::TEinstData& e);

// The object groups (GroupLB, sorted; GroupList follows each change).
class GroupsPage {
 public:
  GroupsPage(model::Project& p, platform::UserPort& port, Sorter sorter);
  // FormShow: the list from GroupList.
  void load();
  const std::vector<std::string>& entries() const { return entries_; }
  // NewGroupBt: asks for the name; a name not yet listed is added.
  void newGroup();
  // DelGroupBt and the Delete key: removes the entry at index.
  void remove(int index);

 private:
  void sort();
  void sortAndStore();

  model::Project& p_;
  platform::UserPort& port_;
  Sorter sorter_;
  std::vector<std::string> entries_;
};

}  // namespace shell
