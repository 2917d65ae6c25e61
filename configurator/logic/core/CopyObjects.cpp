#include "configurator/logic/core/CopyObjects.h"

#include <algorithm>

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

std::string withCount(const char* pattern, int n) {
  std::string s(pattern);
  s.replace(s.find("%d"), 2, std::to_string(n));
  return s;
}

// Positions of needle (upper case) in the upper-case text, not overlapping.
std::vector<std::size_t> hitsIn(std::string_view upperText, std::string_view needle) {
  std::vector<std::size_t> hits;
  if (needle.empty()) return hits;
  for (std::size_t at = upperText.find(needle); at != std::string_view::npos;
       at = upperText.find(needle, at + needle.size()))
    hits.push_back(at);
  return hits;
}

}  // namespace

bool IsObjectName(std::string_view name) {
  if (name.empty() || name.size() > 32 || !isLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

model::TPSObj* CopyAsNewObject(model::Project& p, platform::UserPort& port, const model::TPSObj& src,
                               std::string_view typed) {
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
  o->TimeTabList = std::make_unique<std::vector<std::string>>();
  if (src.TimeTabList) *o->TimeTabList = *src.TimeTabList;
  o->Groups = src.Groups;
  o->AnwList = src.AnwList;
  o->Top = src.Top + src.Height + 5;
  o->MainP = nullptr;
  o->DeviceP = nullptr;
  p.reportChanged(*o);
  return o;
}

MacroPattern::MacroPattern(const model::Project& p, const std::vector<std::string>& lines,
                           std::string_view varChars)
    : varLen_(varChars.size()) {
  const std::string needle = model::UpperText(varChars);
  for (const auto& e : p.ObjList) upperNames_.push_back(model::UpperText(e.text));
  std::sort(upperNames_.begin(), upperNames_.end());
  for (const std::string& text : lines) {
    Line line;
    std::string plain;
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') quoted = !quoted;
      if (quoted || isDelimiter(c)) {
        plain += c;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !isDelimiter(text[end]) && text[end] != '"') ++end;
      const std::string name = text.substr(i, end - i);
      std::vector<std::size_t> hits = hitsIn(model::UpperText(name), needle);
      if (hits.empty()) {
        plain += name;
      } else {
        if (!plain.empty()) line.pieces.push_back({std::move(plain), {}});
        plain.clear();
        line.pieces.push_back({name, std::move(hits)});
      }
      i = end;
    }
    if (!plain.empty()) line.pieces.push_back({std::move(plain), {}});
    lines_.push_back(std::move(line));
  }
}

void MacroPattern::appendTo(std::vector<std::string>& out, std::string_view own) const {
  std::string carried, upper;
  for (const Line& line : lines_) {
    std::string& s = out.emplace_back();
    for (const Piece& piece : line.pieces) {
      if (piece.hits.empty()) {
        s += piece.text;
        continue;
      }
      carried.clear();
      std::size_t from = 0;
      for (std::size_t at : piece.hits) {
        carried.append(piece.text, from, at - from);
        carried += own;
        from = at + varLen_;
      }
      carried.append(piece.text, from);
      upper = model::UpperText(carried);
      s += std::binary_search(upperNames_.begin(), upperNames_.end(), upper) ? carried : piece.text;
    }
  }
}

int CopyMacroToMatches(model::Project& p, platform::UserPort& port, const model::TPSObj& src,
                       std::string_view varChars, bool append) {
  if (varChars.empty()) {
    port.information(kNoVarChars);
    return -1;
  }
  const std::string& srcName = src.ObjNam;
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
    if (o == &src) continue;
    const std::string& n = o->ObjNam;
    if (n.size() < prefix.size() || n.size() < suffix.size()) continue;
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    if (n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const long ownLen = static_cast<long>(n.size()) - static_cast<long>(prefix.size() + suffix.size());
    targets.push_back({i, ownLen > 0 ? n.substr(pos, static_cast<std::size_t>(ownLen)) : std::string()});
  }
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
  if (!targets.empty()) p.markChanged();
  port.information(withCount(kMacroCopied, static_cast<int>(targets.size())));
  return static_cast<int>(targets.size());
}

}  // namespace logic
