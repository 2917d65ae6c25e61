/*
 * Carries out changes that touch more than one part of a project: starting and clearing it,
 * adding, renaming and deleting objects, views and modules, and giving an object its default look.
 * Records refer to each other by pointer (object and device, object and main object) and by name
 * (statements, view entries, rights, settings). Renaming therefore rewrites the names before the
 * object itself changes, and deleting cuts the pointers before the record goes. Altered list
 * entries are mostly announced with reportChanged, while clearing runs inside a ResetScope. Some
 * small helpers for counts, value ranges and texts follow at the end.
 */
#include "configurator/model/Operations.h"

#include "configurator/model/ObjectRefs.h"

#include <algorithm>
#include <array>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "format/DeviceCodes.h"
#include "platform/Cp1252.h"

namespace devcode = format::devcode;

namespace model {

// ";" separates the fields of text entries such as those in MakroTimeList, so a name holding one
// would be split in two.
bool HoldsFieldSeparator(std::string_view name) {
  return name.find(';') != std::string_view::npos;
}

bool NewProject(Project& p) {
  p.CurrentProjectName.clear();
  std::string name;
  for (;;) {
    if (!p.prompt().input("Neues Projekt", "Projektname:", name, 5, 64)) return false;
    if (!HoldsFieldSeparator(name)) break;
    p.prompt().error(kSeparatorInNameMessage);
  }
  // Opened only after the dialog has ended with a usable name. ClearProject and the functions it
  // calls open scopes of their own, because they can also be called alone, so the scopes nest
  // here.
  Project::ResetScope reset(p);
  ClearProject(p);
  // A name of blanks becomes "NEU" and its file "NEU.SPG", which WriteMultiProjectData takes as
  // "no file yet".
  if (TrimBlanks(name).empty()) name = "NEU";
  p.CurrentProjectName = name;
  p.CurrentProjectFile = name + ".SPG";
  if (p.ObjList.empty()) CreateDefaultObjects(p);
  return true;
}

void ClearProject(Project& p) {
  Project::ResetScope reset(p);
  ClearProjectLists(p);
  ClearViewList(p);
  // The flags are reset after the lists, so that nothing done while clearing leaves the empty
  // project marked as changed.
  p.ProjectChanged = false;
  p.ChangedSinceBackup = false;
  p.DebugList.clear();
  p.LastAutoSaveSlot = -1;
  p.LoadedDamaged = false;
}

void ClearProjectLists(Project& p) {
  Project::ResetScope reset(p);
  p.UsrBMPList.clear();
  // Everything goes: no link between objects, devices and modules needs
  // undoing one by one (which takes time by objects times devices).
  p.PresenceSimObj = nullptr;
  // DevList refers to devices held by the DeviceList of their modules, so it is emptied before
  // ModulList releases them.
  p.DevList.clear();
  p.ObjList.clear();
  p.UserList.clear();
  p.ModulList.clear();
  p.AnwSimList.clear();
  p.MakroTimeList.clear();
  p.GroupList.clear();
  p.ProjectChanged = false;
}

// The project password goes together with the views, so this is more than emptying a list.
void ClearViewList(Project& p) {
  Project::ResetScope reset(p);
  p.ViewList.clear();
  p.Einst.ProjPassw.clear();
}

// Returns null when the name is taken, and callers must check for that. For "Uhr" no message
// appears even with showMessage set. On success the list owns the object and the returned pointer
// is valid as long as the entry.
PPSObj AddNewObject(Project& p, std::string_view name, bool withOrdNo, bool showMessage) {
  if (p.ObjList.indexOf(name) >= 0) {
    if (name != "Uhr" && showMessage) p.prompt().error(kDuplicateObjectMessage);
    return nullptr;
  }
  // Comes after the duplicate check, so a refused name does not mark the project as changed.
  p.markChanged();
  auto o = std::make_unique<TPSObj>();
  o->OwnP = o.get();
  o->ObjNam = BlanksToUnderscore(name);
  o->ObjDescr = DefaultObjDescr(name);
  o->ObjArt = 'U';
  if (withOrdNo) o->OrdNo = NextObjOrdNo(p);
  return p.ObjList.add(std::string(name), std::move(o));
}

// One more than the highest number in use: 1, 2 and 7 give 8, so gaps are not filled. An empty
// list gives 1.
int NextObjOrdNo(const Project& p) {
  int high = 0;
  for (const auto& e : p.ObjList) high = std::max(high, e.obj->OrdNo);
  return high + 1;
}

std::string DefaultObjDescr(std::string_view name) {
  return std::string(name);
}

// When "Uhr" already exists, AddNewObject returns null and the existing object is left as it is.
// The change is reported last, once the fields hold their final values.
void CreateDefaultObjects(Project& p) {
  TPSObj* o = AddNewObject(p, "Uhr", true, false);
  if (!o) return;
  o->AnwList.push_back("-Uhr:=UHRZEIT");
  o->ObjTyp = "Zeichen";
  o->ObjArt = 'S';
  o->HdwKind = 0;
  o->ExecTime = 32;
  o->InternObj = 130;
  p.reportChanged(*o);
}

// PresenceSimObj is a shortcut to an entry of ObjList; ClearProjectLists and DeleteObject set it
// to null. Calling this again links an existing object by its name and leaves its fields alone, so
// repeated calls do no harm.
void EnsurePresenceSimObject(Project& p) {
  if (TPSObj* o = p.ObjList.find("Anwesenheitssimulation")) {
    p.PresenceSimObj = o;
    return;
  }
  TPSObj* o = AddNewObject(p, "Anwesenheitssimulation", true, false);
  if (!o) return;
  o->ObjTyp = "EAGeraet";
  o->TypInfo = GetTypeInfo(p, "EAGeraet");
  o->TypInfoB = StateBitmapInfoByKey(p, "SWITCHSMALL");
  o->ObjArt = 'U';
  o->HdwKind = 1;
  o->InternObj = 1;
  o->ValCode = 2;
  p.PresenceSimObj = o;
  p.reportChanged(*o);
}

namespace {

void copyPanelAndFonts(TVisuForm& f, const DefaultLook& l) {
  f.Panel = l.Panel;
  f.FontHead = l.FontHead;
  f.FontVal = l.FontVal;
}

}  // namespace

// Resets the form at index, settles its kind and copies the matching default look. viewName
// replaces the stored view name only when it is not empty. width and height are outputs for kinds
// that have a look; for other kinds they keep the caller's values, so the caller must set them
// first. A negative index does nothing.
void SetDefaultVisuForm(Project& p, TPSObj& obj, int index, std::string_view viewName, char kind,
                        bool keepKind, int& width, int& height) {
  if (index < 0) return;
  // Growing the list also creates default forms for skipped indexes: index 2 on an empty list
  // makes three.
  if (obj.VisuForm.size() <= static_cast<std::size_t>(index))
    obj.VisuForm.resize(static_cast<std::size_t>(index) + 1);
  TVisuForm& f = obj.VisuForm[static_cast<std::size_t>(index)];
  // A blank kind asks for an automatic choice. Objects of ObjArt 'U' get theirs here, so the block
  // for the automatic choice below does not apply to them.
  if (kind == ' ' && obj.ObjArt == 'U') kind = 'Q';
  if (!viewName.empty()) f.VisuName = std::string(viewName);
  f.NoInput = false;
  f.Stretch = false;
  f.OutForm = 0;
  f.ScreenInputKind = obj.ObjArt == 'U' && obj.TypInfo.find(";3Z") != std::string::npos ? 1 : 0;
  f.OutKindNumIdx = 1;
  f.OutValIdx = 1;
  f.GgeDir = 0;
  f.PanelChars = 0;
  f.PanelRows = 0;
  f.NoHeadline = false;
  f.BarColor = 0xFF0000;
  f.BarColorHigh = 0x0000FF;
  f.BarColorSwitchVal = 0;
  f.VisuType = kind;
  // For ObjArt 'N' a kind passed in is overruled as well, unless keepKind is set. With keepKind a
  // blank kind stays blank and reaches the default branch of the switch.
  if ((kind == ' ' || obj.ObjArt == 'N') && !keepKind) {
    char art = obj.ObjArt;
    if (art == 'B')
      kind = 'B';
    else if (art == 'S')
      kind = 'P';
    else if (art == 'N' || art == 'F' || art == 'I') {
      // The choice is made in three steps, and a later one wins: device code or hardware kind,
      // then the type code of the bound device, then the object type "Dimmer". An object with
      // kBlindLevel starts as 'J', but a device with the type code "DIMTRACK" turns it into 'D'
      // with OutKindNumIdx 3.
      if (obj.DevCode == devcode::kRgbwColour) {
        kind = 'G';
        f.OutKindNumIdx = 3;
      } else if (obj.DevCode == devcode::kWhiteDimmer || obj.DevCode == devcode::kTunableWhite) {
        kind = 'D';
        f.OutKindNumIdx = 3;
      } else if (obj.DevCode == devcode::kBlindSlats || obj.DevCode == devcode::kBlindLevel) {
        kind = 'J';
      } else if (obj.HdwKind == devcode::kThermostatKind) {
        kind = 'X';
        f.OutKindNumIdx = 3;
        // Writes to the device, not just to the form. "SPECIAL" matches none of the type codes
        // tested below, so a thermostat keeps 'X' there even if its device said "GAUGE" before.
        if (obj.DeviceP) obj.DeviceP->TypeCode = "SPECIAL";
      } else {
        kind = 'G';
        f.OutKindNumIdx = 1;
      }
      if (obj.DeviceP) {
        const std::string& tc = obj.DeviceP->TypeCode;
        if (tc == "GAUGE") {
          kind = 'G';
          f.OutKindNumIdx = 1;
        } else if (tc == "DIMTRACK") {
          kind = 'D';
          f.OutKindNumIdx = 3;
        } else if (tc == "TRACK") {
          kind = 'D';
          f.OutKindNumIdx = 2;
        }
      }
      // The designer draws an object of the type "Dimmer" as a dimmer
      // whatever its look says (a gateway's light has no type code): its
      // look says so too, which the visualisation follows.
      if (obj.ObjTyp == "Dimmer") {
        kind = 'D';
        f.OutKindNumIdx = 3;
      }
    }
    // VisuType was set from the requested kind above and has to follow the one chosen here.
    f.VisuType = kind;
  }
  f.TypInfoB = obj.TypInfoB;
  // Copies a complete look. With stretch false, f.Stretch keeps the false set above, whatever the
  // look says.
  auto full = [&](LookKind k, bool stretch) {
    const DefaultLook& l = p.look(k);
    copyPanelAndFonts(f, l);
    f.NoHeadline = l.NoHeadline;
    f.BarColor = l.BarColor;
    f.NoValue = l.NoValue;
    if (stretch) f.Stretch = l.Stretch;
    width = l.Width;
    height = l.Height;
  };
  switch (kind) {
    case 'B': {
      const DefaultLook& l = p.look(LookKind::Button);
      f.FontHead = l.FontHead;
      width = l.Width;
      height = l.Height;
      break;
    }
    case 'D':
      full(LookKind::Dimmer, true);
      break;
    case 'G':
      full(LookKind::Gauge, false);
      break;
    case 'J':
      full(LookKind::Blinds, false);
      break;
    case 'P': {
      const DefaultLook& l = p.look(LookKind::Text);
      copyPanelAndFonts(f, l);
      f.NoHeadline = l.NoHeadline;
      width = l.Width;
      height = l.Height;
      break;
    }
    case 'Q': {
      const DefaultLook& l = p.look(LookKind::ObjectFrame);
      copyPanelAndFonts(f, l);
      f.BarColor = l.BarColor;
      f.OutForm = 2;
      width = l.Width;
      height = l.Height;
      break;
    }
    case 'R':
      full(LookKind::Slider, true);
      break;
    case 'X': {
      // l refers to the project's own default look, so the minimum size stays there for later
      // forms too: 120 x 50 becomes 150 x 50. It must be raised before full() reads it.
      DefaultLook& l = p.look(LookKind::RoomThermostat);
      l.Width = std::max(l.Width, 150);
      l.Height = std::max(l.Height, 40);
      full(LookKind::RoomThermostat, true);
      break;
    }
    // Kinds without a look of their own keep the values set at the top, and width and height stay
    // untouched.
    default:
      break;
  }
}

namespace {

// The Windows-1252 upper case of each byte.
const std::array<unsigned char, 256>& upperBytes() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<std::size_t>(c)] = platform::cp1252Upper(static_cast<unsigned char>(c));
    return t;
  }();
  return table;
}

// Replaces every whole-word occurrence of upperOld (compared in upper case)
// in line by newName. A character that belongs to a name on either side
// makes the occurrence part of another name; the line's end counts as a
// blank. The line is copied only when it changes (and then loses its
// trailing blanks).
bool renameInLine(std::string& line, std::string_view upperOld, std::string_view newName) {
  // upperOld must be in upper case. Quoted parts and comments are searched as well, whereas
  // FindObjectRefs leaves them out. A line needs at least one character more than the name,
  // because its first character is the mark.
  const std::size_t n = upperOld.size();
  if (n == 0 || line.size() < n + 1) return false;
  const auto& up = upperBytes();
  const auto at = [&](std::size_t i) { return up[static_cast<unsigned char>(line[i])]; };
  std::string out;
  std::size_t copied = 0;
  // The first character of a statement line is its mark, not a name.
  for (std::size_t pos = 1; pos + n <= line.size();) {
    std::size_t k = 0;
    while (k < n && at(pos + k) == static_cast<unsigned char>(upperOld[k])) ++k;
    const std::size_t after = pos + n;
    // Right after a replacement the character before is the new name's last.
    const unsigned char before =
        pos == copied && !newName.empty() ? up[static_cast<unsigned char>(newName.back())] : at(pos - 1);
    // Renaming LAMPE to Licht turns "-Lampe:=LAMPE2" into "-Licht:=LAMPE2": the second occurrence
    // is followed by a character of a longer name and stays.
    if (k == n && isNameDelimiter(before) && (after == line.size() || isNameDelimiter(at(after)))) {
      out.append(line, copied, pos - copied);
      out += newName;
      copied = after;
      // The search goes on behind the old name in the unchanged line, so a new name that contains
      // the old one, such as "Lampe_Flur" for "Lampe", is not replaced again.
      pos = after;
    } else {
      ++pos;
    }
  }
  // A replacement ends at position 2 or later, so 0 can only mean that nothing was found.
  if (copied == 0) return false;
  out.append(line, copied);
  line = TrimTrailingBlanks(out);
  return true;
}

// The whole field must equal the old name, compared without regard to case; part of a field is not
// replaced.
void renameField(std::vector<std::string>& list, int field, const std::string& upperOld,
                 std::string_view newName) {
  for (std::string& l : list)
    if (UpperText(GetSemiField(field, l)) == upperOld) l = SetSemiField(field, newName, l);
}

}  // namespace

bool RenameInStatements(std::vector<std::string>& lines, std::string_view oldName, std::string_view newName) {
  const std::string old = UpperText(oldName);
  // The finder keeps a view of old, which therefore has to stay alive and unchanged while the loop
  // runs.
  const NoCaseFinder finder(old);
  bool changed = false;
  for (std::string& line : lines)
    if (finder.in(line)) changed |= renameInLine(line, old, newName);
  return changed;
}

void RenameObjectRefs(Project& p, std::string_view oldName, std::string_view newName) {
  std::string old = UpperText(oldName);
  const NoCaseFinder finder(old);
  // The texts of the lines some way ahead, across objects, are fetched
  // while one line is searched: each line's text is a block of its own.
  constexpr std::size_t kAhead = 32;
  std::size_t aheadObj = 0, aheadLine = 0;
  // Walks the statement lines in the same order as the main loop, stepping over objects without
  // statements. It needs the number of lines to stay the same during the run; renaming changes
  // their texts only. A prefetch is just a hint, so a line that has meanwhile been rewritten does
  // no harm.
  const auto fetchAhead = [&] {
    while (aheadObj < p.ObjList.size()) {
      const std::vector<std::string>& l = p.ObjList[aheadObj].obj->AnwList;
      if (aheadLine < l.size()) {
        __builtin_prefetch(l[aheadLine++].data());
        return;
      }
      ++aheadObj;
      aheadLine = 0;
    }
  };
  // Gives the walk a lead of 32 lines. One further call for each line searched keeps that distance
  // until the lists run out.
  for (std::size_t k = 0; k < kAhead; ++k) fetchAhead();
  for (std::size_t i = 0; i < p.ObjList.size(); ++i) {
    bool changed = false;
    std::vector<std::string>& lines = p.ObjList[i].obj->AnwList;
    for (std::string& line : lines) {
      fetchAhead();
      if (finder.in(line)) changed |= renameInLine(line, old, newName);
    }
    if (changed) p.reportChanged(ProjectList::Objects, i);
  }
  // Field 4 of a presence simulation entry and field 3 of a macro time hold an object name and are
  // compared as a whole, not searched like statements.
  renameField(p.AnwSimList, 4, old, newName);
  renameField(p.MakroTimeList, 3, old, newName);
}

// Refuses an object that is not in ObjList, a blank name and a name held by another object. These
// checks come before the first change, so false means the project is as it was.
bool RenameObject(Project& p, TPSObj& obj, std::string_view newName) {
  int own = p.ObjList.indexOfObject(&obj);
  if (own < 0 || TrimBlanks(newName).empty()) return false;
  int other = p.ObjList.indexOf(newName);
  // The object's own entry is no duplicate, so a new spelling of the same name goes through.
  if (other >= 0 && other != own) {
    p.prompt().error(kDuplicateObjectMessage);
    return false;
  }
  // A copy is needed: obj.ObjNam is overwritten further down, while the old name is still compared
  // until then.
  std::string oldName = obj.ObjNam;
  std::string cleanNew = BlanksToUnderscore(newName);
  RenameObjectRefs(p, oldName, cleanNew);
  std::string upperOld = UpperText(oldName);
  // Views without a ListInfoViewP have no object list to follow. An entry whose first field is "G"
  // is not taken as an object name, even if the renamed object is itself called G.
  for (std::size_t i = 0; i < p.ViewList.size(); ++i) {
    TViewInfo& v = *p.ViewList[i].obj;
    if (!v.ListInfoViewP) continue;
    bool changed = false;
    for (std::string& entry : v.ListInfoViewP->ObjectList)
      if (GetSemiField(1, entry) != "G" && UpperText(GetSemiField(1, entry)) == upperOld) {
        entry = SetSemiField(1, cleanNew, entry);
        changed = true;
      }
    if (changed) p.reportChanged(ProjectList::Views, i);
  }
  // obj is left out here because it is handled on its own below and reported once, at the end.
  for (std::size_t i = 0; i < p.ObjList.size(); ++i)
    if (TPSObj& o = *p.ObjList[i].obj; &o != &obj && sameTextNoCase(o.MainObjStr, upperOld)) {
      o.MainObjStr = cleanNew;
      p.reportChanged(ProjectList::Objects, i);
    }
  if (UpperText(obj.MainObjStr) == upperOld) obj.MainObjStr = cleanNew;
  TProjectData& d = p.ProjectData;
  // The single settings that hold an object name. A new setting of this sort must join the list,
  // or it would go on naming the old object after a rename.
  for (std::string* s :
       {&d.SabotageMacro, &d.LowBatMacro, &d.ComErrMacro, &d.GeneralErrMacro, &d.HistoryLevelObj,
        &d.SysLogSwitch, &d.MainSwitchHeating, &d.MainSwitchCooling, &p.Einst.AlarmObj})
    if (UpperText(*s) == upperOld) *s = cleanNew;
  for (std::string& traced : p.DebugList)
    if (UpperText(traced) == upperOld) traced = cleanNew;
  // A description left at the default (the name) follows the name.
  if (obj.ObjDescr == oldName) obj.ObjDescr = cleanNew;
  // Record and list entry change together, since lookups by name go through the entry's text while
  // statements and settings are matched against ObjNam.
  obj.ObjNam = cleanNew;
  p.ObjList.setText(static_cast<std::size_t>(own), cleanNew);
  // The bound device takes the name too, unless another device holds it:
  // device names stay unique.
  if (TDevice* dev = obj.DeviceP) {
    int taken = p.DevList.indexOf(cleanNew);
    int mine = p.DevList.indexOfObject(dev);
    if (taken < 0 || taken == mine) {
      dev->DevNam = cleanNew;
      // mine is -1 for a device that is not in DevList; then DevNam alone changes and there is no
      // entry to report.
      if (mine >= 0) {
        p.DevList.setText(static_cast<std::size_t>(mine), cleanNew);
        p.reportChanged(ProjectList::Devices, static_cast<std::size_t>(mine));
      }
    }
  }
  p.reportChanged(ProjectList::Objects, static_cast<std::size_t>(own));
  p.markChanged();
  return true;
}

// Cuts each pointer to the object from devices, other objects and PresenceSimObj, then removes the
// entry last, because the steps before still read obj. Afterwards obj must not be used. Statements
// that name the object stay as they are; FindObjectRefs can tell beforehand whether there are such
// lines.
void DeleteObject(Project& p, TPSObj* obj) {
  if (!obj) return;
  // The bound device stays with its module, without the object.
  if (TDevice* own = obj->DeviceP; own && own->ObjP == obj) own->ObjP = nullptr;
  for (std::size_t i = 0; i < p.DevList.size(); ++i)
    if (TDevice* d = p.DevList[i].obj; d && d->ObjP == obj) {
      d->ObjP = nullptr;
      p.reportChanged(ProjectList::Devices, i);
    }
  for (std::size_t i = 0; i < p.ObjList.size(); ++i)
    if (TPSObj* o = p.ObjList[i].obj; o != obj && o->MainP == obj) {
      o->MainP = nullptr;
      p.reportChanged(ProjectList::Objects, i);
    }
  if (p.PresenceSimObj == obj) p.PresenceSimObj = nullptr;
  std::erase_if(p.DebugList, [&](const std::string& traced) { return sameTextNoCase(traced, obj->ObjNam); });
  int i = p.ObjList.indexOfObject(obj);
  if (i >= 0) p.ObjList.removeAt(static_cast<std::size_t>(i));
}

namespace {

// The entries of a user's view rights ("view:1&view:0&"), each without
// its closing "&".
std::vector<std::string> viewRights(const std::string& views) {
  // "Haus:1&Garten:0&" gives "Haus:1" and "Garten:0". Empty entries are skipped, and a last entry
  // without its "&" is accepted.
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < views.size()) {
    std::size_t end = views.find('&', from);
    if (end == std::string::npos) end = views.size();
    if (end > from) out.push_back(views.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

// The view an entry of the rights names: the entry without ":" and its flag.
std::string_view rightsView(std::string_view entry) {
  // The last colon separates the flag, so a view name may itself hold colons: "EG:Nord:1" names
  // "EG:Nord".
  std::size_t colon = entry.rfind(':');
  return colon == std::string_view::npos ? entry : entry.substr(0, colon);
}

// Rewrites every user's rights: each entry naming the view is renamed, or
// dropped when newName is empty.
void editViewRights(Project& p, std::string_view view, std::string_view newName, bool drop) {
  for (std::size_t u = 0; u < p.UserList.size(); ++u) {
    TUserData* user = p.UserList[u].obj;
    if (!user) continue;
    std::string views;
    bool changed = false;
    for (std::string& entry : viewRights(user->Views)) {
      if (rightsView(entry) == view) {
        changed = true;
        // The flag drop decides about leaving an entry out; newName is not looked at in that case.
        if (drop) continue;
        // What follows the view name is kept, so renaming Haus to Garten turns "Haus:1" into
        // "Garten:1" and the right itself is unchanged.
        entry = std::string(newName) + entry.substr(view.size());
      }
      // Rebuilding closes each kept entry with "&", and the result is stored only when an entry
      // named the view.
      views += entry + "&";
    }
    if (!changed) continue;
    user->Views = views;
    p.reportChanged(ProjectList::Users, u);
  }
}

}  // namespace

// View names are compared with their case, unlike object names in RenameObject. The entry in
// ViewList is not touched here; this follows it in plans, forms and user rights.
void RenameViewRefs(Project& p, std::string_view oldName, std::string_view newName) {
  if (oldName == newName) return;
  for (std::size_t i = 0; i < p.ObjList.size(); ++i) {
    TPSObj& o = *p.ObjList[i].obj;
    bool changed = false;
    for (TPlan& plan : o.Plan) {
      if (plan.Name == oldName) plan.Name = newName, changed = true;
      if (plan.VisuName == oldName) plan.VisuName = newName, changed = true;
    }
    for (TVisuForm& look : o.VisuForm)
      if (look.VisuName == oldName) look.VisuName = newName, changed = true;
    if (changed) p.reportChanged(ProjectList::Objects, i);
  }
  editViewRights(p, oldName, newName, false);
}

void DeleteViewRefs(Project& p, std::string_view name) {
  for (std::size_t i = 0; i < p.ObjList.size(); ++i) {
    TPSObj& o = *p.ObjList[i].obj;
    // Erasing can only shrink the two lists, so a different sum shows that something was removed
    // and the object needs a report.
    std::size_t before = o.Plan.size() + o.VisuForm.size();
    std::erase_if(o.Plan, [&](const TPlan& plan) { return plan.Name == name; });
    std::erase_if(o.VisuForm, [&](const TVisuForm& look) { return look.VisuName == name; });
    if (o.Plan.size() + o.VisuForm.size() != before) p.reportChanged(ProjectList::Objects, i);
  }
  editViewRights(p, name, {}, true);
}

// Deletes the module with its devices and the objects bound to them. For each device the DevList
// entry goes first, then the links from objects, then the bound object with its macro times. The
// devices live in the module's DeviceList until the end, so dev stays valid throughout.
void DeleteModule(Project& p, std::string_view name) {
  int mi = p.ModulList.indexOf(name);
  if (mi < 0) return;
  TPSModul* m = p.ModulList[static_cast<std::size_t>(mi)].obj;
  for (auto& dev : m->DeviceList) {
    int di = p.DevList.indexOfObject(dev.get());
    if (di >= 0) p.DevList.removeAt(static_cast<std::size_t>(di));
    for (std::size_t i = 0; i < p.ObjList.size(); ++i)
      if (TPSObj* o = p.ObjList[i].obj; o->DeviceP == dev.get()) {
        o->DeviceP = nullptr;
        // The object bound to the device is not reported, because it is deleted right below.
        if (o != dev->ObjP) p.reportChanged(ProjectList::Objects, i);
      }
    if (TPSObj* o = dev->ObjP) {
      o->DeviceP = nullptr;
      // Must come before DeleteObject, since the name belongs to the object that goes away there.
      DeleteMacroTimes(p, o->ObjNam);
      DeleteObject(p, o);
    }
    dev->ExtPtr.clear();
  }
  // By now neither DevList nor an object in ObjList points to these devices, so they can be
  // released.
  m->DeviceList.clear();
  p.ModulList.removeAt(static_cast<std::size_t>(mi));
}

// Field 3 is compared exactly, case included, so macroName must have the stored spelling.
void DeleteMacroTimes(Project& p, std::string_view macroName) {
  auto& l = p.MakroTimeList;
  l.erase(std::remove_if(l.begin(), l.end(),
                         [&](const std::string& s) { return GetSemiField(3, s) == macroName; }),
          l.end());
}

namespace {

// Entry texts := the names of their records; each entry that changes is
// reported.
template <class T, class Name>
void syncNames(Project& p, ProjectList list, StringList<T>& entries, Name name) {
  // Entries whose text already agrees are neither written nor reported, so a second run in a row
  // reports nothing. Each entry must have a record, as obj is used without a check.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (const std::string& n = name(*entries[i].obj); entries[i].text != n) {
      entries.setText(i, n);
      p.reportChanged(list, i);
    }
}

}  // namespace

void SyncObjListNames(Project& p) {
  syncNames(p, ProjectList::Objects, p.ObjList,
            [](const TPSObj& o) -> const std::string& { return o.ObjNam; });
}

void SyncDevListNames(Project& p) {
  syncNames(p, ProjectList::Devices, p.DevList,
            [](const TDevice& d) -> const std::string& { return d.DevNam; });
}

void SyncModulListNames(Project& p) {
  syncNames(p, ProjectList::Modules, p.ModulList,
            [](const TPSModul& m) -> const std::string& { return m.Name; });
}

// "frei" means no statements and "ja" some. A single macro call shows what it calls instead: "-
// Makro aufrufen Licht" gives "Licht", the text after two leading characters, the 14 of the call
// and one separator. The size test comes first because compare throws when its start lies beyond
// the text.
std::string MacroShortInfo(const TPSObj& obj) {
  if (obj.AnwList.empty()) return "frei";
  if (obj.AnwList.size() == 1) {
    const std::string& l = obj.AnwList[0];
    static const std::string kCall = "Makro aufrufen";
    if (l.size() >= 2 && l.compare(2, kCall.size(), kCall) == 0)
      return l.size() > 2 + kCall.size() + 1 ? l.substr(2 + kCall.size() + 1) : std::string();
  }
  return "ja";
}

// A dot before the last slash belongs to a folder: "a.b/c" stays whole, while "x/y.SPG" becomes
// "x/y". Only the last extension goes, so "a.b.c" gives "a.b".
std::string StripExtension(std::string_view fileName) {
  std::size_t slash = fileName.find_last_of("/\\");
  std::size_t p = fileName.rfind('.');
  if (p == std::string_view::npos || (slash != std::string_view::npos && p < slash))
    return std::string(fileName);
  return std::string(fileName.substr(0, p));
}

int ModuleRecIndexByModID(const Project& p, long long id) {
  // Negative ids must be stopped before the cast to 32 bits, which would turn -1 into 4294967295.
  if (id < 0) return -1;
  for (std::size_t i = 0; i < p.ModuleCatalog.size(); ++i)
    if (p.ModuleCatalog[i].ModID == static_cast<std::uint32_t>(id)) return static_cast<int>(i);
  return -1;
}

// Codes above 40000 carry their maximum in themselves: 40050 gives 0 to 50. For other codes not
// listed, both values stay as they were, so the caller must set them beforehand.
void HdwKindValueRange(int code, double& minVal, double& maxVal) {
  switch (code) {
    case 151:
      minVal = -20;
      maxVal = 70;
      return;
    case 152:
    case 153:
    case 180:
    case 195:
      minVal = 0;
      maxVal = 100;
      return;
    case 154:
      minVal = 0;
      maxVal = 120;
      return;
    case 155:
      minVal = 0;
      maxVal = 10;
      return;
    case 156:
      minVal = 0;
      maxVal = 360;
      return;
    case 161:
      minVal = 0;
      maxVal = 255;
      return;
    default:
      if (code > 40000) {
        minVal = 0;
        maxVal = code - 40000;
      }
  }
}

void CountFhzInterfaces(Project& p) {
  p.FhzLanIfCount = p.FhzOtherIfCount = 0;
  // The conditional yields the counter itself, which is then raised: an IType of 2000 counts for
  // the first, 2001 for the second.
  for (auto& e : p.FhzIfList) (e.obj->IType <= 2000 ? p.FhzLanIfCount : p.FhzOtherIfCount)++;
}

void CountModuleSystems(Project& p) {
  // The position of a number here is its index in ModuleSystemCounts, so the order must match the
  // text built below. Two modules with SysID 6000 and one with 5100 give
  // "HM=2;SH=0;FHZ=0;PH=0;OL=1". Index 3 is counted but has no part in the text, and other SysIDs
  // are ignored.
  static constexpr int kSystems[6] = {6000, 20000, 2000, 14000, 5000, 5100};
  p.ModuleSystemCounts.fill(0);
  for (auto& e : p.ModulList)
    for (int i = 0; i < 6; ++i)
      if (e.obj->SysID == kSystems[i]) ++p.ModuleSystemCounts[static_cast<std::size_t>(i)];
  auto& c = p.ModuleSystemCounts;
  p.SysDevsSummary = "HM=" + std::to_string(c[0]) + ";SH=" + std::to_string(c[1]) +
                     ";FHZ=" + std::to_string(c[2]) + ";PH=" + std::to_string(c[4]) +
                     ";OL=" + std::to_string(c[5]);
}

namespace {

// Goes through the original text once, so inserted text is not searched again within a call. from
// must not be empty, or i would never move on.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t i = 0;
  while (true) {
    std::size_t p = s.find(from, i);
    if (p == std::string::npos) break;
    out.append(s, i, p - i);
    out += to;
    i = p + from.size();
  }
  out.append(s, i);
  s = std::move(out);
}

}  // namespace

// Takes up to two leading zeros from each group after a dot and puts back groups that were nothing
// but zeros: ".007" becomes ".07" and then ".7".
std::string NormalizeIPAddress(Project& p, std::string_view address) {
  std::string s(address);
  replaceAll(s, ".0", ".");
  replaceAll(s, ".0", ".");
  // Two passes are needed for neighbouring zero groups: ".0.0." has shrunk to "...", the first
  // pass makes ".0.." of it and the second ".0.0.".
  replaceAll(s, "..", ".0.");
  replaceAll(s, "..", ".0.");
  if (s.rfind("http://", 0) == 0) s.erase(0, 7);
  // The message does not stop the function; the text is returned with the colon or slashes still
  // in it.
  if (s.find(':') != std::string::npos || s.find("//") != std::string::npos)
    p.prompt().error("ung\xFCltige IP-Adresse");
  // A last group of zero has no dot behind it for the passes above to match, so "5.0" has become
  // "5." and gets its zero back here.
  if (!s.empty() && s.back() == '.') s += '0';
  return s;
}

}  // namespace model
