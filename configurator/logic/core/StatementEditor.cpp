/*
 * Holds the statement list of one macro or range section while it is edited, with a caret and a
 * selection, and writes it back to the object. Init loads the lines from AktObjP; in mode 3 it
 * puts a delete mark on the old section instead of removing it. The editing methods work on the
 * loaded lines alone, until Ok replaces the stored ones. Close must follow in either case, as it
 * takes the marks off again when no Ok succeeded. Lines and selection flags are parallel lists,
 * and a caret of -1 means no current line.
 */
#include "configurator/logic/core/StatementEditor.h"

#include <algorithm>
#include <cstdio>

#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/StatementLines.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "format/StatementMarks.h"

namespace logic {

namespace {

constexpr std::size_t kMaxShown = 1023;

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}
// The blank belongs to the test: without it "wenn-Block-Ende" would count as a block start too.
bool isBlockStart(std::string_view line) {
  return startsWith(model::TrimLeadingBlanks(line), "wenn ");
}
bool isBlockEnd(std::string_view line) {
  return startsWith(model::TrimLeadingBlanks(line), "wenn-Block-Ende");
}
bool isBlockLine(std::string_view line) {
  return isBlockStart(line) || isBlockEnd(line);
}
const std::string kBlockEnd = "wenn-Block-Ende";

}  // namespace

// No head in the table is the beginning of another, so their order does not matter. Whatever
// matches none of them, an empty text included, counts as an object statement.
StatementKind ClassifyStatement(std::string_view text) {
  static const std::pair<const char*, StatementKind> table[] = {
      {"wenn", StatementKind::Condition},
      {"warte", StatementKind::Wait},
      {"Wave-Datei abspielen", StatementKind::Sound},
      {"Makro aufrufen", StatementKind::CallMacro},
      {"Makro starten", StatementKind::StartMacro},
      {"e-mail senden", StatementKind::Email},
      {"e-mails holen", StatementKind::FetchEmail},
      {"Starte Windows-Programm", StatementKind::Program},
      {"NOSEND", StatementKind::NoSend},
  };
  std::string t = model::TrimBlanks(text);
  for (const auto& [head, kind] : table)
    if (startsWith(t, head)) return kind;
  return StatementKind::Object;
}

// An empty order function is replaced by the upper-case text order, so order_ can be called
// without a test.
StatementEditorModel::StatementEditorModel(model::Project& project, platform::UserPort& prompt, Order order)
    : project_(project), prompt_(prompt), order_(order ? std::move(order) : Order(model::UpperTextOrder)) {}

std::vector<model::TPSObj*> StatementEditorModel::ObjectChoices(std::vector<std::string>* shownNames) const {
  std::vector<model::TPSObj*> out;
  std::vector<std::string> names;
  for (const auto& e : project_.ObjList) {
    model::TPSObj* o = e.obj;
    if (!o || o->ObjArt == 'M' || o->ObjArt == 'B' || o->HdwTyp == 2 || !o->Used || (o->InternObj & 2))
      continue;
    out.push_back(o);
    names.push_back(model::DefaultObjDescr(o->ObjNam));
  }
  std::vector<model::TPSObj*> sorted;
  sorted.reserve(out.size());
  // The order function returns positions, not names. Applying them to both lists keeps each shown
  // name beside its object. The names are moved out, so a position must not occur twice.
  const std::vector<std::size_t> order = order_(names);
  for (std::size_t i : order) sorted.push_back(out[i]);
  if (shownNames) {
    shownNames->clear();
    shownNames->reserve(order.size());
    for (std::size_t i : order) shownNames->push_back(std::move(names[i]));
  }
  return sorted;
}

void StatementEditorModel::Init() {
  lines_.clear();
  selected_.clear();
  mrkAnwList_.clear();
  caret_ = -1;
  status_.clear();
  okWritten_ = false;
  akop_.clear();
  if (!AktObjP) return;
  std::vector<std::string>& anw = AktObjP->AnwList;
  if (Mode == 3) {
    // The header is searched as a whole text, so both values are first brought into their normal
    // form. A value that cannot be normalised stays as it was.
    if (auto v = NormalizeRangeValue(Wert1)) Wert1 = *v;
    if (auto v = NormalizeRangeValue(Wert2)) Wert2 = *v;
    akop_ = std::string(format::AnwMark) + format::AnwSectionMark + RangeHeaderText(Wert1, Wert2);
    auto header = std::find(anw.begin(), anw.end(), akop_);
    if (header != anw.end()) {
      std::size_t i = static_cast<std::size_t>(header - anw.begin());
      // The old section is only marked here: DeleteOld removes the marked lines on OK, and Close
      // unmarks them otherwise.
      anw[i].insert(anw[i].begin(), format::AnwDeleteMark);
      bool ended = false;
      for (++i; i < anw.size(); ++i) {
        // The kind must be read before the mark is inserted, since the mark shifts the characters
        // at the start of the line.
        LineKind kind = ClassifyLine(anw[i]);
        if (kind == LineKind::SectionEnd) {
          anw[i].insert(anw[i].begin(), format::AnwDeleteMark);
          ended = true;
          break;
        }
        // Without its end line the section stops before the first line
        // that cannot belong to it: other sections and free text stay.
        if (kind != LineKind::Menu && kind != LineKind::Generated) break;
        // Only the menu lines are shown. Generated lines are marked without being loaded, because
        // Ok passes just the statements to BuildRangeSection, which makes the section anew.
        if (kind == LineKind::Menu) lines_.push_back(anw[i].substr(2, kMaxShown + 1));
        anw[i].insert(anw[i].begin(), format::AnwDeleteMark);
      }
      if (!ended) prompt_.warning(msg::kSectionEndMissing);
    }
  } else {
    // Outside mode 3 the marked lines are the statements to edit. All others are set aside unseen,
    // and Ok puts them back behind the statements.
    for (const std::string& l : anw) {
      if (startsWith(l, format::AnwMark))
        lines_.push_back(l.substr(2, kMaxShown));
      else
        mrkAnwList_.push_back(l.substr(0, kMaxShown));
    }
  }
  selected_.assign(lines_.size(), false);
  if (!lines_.empty()) {
    caret_ = 0;
    selected_[0] = true;
    MarkBlockPartner();
  }
}

void StatementEditorModel::DeleteOld() {
  if (!AktObjP) return;
  auto& anw = AktObjP->AnwList;
  anw.erase(std::remove_if(anw.begin(), anw.end(),
                           [](const std::string& l) { return !l.empty() && l[0] == format::AnwDeleteMark; }),
            anw.end());
}

// A header that Init marked begins with the delete mark and so does not equal the searched text;
// the section being edited is not found as its own duplicate.
bool StatementEditorModel::otherSectionHas(const std::string& header) const {
  return std::find(AktObjP->AnwList.begin(), AktObjP->AnwList.end(), header) != AktObjP->AnwList.end();
}

bool StatementEditorModel::Ok(std::string_view value1, std::string_view value2) {
  if (!AktObjP) return false;
  if (Mode == 3) {
    bool empty = std::none_of(lines_.begin(), lines_.end(), [](const std::string& l) { return !l.empty(); });
    if (empty) {
      // An emptied section is removed and no new one written. The project counts as changed only
      // if lines really went.
      const std::size_t before = AktObjP->AnwList.size();
      DeleteOld();
      if (AktObjP->AnwList.size() != before) project_.ProjectChanged = true;
      Mode = 0;
      okWritten_ = true;
      return true;
    }
    auto v1 = NormalizeRangeValue(value1);
    auto v2 = NormalizeRangeValue(value2);
    if (!v1 || !v2) {
      prompt_.error(msg::kRangeValue);
      return false;
    }
    std::string header = std::string(format::AnwMark) + format::AnwSectionMark + RangeHeaderText(*v1, *v2);
    // The marked lines are this section's own; an unmarked equal header
    // would be found first and hide the new one.
    if (otherSectionHas(header)) {
      prompt_.error(msg::kSectionExists);
      return false;
    }
    // Both refusals come before this point, so a rejected OK leaves the stored lines and their
    // marks untouched and the user can correct the values.
    DeleteOld();
    Wert1 = *v1;
    Wert2 = *v2;
    akop_ = header;
    std::vector<std::string> statements;
    for (const std::string& l : lines_)
      if (!l.empty()) statements.push_back(l);
    for (std::string& l : BuildRangeSection(AktObjP->ObjNam, Wert1, Wert2, statements))
      AktObjP->AnwList.push_back(std::move(l));
  } else {
    std::vector<std::string>& anw = AktObjP->AnwList;
    // The stored list is rebuilt entirely from what Init loaded, so Init must have run for this
    // object. Empty lines are dropped, and the set-aside lines follow after the statements.
    anw.clear();
    for (const std::string& l : lines_)
      if (!l.empty()) anw.push_back(format::AnwMark + l);
    anw.insert(anw.end(), mrkAnwList_.begin(), mrkAnwList_.end());
  }
  okWritten_ = true;
  project_.ProjectChanged = true;
  return true;
}

void StatementEditorModel::Close() {
  // Without a successful Ok, the first character of each marked line is removed, which brings back
  // the section as it stood before Init.
  if (!okWritten_ && Mode != 0 && AktObjP)
    for (std::string& l : AktObjP->AnwList)
      if (!l.empty() && l[0] == format::AnwDeleteMark) l.erase(0, 1);
  lines_.clear();
  selected_.clear();
  caret_ = -1;
}

std::vector<int> StatementEditorModel::Selection() const {
  std::vector<int> out;
  for (int i = 0; i < size(); ++i)
    if (selected_[static_cast<std::size_t>(i)]) out.push_back(i);
  return out;
}

void StatementEditorModel::SetCaret(int i) {
  // An index outside the list becomes -1, which also leaves nothing selected.
  caret_ = i >= 0 && i < size() ? i : -1;
  SelectOnlyCurrent();
}

void StatementEditorModel::SetSelected(int i, bool on) {
  if (i >= 0 && i < size()) selected_[static_cast<std::size_t>(i)] = on;
}

void StatementEditorModel::resetSelection() {
  selected_.assign(lines_.size(), false);
}

void StatementEditorModel::SelectOnlyCurrent() {
  resetSelection();
  if (caret_ >= 0 && caret_ < size()) selected_[static_cast<std::size_t>(caret_)] = true;
}

void StatementEditorModel::indent() {
  IndentLines(lines_);
}

// The position may be 0 up to the size of the list. Both lists change together so that each flag
// stays with its line; caret and indentation are left to the caller.
void StatementEditorModel::insertLine(int at, const std::string& text) {
  lines_.insert(lines_.begin() + at, text);
  selected_.insert(selected_.begin() + at, false);
}

void StatementEditorModel::eraseLine(int at) {
  lines_.erase(lines_.begin() + at);
  selected_.erase(selected_.begin() + at);
}

void StatementEditorModel::AddStatement(const std::string& text) {
  // Before the last line, an empty current line is filled and otherwise a new line is made below
  // it: with the caret on A in A, B the result is A, new, B. On the last line or without a caret
  // the text is appended.
  if (caret_ >= 0 && caret_ < size() - 1) {
    if (!lines_[static_cast<std::size_t>(caret_)].empty()) {
      // InsertEmptyLine inserts above the caret, so the caret moves on first and then stands on
      // the new line.
      ++caret_;
      InsertEmptyLine();
    }
    lines_[static_cast<std::size_t>(caret_)] = text;
  } else {
    insertLine(size(), text);
    caret_ = size() - 1;
  }
  indent();
}

void StatementEditorModel::InsertEmptyLine() {
  if (lines_.empty()) {
    // Nothing to insert between: the status bar says how a list begins.
    status_ = msg::kEmptyListInsert;
    return;
  }
  if (caret_ < 0) caret_ = 0;
  insertLine(caret_, "");
  indent();
  SelectOnlyCurrent();
}

void StatementEditorModel::WrapInCondition(StatementDialogs& dialogs) {
  if (caret_ < 0) caret_ = size() - 1;
  std::vector<int> sel = Selection();
  if (!sel.empty() && sel.front() < size() - 2) {
    // Looks from behind the first selected line to the next block end, even past the selection. A
    // line there that is already indented by six blanks refuses another level.
    for (int i = sel.front() + 1; i < size(); ++i) {
      const std::string& l = lines_[static_cast<std::size_t>(i)];
      if (l.size() > 5 && l.compare(0, 6, "      ") == 0) {
        prompt_.error(msg::kMaxDepth);
        return;
      }
      if (isBlockEnd(l)) break;
    }
  }
  std::optional<std::string> cond = dialogs.run(StatementKind::Condition, "");
  if (cond && !cond->empty()) {
    int first = sel.empty() ? 0 : sel.front();
    int last = sel.empty() ? -1 : sel.back();
    insertLine(std::min(first, size()), *cond);
    // The end line goes one further than behind the selection because the condition has already
    // moved everything down. For B, C selected in A, B, C, D (1 to 2), the condition goes to 1 and
    // the end to 4: A, condition, B, C, end, D. Without a selection the first line is wrapped.
    int endAt = sel.empty() ? 2 : last + 2;
    insertLine(std::min(endAt, size()), kBlockEnd);
    caret_ = sel.empty() ? 1 : last + 1;
    if (caret_ >= size()) caret_ = size() - 1;
    indent();
  }
  SelectOnlyCurrent();
  MarkBlockPartner();
}

void StatementEditorModel::DeleteSelected() {
  std::vector<int> sel = Selection();
  int balance = 0;
  for (int i : sel) {
    if (isBlockStart(lines_[static_cast<std::size_t>(i)])) ++balance;
    if (isBlockEnd(lines_[static_cast<std::size_t>(i)])) --balance;
  }
  // Block starts and ends must be deleted in equal numbers, or the rest would no longer nest.
  // MarkBlockPartner helps by selecting the other line of a block along with the current one.
  if (balance != 0) {
    beep();
    prompt_.error(msg::kUnbalancedDelete);
    return;
  }
  int n = static_cast<int>(sel.size());
  if (n > 1) {
    char text[160];
    std::snprintf(text, sizeof text, msg::kDeleteMany, n);
    if (!prompt_.askYesNo(text)) return;
  }
  int before = 0;  // deleted lines before the caret
  // Deleting from the back keeps the smaller indexes in the selection valid.
  for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
    if (*it < caret_) ++before;
    eraseLine(*it);
  }
  if (caret_ >= 0) {
    int c = caret_ - before - n + 2;
    caret_ = std::clamp(c, 0, size() - 1);
  }
  if (lines_.empty()) caret_ = -1;
  indent();
  SelectOnlyCurrent();
  MarkBlockPartner();
}

// Returns 1 when a position lies outside the list, 2 when both lines are block lines and 0 when
// they may be exchanged. Two block lines must keep their order, or the nesting would change; a
// plain statement may cross a block line and so enter or leave the block.
int StatementEditorModel::CheckBlockSwap(int a, int b) const {
  if (a < 0 || b < 0 || a >= size() || b >= size()) return 1;
  if (isBlockLine(lines_[static_cast<std::size_t>(a)]) && isBlockLine(lines_[static_cast<std::size_t>(b)]))
    return 2;
  return 0;
}

void StatementEditorModel::MoveDown() {
  status_.clear();
  std::vector<int> sel = Selection();
  if (caret_ >= size() - 1 || sel.empty()) return;
  int first = sel.front(), last = sel.back();
  bool moved = false;
  // Works from the bottom up, so the line below the selection climbs over it: with A, B selected
  // in A, B, C the swaps give A, C, B and then C, A, B.
  for (int i = last; i >= first; --i) {
    int check = CheckBlockSwap(i, i + 1);
    if (check == 2) {
      status_ = msg::kBlockSwap;
      beep();
    }
    if (check != 0) break;
    std::swap(lines_[static_cast<std::size_t>(i)], lines_[static_cast<std::size_t>(i + 1)]);
    moved = true;
  }
  if (moved) {
    ++caret_;
    if (last < size() - 1) {
      ++first;
      ++last;
    }
  }
  indent();
  resetSelection();
  // Lines between the first and last selected one took part in the move, so the selection comes
  // back as one unbroken run.
  for (int i = first; i <= last; ++i) SetSelected(i, true);
}

void StatementEditorModel::MoveUp() {
  status_.clear();
  std::vector<int> sel = Selection();
  if (caret_ <= 0 || sel.empty()) return;
  int first = sel.front(), last = sel.back();
  bool moved = false;
  // Works from the top down, the mirror of MoveDown: with B, C selected in A, B, C the swaps give
  // B, A, C and then B, C, A.
  for (int i = first; i <= last; ++i) {
    int check = CheckBlockSwap(i, i - 1);
    if (check == 2) {
      status_ = msg::kBlockSwap;
      beep();
    }
    if (check != 0) break;
    std::swap(lines_[static_cast<std::size_t>(i)], lines_[static_cast<std::size_t>(i - 1)]);
    moved = true;
  }
  if (moved) {
    --caret_;
    if (first > 0) {
      --first;
      --last;
    }
  }
  // A moved line may have entered or left a block, so the indentation is worked out again.
  indent();
  resetSelection();
  for (int i = first; i <= last; ++i) SetSelected(i, true);
}

void StatementEditorModel::MarkBlockPartner() {
  if (lines_.empty()) return;
  status_.clear();
  // With several lines selected the user's own selection is left alone.
  if (Selection().size() > 1 || caret_ < 0 || caret_ >= size()) return;
  const std::string& line = lines_[static_cast<std::size_t>(caret_)];
  // Counts nested blocks that are passed on the way. For start, start, end, end with the caret on
  // the first line, the second start raises the depth to 1, the first end lowers it to 0, and the
  // last end is the partner.
  int depth = 0;
  if (isBlockStart(line)) {
    for (int i = caret_ + 1; i < size(); ++i) {
      const std::string& l = lines_[static_cast<std::size_t>(i)];
      if (isBlockStart(l)) {
        ++depth;
      } else if (isBlockEnd(l)) {
        if (depth == 0) {
          SetSelected(i, true);
          // Coming from a start, the caret goes to the end line, so that AddStatement then adds
          // behind the block. Coming from an end, it stays where it is.
          caret_ = i;
          return;
        }
        --depth;
      }
    }
  } else if (isBlockEnd(line)) {
    for (int i = caret_ - 1; i >= 0; --i) {
      const std::string& l = lines_[static_cast<std::size_t>(i)];
      if (isBlockEnd(l)) {
        ++depth;
      } else if (isBlockStart(l)) {
        if (depth == 0) {
          SetSelected(i, true);
          return;
        }
        --depth;
      }
    }
  }
}

void StatementEditorModel::NewObjectStatement(StatementDialogs& dialogs, model::TPSObj& target,
                                              const std::string& name) {
  std::optional<std::string> s = dialogs.runObject(target, name, "");
  if (s && !s->empty()) AddStatement(*s);
  SelectOnlyCurrent();
}

void StatementEditorModel::NewStatement(StatementDialogs& dialogs, StatementKind kind) {
  std::optional<std::string> s = dialogs.run(kind, "");
  // A cancelled dialog and an empty result both leave the list unchanged.
  if (s && !s->empty()) AddStatement(*s);
  SelectOnlyCurrent();
}

// Returns true only for an object statement while manual changes are not locked; the line is then
// untouched and can be replaced through FinishTextEdit. In every other case the work ends here and
// the result is false.
bool StatementEditorModel::EditLine(StatementDialogs& dialogs, bool manualChangeLocked) {
  if (caret_ < 0 || caret_ >= size()) {
    prompt_.error(msg::kNoEntry);
    return false;
  }
  // This refers directly into the list, so no line may be inserted or erased while a dialog runs.
  std::string& line = lines_[static_cast<std::size_t>(caret_)];
  std::string text = model::TrimBlanks(line);
  StatementKind kind = ClassifyStatement(text);
  switch (kind) {
    case StatementKind::Condition: {
      std::optional<std::string> s = dialogs.run(kind, text);
      // On cancel the trimmed text is written back, and indent() below goes over the line again.
      line = s ? *s : text;
      break;
    }
    case StatementKind::FetchEmail:
      prompt_.information(msg::kDeleteOnly);
      break;
    case StatementKind::Object: {
      if (!manualChangeLocked) return true;
      std::size_t blank = text.find(' ');
      std::size_t assign = text.find(":=");
      // The name ends at the first blank, or at ":=" if there is none: "Lampe := 1" and "Lampe:=1"
      // both give "Lampe". With neither, the line stays as it is.
      std::size_t cut = blank != std::string::npos ? blank : assign;
      if (cut == std::string::npos) break;
      std::string name = text.substr(0, cut);
      // The object is looked up without the part from the first dot on, while the dialog receives
      // the full name: "Lampe.x" is found as "Lampe".
      std::string lookup = name.substr(0, name.find('.'));
      int idx = project_.ObjList.indexOf(lookup);
      if (idx < 0 || !project_.ObjList[static_cast<std::size_t>(idx)].obj) break;
      std::optional<std::string> s =
          dialogs.runObject(*project_.ObjList[static_cast<std::size_t>(idx)].obj, name, text);
      if (s && !s->empty()) line = *s;
      break;
    }
    default: {
      std::optional<std::string> s = dialogs.run(kind, text);
      if (s && !s->empty()) line = *s;
      break;
    }
  }
  SetSelected(caret_, true);
  indent();
  return false;
}

void StatementEditorModel::FinishTextEdit(const std::string& text) {
  if (lines_.empty()) return;
  if (caret_ < 0) caret_ = 0;
  // A text of blanks alone deletes the line. If it was the only one, the caret ends at -1.
  if (!model::TrimTrailingBlanks(text).empty())
    lines_[static_cast<std::size_t>(caret_)] = text;
  else
    eraseLine(caret_);
  if (caret_ >= size()) caret_ = size() - 1;
  indent();
  SelectOnlyCurrent();
}

// Unlike InsertEmptyLine this also works on an empty list and does not indent. It returns the
// index of the new line; FinishTextEdit fills that line, or removes it again if nothing was typed.
int StatementEditorModel::InsertForTextEdit() {
  if (caret_ < 0) caret_ = 0;
  if (caret_ > size()) caret_ = size();
  insertLine(caret_, "");
  SelectOnlyCurrent();
  return caret_;
}

void StatementEditorModel::SetDefineAsButton(bool on) {
  if (!AktObjP) return;
  // Takes effect on the object at once, without waiting for Ok, and Close does not undo it. The
  // same holds for the button text below.
  AktObjP->ObjTyp = on ? "Knopf" : "Makro";
  project_.ProjectChanged = true;
}

void StatementEditorModel::SetButtonText(const std::string& text) {
  if (!AktObjP) return;
  AktObjP->ObjDescr = text;
  project_.ProjectChanged = true;
}

}  // namespace logic
