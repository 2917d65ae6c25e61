/*
 * Reads the text that describes a view's list into the view's ListInfoView. The text splits at "&"
 * into view index, settings, column widths, headlines, row count and the rows. Each row names an
 * object and its variables, and reading it also sets type and type text in that object's value
 * slots, so the objects must be in the model first. An error is reported through the model's port
 * and ends the reading, with what was read so far left in place.
 */
#include <string>
#include <vector>

#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/ViewContents.h"

namespace visu {

namespace {

// Separates the variables of a row; ParseRow also turns the row's semicolons into it.
constexpr char kBel = '\x07';

// Fields 2, 3, ... of the text at the separator (outside quotes); entry 0
// is field 2.
std::vector<std::string> FieldsAfterFirst(std::string_view text, char sep) {
  std::vector<std::string> fields;
  // Positions count from 1, so the position of a separator is also the offset of the text behind
  // it. "a&b&c&" gives "b", "c" and a last empty field, which is removed; empty fields in between
  // stay and keep the numbering.
  int p = FindSepOutsideQuotes(sep, text, 1);
  while (p > 0) {
    const std::string_view rest = text.substr(static_cast<std::size_t>(p));
    const int q = FindSepOutsideQuotes(sep, rest, 1);
    fields.emplace_back(rest.substr(0, q < 0 ? rest.size() : static_cast<std::size_t>(q - 1)));
    if (q < 0) break;
    text = rest;
    p = q;
  }
  if (!fields.empty() && fields.back().empty()) fields.pop_back();  // a closing separator opens no field
  return fields;
}

// One row "(index;count;n=t[states]BEL...)" into the record.
bool ParseRow(VisuModel& model, std::string row, TObjectRec& rec) {
  row = row.size() >= 2 ? row.substr(1, row.size() - 2) : std::string();
  if (!row.empty() && row.back() == kBel) row.pop_back();
  // This must come before any split, or a semicolon inside a state text would start a new field.
  MaskSemicolonsInBrackets(row);
  const auto objIdx = ReadInteger(GetSemiField(1, row));
  if (!objIdx) return false;
  rec.ObjIdx = *objIdx;
  const auto varCount = ReadInteger(GetSemiField(2, row));
  if (!varCount) return false;
  // Index and count are read by now, so one split at BEL can separate both the leading fields and
  // the variables.
  for (char& c : row)
    if (c == ';') c = kBel;
  // Entry 0 is the count, and the variables start at entry 1; hence the minus 1 in the check and
  // the plus 1 in the loop. "17;2;0=1[a@b]", BEL, "1=2" gives three entries, which allow a count
  // of 2.
  const std::vector<std::string> vars = FieldsAfterFirst(row, kBel);
  // Fields 3 and on are the variables.
  if (*varCount < 0 || *varCount > static_cast<int>(vars.size()) - 1) return false;
  rec.VarCount = *varCount;
  rec.Vars.assign(static_cast<std::size_t>(*varCount), 0);
  // A row without variables is accepted before the lookup, so its object need not exist.
  if (*varCount == 0) return true;
  const int pos = model.FindObjByMainIdx(rec.ObjIdx);
  if (pos < 0) return false;
  TPSObj& obj = model.Object(pos);
  for (int j = 0; j < *varCount; ++j) {
    const std::string& var = vars[static_cast<std::size_t>(j) + 1];
    const std::size_t eq = var.find('=');
    if (eq == std::string::npos) return false;
    const std::size_t open = var.find('[', eq);
    const auto n = ReadInteger(std::string_view(var).substr(0, eq));
    // The type number ends at the bracket, or at the end of the text when there is none:
    // "0=1[a@b]" gives slot 0 and type 1.
    const auto t = ReadInteger(
        std::string_view(var).substr(eq + 1, open == std::string::npos ? std::string::npos : open - eq - 1));
    if (!n || !t || *n < 0 || *n >= static_cast<int>(obj.ValDataList.size())) return false;
    // The range is checked before the cast, so that no number outside the enumeration gets into
    // the slot.
    if (*t < 0 || *t > static_cast<int>(TValueType::TypeDateTime)) return false;
    TValData& slot = obj.ValDataList[static_cast<std::size_t>(*n)];
    slot.ExecType = static_cast<TValueType>(*t);
    slot.TypInfo = open == std::string::npos ? std::string() : var.substr(open + 1);
    rec.Vars[static_cast<std::size_t>(j)] = *n;
  }
  return true;
}

}  // namespace

// Replaces semicolons between brackets by "@" and keeps the length: "1;[a;b];2" becomes
// "1;[a@b];2". A closing bracket without an opening one does not lower the depth below 0.
void MaskSemicolonsInBrackets(std::string& text) {
  int depth = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '[')
      ++depth;
    else if (text[i] == ']' && depth > 0)
      --depth;
    else if (text[i] == ';' && depth > 0)
      text[i] = '@';
  }
}

bool ParseListViewBlock(VisuModel& model, int viewIndex, std::string_view text) {
  // A block for another view, or for a view the model does not have, counts as success and changes
  // nothing.
  if (GetSepField(1, text, '&') != std::to_string(viewIndex)) return true;
  TViewInfo* view = model.ViewAt(viewIndex);
  if (!view) return true;
  auto fail = [&model] {
    if (model.Port) model.Port->error(std::string(kListViewError));
    return false;
  };
  // A new record replaces the former list, so no values of an earlier block remain.
  view->ListInfoView = std::make_unique<TListInfoView>();
  TListInfoView& lv = *view->ListInfoView;
  const std::vector<std::string> fields = FieldsAfterFirst(text, '&');
  // Field n is entry n - 2, as the split starts at field 2. A missing field reads as empty.
  auto field = [&fields](std::size_t n) { return n - 2 < fields.size() ? fields[n - 2] : std::string(); };

  const std::string settings = field(2);
  struct Setting {
    int n;
    int* target;
  };
  // The numbers are field positions in the settings; position 5 is not read. Each of these must be
  // an integer or the block fails, while the height falls back to 160.
  const Setting numeric[] = {{1, &lv.Top},       {2, &lv.Left},      {3, &lv.Width},
                             {4, &lv.ColCount},  {6, &lv.RowHeight}, {7, &lv.FontSize},
                             {8, &lv.FontColor}, {9, &lv.FontStyle}, {10, &lv.BgColor}};
  for (const Setting& s : numeric) {
    const auto v = ReadInteger(GetSemiField(s.n, settings));
    if (!v) return fail();
    *s.target = *v;
  }
  lv.FontName = GetSemiField(11, settings);
  lv.Height = StrToIntDefault(GetSemiField(12, settings), 160);

  const std::string widths = field(3);
  // Without widths the view has no list: the record is dropped again, and this is no error.
  if (widths.empty()) {
    view->ListInfoView.reset();
    return true;
  }
  // The column count is checked against the widths present before the loop relies on it.
  if (lv.ColCount < 0 || lv.ColCount > format::CountSemiFields(widths)) return fail();
  for (int c = 1; c <= lv.ColCount; ++c) {
    const auto w = ReadInteger(GetSemiField(c, widths));
    if (!w) return fail();
    lv.ColsWidths.push_back(*w);
  }

  lv.Headlines = field(4);
  // Fields 2 to 5 take entries 0 to 3, hence the minus 4 in the check: six entries leave room for
  // two rows.
  const auto count = ReadInteger(field(5));
  // Rows are fields 6 and on; a count beyond them is refused before use.
  if (!count || *count < 0 || *count > static_cast<int>(fields.size()) - 4) return fail();
  lv.ObjCount = *count;
  lv.ObjectList.assign(static_cast<std::size_t>(*count), TObjectRec{});
  lv.RowCount = *count + 1;
  for (int i = 0; i < *count; ++i)
    if (!ParseRow(model, field(static_cast<std::size_t>(i) + 6), lv.ObjectList[static_cast<std::size_t>(i)]))
      return fail();
  return true;
}

}  // namespace visu
