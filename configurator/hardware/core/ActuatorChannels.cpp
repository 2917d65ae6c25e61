/*
 * Turns a project's objects, devices and modules into the values the actuator dialogs show, and
 * writes the edited values back. A channel goes through LoadChannelView, is edited as a
 * ChannelView and returns through SaveChannelView, which keeps object, device and both name lists
 * in step. Much of the state sits in semicolon-separated texts: TypInfo holds "1Z:" state names
 * and "1V:B30" run times, ExtHdwInfo the heating assignment. Saving a channel and renaming a
 * module report the change to the project; the run-time and address functions change the model
 * without reporting it.
 */
#include "configurator/hardware/core/ActuatorChannels.h"

#include <algorithm>

#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace hardware {
namespace {

bool asciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool nameChar(char c) {
  return asciiLetter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '_';
}

void addNumbers(std::vector<std::string>& out, int last, const std::string& prefix = {}) {
  for (int i = 0; i <= last; ++i) out.push_back(prefix + std::to_string(i));
}

void append(std::vector<std::string>& out, const std::vector<std::string>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// The ";" put before both texts makes the key match only at the start of an entry: "1Z:" is not
// found in "11Z:auf".
bool hasKey(const std::string& list, const std::string& key) {
  return (";" + list).find(";" + key) != std::string::npos;
}

void appendEntry(std::string& list, const std::string& entry) {
  // A list that is empty or already ends in ";" gets no further separator, so no empty entry
  // arises.
  if (!list.empty() && list.back() != ';') list += ';';
  list += entry;
}

std::string rolloKey(int n) {
  return std::to_string(n) + "V:";
}

}  // namespace

std::vector<std::string> TypeStates(const model::TPSObj& obj) {
  std::vector<std::string> out;
  // Counting ends at the first gap: "1Z:aus;3Z:an" gives only "aus".
  for (int n = 1;; ++n) {
    const std::string key = std::to_string(n) + "Z:";
    if (!hasKey(obj.TypInfo, key)) break;
    out.push_back(model::GetKeyValue(key, obj.TypInfo));
  }
  return out;
}

std::vector<std::string> TemperatureTexts() {
  std::vector<std::string> out;
  // Counts in half degrees to stay with whole numbers: 12 gives "6,0", 13 gives "6,5", 60 gives
  // "30,0".
  for (int half = 12; half <= 60; ++half) out.push_back(std::to_string(half / 2) + (half % 2 ? ",5" : ",0"));
  return out;
}

ValueList ActuatorValues(const model::TPSObj& obj) {
  ValueList v;
  const std::vector<std::string> states = TypeStates(obj);
  // The order of the branches matters: 6, 31, 32 and the temperature range also lie below 40000
  // and would otherwise end in the general branch.
  const int code = obj.ValCode;
  if (code == 6) {
    v.values = states;
  } else if (code == 31 || code == 32) {
    addNumbers(v.values, 100);
  } else if (code >= 10000 && code <= 10201) {
    v.values = TemperatureTexts();
  } else if (code <= 40000) {
    // Device code 1190 loses its third state here, but not under ValCode 6, which takes the states
    // whole.
    for (std::size_t i = 0; i < states.size(); ++i)
      if (!(i == 2 && obj.DevCode == 1190)) v.values.push_back(states[i]);
  } else {
    v.valueHeading = true;
    // The code carries the highest value: 40005 gives "0" to "5".
    addNumbers(v.values, code - 40000);
  }
  // Adds to the list already built. With ValCode 6 and the states A and B it reads A, B, "
  // öffnen", " schliessen", A, B.
  if (obj.DevCode == 1300) {
    v.valueHeading = true;
    // Split after \xF6 because the "ff" that follows are hex digits and would join the escape.
    v.values.push_back(
        " \xF6"
        "ffnen");
    v.values.push_back(" schliessen");
    append(v.values, states);
  }
  return v;
}

ValueList Fs20ActuatorValues(const model::TPSObj& obj) {
  ValueList v;
  const std::vector<std::string> states = TypeStates(obj);
  // Here the states come first for each code and the branches below only add to them. ValCode 5
  // leaves out the third state.
  for (std::size_t i = 0; i < states.size(); ++i)
    if (!(i == 2 && obj.ValCode == 5)) v.values.push_back(states[i]);
  const int code = obj.ValCode;
  if (code == 6) {
    v.values.push_back(" schliessen");
    v.values.push_back(
        " \xF6"
        "ffnen");
    append(v.values, states);
  } else if (code == 10000 || code == 10020 || code == 10060 || code == 10065) {
    append(v.values, TemperatureTexts());
  } else if (code > 40000) {
    // 40003 adds "Stufe0" to "Stufe3"; 40000 itself adds nothing.
    addNumbers(v.values, code - 40000, "Stufe");
  }
  return v;
}

std::string FilterObjectName(std::string_view text) {
  std::string out;
  for (char c : text)
    if (out.empty() ? asciiLetter(c) : nameChar(c)) out += c;
  return out;
}

bool IsObjectIdentifier(std::string_view text) {
  return !text.empty() && asciiLetter(text.front()) && std::all_of(text.begin(), text.end(), nameChar);
}

NameCheck CheckObjectName(const model::Project& p, const model::TPSObj& obj, std::string& text) {
  if (text.empty()) {
    text = model::TrimTrailingBlanks(obj.ObjNam);
    return NameCheck::Ok;
  }
  if (!IsObjectIdentifier(text)) return NameCheck::Invalid;
  // The list is searched with blanks turned into underscores, the form in which SaveChannelView
  // stores a name.
  const std::string key = model::TrimTrailingBlanks(model::BlanksToUnderscore(text));
  const int i = p.ObjList.indexOf(key);
  // A name held by the object that OwnP points to counts as free, so an unchanged name passes.
  if (i < 0 || p.ObjList[static_cast<std::size_t>(i)].obj == obj.OwnP) return NameCheck::Ok;
  return NameCheck::Taken;
}

bool ModuleNameTaken(const model::Project& p, const model::TPSModul& module, std::string_view name) {
  const model::TPSModul* other = p.ModulList.find(name);
  // Compared by address, so the module's own entry does not count as taken.
  return other && other != &module;
}

bool RenameModuleIfFree(model::Project& p, model::TPSModul& module, const std::string& name,
                        const std::string& previous) {
  if (name != previous && ModuleNameTaken(p, module, name)) return false;
  module.Name = name;
  // Looked up by object, since Name has already changed and the list still has the old text. A
  // module outside the list only gets its new Name.
  if (int i = p.ModulList.indexOfObject(&module); i >= 0)
    p.ModulList.setText(static_cast<std::size_t>(i), name);
  p.reportChanged(module);
  return true;
}

bool IsDeviceHost(std::string_view text) {
  if (text.empty()) return true;
  if (text.substr(0, 7) == "http://") {
    text.remove_prefix(7);
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    if (text.empty()) return false;
  }
  if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    const std::string_view port = text.substr(colon + 1);
    // The limit of 5 digits comes before std::stoi, so the number is at most 99999 and cannot
    // overflow.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    const int number = std::stoi(std::string(port));
    if (number < 1 || number > 65535) return false;
    text = text.substr(0, colon);
    if (text.empty()) return false;
  }
  // Stays true while only digits and dots occur; such a text must then be a full four-part address
  // and cannot pass as a host name.
  bool numeric = true;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!digit && !letter && c != '-' && c != '.') return false;
    if (!digit && c != '.') numeric = false;
  }
  // Also protects the loop at the end: without empty parts std::stoi has a digit to read and does
  // not throw.
  if (text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos) return false;
  if (!numeric) {
    // Host name labels neither begin nor end with "-".
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '-' && (i == 0 || i + 1 == text.size() || text[i - 1] == '.' || text[i + 1] == '.'))
        return false;
    return true;
  }
  int parts = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // The last part has no dot behind it and ends at the text's size; start then lies past the
    // size and the loop ends.
    const std::size_t dot = std::min(text.find('.', start), text.size());
    const std::string_view part = text.substr(start, dot - start);
    // More than 3 digits are refused before the conversion. "192.168.1" passes here three times
    // and fails on the count below.
    if (part.size() > 3 || std::stoi(std::string(part)) > 255) return false;
    ++parts;
    start = dot + 1;
  }
  return parts == 4;
}

bool ClampShownChannel(const model::TPSModul& module, int minChannel, int& maxChannel, int& index) {
  // std::clamp needs a lower bound not above the upper one, hence the std::max when maxChannel is
  // below minChannel.
  if (minChannel != -1) index = std::clamp(index, minChannel, std::max(minChannel, maxChannel));
  const int count = static_cast<int>(module.DeviceList.size());
  // With channels 4 to 7 wanted, index 9 and 6 devices, the index goes to 7, then to 5, as does
  // maxChannel, and the result is false. A module without devices ends at -1.
  if (index >= count) {
    index = count - 1;
    maxChannel = count - 1;
    return false;
  }
  return index >= 0;
}

HeatingAssignment HeatingAssignment::parse(std::string_view info) {
  HeatingAssignment h;
  if (info.empty()) return h;
  auto profile = [](const std::string& f) {
    int v = model::StrToIntTolerant(f, 0);
    // A profile outside 0 to kMaxHeatProfile counts as 0, and text() then writes that 0 back.
    return v >= 0 && v <= kMaxHeatProfile ? v : 0;
  };
  h.heatActor = model::GetSemiField(1, info);
  h.heatProf = profile(model::GetSemiField(2, info));
  h.coolActor = model::GetSemiField(3, info);
  h.coolProf = profile(model::GetSemiField(4, info));
  return h;
}

std::string HeatingAssignment::text() const {
  // Writes all four fields even when empty, as parse reads them by position: "Ventil;2;;0" has no
  // cooling actuator.
  return heatActor + ";" + std::to_string(heatProf) + ";" + coolActor + ";" + std::to_string(coolProf);
}

bool IsHeatingDevCode(int devCode) {
  return devCode == 10010 || devCode == 10011 || devCode == 10012 || devCode == 10014;
}

std::vector<std::string> HeatingActorNames(model::Project& p) {
  std::vector<std::string> names{""};
  for (auto& entry : p.ObjList) {
    model::TPSObj* o = entry.obj;
    if (!o || o->ObjArt != 'U') continue;
    // Stored before the filter below, so each object with ObjArt 'U' gets its maxVal, listed or
    // not.
    o->maxVal = model::CountTypeStates(o->TypInfo);
    if (o->maxVal < 3 && o->InternObj == 0 && o->HdwTyp == 1) names.push_back(o->ObjNam);
  }
  return names;
}

std::vector<TimeRow> TimeRows(const model::TPSObj& obj) {
  std::vector<TimeRow> rows;
  if (!obj.TimeTabList) return rows;
  for (const std::string& line : *obj.TimeTabList)
    rows.push_back({model::GetSemiField(1, line), model::GetSemiField(2, line), model::GetSemiField(3, line),
                    model::GetSemiField(4, line)});
  return rows;
}

std::vector<std::string> TimeTableLines(const std::vector<TimeRow>& rows) {
  std::vector<std::string> lines;
  for (const TimeRow& r : rows)
    if (!r[0].empty() && !r[1].empty() && !r[2].empty())
      lines.push_back(r[0] + ";" + r[1] + ";" + r[2] + ";" + r[3]);
  return lines;
}

ChannelView LoadChannelView(const model::TPSModul& module, int devIdx) {
  ChannelView v;
  if (devIdx < 0 || devIdx >= static_cast<int>(module.DeviceList.size())) return v;
  const model::TDevice& dev = *module.DeviceList[static_cast<std::size_t>(devIdx)];
  v.location = dev.Location;
  v.interf = dev.HdwInterf;
  v.address = dev.AdrS;
  v.ipAddr = dev.AdrSOutput;
  v.heating = HeatingAssignment::parse(dev.ExtHdwInfo);
  // A channel without an object still shows its device fields; name, description, note and rows
  // stay empty.
  if (const model::TPSObj* obj = dev.ObjP) {
    v.objNam = obj->ObjNam;
    v.objDescr = obj->ObjDescr;
    v.note = obj->Note;
    v.rows = TimeRows(*obj);
  }
  return v;
}

void SaveChannelView(model::Project& p, model::TPSModul& module, int devIdx, const ChannelView& view,
                     const std::string& mrkObjNam, bool heating) {
  if (devIdx < 0 || devIdx >= static_cast<int>(module.DeviceList.size())) return;
  model::TDevice& dev = *module.DeviceList[static_cast<std::size_t>(devIdx)];
  model::TPSObj* obj = dev.ObjP;
  if (!obj) return;
  // Found before ObjNam changes, because the list still has the old name.
  int entry = p.ObjList.indexOf(obj->ObjNam);
  // When the name leads nowhere or to another object, the list's names are brought up to date and
  // the entry is looked up by address instead.
  if (entry < 0 || p.ObjList[static_cast<std::size_t>(entry)].obj != obj) {
    model::SyncObjListNames(p);
    entry = p.ObjList.indexOfObject(obj);
  }
  obj->ObjNam = model::BlanksToUnderscore(view.objNam);
  // References are renamed from mrkObjNam, so it has to be the name they still use. A blank name
  // is not spread to them; the object gets mrkObjNam back.
  if (obj->ObjNam != mrkObjNam) {
    if (!model::TrimTrailingBlanks(obj->ObjNam).empty())
      model::RenameObjectRefs(p, mrkObjNam, obj->ObjNam);
    else
      obj->ObjNam = mrkObjNam;
  }
  if (entry >= 0) p.ObjList.setText(static_cast<std::size_t>(entry), obj->ObjNam);
  obj->ObjDescr = view.objDescr;
  dev.DevNam = obj->ObjNam;
  if (int d = p.DevList.indexOfObject(&dev); d >= 0)
    p.DevList.setText(static_cast<std::size_t>(d), dev.DevNam);
  dev.Location = view.location;
  dev.HdwInterf = view.interf;
  // The interface belongs to the whole module, so the last channel saved decides it.
  module.HdwInterf = view.interf;
  dev.AdrS = view.address;
  dev.AdrSOutput = view.ipAddr;
  // A Shelly module's channels share one IP address. Both limits are needed, as CntDev and the
  // list's size may differ.
  if (module.SysID == model::SysShelly)
    for (std::size_t i = 0; i < module.CntDev && i < module.DeviceList.size(); ++i)
      module.DeviceList[i]->AdrSOutput = view.ipAddr;
  obj->Note = view.note;
  obj->TimeTabList = std::make_unique<std::vector<std::string>>(TimeTableLines(view.rows));
  // Added once only: a later save finds the name and leaves SysVars alone.
  if (obj->SysVars.find("Zeittabelle") == std::string::npos)
    model::AppendSysVar(obj->SysVars, "Zeittabelle&4&1&0&1&");
  // Other channels keep their ExtHdwInfo, which the view would otherwise overwrite with its parsed
  // form.
  if (heating) dev.ExtHdwInfo = view.heating.text();
  // Reported last, when names, lists and fields agree again.
  p.reportChanged(*obj);
  p.reportChanged(module);
}

int RolloTime(const model::TPSObj& obj, int n, int fallback) {
  const std::string v = model::GetKeyValue(rolloKey(n), obj.TypInfo);
  // The value reads like "B30": the letter is skipped, and a value without anything behind it
  // gives the fallback.
  if (v.size() < 2) return fallback;
  return model::ParseInt(v.substr(1)).value_or(fallback);
}

void SetRolloTime(model::TPSObj& obj, int n, int seconds) {
  // The added ";" lets the first entry match like the others and is taken off at the end. For n 2
  // and 12 seconds, "1V:B30;2V:B10" becomes "1V:B30;2V:B12".
  std::string list = ";" + obj.TypInfo;
  const std::string key = ";" + rolloKey(n) + "B";
  const std::size_t at = list.find(key);
  if (at == std::string::npos) return;
  const std::size_t from = at + key.size();
  const std::size_t end = std::min(list.find(';', from), list.size());
  list.replace(from, end - from, std::to_string(seconds));
  obj.TypInfo = list.substr(1);
}

// Loading also completes obj's TypInfo: missing run times are written into it before they are
// read.
RolloTimes RolloLoad(model::TPSObj& obj, bool fs20) {
  RolloTimes r;
  if (!fs20) {
    if (!hasKey(obj.TypInfo, "1V:")) appendEntry(obj.TypInfo, "1V:B30");
    if (!hasKey(obj.TypInfo, "2V:")) appendEntry(obj.TypInfo, "2V:B30");
  }
  const std::vector<std::string> states = TypeStates(obj);
  if (fs20 || states.size() >= 3) {
    int added = 0;
    // n is the state's number, counted from 1, so its name is at n - 1. State 1 is left out, as
    // "1V:" holds the total.
    for (int n = 2; n <= 15 && n <= static_cast<int>(states.size()); ++n) {
      const std::string& name = states[static_cast<std::size_t>(n - 1)];
      r.states.push_back(fs20 ? name : name.substr(0, 16));
      // added counts only the entries that were missing: with "1V:" and "2V:" present, four states
      // give "3V:B5" and "4V:B10".
      if (!hasKey(obj.TypInfo, rolloKey(n)))
        appendEntry(obj.TypInfo, rolloKey(n) + "B" + std::to_string(5 * ++added));
    }
  }
  r.total = RolloTime(obj, 1, 20);
  // Without a readable time of its own, the first state takes the total.
  r.firstState = RolloTime(obj, 2, r.total);
  return r;
}

namespace {

// A channel address's suffix: from its first ":" on, at most 4 characters.
std::string suffixOf(const std::string& address) {
  const std::size_t colon = address.find(':');
  return colon == std::string::npos ? std::string() : address.substr(colon, 4);
}

}  // namespace

std::string ChangeModuleAddress(model::TPSModul& module, const std::string& newText,
                                const std::string& shown) {
  module.AdrS = newText;
  module.SerNo = newText;
  if (module.SysID != model::SysHomeMatic) {
    // Outside HomeMatic all channels share the module's address, without a suffix.
    for (auto& d : module.DeviceList) d->AdrS = newText;
    return newText;
  }
  const std::string shownSuffix = suffixOf(shown);
  // The result when no channel matches. A shown text without ":" matches none, since each
  // channel's suffix is filled in below, and gives the bare new address.
  std::string result = newText + shownSuffix;
  for (std::size_t i = 0; i < module.DeviceList.size(); ++i) {
    model::TDevice& d = *module.DeviceList[i];
    std::string suffix = suffixOf(d.AdrS);
    // A channel without a suffix gets its position from 1: the third one becomes newText + ":3".
    if (suffix.empty()) suffix = ":" + std::to_string(i + 1);
    const bool wasShown = suffix == shownSuffix;
    d.AdrS = newText + suffix;
    // The shown channel is recognised by its suffix. For ModID 6320 the channels from index 16 on
    // get "@" in the returned text only, not in AdrS.
    if (wasShown) result = (module.ModID == 6320 && i > 15 ? "@" : "") + d.AdrS;
  }
  return result;
}

}  // namespace hardware
