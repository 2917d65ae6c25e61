/*
 * Carries an object's data between its stored form and the form an editor works on. Program lines
 * pass through SplitAnwList on the way in and JoinAnwList on the way out, variable lines through
 * VarRowsOf and StoreVarRows, and each pair must agree on marks and separators. Edits gather in an
 * ObjectWorkingCopy until commit writes them to the object. RenameFromEditor is the exception: it
 * changes the project at once and updates the working copy too, so that a later commit does not
 * bring the old name back.
 */
#include "configurator/logic/core/ObjectEditor.h"

#include <algorithm>

#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "format/StatementMarks.h"

namespace logic {

namespace {

constexpr char kParagraph = '\xA7';

// pattern with its "%s" replaced by the arguments in turn.
std::string withArgs(std::string pattern, std::initializer_list<std::string_view> args) {
  std::size_t from = 0;
  for (std::string_view a : args) {
    const std::size_t at = pattern.find("%s", from);
    if (at == std::string::npos) break;
    pattern.replace(at, 2, a);
    // The search goes on behind the inserted text, so a "%s" inside an argument is left as it is.
    from = at + a.size();
  }
  return pattern;
}

std::vector<std::string> commaFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(',', from);
    fields.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  return fields;
}

// The codes of the fields from the first on, up to the first empty one.
std::string scanCodes(const std::vector<std::string>& fields, std::size_t first) {
  std::string out;
  for (std::size_t i = first; i < fields.size(); ++i) {
    const std::string f = model::TrimBlanks(fields[i]);
    if (f.empty()) break;
    out += RoomCodeOf(f) + ",";
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace

std::string RoomCodeOf(std::string_view text) {
  std::string code = model::UpperText(text.substr(0, 2));
  if (code == "K\xDC") code = "KU";
  return code;
}

// A room code that is already set wins over the location. A list such as "Bad, Flur" becomes
// "BA,FL"; "Haus;Bad,Flur" becomes "R=HA;N=BA,FL", the part before the semicolon giving R and the
// rest N.
std::string DerivedRoomCode(std::string_view location, std::string_view roomCode) {
  std::string rc = model::TrimBlanks(roomCode);
  if (location.empty() || !rc.empty()) return rc;
  std::string l = model::TrimBlanks(location);
  if (l.find(',') == std::string::npos && l.find(';') == std::string::npos) return RoomCodeOf(location);
  const std::size_t semi = l.find(';');
  if (semi == std::string::npos) return scanCodes(commaFields(l), 0);
  rc = "R=" + RoomCodeOf(model::TrimBlanks(l.substr(0, semi)));
  l[semi] = ',';
  const std::string n = scanCodes(commaFields(l), 1);
  if (!n.empty()) rc += ";N=" + n;
  return rc;
}

// The second character of a stored line tells generated lines from free ones. A line of one
// character or none becomes an empty memo line.
ProgramLines SplitAnwList(const std::vector<std::string>& anwList) {
  ProgramLines out;
  for (const std::string& line : anwList) {
    const char second = line.size() > 1 ? line[1] : '\0';
    if (second == format::kMenuMarkChar || second == format::kHiddenMarkChar) {
      out.generated.push_back(line);
      // Section lines go into generated but not into shown, so after one of them the indexes of
      // the two lists no longer match.
      if (line.size() > 2 && line[2] == format::kSectionMarkChar)
        out.sectionSeen = true;
      else
        out.shown.push_back(line.size() > 2 ? line.substr(2, 1023) : std::string());
      continue;
    }
    std::string text = line.size() > 1 ? line.substr(1, 1023) : std::string();
    if (!text.empty() && text[0] == kParagraph) text[0] = format::kHiddenMarkChar;
    out.memo.push_back(std::move(text));
  }
  return out;
}

// The generated lines come first and the memo lines after them, whatever their order was before
// the split. Empty memo lines are kept as "-".
std::vector<std::string> JoinAnwList(const std::vector<std::string>& generated,
                                     const std::vector<std::string>& memo) {
  std::vector<std::string> out = generated;
  for (const std::string& line : memo) {
    std::string text = model::TrimTrailingBlanks(line);
    // Left as it is, this character would stand second behind the "-", and SplitAnwList would take
    // the free line for a generated one.
    if (!text.empty() && text[0] == format::kHiddenMarkChar) text[0] = kParagraph;
    out.push_back("-" + text);
  }
  return out;
}

// The name is taken from the other side of the keyword: "schliessen Tor" uses the text after the
// first blank, "Tor schliessen" the text before it. The line must come trimmed, since a leading
// blank would leave the name empty.
int CheckWrongKeyword(const model::Project& p, std::string_view line, std::string_view keyword,
                      platform::UserPort& port) {
  const std::size_t at = line.find(keyword);
  if (at == std::string_view::npos) return 0;
  const std::size_t blank = line.find(' ');
  std::string name;
  if (blank != std::string_view::npos) {
    if (at == 0)
      name = std::string(line.substr(blank + 1, 16));
    else
      name = std::string(line.substr(0, blank));
    name = model::BlanksToUnderscore(model::TrimBlanks(name));
  }
  if (!name.empty())
    if (const model::TPSObj* o = p.ObjList.find(name); o && o->DevCode == 1190) {
      port.error(withArgs(kWrongKeyword, {name, keyword}));
      return 2;
    }
  return 1;
}

bool CheckKeywords(const model::Project& p, const std::vector<std::string>& memo, platform::UserPort& port) {
  for (const std::string& raw : memo) {
    const std::string line = model::TrimBlanks(raw);
    // The literal is split because a hex escape takes in every hex digit after it, so the f's
    // would become part of it.
    int r = CheckWrongKeyword(p, line,
                              "\xF6"
                              "ffnen",
                              port);
    // The second keyword is tried only when the first is absent, and the first error ends the
    // loop, so one call shows at most one message.
    if (r == 0) r = CheckWrongKeyword(p, line, "schliessen", port);
    if (r == 2) return true;
  }
  return false;
}

std::vector<VarRow> VarRowsOf(const std::vector<std::string>& varList) {
  std::vector<VarRow> rows;
  for (const std::string& l : varList)
    rows.push_back({model::TrimBlanks(model::GetSemiField(1, l)),
                    model::TrimBlanks(model::GetSemiField(2, l)),
                    model::TrimBlanks(model::GetSemiField(3, l))});
  return rows;
}

std::vector<std::string> VariableTypes(const model::Project& p) {
  std::vector<std::string> types;
  for (const auto& e : p.TypDefList) types.push_back(e.text);
  for (const char* t : {"Zahl", "Zeichen", "Datum", "Uhr", "Zeit"}) types.emplace_back(t);
  return types;
}

// States are read from the keys "1Z:", "2Z:" and so on; the first missing or empty one ends the
// list, so a gap hides the states behind it.
std::vector<std::string> StartValuesOf(const model::Project& p, std::string_view type) {
  std::vector<std::string> states;
  const int i = p.TypDefList.indexOf(type);
  if (i < 0) return states;
  const std::string& info = p.TypDefList[static_cast<std::size_t>(i)].obj->s;
  for (int n = 1;; ++n) {
    std::string s = model::GetKeyValue(std::to_string(n) + "Z:", info);
    if (s.empty()) break;
    states.push_back(std::move(s));
  }
  return states;
}

// Rows without a name are dropped. The others are written as "x;Zahl;0;", in the field order that
// VarRowsOf reads.
void StoreVarRows(const std::vector<VarRow>& rows, std::vector<std::string>& varList, std::string& sysVars) {
  varList.clear();
  for (const VarRow& r : rows) {
    const std::string name = model::TrimBlanks(r.name);
    if (name.empty()) continue;
    if (name == kTimeTableVar) {
      if (sysVars.find(kTimeTableVar) == std::string::npos) model::AppendSysVar(sysVars, kTimeTableSysVar);
      continue;
    }
    varList.push_back(name + ";" + r.type + ";" + r.start + ";");
  }
}

std::optional<std::size_t> RowWithoutType(const std::vector<VarRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!model::TrimBlanks(rows[i].name).empty() && model::TrimBlanks(rows[i].type).empty()) return i;
  return std::nullopt;
}

bool RenameFromEditor(model::Project& p, model::TPSObj& obj, std::string_view typed, model::TPSObj& work) {
  const std::string newName = model::BlanksToUnderscore(model::TrimBlanks(typed));
  if (newName.empty()) {
    p.prompt().error(kNoNameEntered);
    return false;
  }
  const std::string oldName = model::BlanksToUnderscore(obj.ObjNam);
  const int other = p.ObjList.indexOf(newName);
  // A hit is let through when the names differ only in case, so "lampe" can become "Lampe".
  if (other >= 0 && model::UpperText(newName) != model::UpperText(oldName)) {
    p.prompt().error(model::kDuplicateObjectMessage);
    p.markChanged();
    return false;
  }
  const std::string before = obj.ObjNam;
  if (!model::RenameObject(p, obj, newName)) return false;
  model::RenameInStatements(work.AnwList, before, obj.ObjNam);
  // The description follows only when it equals the old name exactly, so a text of its own stays.
  if (work.ObjDescr == before) work.ObjDescr = obj.ObjNam;
  if (model::UpperText(work.MainObjStr) == model::UpperText(before)) work.MainObjStr = obj.ObjNam;
  work.ObjNam = obj.ObjNam;
  p.markChanged();
  return true;
}

StartPage StartPageOf(const StartRecord& s) {
  StartPage r;
  if (s.Code != 0) {
    if (s.Page == 1) {
      r.page = ObjPage::Program;
      r.keepCreated = false;
    }
    if (s.Code == 2) {
      r.selectLine = true;
      // GPos counts lines from 1 here: 5 selects index 4, and 0 or less selects the first line.
      r.line = std::max(s.GPos - 1, 0);
      if (!s.Msg.empty()) r.message = s.Msg;
    } else {
      r.selectAtChar = true;
      r.charPos = s.GPos;
    }
    if (s.Code > 0) r.viewListEnabled = false;
    return r;
  }
  // Without a code the page numbers have another meaning: 1 is General here but Program above.
  switch (s.Page) {
    case 1:
      r.page = ObjPage::General;
      r.keepCreated = false;
      break;
    case 2:
      r.page = ObjPage::Program;
      r.keepCreated = false;
      break;
    case 4:
      r.page = ObjPage::Visual;
      r.keepCreated = false;
      break;
    default:
      break;
  }
  return r;
}

// The project and the object are held by reference and must outlive the copy. The value type is
// kept apart because it belongs to the device; without a device it stays empty.
ObjectWorkingCopy::ObjectWorkingCopy(model::Project& p, model::TPSObj& obj) : p_(p), obj_(obj) {
  model::CopyObjectRecord(obj, work_);
  if (obj.DeviceP) valueType_ = obj.DeviceP->ValueType;
}

void ObjectWorkingCopy::commit() {
  model::CopyObjectRecord(work_, obj_);
  if (obj_.DeviceP) obj_.DeviceP->ValueType = valueType_;
  p_.reportChanged(obj_);
  p_.markChanged();
}

}  // namespace logic
