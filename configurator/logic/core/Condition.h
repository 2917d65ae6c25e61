#pragma once
// The condition line of a block: up to two comparison terms joined by
// "und" or "oder". The rows of the condition dialog as a model, the line
// they build and how a line fills them again.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

// Value-entry kinds of a term.
enum VarIdx : int {
  kVarOnOff = 2,         // operators with the state words, value list on "ist gleich"/"ist ungleich"
  kVarStatesFixed = -6,  // row 1: lock or motor shutter, pick-only values always shown
  kVarStatesTyped = -5,  // device object: values listed, typing allowed
  kVarTyped = -4,        // any other object: typed value
  kVarWeekday = -3,
  kVarNone = -1,  // clock, date or nothing
};

enum class ValueEntry { None, List, Clock, Date };

struct CivilDay {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CivilDay&) const = default;
};

struct ConditionEntry {
  std::string text;
  const model::TPSObj* obj = nullptr;
  bool operator==(const ConditionEntry&) const = default;
};

// The sorted entries of an earlier dialog, held by a long-lived owner: a
// model whose collected entries equal the ones kept here takes the sorted
// list instead of sorting again.
struct ConditionEntryCache {
  std::vector<ConditionEntry> collected;  // in the project's order
  std::vector<ConditionEntry> sorted;
};

// One row of the dialog.
struct TermRow {
  int entry = -1;  // chosen entry of the shared entry list, -1 none
  const model::TPSObj* obj = nullptr;
  int varIdx = kVarNone;
  std::vector<std::string> ops;
  int op = -1;
  bool opShown = false;
  ValueEntry shown = ValueEntry::None;
  bool valueEditable = false;
  std::vector<std::string> values;
  std::string valueText;  // the value list's text
  std::string clock;      // "hh:mm:ss", "SA" or "SU"
  CivilDay date;
};

class ConditionModel {
 public:
  // The sorted order of texts as indexes (the dialog passes the German
  // collation); by default upper-case byte order.
  using Order = std::function<std::vector<std::size_t>(const std::vector<std::string>& texts)>;
  ConditionModel(const model::Project& p, CivilDay today, Order order = {},
                 ConditionEntryCache* cache = nullptr);

  void init(std::string_view condition);
  // Returns true when the choice asks for a device (plain "Schaltdauer").
  bool chooseEntry(int row, int entry);
  void chooseOp(int row, int op);
  // A device chosen for "Schaltdauer": its entry is added unless present
  // and chosen; the clock stays shown.
  void addSwitchDuration(int row, std::string_view device);
  // Builds the line; empty with noExit() set when incomplete. A typed value
  // that would break the line gives an empty result and valueError().
  std::string ok();

  const std::vector<ConditionEntry>& entries() const { return entries_; }
  int entryIndex(std::string_view text) const;
  TermRow& row(int r) { return rows_[r == 2 ? 1 : 0]; }
  const TermRow& row(int r) const { return rows_[r == 2 ? 1 : 0]; }
  std::string connective;
  bool noExit() const { return noExit_; }
  bool valueError() const { return valueError_; }

 private:
  void fillValues(int r);
  void parseTerm(int r, std::string_view term);
  std::string buildTerm(int r, bool& incomplete);
  int addEntry(std::string text);

  const model::Project& p_;
  void sortEntries();
  Order order_;
  std::vector<ConditionEntry> entries_;
  TermRow rows_[2];
  CivilDay today_;
  bool noExit_ = false, valueError_ = false;
};

// Splits at the first " und " (else " oder ") that stands outside double
// quotes; false when there is none.
bool SplitConnective(std::string_view text, std::string& before, std::string& connective, std::string& after);

std::string DateText(const CivilDay& d, bool twoDigitYear);
bool ParseDateText(std::string_view text, CivilDay& d);

}  // namespace logic
