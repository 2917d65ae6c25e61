/*
 * Holds the list view's editing grid and converts it from and to the semicolon texts of a
 * TListViewInfo. LoadGrid resolves stored variable numbers into names, the row commands rearrange
 * the cells, and BuildEntries turns the names back into numbers when WriteRecord saves. The label
 * in column 0 is the grid's only mark for a group row, so the commands move or reset it together
 * with the rest of the row. The columns must be set before the rows, because new rows take their
 * length from the widths.
 */
#include "visual/designer/core/ListViewRows.h"

#include <algorithm>
#include <utility>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace designer {

using model::TPSObj;

namespace {

std::vector<std::string> emptyRow(int columns, const char* label) {
  std::vector<std::string> r(static_cast<std::size_t>(columns));
  if (columns > 0) r[0] = label;
  return r;
}

bool isObjectRow(const ListGrid& g, int r) {
  return r >= 2 && r < g.rows();
}

}  // namespace

void ListGrid::SetColCount(int colCount) {
  // The extra column is the label column: a count of 4 gives 5 columns, a count below 2 gives 3.
  const int n = colCount < 2 ? 3 : colCount + 1;
  const int before = columns();
  widths.resize(static_cast<std::size_t>(n), 100);
  // Touches only columns that are new, so widths already set survive a change of the count; a new
  // name column gets 200.
  for (int c = before; c < n && c < 2; ++c) widths[static_cast<std::size_t>(c)] = c == 1 ? 200 : 100;
  for (auto& row : cells) row.resize(static_cast<std::size_t>(n));
}

void ListGrid::SetRowCount(int rowCount) {
  const int n = rowCount < 1 ? 2 : rowCount + 2;
  // Rows added here start with an empty label; LoadGrid labels the object rows itself.
  cells.resize(static_cast<std::size_t>(n), emptyRow(columns(), ""));
  if (cells.size() > 2) cells.back()[0] = kObjectLabel;
  if (cells.size() > 1) cells[1][0] = kHeadLabel;
}

bool ListGrid::Insert(int r) {
  if (!isObjectRow(*this, r)) return false;
  bool grew = false;
  // A named last row makes the grid grow by one. An unnamed one is overwritten by the shift below,
  // so no named row is lost.
  if (!model::TrimBlanks(cells.back()[1]).empty()) {
    cells.push_back(emptyRow(columns(), kObjectLabel));
    grew = true;
  }
  // Runs from the end upward so that each row is copied before it is overwritten.
  for (int i = rows() - 1; i > r; --i) cells[i] = cells[i - 1];
  cells[r] = emptyRow(columns(), kObjectLabel);
  return grew;
}

// The row count stays the same: the rows below move up and an empty object row closes the grid.
void ListGrid::Delete(int r) {
  if (!isObjectRow(*this, r)) return;
  for (int i = r; i + 1 < rows(); ++i) cells[i] = cells[i + 1];
  cells.back() = emptyRow(columns(), kObjectLabel);
}

void ListGrid::Up(int r) {
  // Row 2 cannot go up, as it would change places with the headlines.
  if (r < 3 || r >= rows()) return;
  std::swap(cells[r], cells[r - 1]);
}

void ListGrid::Down(int r) {
  if (!isObjectRow(*this, r) || r + 1 >= rows()) return;
  std::swap(cells[r], cells[r + 1]);
}

TPSObj* GroupMember(const model::Project& p, const std::string& group) {
  for (const auto& e : p.ObjList)
    if (e.obj && std::find(e.obj->Groups.begin(), e.obj->Groups.end(), group) != e.obj->Groups.end())
      return e.obj;
  return nullptr;
}

// A group is represented by its first member, whose variables decide what the value cells can
// name. The callers here test the result for null.
TPSObj* RowObject(const model::Project& p, const std::string& name, bool group) {
  return group ? GroupMember(p, name) : p.ObjList.find(name);
}

// SysVars separates variables by semicolons and the fields of one variable by "&"; the name is the
// first field.
std::string VariableName(const TPSObj& o, int n) {
  return model::GetSepField(1, model::GetSemiField(n, o.SysVars), '&');
}

int FindVarIndex(const TPSObj& o, const std::string& name) {
  for (int i = 1;; ++i) {
    const std::string v = VariableName(o, i);
    // An empty name ends the search, so variables after a nameless one are not found.
    if (v.empty()) return 0;
    if (v == name) return i;
  }
}

ListGrid LoadGrid(const model::Project& p, const model::TListViewInfo& info, int colCount, int rowCount) {
  ListGrid g;
  g.SetColCount(colCount);
  g.SetRowCount(rowCount);
  for (int r = 2; r < g.rows(); ++r) g.at(r, 0) = kObjectLabel;
  for (int c = 1; c < g.columns(); ++c) {
    auto w = model::ParseInt(model::GetSemiField(c, info.ColsWidth));
    // A missing or unreadable width falls back to the same defaults as in SetColCount.
    g.widths[c] = w ? *w : (c == 1 ? 200 : 100);
    g.at(1, c) = model::GetSemiField(c, info.Headlines);
  }
  for (std::size_t i = 0; i < info.ObjectList.size() && static_cast<int>(i) < rowCount; ++i) {
    const int r = static_cast<int>(i) + 2;
    if (r >= g.rows()) break;
    const std::string& entry = info.ObjectList[i];
    const bool group = model::GetSemiField(1, entry) == "G";
    if (group) g.at(r, 0) = kGroupLabel;
    const std::string name = model::GetSemiField(2, entry);
    const TPSObj* o = RowObject(p, name, group);
    // The name cell stays empty for an object that is not found, and BuildEntries skips such a row
    // when saving.
    if (!o) continue;
    g.at(r, 1) = name;
    for (int c = 2; c < g.columns(); ++c) {
      // Fields 1 to 3 of an entry are the type, the name and the value count, so column 2 reads
      // field 4. In "O;Lampe;2;0;3;" column 2 becomes "Objektwert" and column 3 the name of the
      // third variable.
      const std::string f = model::GetSemiField(c + 2, entry);
      if (f.empty()) continue;
      const int n = model::StrToIntTolerant(f, 0);
      g.at(r, c) = n <= 0 ? std::string(kObjectValue) : VariableName(*o, n);
    }
  }
  g.at(1, 0) = kHeadLabel;
  return g;
}

std::vector<std::string> ObjectChoices(const model::Project& p, bool groups) {
  std::vector<std::string> out{""};
  if (groups) {
    out.insert(out.end(), p.GroupList.begin(), p.GroupList.end());
    return out;
  }
  for (const auto& e : p.ObjList)
    if (e.obj && e.obj->Used && e.obj->ObjArt != 'M' && e.obj->ObjArt != 'B') out.push_back(e.text);
  return out;
}

std::vector<std::string> ValueChoices(const model::Project& p, const ListGrid& g, int r) {
  std::vector<std::string> out{""};
  if (!isObjectRow(g, r)) return out;
  const std::string name = model::TrimBlanks(g.at(r, 1));
  if (name.empty()) return out;
  const TPSObj* o = RowObject(p, name, g.isGroupRow(r));
  if (!o) return out;
  out.push_back(kObjectValue);
  for (int i = 1;; ++i) {
    const std::string entry = model::GetSemiField(i, o->SysVars);
    if (entry.empty()) break;
    const int flags = model::StrToIntTolerant(model::GetSepField(4, entry, '&'), 0);
    // Flags of 130 contain 128 and are offered, 64 is not. BuildEntries does not test this flag,
    // so a stored variable without it can still be saved.
    if (flags & 128) out.push_back(model::GetSepField(1, entry, '&'));
  }
  return out;
}

EntriesResult BuildEntries(const model::Project& p, const ListGrid& g) {
  EntriesResult res;
  for (int r = 2; r < g.rows(); ++r) {
    const std::string name = model::TrimBlanks(g.at(r, 1));
    if (name.empty()) continue;
    const bool group = g.isGroupRow(r);
    const TPSObj* o = RowObject(p, name, group);
    if (!o) continue;
    std::string fields;
    int count = 0;
    for (int c = 2; c < g.columns(); ++c) {
      const std::string v = model::TrimBlanks(g.at(r, c));
      if (v.empty()) continue;
      int idx = 0;
      if (v != kObjectValue) {
        idx = FindVarIndex(*o, v);
        // In an entry 0 stands for the object's own value, so an unknown variable must be refused
        // and not written as 0.
        if (idx == 0) {
          res.entries.clear();
          // The message counts object rows from 1, so grid row 2 is "Zeile 1".
          res.error = "Zeile " + std::to_string(r - 1) + ": Die Variable \"" + v +
                      "\" geh\xF6rt nicht zu \"" + name + "\".";
          return res;
        }
      }
      fields += std::to_string(idx) + ";";
      // Only filled cells are counted, which keeps the count equal to the number of fields
      // written.
      ++count;
    }
    res.entries.push_back(std::string(group ? "G" : "O") + ";" + name + ";" + std::to_string(count) + ";" +
                          fields);
  }
  return res;
}

std::string HeadlinesText(const ListGrid& g) {
  // Column 0 is left out, so field c of the text belongs to grid column c, as LoadGrid reads it.
  std::string s;
  for (int c = 1; c < g.columns(); ++c) s += g.at(1, c) + ";";
  return s;
}

std::string WidthsText(const ListGrid& g) {
  std::string s;
  for (int c = 1; c < g.columns(); ++c) s += std::to_string(g.widths[c]) + ";";
  return s;
}

ListSettings SettingsOf(const model::TListViewInfo& info) {
  ListSettings s;
  s.Top = std::clamp(info.Top, 1, 999);
  s.Left = std::clamp(info.Left, 1, 999);
  s.Width = std::clamp(info.Width, 100, 4000);
  s.Height = std::clamp(info.Height, 50, 4000);
  s.ColCount = std::clamp(info.ColCount, 2, 16);
  s.RowCount = std::clamp(info.RowCount, 1, 512);
  // The row height and the values below it are taken over without a limit.
  s.RowHeight = info.RowHeight;
  s.FontName = info.FontName;
  s.FontSize = info.FontSize;
  s.FontStyle = info.FontStyle;
  s.FontColor = info.FontColor;
  s.BgColor = info.BgColor;
  return s;
}

std::string WriteRecord(const model::Project& p, const ListGrid& g, const ListSettings& s,
                        model::TListViewInfo& info) {
  // Built before the first assignment, so that a refusal leaves the record untouched.
  EntriesResult entries = BuildEntries(p, g);
  if (!entries.error.empty()) return entries.error;
  info.Top = s.Top;
  info.Left = s.Left;
  info.Width = s.Width;
  info.Height = s.Height;
  info.ColCount = s.ColCount;
  // The counts come from the settings and not from the grid, so the caller must keep them in step
  // when Insert makes the grid grow.
  info.RowCount = s.RowCount;
  info.RowHeight = s.RowHeight;
  info.FontName = s.FontName;
  info.FontSize = s.FontSize;
  info.FontStyle = s.FontStyle;
  info.FontColor = s.FontColor;
  info.BgColor = s.BgColor;
  info.Headlines = HeadlinesText(g);
  info.ColsWidth = WidthsText(g);
  info.ObjectList = std::move(entries.entries);
  return {};
}

}  // namespace designer
