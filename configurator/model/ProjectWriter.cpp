/*
 * Turns the project model into the text of a project source, section by section in a fixed order.
 * BuildProjectSource runs the section writers over one shared WriteContext, which strips line
 * breaks and remembers whether a write failed. Presence simulation, macro times and time tables go
 * out twice: first as the text the user edits, then as numbers with weekday masks and seconds.
 * Writing also changes the model: blank groups are dropped and derived values such as number
 * formats and state counts are refreshed, so later steps rely on earlier ones.
 */
#include "configurator/model/ProjectWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "configurator/model/Fields.h"
#include "configurator/model/MultiProjectData.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"
#include "format/DeviceCodes.h"
#include "format/ProjectSourceNames.h"
#include "format/ScrambleRule.h"
#include "format/StatementMarks.h"
#include "format/UserPassword.h"

namespace devcode = format::devcode;
namespace ps = format::ps;

namespace model {

// A failed write only clears ok and nothing here sets it again, so the section writers run on
// without checking and the result is read once at the end.
void WriteContext::line(std::string_view text) {
  if (!out.writeLine(LineText(text))) ok = false;
}

// Each break character becomes one blank, so the length stays the same: "a\r\nb" turns into "a",
// two blanks and "b". Without this a value with a break would spill into a second line of the
// source.
std::string LineText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// Doubles a final semicolon, so "a;b;" is written as "a;b;;". Values that are empty or end
// otherwise pass unchanged.
std::string KeyLineValue(std::string_view value) {
  std::string s(value);
  if (!s.empty() && s.back() == ';') s += ';';
  return s;
}

// Semicolons separate the fields of a line, so one inside a name would shift all fields after it:
// "Bad;EG" is written as "Bad_EG". With bar set, '|' is replaced too, for lists that use it as
// separator. The change is one-way, the written name does not tell what stood there.
std::string FieldName(std::string_view text, bool bar) {
  std::string s = LineText(text);
  for (char& c : s)
    if (c == ';' || (bar && c == '|')) c = '_';
  return s;
}

// Searches for a key whose scrambled result holds no semicolon, blank or quote, because the result
// becomes one field of a semicolon line. The search begins at firstKey and tries each key of the
// range at most once; if none fits, the result for the start key is returned as it is.
std::string ScrambleUserPasswordForLine(std::string_view password, unsigned char firstKey) {
  constexpr int lo = format::kPasswordKeyLow, hi = format::kPasswordKeyHigh;
  // Pulling the start into the range keeps start - lo from going negative, which the modulo below
  // needs to stay between lo and hi.
  int start = std::clamp<int>(firstKey, lo, hi);
  for (int i = 0; i <= hi - lo; ++i) {
    // Walks up from the start and wraps at the top: for a range of 10 to 14 and start 13 the keys
    // come as 13, 14, 10, 11, 12.
    auto key = static_cast<unsigned char>(lo + (start - lo + i) % (hi - lo + 1));
    if (key == ';') continue;
    std::string s = format::scrambleUserPassword(password, key);
    // A quote would make the reader's field rule join the fields.
    if (s.find_first_of("; \"") == std::string::npos) return s;
  }
  return format::scrambleUserPassword(password, static_cast<unsigned char>(start));
}

// Draws the start key at random from the permitted range, so the same password can look different
// from one save to the next.
std::string ScrambleUserPasswordForLine(std::string_view password, format::HeaderRandom& random) {
  return ScrambleUserPasswordForLine(password,
                                     random.inRange(format::kPasswordKeyLow, format::kPasswordKeyHigh));
}

namespace {

std::string num(long long v) {
  return std::to_string(v);
}
// Text made of blanks alone counts as unset.
bool isSet(std::string_view s) {
  return !TrimBlanks(s).empty();
}
// Flags inside the visualisation lines are -1 and 0, unlike the key lines of the other sections,
// which write 1 for a flag that is on.
std::string b01(bool v) {
  return v ? "-1" : "0";
}
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long long rounded(double v) {
  return std::llround(v);
}

std::string dateTimeText(std::time_t now) {
  // localtime_r fills this local struct instead of the static one that localtime shares between
  // callers.
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d / %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// Project name of "VER=": the file name without folder and extension.
std::string projectNameOf(std::string_view fileName) {
  // Both separators are accepted, so a Windows path is cut properly on any platform.
  std::size_t slash = fileName.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  // The dot is searched after the folder is gone, so a dot in a folder name does no harm. Only the
  // last one counts: "haus.v2.txt" gives "haus.v2".
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The test ignores blanks but the value is written untrimmed. Use this where blanks alone mean
// nothing.
void keyIfSet(WriteContext& w, const char* key, const std::string& value) {
  if (isSet(value)) w.line(key + value);
}
// Unlike keyIfSet, a value of blanks alone is written here.
void keyIfNotEmpty(WriteContext& w, const char* key, const std::string& value) {
  if (!value.empty()) w.line(key + value);
}

// SMS, VPN and app keys: in "@Config" for the engine, in "@Init" for this
// program's reader.
void writeServiceKeys(WriteContext& w, const TEinstData& e) {
  keyIfSet(w, ps::config::SmsCode, e.SMSCode);
  keyIfSet(w, ps::config::VpnToken, e.VPNToken);
  keyIfSet(w, ps::config::VpnSubdomain, e.VPNSubdomain);
  keyIfSet(w, ps::config::VpnServer, e.VPNServer);
  keyIfNotEmpty(w, ps::config::AppUserPassword, e.AppUserPassw);
}

// The two sun words get codes beyond the 86400 seconds of a day, so they cannot be mistaken for a
// clock time. The words must match exactly, including case.
int seconds(const std::string& timeText) {
  if (timeText == "Sonnenaufgang") return 90001;
  if (timeText == "Sonnenuntergang") return 90002;
  return TimeTextToSeconds(timeText);
}

// Besides writing, this cleans the group list of the model, so it has to run before the group
// section that BuildProjectSource writes near the end.
void writeConfig(Project& p, WriteContext& w, std::string_view fileName, std::time_t now) {
  const TEinstData& e = p.Einst;
  w.line(ps::kConfig);
  w.line(std::string(ps::config::Version) + "3;" + FieldName(projectNameOf(fileName)) + ";" +
         dateTimeText(now) + ";0;" + kProgramVersion + " / " + kReleaseStamp);
  w.line(ps::config::HardwareIp + e.IPCentr + ";" + e.IPTaskR + ";" + num(e.PortTaskR));
  if (e.SaveExeFile) {
    w.line(std::string(ps::config::SaveValues) + "1");
    w.line(ps::config::RequestLimitStart + num(e.RequestLimitStart));
  }
  if (e.NoHdwRequest) w.line(std::string(ps::config::NoHardwareRequest) + "1");
  writeServiceKeys(w, e);
  auto& groups = p.GroupList;
  // Blank names are erased from the model itself, not from a copy, so this line and the later
  // group section show the same groups.
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const std::string& g) { return !isSet(g); }),
               groups.end());
  if (!groups.empty()) {
    std::string g;
    // Each name is closed by a bar, the last one too: Bad and Flur give "Bad|Flur|". FieldName
    // replaces bars within a name so that it cannot split into two groups.
    for (const std::string& name : groups) g += FieldName(name, true) + "|";
    w.line(ps::config::Groups + g);
  }
  keyIfNotEmpty(w, ps::config::HeatingProfiles, e.HeatProfs);
  std::size_t hic = p.HdwIfList.size() + p.FhzIfList.size();
  if (hic > 0) w.line(ps::config::InterfaceCount + num(static_cast<long long>(hic)));
  keyIfNotEmpty(w, ps::config::HistoryPath, e.CentPathHistory);
  if (p.ProjectData.UseSQLiteHist) w.line(std::string(ps::config::SqlHistory) + "1");
  keyIfNotEmpty(w, ps::config::SqlAddress, p.ProjectData.SQLiteIPAddr);
  keyIfNotEmpty(w, ps::config::WriteFilePath, e.CentPathWritefile);
  keyIfNotEmpty(w, ps::config::PublicHolidays, e.Feiertage);
  keyIfNotEmpty(w, ps::config::FreeDays, e.FreieTage);
  w.line(ps::config::SystemDevices + p.SysDevsSummary);
  // The number runs on across both lists: with two entries in HdwIfList, the first of FhzIfList
  // gets 2. Because HdwIfList comes first, its numbers equal the list index, and writeHardware
  // refers to these interfaces by that index. Changing the list order here would break that
  // reference.
  int n = 0;
  for (auto* list : {&p.HdwIfList, &p.FhzIfList})
    for (auto& i : *list) {
      const THdwInterface& h = *i.obj;
      w.line(ps::config::Interface + num(n++) + ";" + FieldName(h.Name) + ";" + num(h.IType) + ";" +
             FieldName(h.IPAdr) + ";" + num(h.IPPort) + ";" + num(h.SysID) + ";" + FieldName(h.HdwAddr));
    }
  // With several PC entries the address of the last one wins, while the LAN and WLAN kinds are
  // only counted.
  std::string com;
  int lan = 0, wlan = 0;
  for (auto& i : p.FhzIfList) {
    if (i.obj->IType == FhzKindPC) com = i.obj->HdwAddr;
    if (i.obj->IType == FhzKindLan) ++lan;
    if (i.obj->IType == FhzKindWLAN) ++wlan;
  }
  keyIfNotEmpty(w, ps::config::Fhz1xCom, com);
  if (lan > 0) w.line(ps::config::Fhz2000Count + num(lan));
  if (wlan > 0) w.line(ps::config::FhzWlanCount + num(wlan));
  if (!p.UserList.empty()) {
    w.line(ps::config::UserCount + num(static_cast<long long>(p.UserList.size())));
    // Name and views lose their semicolons through FieldName. The password must not be altered
    // that way, so it relies on the key search to stay within its field.
    for (auto& u : p.UserList)
      w.line(ps::config::User + FieldName(u.text) + ";" +
             ScrambleUserPasswordForLine(u.obj->Passw, w.random) + ";" + FieldName(u.obj->Views));
    if (e.ShowPassw) w.line(std::string(ps::config::ShowPasswords) + "1");
  }
  // The maximum decides for both limits: at 0 neither line is written, even if a minimum is
  // stored.
  if (e.kavaMaxTemp != 0) {
    w.line(ps::config::KavaMaxTemp + FormatTemperature(e.kavaMaxTemp));
    w.line(ps::config::KavaMinTemp + FormatTemperature(e.kavaMinTemp));
  }
  if (e.kavamaxManTempDuration != 0)
    w.line(ps::config::KavaMaxManualDuration + num(e.kavamaxManTempDuration));
}

// An entry whose first field is "G" names a group in its second field and counts as many objects
// as belong to that group; other entries count as one. One plain entry plus a group of three gives
// 4. An object that is listed itself and also belongs to a listed group is counted twice.
int listViewObjectCount(const Project& p, const TListViewInfo& lv) {
  int count = 0;
  for (const std::string& entry : lv.ObjectList) {
    if (GetSemiField(1, entry) != "G") {
      ++count;
      continue;
    }
    std::string group = GetSemiField(2, entry);
    for (const auto& o : p.ObjList)
      for (const std::string& g : o.obj->Groups)
        if (sameTextNoCase(g, group)) {
          ++count;
          // Stops after the first match, so an object that names the same group twice still counts
          // once for this entry.
          break;
        }
  }
  return count;
}

void writeInit(Project& p, WriteContext& w) {
  w.line(ps::kInit);
  for (auto& v : p.ViewList) {
    const TViewInfo& view = *v.obj;
    w.line(ps::init::View + FieldName(v.text) + ";" + num(view.Top) + ";" + num(view.Left) + ";" +
           num(view.Width) + ";" + num(view.Height) + ";" + FieldName(view.BitmapNam) + ";" +
           num(view.BKColor));
    // The list lines carry no view name. They belong to the view line written just before, so
    // nothing may come between them.
    if (const TListViewInfo* lv = view.ListInfoViewP.get()) {
      // Fields are told apart by position alone. The height stands at the very end, not next to
      // the width, and must stay there.
      w.line(ps::init::ListValues + num(lv->Top) + ";" + num(lv->Left) + ";" + num(lv->Width) + ";" +
             num(lv->ColCount) + ";" + num(lv->RowCount) + ";" + num(lv->RowHeight) + ";" +
             num(lv->FontSize) + ";" + num(lv->FontColor) + ";" + num(lv->FontStyle) + ";" +
             num(lv->BgColor) + ";" + FieldName(lv->FontName) + ";" + num(lv->Height));
      w.line(ps::init::ListColumnWidths + lv->ColsWidth);
      w.line(ps::init::ListHeadlines + lv->Headlines);
      w.line(ps::init::ListObjectCount + num(listViewObjectCount(p, *lv)));
      for (const std::string& o : lv->ObjectList) w.line(ps::init::ListObject + o);
    }
  }
  const TProjectData& d = p.ProjectData;
  keyIfNotEmpty(w, ps::init::SabotageMacro, d.SabotageMacro);
  keyIfNotEmpty(w, ps::init::LowBatteryMacro, d.LowBatMacro);
  keyIfNotEmpty(w, ps::init::ComErrorMacro, d.ComErrMacro);
  keyIfNotEmpty(w, ps::init::GeneralErrorMacro, d.GeneralErrMacro);
  keyIfNotEmpty(w, ps::init::HistoryLevelObject, d.HistoryLevelObj);
  keyIfNotEmpty(w, ps::init::SysLogSwitch, d.SysLogSwitch);
  keyIfNotEmpty(w, ps::init::HeatingSwitch, d.MainSwitchHeating);
  keyIfNotEmpty(w, ps::init::CoolingSwitch, d.MainSwitchCooling);
  const TEinstData& e = p.Einst;
  keyIfNotEmpty(w, ps::init::ProjectPassword, e.ProjPassw);
  writeServiceKeys(w, e);
  if (d.HistoryLevel > 0) w.line(ps::init::History + num(d.HistoryLevel));
  if (d.SysLog) w.line(std::string(ps::init::SysLog) + "1");
  if (p.PresenceSimObj) w.line(ps::init::PresenceSimSwitch + p.PresenceSimObj->ObjNam);
}

void writeTypeDefs(Project& p, WriteContext& w) {
  w.line(ps::kTypeDefs);
  for (auto& t : p.TypDefList) {
    if (!t.obj) continue;
    // Works on a copy, so the type text in the model keeps its entries.
    std::string s = t.obj->s;
    // The condition does all the work: it removes the entries "1V:", "2V:" and so on until
    // DeleteKeyEntry returns false. Entries behind a gap in the numbering therefore stay.
    for (int n = 1; DeleteKeyEntry(num(n) + "V:", s); ++n) {
    }
    // The states are counted on the untouched text, not on the shortened copy.
    w.line(s + ps::kTypeStateCount + num(CountTypeStates(t.obj->s)));
  }
  // The first password decides for the whole group: if it is empty, none of the four pairs is
  // written. Index 0 to 3 becomes the letter A to D.
  if (!p.Einst.PW[0].empty()) {
    for (int i = 0; i < 4; ++i) {
      std::string letter(1, static_cast<char>('A' + i));
      w.line(ps::kTypePassword + letter + "=" + p.Einst.PW[static_cast<std::size_t>(i)]);
      w.line(ps::kTypeAccessMask + letter + "=" + num(p.Einst.PWCode[static_cast<std::size_t>(i)]));
    }
  }
}

// Needs a device with an object, since ObjP is followed at once; writeModules checks this before
// the call.
void writeDevice(WriteContext& w, TDevice& d) {
  // The object owns the description. The device's copy is overwritten with it on each save, so a
  // text set only on the device is lost.
  d.DevBez = d.ObjP->ObjDescr;
  w.line(ps::device::Name + d.DevNam);
  w.line(ps::device::ObjectName + d.DevNam);
  w.line(ps::device::HdwTyp + num(d.HdwTyp));
  w.line(ps::device::OrdNo + num(d.OrdNo));
  w.line(ps::device::FormatMsg + num(d.FormatMsg));
  w.line(ps::device::FormatData + num(d.FormatData));
  // Both NUL and blank stand for an unset character.
  if (d.CreateSource != '\0' && d.CreateSource != ' ')
    w.line(std::string(ps::device::CreateSource) + d.CreateSource);
  keyIfNotEmpty(w, ps::device::TypeCode, d.TypeCode);
  keyIfNotEmpty(w, ps::device::Method, d.Method);
  keyIfNotEmpty(w, ps::device::DevStates, d.DevStates);
  keyIfNotEmpty(w, ps::device::ValueType, d.ValueType);
  w.line(ps::device::Id + num(d.DevID));
  w.line(ps::device::Code + num(d.DevCode));
  w.line(ps::device::Description + d.DevBez);
  keyIfNotEmpty(w, ps::device::Location, d.Location);
  keyIfSet(w, ps::device::ExtraInfo, d.ZInfo);
  if (d.IDataCount > 0) {
    w.line(ps::device::DataCount + num(d.IDataCount));
    // IDataCount rules the number of values, not the size of the vector. Missing ones are filled
    // with 0: a count of 3 with 7 and 9 stored gives "7;9;0;".
    std::string v;
    for (int i = 0; i < d.IDataCount; ++i)
      v += num(static_cast<std::size_t>(i) < d.IData.size() ? d.IData[static_cast<std::size_t>(i)] : 0) + ";";
    w.line(ps::device::Data + v);
  }
  keyIfNotEmpty(w, ps::device::ValueTypeAgain, d.ValueType);
  if (d.XMLType > 0) w.line(ps::device::XmlType + num(d.XMLType));
  keyIfNotEmpty(w, ps::device::MultiMode, d.MultiMode);
  keyIfNotEmpty(w, ps::device::ValueName, d.ValueName);
  w.line(ps::device::System + num(d.SysID));
  keyIfNotEmpty(w, ps::device::ExtHdwInfo, d.ExtHdwInfo);
  w.line(ps::device::BusType + num(d.BusTyp));
  w.line(ps::device::AddressType + num(d.AdrTyp));
  w.line(ps::device::AAddress + num(d.Adr.AAdr));
  w.line(ps::device::Line + num(d.Adr.LeitgNr));
  // Bytes are numbered from 1 and zeros leave no line: 10, 0, 0, 5 gives lines for bytes 1 and 4
  // only.
  for (int i = 0; i < 4; ++i)
    if (d.Adr.Adr[static_cast<std::size_t>(i)] != 0)
      w.line(ps::device::AddressByte + num(i + 1) + "=" + num(d.Adr.Adr[static_cast<std::size_t>(i)]));
  w.line(ps::device::Interface + d.HdwInterf);
  w.line(ps::device::Address + d.AdrS);
  keyIfNotEmpty(w, ps::device::OutputAddress, d.AdrSOutput);
  keyIfNotEmpty(w, ps::device::IpAddress, d.IPAddr);
  if (d.IPPort != 0) w.line(ps::device::IpPort + num(d.IPPort));
  keyIfNotEmpty(w, ps::device::Position, d.HdwPoss);
  if (d.HdwDetail != ' ' && d.HdwDetail != '\0') w.line(std::string(ps::device::Detail) + d.HdwDetail);
}

// Writes nothing at all without modules, not even the section head. Otherwise each module is
// followed by its device list and a closing line.
void writeModules(Project& p, WriteContext& w) {
  if (p.ModulList.empty()) return;
  w.line(ps::kModule);
  for (auto& me : p.ModulList) {
    TPSModul& m = *me.obj;
    w.line(ps::module::Name + m.Name);
    w.line(ps::module::Description + m.Bez);
    w.line(ps::module::Type + m.ModTyp);
    w.line(ps::module::ResourceName + m.ResName);
    w.line(ps::module::DeviceCount + num(m.CntDev));
    w.line(ps::module::Id + num(m.ModID));
    w.line(ps::module::EditProgram + m.EditPgm);
    w.line(ps::module::IdText + m.ModIDStr);
    w.line(ps::module::Mode + num(m.AktModus));
    w.line(ps::module::System + num(m.SysID));
    w.line(ps::module::Interface + m.HdwInterf);
    w.line(ps::module::Address + m.AdrS);
    w.line(ps::module::ModulePort + num(m.IPPort));
    w.line(ps::module::ExtraInfo + num(m.ZInfo));
    w.line(ps::module::SerialNo + m.SerNo);
    // The port was already written above as module port; it appears a second time together with
    // the address when there is one.
    if (isSet(m.IPAdr)) {
      w.line(ps::module::IpAddress + m.IPAdr);
      w.line(ps::module::IpPort + num(m.IPPort));
    }
    w.line(ps::kDevice);
    for (auto& d : m.DeviceList) {
      // A device without an object is reported to the user and left out. The save itself goes on
      // and is not marked as failed.
      if (!d->ObjP) {
        p.prompt().error("Datenfehler - Kein Objektbezug f\xFCr Ger\xE4t " + d->DevNam);
        continue;
      }
      writeDevice(w, *d);
    }
    w.line(ps::kModuleNext);
  }
  w.line(ps::kBlockEnd);
}

// The first part keeps the entries as the user typed them, the second holds the same entries as
// numbers.
void writePresenceSim(Project& p, WriteContext& w) {
  if (p.AnwSimList.empty()) return;
  w.line(ps::kPresenceSimEdit);
  for (const std::string& e : p.AnwSimList) w.line(ps::kPresenceSimEntry + KeyLineValue(e));
  w.line(ps::kPresenceSim);
  for (const std::string& e : p.AnwSimList) {
    // Objects are referenced by name. An entry whose object no longer exists stays in the edit
    // part but gets no numeric line.
    TPSObj* o = p.ObjList.find(GetSemiField(4, e));
    if (!o) continue;
    // Same codes as seconds(), but the case of the sun words does not matter here.
    auto when = [](const std::string& t) {
      std::string u = UpperText(t);
      if (u == "SONNENAUFGANG") return 90001;
      if (u == "SONNENUNTERGANG") return 90002;
      return TimeTextToSeconds(t);
    };
    std::string f3 = GetSemiField(3, e), f5 = GetSemiField(5, e), f7 = GetSemiField(7, e);
    // For kind 'U' field 5 is the name of a state and is turned into its index; for other kinds it
    // is read as a number.
    int value = o->ObjArt == 'U' ? GetTypeStateIndex(o->TypInfo, f5) : StrToIntTolerant(f5, 0);
    // An empty field 3 or 7 becomes -1, because 0 would be a real time or duration. A start of
    // "Sonnenaufgang" with no end gives 90001 and -1.
    w.line(num(WeekdayMask(GetSemiField(1, e))) + ";" + num(when(GetSemiField(2, e))) + ";" +
           num(f3.empty() ? -1 : when(f3)) + ";" + o->ObjNam + ";" + num(value) + ";" +
           num(TimeTextToSeconds(GetSemiField(6, e))) + ";" + num(f7.empty() ? -1 : TimeTextToSeconds(f7)));
  }
  w.line(ps::kPresenceSimEnd);
}

// Two passes over the same list, as for the presence simulation: the edit text first, then weekday
// mask, seconds and the unchanged third field.
void writeMacroTimes(Project& p, WriteContext& w) {
  if (p.MakroTimeList.empty()) return;
  w.line(ps::kMacroTimesEdit);
  for (const std::string& e : p.MakroTimeList) w.line(ps::kMacroTimeEntry + KeyLineValue(e));
  w.line(ps::kMacroTimes);
  for (const std::string& e : p.MakroTimeList)
    w.line(num(WeekdayMask(GetSemiField(1, e))) + ";" + num(seconds(GetSemiField(2, e))) + ";" +
           GetSemiField(3, e));
  w.line(ps::kMacroTimesEnd);
}

// A sun time as seconds, or nothing when it is unset.
bool sunSeconds(const std::string& t, int& out) {
  std::string s = t;
  // An edit field left empty may still hold its colons, as in "  :  ", so blanks and colons are
  // dropped before testing for emptiness.
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == ':'; }), s.end());
  if (s.empty()) return false;
  out = TimeTextToSeconds(t);
  // A result of 0 is ambiguous, so it is accepted only if the text really begins with 00:00. The
  // out value is already set at this point, so callers must look at the return value first.
  return out > 0 || TrimBlanks(t).rfind("00:00", 0) == 0;
}

void writeSun(Project& p, WriteContext& w) {
  const TAstroData& a = p.Astro;
  w.line(ps::kSun);
  w.line(ps::sun::Longitude + FloatToStrLocale(a.GeoLang));
  w.line(ps::sun::Latitude + FloatToStrLocale(a.GeoBreit));
  if (a.SunriseK != 0) w.line(ps::sun::SunriseOffset + num(a.SunriseK));
  if (a.SunsetK != 0) w.line(ps::sun::SunsetOffset + num(a.SunsetK));
  // Shared by the four calls below; each line uses it only right after its own call succeeded.
  int s = 0;
  if (sunSeconds(a.SunriseZ1, s)) w.line(ps::sun::SunriseEarliest + num(s));
  if (sunSeconds(a.SunriseZ2, s)) w.line(ps::sun::SunriseLatest + num(s));
  if (sunSeconds(a.SunsetZ1, s)) w.line(ps::sun::SunsetEarliest + num(s));
  if (sunSeconds(a.SunsetZ2, s)) w.line(ps::sun::SunsetLatest + num(s));
  w.line(ps::kSunEnd);
}

void writeMail(Project& p, WriteContext& w) {
  const TMailData& m = p.MailData;
  w.line(ps::kMailBegin);
  w.line(ps::kMailData);
  w.line(ps::mail::Server + m.SMTPServer);
  keyIfSet(w, ps::mail::User, m.UserName);
  keyIfSet(w, ps::mail::Password, m.Password);
  w.line(ps::mail::Port + num(m.SMTPServerPort));
  w.line(ps::mail::Ssl + num(m.SSLIdx));
  // Only the switched-off state is written, so a missing line stands for authentication being on.
  if (!m.Authenticate) w.line(std::string(ps::mail::Authenticate) + "0");
  keyIfSet(w, ps::mail::Account, m.SMTPKonto);
  keyIfSet(w, ps::mail::AccountPassword, m.SMTPPassw);
  keyIfSet(w, ps::mail::Address, m.MyMailAdress);
  w.line(ps::kMailDataEnd);
  w.line(ps::kMailEnd);
}

// Time-table value prepared for the compiler.
std::string timeTableValue(const TPSObj& o, const std::string& entry) {
  std::string raw = GetSemiField(1, entry);
  // With these value codes the words "an" and "aus" become the object's limits: for a range of 0
  // to 100 they give 100 and 0. Other text only loses the word "Stufe", so "Stufe3" gives "3".
  if (o.ValCode > 40000) {
    if (raw == "an") return num(rounded(o.maxVal));
    if (raw == "aus") return num(rounded(o.minVal));
    std::string v = raw;
    if (std::size_t p = v.find("Stufe"); p != std::string::npos) v.erase(p, 5);
    return v;
  }
  // The numeric part of the source uses a decimal point: "21,5" becomes "21.5". Only the first
  // comma is replaced.
  std::string v = raw;
  if (std::size_t c = v.find(','); c != std::string::npos) v[c] = '.';
  std::string t = TrimBlanks(v);
  switch (o.ValCode) {
    // Anything but "aus" counts as on.
    case 2:
      return t == "aus" ? "0" : "1";
    case 5:
      return t == "schliessen" || t == "verriegelt" ? "1" : "0";
    case 6:
      // States are counted from 0, so the last one is maxVal - 1: with three states closing gives
      // 2 and opening gives 0. For kind 'U' this relies on WriteObjectBlock having refreshed
      // maxVal before the time table is written.
      if (t == "schliessen") return num(rounded(o.maxVal) - 1);
      // The literal is split because a hex escape takes in all hex digits that follow; without the
      // break the two letters f would become part of the character code.
      if (t ==
          "\xF6"
          "ffnen")
        return "0";
      return num(GetTypeStateIndex(o.TypInfo, t));
    default:
      return o.ObjArt == 'U' ? num(GetTypeStateIndex(o.TypInfo, t)) : v;
  }
}

// Adds to the edit text a type code and, where there is one, a prepared start value. The code is
// joined without a separator, so the entry brings its own final semicolon: "x;Zahl;2,5;" becomes
// "x;Zahl;2,5;-2;2.5". An unknown type adds nothing.
std::string variableLine(const Project& p, const std::string& entry) {
  std::string type = GetSemiField(2, entry), start = GetSemiField(3, entry);
  std::string code, prepared;
  // The project's own types are looked up first and use their list index from 0 up. The built-in
  // types have negative codes, so the two cannot collide.
  int typeIndex = p.TypDefList.indexOf(type);
  if (typeIndex >= 0) {
    code = num(typeIndex);
    prepared = num(GetTypeStateIndex(p.TypDefList[static_cast<std::size_t>(typeIndex)].obj->s, start));
  } else if (type == "Zahl") {
    std::string v = start;
    if (std::size_t c = v.find(','); c != std::string::npos) v[c] = '.';
    // A number counts as a real only if its start value has a decimal mark. "5" gets code -1 and
    // no prepared value.
    if (v.find('.') != std::string::npos) {
      code = "-2";
      prepared = v;
    } else {
      code = "-1";
    }
  } else if (type == "Zeichen") {
    code = "-3";
  } else if (type == "Uhr") {
    code = "-4";
  } else if (type == "Datum") {
    code = "-5";
  } else if (type == "Zeit") {
    code = "-6";
  }
  std::string line = ps::obj::Variable + entry + code;
  if (!prepared.empty()) line += ";" + prepared;
  return line;
}

// Collects the keys in two steps, first by object kind, then by visualisation type. Both steps
// only set the panel and font flags, and the two groups are appended at the end, so they appear
// once even if both steps ask for them.
std::string visuLine(const TPSObj& o, const TVisuForm& f) {
  std::string l = f.VisuName + ";" + std::string(1, f.VisuType) + ";" + b01(f.NoInput);
  bool panel = false, font = false;
  auto add = [&](const char* key, const std::string& v) { l += std::string(";") + key + v; };
  if (o.ObjArt == 'U') {
    add(ps::visu::OutForm, num(f.OutForm));
    add(ps::visu::InputKind, num(f.ScreenInputKind));
    if (f.VisuType == 'I')
      add(ps::visu::Stretch, b01(f.Stretch));
    else
      font = true;
    if (!f.TypInfoB.empty()) {
      // The type text has semicolons of its own, which would split this line into wrong fields, so
      // the copy gets '~' in their place.
      std::string si = f.TypInfoB;
      for (char& c : si)
        if (c == ';') c = '~';
      add(ps::visu::TypeInfoB, si);
    } else {
      panel = font = true;
    }
  } else if (o.ObjArt == 'N' && o.ObjTyp != "Jalousie" && o.ObjTyp != "JaloLam") {
    add(ps::visu::OutKindNum, num(f.OutKindNumIdx));
    add(ps::visu::OutValue, num(f.OutValIdx));
  } else if (o.ObjArt == 'S') {
    add(ps::visu::PanelChars, num(f.PanelChars));
    add(ps::visu::PanelRows, num(f.PanelRows));
    panel = font = true;
  } else if (o.ObjArt == 'B') {
    add(ps::visu::Stretch, b01(f.Stretch));
    panel = font = true;
  }
  char k = f.VisuType;
  if (k == 'P' || k == 'Q') {
    panel = font = true;
  } else if (k == 'G') {
    add(ps::visu::GaugeDirection, num(f.GgeDir));
    add(ps::visu::BarColorHigh, num(f.BarColorHigh));
    add(ps::visu::BarColorSwitchValue, num(f.BarColorSwitchVal));
    add(ps::visu::NoValue, b01(f.NoValue));
    panel = font = true;
  } else if (k == 'R') {
    add(ps::visu::GaugeDirection, num(f.GgeDir));
    add(ps::visu::NoValue, b01(f.NoValue));
    panel = font = true;
  } else if (k == 'D' || k == 'J' || k == 'X' || k == 'Y') {
    add(ps::visu::NoValue, b01(f.NoValue));
    panel = font = true;
  }
  if (panel) {
    add(ps::visu::NoHeadline, b01(f.NoHeadline));
    add(ps::visu::PanelBorder, b01(f.Panel.Border));
    add(ps::visu::PanelColor, num(f.Panel.Color));
    add(ps::visu::BevelInner, num(f.Panel.BevelInnerIdx));
    add(ps::visu::BevelOuter, num(f.Panel.BevelOuterIdx));
    add(ps::visu::BevelWidth, num(f.Panel.BevelWidth));
    add(ps::visu::BorderWidth, num(f.Panel.BorderWidth));
    add(ps::visu::BarColor, num(f.BarColor));
    if (k == 'R' || k == 'D' || k == 'J' || k == 'X' || k == 'Y') add(ps::visu::Stretch, b01(f.Stretch));
  }
  if (font) {
    // A font without a name drops its size, colour and style as well.
    if (!f.FontHead.Name.empty()) {
      add(ps::visu::HeadFontName, FieldName(f.FontHead.Name));
      add(ps::visu::HeadFontSize, num(f.FontHead.Size));
      add(ps::visu::HeadFontColor, num(f.FontHead.Color));
      add(ps::visu::HeadFontStyle, num(f.FontHead.StyleByte));
    }
    if (!f.FontVal.Name.empty()) {
      add(ps::visu::ValueFontName, FieldName(f.FontVal.Name));
      add(ps::visu::ValueFontSize, num(f.FontVal.Size));
      add(ps::visu::ValueFontColor, num(f.FontVal.Color));
      add(ps::visu::ValueFontStyle, num(f.FontVal.StyleByte));
    }
  }
  return l;
}

// Needs an object with a device; WriteObjectBlock checks this before the call.
void writeHardware(Project& p, const TPSObj& o, WriteContext& w) {
  const TDevice& d = *o.DeviceP;
  w.line(ps::kHardware);
  // Interfaces of HdwIfList are given by the index they have in the config section. Those of
  // FhzIfList are given by their kind less 2000, so kind 2001 is written as 1. If the name is in
  // neither list, the line is missing.
  int hi = p.HdwIfList.indexOf(d.HdwInterf);
  if (hi >= 0) {
    w.line(ps::hdw::Interface + num(hi));
  } else if (d.SysID == SysFHZ) {
    if (THdwInterface* f = p.FhzIfList.find(d.HdwInterf)) w.line(ps::hdw::Interface + num(f->IType - 2000));
  }
  w.line(ps::hdw::Address + d.AdrS);
  keyIfNotEmpty(w, ps::hdw::OutputAddress, d.AdrSOutput);
  if (d.IPPort != 0) w.line(ps::hdw::IpPort + num(d.IPPort));
  w.line(ps::hdw::AddressType + num(d.AdrTyp));
  w.line(ps::hdw::FormatData + num(d.FormatData));
  w.line(ps::hdw::DeviceCount + num(d.ModulP ? d.ModulP->CntDev : 0));
  keyIfNotEmpty(w, ps::hdw::Method, d.Method);
  keyIfNotEmpty(w, ps::hdw::DevStates, d.DevStates);
  w.line(ps::hdw::ValueKey + d.ValueType);
  if (d.XMLType > 0) w.line(ps::hdw::XmlType + num(d.XMLType));
  w.line(ps::hdw::System + num(d.SysID));
  w.line(ps::hdw::BusType + num(d.BusTyp));
  w.line(ps::hdw::DevId + num(d.DevID));
  keyIfNotEmpty(w, ps::hdw::Location, d.Location);
  // Written in capitals here, while the device section keeps the user's spelling.
  if (isSet(d.ZInfo)) w.line(ps::hdw::ExtraInfo + UpperText(d.ZInfo));
  keyIfNotEmpty(w, ps::hdw::ExtHdwInfo, d.ExtHdwInfo);
  if (d.IDataCount > 0) {
    w.line(ps::hdw::DataCount + num(d.IDataCount));
    // One line per value, numbered from 1, unlike the single joined line of the device section. A
    // count of 2 with only 7 stored gives "1=7" and "2=0".
    for (int n = 1; n <= d.IDataCount; ++n)
      w.line(ps::hdw::Data + num(n) + "=" +
             num(static_cast<std::size_t>(n - 1) < d.IData.size() ? d.IData[static_cast<std::size_t>(n - 1)]
                                                                  : 0));
  }
}

}  // namespace

// First refreshes derived values in the object itself, then writes the block from them. An object
// without a name writes nothing and is left unchanged.
void WriteObjectBlock(Project& p, TPSObj& o, WriteContext& w) {
  if (!isSet(o.ObjNam)) return;
  if (o.ObjArt == 'U') {
    // The upper limit of a 'U' object is its number of states. A type text of three characters or
    // less is not counted and the stored limit stays, but at least 1.
    if (o.TypInfo.size() > 3) o.maxVal = CountTypeStates(o.TypInfo);
    if (o.maxVal < 1) o.maxVal = 1;
  }
  if (o.ObjArt == 'N') {
    // The format is the number of digits after the decimal mark, with a comma taking precedence
    // over a point: "21,50" gives 5 - 2 - 1 = 2, and "21" gives 0.
    std::size_t c = o.StartVal.find(',');
    if (c == std::string::npos) c = o.StartVal.find('.');
    o.Format = c == std::string::npos ? 0 : static_cast<int>(o.StartVal.size() - c - 1);
  }
  // An object with a time table needs this system variable. The search for its name keeps repeated
  // saves from adding it again.
  if (o.TimeTabList && !o.TimeTabList->empty() && o.SysVars.find("Zeittabelle") == std::string::npos)
    AppendSysVar(o.SysVars, "Zeittabelle&4&1&0&1&");
  if (devcode::startsAsReal(o.DevCode)) o.StartVal = "0.0";
  // Done before writing so that the group count further down matches the group lines.
  o.Groups.erase(
      std::remove_if(o.Groups.begin(), o.Groups.end(), [](const std::string& g) { return !isSet(g); }),
      o.Groups.end());

  w.line(ps::kObject + FieldName(o.ObjNam) +
         (o.Used ? std::string() : std::string(";") + ps::kUnused + "1;"));
  w.line(ps::obj::Description + o.ObjDescr);
  keyIfSet(w, ps::obj::Unit, o.VUnit);
  keyIfSet(w, ps::obj::TypeCode, o.TypeCode);
  keyIfSet(w, ps::obj::Location, o.Location);
  keyIfSet(w, ps::obj::RoomCode, o.RoomCode);
  w.line(std::string(ps::obj::Kind) + o.ObjArt);
  w.line(ps::obj::Format + num(o.Format));
  keyIfNotEmpty(w, ps::obj::TypeInfo, o.TypInfo);
  keyIfNotEmpty(w, ps::obj::TypeInfoB, o.TypInfoB);
  w.line(ps::obj::Type + o.ObjTyp);
  if (isSet(o.StartVal)) {
    // For 'U' the first line holds the index of the state and the second its name; for other kinds
    // both hold the same text.
    w.line(ps::obj::StartValue +
           (o.ObjArt == 'U' ? num(GetTypeStateIndex(o.TypInfo, o.StartVal)) : o.StartVal));
    w.line(ps::obj::StartValueText + o.StartVal);
  }
  w.line(ps::obj::ExecEvent + num(o.ExecEvent));
  keyIfSet(w, ps::obj::VoiceCommand, o.VoiceComand);
  w.line(ps::obj::EditProgram + num(o.EditPgm));
  if (o.InternObj != 0) w.line(ps::obj::InternObj + num(o.InternObj));
  w.line(ps::obj::OrdNo + num(o.OrdNo));
  w.line(ps::obj::HdwConfirm + num(o.HdwConfirm));
  if (o.ValCode != 0) w.line(ps::obj::ValCode + num(o.ValCode));
  if (o.DevCode != 0) w.line(ps::obj::DevCode + num(o.DevCode));
  if (o.MainP) w.line(ps::obj::MainObject + o.MainP->ObjNam);
  if (isSet(o.SysVars)) w.line(ps::obj::SysVars + KeyLineValue(o.SysVars));  // entries end in ";"
  if (o.StatusCheck) w.line(std::string(ps::obj::StatusCheck) + "1");
  if (o.SendAssign) w.line(std::string(ps::obj::SendAssign) + "1");
  if (o.VoiceControl) w.line(std::string(ps::obj::VoiceControl) + "1");
  // The key has the opposite sense of the field, so a hidden object is written as 0 and a visible
  // one leaves no line.
  if (o.Unvisible) w.line(std::string(ps::obj::Visible) + "0");
  if (o.NotActive) w.line(std::string(ps::obj::NotActive) + "1");
  if (o.DoBeep) w.line(std::string(ps::obj::DoBeep) + "1");
  if (o.History) w.line(std::string(ps::obj::History) + "1");
  if (o.EditChanged) w.line(std::string(ps::obj::EditChanged) + "1");
  w.line(ps::obj::AllValue + FloatToStrLocale(o.AllVal));
  w.line(ps::obj::BitInfos + num(o.BitInfos));
  // A minimum of 0 and an unbounded maximum are the defaults and leave no line.
  if (o.minVal != 0) w.line(ps::obj::MinValue + num(rounded(o.minVal)));
  if (o.maxVal != kUnboundedMax) w.line(ps::obj::MaxValue + num(rounded(o.maxVal)));
  if (o.HdwTyp > 0) w.line(ps::obj::HdwTyp + num(o.HdwTyp));
  // Kind 0 is a valid value here, so only negative numbers mean none.
  if (o.HdwKind >= 0) w.line(ps::obj::HdwKind + num(o.HdwKind));
  w.line(ps::obj::ExecTime + num(o.ExecTime));
  if (o.VisuType != ' ' && o.VisuType != '\0') w.line(std::string(ps::obj::VisuType) + o.VisuType);
  keyIfNotEmpty(w, ps::obj::ExtInfo, o.ExtInfo);
  w.line(ps::kCreate);
  // A line the statement editor has marked for rewriting is stored as it
  // was before the mark: a save while the editor is open keeps the old section.
  auto unmarked = [](const std::string& l) {
    // The view points into the list's own string. Calling substr on the string instead would
    // create a temporary, and the returned view would dangle.
    return !l.empty() && l[0] == format::AnwDeleteMark ? std::string_view(l).substr(1) : std::string_view(l);
  };
  // The section is written only if at least one line has text behind its first character. Then all
  // lines are written, blank ones included, so that the spacing the user made is kept.
  bool anyStatement = std::any_of(o.AnwList.begin(), o.AnwList.end(), [&](const std::string& l) {
    std::string_view u = unmarked(l);
    return u.size() > 1 && isSet(u.substr(1));
  });
  if (anyStatement)
    for (const std::string& l : o.AnwList) {
      std::string_view u = unmarked(l);
      // The first character of the line is left out, and the text after it is limited to 4096
      // characters. A line without text gives the bare key.
      w.line(ps::obj::Statement + (u.size() > 1 ? std::string(u.substr(1, 4096)) : std::string()));
    }
  for (const std::string& v : o.VarList) w.line(variableLine(p, v));
  std::string sys = o.SysVars;
  // Entries are separated by semicolons and their parts by '&', which becomes the separator of the
  // written line: "Zeittabelle&4&1&0&1&" gives "Zeittabelle;4;1;0;1;". The first empty entry ends
  // the loop.
  for (int i = 1;; ++i) {
    std::string f = GetSemiField(i, sys);
    if (f.empty()) break;
    for (char& c : f)
      if (c == '&') c = ';';
    w.line(ps::obj::SysVar + f);
  }
  if (!o.Groups.empty()) {
    w.line(ps::obj::GroupCount + num(static_cast<long long>(o.Groups.size())));
    for (const std::string& g : o.Groups) w.line(ps::obj::Group + g);
  }
  if (o.TimeTabList) {
    // Two loops on purpose: the edit entries stand together first, followed by their numeric forms
    // in the same order.
    for (const std::string& e : *o.TimeTabList) w.line(ps::obj::TimeTableEntry + e);
    for (const std::string& e : *o.TimeTabList)
      w.line(ps::obj::TimeTableLine + timeTableValue(o, e) + ";" + num(WeekdayMask(GetSemiField(2, e))) +
             ";" + num(seconds(GetSemiField(3, e))) + ";" + num(TimeTextToSeconds(GetSemiField(4, e))));
  }
  for (const std::string& n : o.Note) w.line(ps::obj::Note + n);
  // Plan and visualisation entries whose name is empty or longer than 32 bytes are skipped.
  auto nameOk = [](const std::string& s) { return !s.empty() && s.size() <= 32; };
  if (!o.Plan.empty()) {
    w.line(ps::kPlan);
    for (const TPlan& pl : o.Plan)
      if (nameOk(pl.Name))
        w.line(FieldName(pl.Name) + ";" + FieldName(pl.VisuName) + ";" + num(pl.Left) + ";" + num(pl.Top) +
               ";" + num(pl.Width) + ";" + num(pl.Height));
  }
  if (!o.VisuForm.empty()) {
    w.line(ps::kVisu);
    for (const TVisuForm& f : o.VisuForm)
      if (nameOk(f.VisuName)) w.line(visuLine(o, f));
  }
  if (o.DeviceP) writeHardware(p, o, w);
  w.line(ps::kBlockEnd);
}

// The time and the random source come from the caller. The text is returned even if a line could
// not be written, so the caller has to look at ok, which may be null if the result does not
// matter.
std::string BuildProjectSource(Project& p, std::string_view fileName, bool scramble,
                               format::HeaderRandom& random, std::time_t now, bool* ok) {
  CountModuleSystems(p);
  format::ProjectSourceWriter out(scramble, random);
  WriteContext w{out, random};
  writeConfig(p, w, fileName, now);
  writeInit(p, w);
  writeTypeDefs(p, w);
  for (auto& me : p.ModulList) {
    TPSModul& m = *me.obj;
    w.line(ps::kModuleObjects + num(static_cast<long long>(m.DeviceList.size())));
    w.line(ps::module::ObjectsName + m.Name);
    // Objects that belong to a device are written here, grouped by module and in the order of its
    // device list.
    for (auto& d : m.DeviceList)
      if (d->ObjP) WriteObjectBlock(p, *d->ObjP, w);
    w.line(ps::kModuleObjectsEnd);
  }
  // Objects with a device were covered by the module loop, so only the others follow and none is
  // written twice. This relies on each such device standing in the list of a module.
  for (auto& oe : p.ObjList)
    if (!oe.obj->DeviceP) WriteObjectBlock(p, *oe.obj, w);
  writeModules(p, w);
  if (!p.UsrBMPList.empty()) {
    w.line(ps::kUserPictures);
    for (auto& e : p.UsrBMPList) w.line(ps::kUserPicture + (e.obj ? e.obj->s : e.text));
  }
  writePresenceSim(p, w);
  writeMacroTimes(p, w);
  if (!p.DebugList.empty()) {
    w.line(ps::kDebug);
    for (const std::string& d : p.DebugList) w.line(ps::kDebugEntry + d);
  }
  if (!p.GroupList.empty()) {
    w.line(ps::kGroups);
    for (const std::string& g : p.GroupList) w.line(ps::kGroupEntry + g);
  }
  writeSun(p, w);
  writeMail(p, w);
  if (p.Einst.MultiProjMode) WriteMultiProjectData(p, w);
  if (ok) *ok = w.ok;
  return out.finish();
}

}  // namespace model
