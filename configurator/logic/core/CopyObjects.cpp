/*
 * Copies an object as a new one, or copies its statements into the objects whose names match its
 * own except for a variable part. CopyAsNewObject checks the typed name, lets the model add the
 * object and then takes over the source's fields one by one. CopyMacroToMatches collects the
 * targets first, asks if needed, and only then changes anything. It builds one MacroPattern from
 * the source's lines and reuses it for each target, so the lines are split once and only the name
 * replacement runs per target.
 */
#include "configurator/logic/core/CopyObjects.h"

#include <algorithm>
#include <unordered_map>

#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDelimiter(char c) {
  return model::isNameDelimiter(static_cast<unsigned char>(c));
}

// Marks a name in the constructor's lookup map that was already searched and does not hold the
// variable characters.
constexpr std::size_t kNoName = static_cast<std::size_t>(-1);

// The pattern must contain "%d": without it find gives npos and replace throws.
std::string withCount(const char* pattern, int n) {
  std::string s(pattern);
  s.replace(s.find("%d"), 2, std::to_string(n));
  return s;
}

// Positions of needle (upper case) in the upper-case text, not overlapping.
std::vector<std::size_t> hitsIn(std::string_view upperText, std::string_view needle) {
  std::vector<std::size_t> hits;
  // An empty needle would be found at the same position again and again, so the loop below would
  // not end.
  if (needle.empty()) return hits;
  // The search resumes behind the whole hit: "AA" in "AAAA" gives 0 and 2, not 1. appendTo relies
  // on this, as it cuts the text between the hits.
  for (std::size_t at = upperText.find(needle); at != std::string_view::npos;
       at = upperText.find(needle, at + needle.size()))
    hits.push_back(at);
  return hits;
}

}  // namespace

bool IsObjectName(std::string_view name) {
  // The empty test comes first because front() needs a character. Letters are compared as ASCII,
  // so umlauts are refused.
  if (name.empty() || name.size() > 32 || !isLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

model::TPSObj* CopyAsNewObject(model::Project& p, platform::UserPort& port, const model::TPSObj& src,
                               std::string_view typed) {
  // Trimming comes before the replacement, so outer blanks vanish and only inner ones become "_":
  // " Licht Bad " gives "Licht_Bad".
  const std::string name = model::BlanksToUnderscore(model::TrimBlanks(typed));
  if (name.empty()) {
    port.error(kNoNameEntered);
    return nullptr;
  }
  if (!IsObjectName(name)) {
    port.error(kBadObjectName);
    return nullptr;
  }
  model::TPSObj* o = model::AddNewObject(p, name, true, true);
  if (!o) return nullptr;
  // From here the fields are taken over one by one; a new field of TPSObj that a copy should keep
  // has to be added to this list.
  o->ObjTyp = src.ObjTyp;
  o->StartVal = src.StartVal;
  o->TypInfo = src.TypInfo;
  o->TypInfoB = src.TypInfoB;
  o->MainObjStr = src.MainObjStr;
  o->VUnit = src.VUnit;
  o->TypeCode = src.TypeCode;
  o->SysVars = src.SysVars;
  o->ObjArt = src.ObjArt;
  o->Format = src.Format;
  o->HdwTyp = src.HdwTyp;
  o->HdwKind = src.HdwKind;
  o->DevCode = src.DevCode;
  o->ValCode = src.ValCode;
  o->HdwConfirm = src.HdwConfirm;
  o->InputMode = src.InputMode;
  o->Stretch = src.Stretch;
  o->DoBeep = src.DoBeep;
  o->SendAssign = src.SendAssign;
  o->StatusCheck = src.StatusCheck;
  o->History = src.History;
  o->VoiceControl = src.VoiceControl;
  o->VisuIdx = src.VisuIdx;
  o->ViewIdx = src.ViewIdx;
  o->ExecEvent = src.ExecEvent;
  o->ExecTime = src.ExecTime;
  o->minVal = src.minVal;
  o->maxVal = src.maxVal;
  o->AllVal = src.AllVal;
  o->BitInfos = src.BitInfos;
  o->InternObj = src.InternObj;
  o->LPAktiv = src.LPAktiv;
  o->VisuType = src.VisuType;
  o->Left = src.Left;
  o->Width = src.Width;
  o->Height = src.Height;
  o->EditPgm = src.EditPgm;
  o->ExtInfo = src.ExtInfo;
  o->Note = src.Note;
  o->VarList = src.VarList;
  // The table is held by pointer, so the copy gets a vector of its own, which stays empty when the
  // source has none.
  o->TimeTabList = std::make_unique<std::vector<std::string>>();
  if (src.TimeTabList) *o->TimeTabList = *src.TimeTabList;
  o->Groups = src.Groups;
  o->AnwList = src.AnwList;
  // Places the copy 5 units below the source: Top 100 and Height 40 give 145.
  o->Top = src.Top + src.Height + 5;
  // The copy must not point at the source's module or device.
  o->MainP = nullptr;
  o->DeviceP = nullptr;
  p.reportChanged(*o);
  return o;
}

// Splits each line into names and records where those holding varChars stand. Case is ignored when
// looking for varChars, but a name's own spelling is kept for the output.
MacroPattern::MacroPattern(const model::Project& p, const std::vector<std::string>& lines,
                           std::string_view varChars)
    : objects_(p.ObjList), varLen_(varChars.size()) {
  const std::string needle = model::UpperText(varChars);
  // The keys are views into the caller's lines, so the map may live only as long as this
  // constructor; names_ holds real copies.
  std::unordered_map<std::string_view, std::size_t> known;  // into names_ or kNoName, by text
  lines_.reserve(lines.size());
  for (const std::string& text : lines) {
    Line& line = lines_.emplace_back();
    line.text = text;
    // The quote state starts afresh with each line, so an unclosed quote does not reach into the
    // next one.
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') quoted = !quoted;
      if (quoted || isDelimiter(c)) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !isDelimiter(text[end]) && text[end] != '"') ++end;
      const std::string_view name(text.data() + i, end - i);
      auto it = known.find(name);
      if (it == known.end()) {
        std::vector<std::size_t> hits = hitsIn(model::UpperText(name), needle);
        if (hits.empty()) {
          it = known.emplace(name, kNoName).first;
        } else {
          // A name is stored once per spelling, and its spots refer to it by index, which stays
          // valid while names_ grows.
          names_.push_back({std::string(name), std::move(hits)});
          it = known.emplace(name, names_.size() - 1).first;
        }
      }
      if (it->second != kNoName) line.spots.push_back({i, end - i, it->second});
      i = end;
    }
  }
}

// First works out the replacement of each distinct name for this target, then assembles the lines
// from it. With varChars "Bad" and own "Flur", "Licht_Bad_Ein" has a hit at 6, so "Licht_", "Flur"
// and the rest from 9 give "Licht_Flur_Ein".
void MacroPattern::appendTo(std::vector<std::string>& out, std::string_view own) const {
  std::vector<std::string> carried(names_.size());
  for (std::size_t k = 0; k < names_.size(); ++k) {
    const Name& name = names_[k];
    std::string& c = carried[k];
    std::size_t from = 0;
    for (std::size_t at : name.hits) {
      c.append(name.text, from, at - from);
      c += own;
      from = at + varLen_;
    }
    c.append(name.text, from);
    // Without an object of the new name the statement would refer to nothing, so the original name
    // stays.
    if (objects_.indexOf(c) < 0) c = name.text;
  }
  for (const Line& line : lines_) {
    if (line.spots.empty()) {
      out.push_back(line.text);
      continue;
    }
    std::size_t size = line.text.size();
    // Subtracting before adding keeps the unsigned size from going below zero, since the spots are
    // separate pieces of the line.
    for (const Spot& spot : line.spots) size = size - spot.size + carried[spot.name].size();
    std::string& s = out.emplace_back();
    s.reserve(size);
    std::size_t from = 0;
    for (const Spot& spot : line.spots) {
      s.append(line.text, from, spot.from - from);
      s += carried[spot.name];
      from = spot.from + spot.size;
    }
    s.append(line.text, from);
  }
}

int CopyMacroToMatches(model::Project& p, platform::UserPort& port, const model::TPSObj& src,
                       std::string_view varChars, bool append) {
  if (varChars.empty()) {
    port.information(kNoVarChars);
    return -1;
  }
  const std::string& srcName = src.ObjNam;
  // Only the first occurrence splits the name, and unlike the search inside the statements this
  // one is case-sensitive.
  const std::size_t pos = srcName.find(varChars);
  if (pos == std::string::npos) {
    port.information(kVarCharsNotInName);
    return -1;
  }
  const std::string prefix = srcName.substr(0, pos);
  const std::string suffix = srcName.substr(pos + varChars.size());
  struct Target {
    std::size_t index;
    std::string own;
  };
  std::vector<Target> targets;
  for (std::size_t i = 0; i < p.ObjList.size(); ++i) {
    const model::TPSObj* o = p.ObjList[i].obj;
    // The source matches its own prefix and suffix and would otherwise be counted and written as a
    // target.
    if (o == &src) continue;
    const std::string& n = o->ObjNam;
    if (n.size() < prefix.size() || n.size() < suffix.size()) continue;
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    if (n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    // Signed, because prefix and suffix may overlap in a short name: with "Licht_" and "_Ein",
    // "Licht_Ein" gives 9 - 10 = -1 and thus an empty own part.
    const long ownLen = static_cast<long>(n.size()) - static_cast<long>(prefix.size() + suffix.size());
    targets.push_back({i, ownLen > 0 ? n.substr(pos, static_cast<std::size_t>(ownLen)) : std::string()});
  }
  // Only replacing loses statements, so appending does not ask, nor does a run without targets.
  // Declining leaves the project untouched.
  if (!append && !targets.empty() &&
      !port.askYesNo(withCount(kOverwriteMacros, static_cast<int>(targets.size()))))
    return -1;
  const MacroPattern pattern(p, src.AnwList, varChars);
  for (const Target& t : targets) {
    model::TPSObj& o = *p.ObjList[t.index].obj;
    if (!append) o.AnwList.clear();
    pattern.appendTo(o.AnwList, t.own);
    p.reportChanged(model::ProjectList::Objects, t.index);
  }
  // A run without targets still shows its message and returns 0, but does not mark the project as
  // changed.
  if (!targets.empty()) p.markChanged();
  port.information(withCount(kMacroCopied, static_cast<int>(targets.size())));
  return static_cast<int>(targets.size());
}

}  // namespace logic
