#pragma once
// The list view's editing grid without windows: rows loaded from a
// TListViewInfo, the choices of the name and value cells, the row commands
// and the record written on OK.
#include <optional>
#include <string>
#include <vector>

#include "configurator/model/Project.h"
#include "configurator/model/Records.h"

namespace designer {

inline constexpr const char* kObjectLabel = "  Objekt";
inline constexpr const char* kGroupLabel = "  Objektgruppe";
inline constexpr const char* kHeadLabel =
    "\xDC"
    "berschrift";
inline constexpr const char* kObjectValue = "Objektwert";

// cells[row][column] as the editing grid shows them: row 0 fixed and
// empty, row 1 the headlines, rows 2 on the entries; column 0 the labels,
// column 1 the names, columns 2 on the values. widths[c] per column.
struct ListGrid {
  std::vector<std::vector<std::string>> cells;
  std::vector<int> widths;

  int rows() const { return static_cast<int>(cells.size()); }
  int columns() const { return widths.empty() ? 0 : static_cast<int>(widths.size()); }
  std::string& at(int r, int c) { return cells[r][c]; }
  const std::string& at(int r, int c) const { return cells[r][c]; }
  bool isGroupRow(int r) const { return cells[r][0] == kGroupLabel; }

  // Columns := colCount + 1 (3 below 2); new columns 100 wide.
  void SetColCount(int colCount);
  // Rows := rowCount + 2 (2 below 1); the last row and the headline get
  // their labels.
  void SetRowCount(int rowCount);
  // The row commands on row r (ignored where the command does not apply);
  // Insert returns true when it grew the row count.
  bool Insert(int r);
  void Delete(int r);
  void Up(int r);
  void Down(int r);
};

// The first object, in object-list order, that carries the group.
model::TPSObj* GroupMember(const model::Project& p, const std::string& group);
// The object of a row: by name, or the group's first member.
model::TPSObj* RowObject(const model::Project& p, const std::string& name, bool group);
// The name of the n-th variable of an object (n from 1).
std::string VariableName(const model::TPSObj& o, int n);
// The position of the named variable (from 1); 0 when the object has none
// of that name.
int FindVarIndex(const model::TPSObj& o, const std::string& name);

// The grid of a record with the dialog's column and row counts.
ListGrid LoadGrid(const model::Project& p, const model::TListViewInfo& info, int colCount, int rowCount);

// The entries of the name cell editor: empty, then the groups or the used
// objects that are neither macro nor button.
std::vector<std::string> ObjectChoices(const model::Project& p, bool groups);
// The entries of a value cell editor of row r: empty, then (for a found
// object) "Objektwert" and the variables flagged 128.
std::vector<std::string> ValueChoices(const model::Project& p, const ListGrid& g, int r);

// The entries written on OK, or the refusal: a value cell naming a
// variable its object does not have.
struct EntriesResult {
  std::vector<std::string> entries;
  std::string error;  // empty when the entries hold
};
EntriesResult BuildEntries(const model::Project& p, const ListGrid& g);

// The dialog's settings of a list view, each within its spin edit's range.
struct ListSettings {
  int Top = 1, Left = 1, Width = 530, Height = 160, ColCount = 2, RowCount = 2, RowHeight = 22;
  std::string FontName = "Arial";
  int FontSize = 10, FontStyle = 0;
  model::Colour FontColor = 0, BgColor = 0xFFFFFF;
};
ListSettings SettingsOf(const model::TListViewInfo& info);

// OK: the settings, headlines, widths and entries into the record; on a
// refusal the record stays as it was and the message is returned.
std::string WriteRecord(const model::Project& p, const ListGrid& g, const ListSettings& s,
                        model::TListViewInfo& info);

// "h1;h2;" and "w1;w2;" of data columns 1 to n.
std::string HeadlinesText(const ListGrid& g);
std::string WidthsText(const ListGrid& g);

}  // namespace designer
