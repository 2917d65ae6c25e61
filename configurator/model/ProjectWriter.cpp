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
#include "format/ScrambleRule.h"
#include "format/UserPassword.h"

namespace devcode = format::devcode;

namespace model {

void WriteContext::line(std::string_view text) {
  if (!out.writeLine(LineText(text))) ok = false;
}

std::string LineText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string KeyLineValue(std::string_view value) {
  std::string s(value);
  if (!s.empty() && s.back() == ';') s += ';';
  return s;
}

std::string FieldName(std::string_view text, bool bar) {
  std::string s = LineText(text);
  for (char& c : s)
    if (c == ';' || (bar && c == '|')) c = '_';
  return s;
}

std::string ScrambleUserPasswordForLine(std::string_view password, format::HeaderRandom& random) {
  constexpr int lo = format::kPasswordKeyLow, hi = format::kPasswordKeyHigh;
  int start = random.inRange(lo, hi);
  for (int i = 0; i <= hi - lo; ++i) {
    auto key = static_cast<unsigned char>(lo + (start - lo + i) % (hi - lo + 1));
    if (key == ';') continue;
    std::string s = format::scrambleUserPassword(password, key);
    if (s.find(';') == std::string::npos && s.find(' ') == std::string::npos) return s;
  }
  return format::scrambleUserPassword(password, static_cast<unsigned char>(start));
}

namespace {

std::string num(long long v) {
  return std::to_string(v);
}
bool isSet(std::string_view s) {
  return !TrimBlanks(s).empty();
}
std::string b01(bool v) {
  return v ? "-1" : "0";
}
long long rounded(double v) {
  return std::llround(v);
}

std::string dateTimeText(std::time_t now) {
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d / %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// Project name of "VER=": the file name without folder and extension.
std::string projectNameOf(std::string_view fileName) {
  std::size_t slash = fileName.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

void keyIfSet(WriteContext& w, const char* key, const std::string& value) {
  if (isSet(value)) w.line(key + value);
}
void keyIfNotEmpty(WriteContext& w, const char* key, const std::string& value) {
  if (!value.empty()) w.line(key + value);
}

// SMS, VPN and app keys: in "@Config" for the engine, in "@Init" for this
// program's reader.
void writeServiceKeys(WriteContext& w, const TEinstData& e) {
  keyIfSet(w, "SMSCode=", e.SMSCode);
  keyIfSet(w, "VPNTOKEN=", e.VPNToken);
  keyIfSet(w, "VPNSUBDOMAIN=", e.VPNSubdomain);
  keyIfSet(w, "VPNSERVER=", e.VPNServer);
  keyIfNotEmpty(w, "APPUP1=", e.AppUserPassw);
}

int seconds(const std::string& timeText) {
  if (timeText == "Sonnenaufgang") return 90001;
  if (timeText == "Sonnenuntergang") return 90002;
  return TimeTextToSeconds(timeText);
}

void writeConfig(Project& p, WriteContext& w, std::string_view fileName, std::time_t now) {
  const TEinstData& e = p.Einst;
  w.line("@Config");
  w.line("VER=3;" + FieldName(projectNameOf(fileName)) + ";" + dateTimeText(now) + ";0;" + kProgramVersion +
         " / " + kReleaseStamp);
  w.line("HDWIP=" + e.IPCentr + ";" + e.IPTaskR + ";" + num(e.PortTaskR));
  if (e.SaveExeFile) {
    w.line("SAVEVAL=1");
    w.line("LIMSTART=" + num(e.RequestLimitStart));
  }
  if (e.NoHdwRequest) w.line("NOHDWREQ=1");
  writeServiceKeys(w, e);
  auto& groups = p.GroupList;
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const std::string& g) { return !isSet(g); }),
               groups.end());
  if (!groups.empty()) {
    std::string g;
    for (const std::string& name : groups) g += FieldName(name, true) + "|";
    w.line("GROUPS=" + g);
  }
  keyIfNotEmpty(w, "HEATPR=", e.HeatProfs);
  std::size_t hic = p.HdwIfList.size() + p.FhzIfList.size();
  if (hic > 0) w.line("HIC=" + num(static_cast<long long>(hic)));
  keyIfNotEmpty(w, "PFHIST=", e.CentPathHistory);
  if (p.ProjectData.UseSQLiteHist) w.line("SQLHIST=1");
  keyIfNotEmpty(w, "SQLADDR=", p.ProjectData.SQLiteIPAddr);
  keyIfNotEmpty(w, "PFWRITE=", e.CentPathWritefile);
  keyIfNotEmpty(w, "PUBHOLIS=", e.Feiertage);
  keyIfNotEmpty(w, "FREEDAYS=", e.FreieTage);
  w.line("SYSDEVS=" + p.SysDevsSummary);
  int n = 0;
  for (auto* list : {&p.HdwIfList, &p.FhzIfList})
    for (auto& i : *list) {
      const THdwInterface& h = *i.obj;
      w.line("HIF=" + num(n++) + ";" + FieldName(h.Name) + ";" + num(h.IType) + ";" + FieldName(h.IPAdr) +
             ";" + num(h.IPPort) + ";" + num(h.SysID) + ";" + FieldName(h.HdwAddr));
    }
  std::string com;
  int lan = 0, wlan = 0;
  for (auto& i : p.FhzIfList) {
    if (i.obj->IType == FhzKindPC) com = i.obj->HdwAddr;
    if (i.obj->IType == FhzKindLan) ++lan;
    if (i.obj->IType == FhzKindWLAN) ++wlan;
  }
  keyIfNotEmpty(w, "FHZ1XCOM=", com);
  if (lan > 0) w.line("FHZ2000CNT=" + num(lan));
  if (wlan > 0) w.line("FHZWLANCNT=" + num(wlan));
  if (!p.UserList.empty()) {
    w.line("USRCNT=" + num(static_cast<long long>(p.UserList.size())));
    for (auto& u : p.UserList)
      w.line("User=" + FieldName(u.text) + ";" + ScrambleUserPasswordForLine(u.obj->Passw, w.random) + ";" +
             FieldName(u.obj->Views));
    if (e.ShowPassw) w.line("ShowPassw=1");
  }
  if (e.kavaMaxTemp != 0) {
    w.line("KVMAXT=" + FormatTemperature(e.kavaMaxTemp));
    w.line("KVMINT=" + FormatTemperature(e.kavaMinTemp));
  }
  if (e.kavamaxManTempDuration != 0) w.line("KVMANTD=" + num(e.kavamaxManTempDuration));
}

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
          break;
        }
  }
  return count;
}

void writeInit(Project& p, WriteContext& w) {
  w.line("@Init");
  for (auto& v : p.ViewList) {
    const TViewInfo& view = *v.obj;
    w.line("View=" + FieldName(v.text) + ";" + num(view.Top) + ";" + num(view.Left) + ";" + num(view.Width) +
           ";" + num(view.Height) + ";" + FieldName(view.BitmapNam) + ";" + num(view.BKColor));
    if (const TListViewInfo* lv = view.ListInfoViewP.get()) {
      w.line("-Vals=" + num(lv->Top) + ";" + num(lv->Left) + ";" + num(lv->Width) + ";" + num(lv->ColCount) +
             ";" + num(lv->RowCount) + ";" + num(lv->RowHeight) + ";" + num(lv->FontSize) + ";" +
             num(lv->FontColor) + ";" + num(lv->FontStyle) + ";" + num(lv->BgColor) + ";" +
             FieldName(lv->FontName) + ";" + num(lv->Height));
      w.line("-ColsW=" + lv->ColsWidth);
      w.line("-Head=" + lv->Headlines);
      w.line("-ObjCnt=" + num(listViewObjectCount(p, *lv)));
      for (const std::string& o : lv->ObjectList) w.line("-Obj=" + o);
    }
  }
  const TProjectData& d = p.ProjectData;
  keyIfNotEmpty(w, "SM=", d.SabotageMacro);
  keyIfNotEmpty(w, "LM=", d.LowBatMacro);
  keyIfNotEmpty(w, "CM=", d.ComErrMacro);
  keyIfNotEmpty(w, "GE=", d.GeneralErrMacro);
  keyIfNotEmpty(w, "HS=", d.HistoryLevelObj);
  keyIfNotEmpty(w, "SL=", d.SysLogSwitch);
  keyIfNotEmpty(w, "SH=", d.MainSwitchHeating);
  keyIfNotEmpty(w, "SC=", d.MainSwitchCooling);
  const TEinstData& e = p.Einst;
  keyIfNotEmpty(w, "PRPA=", e.ProjPassw);
  writeServiceKeys(w, e);
  if (d.HistoryLevel > 0) w.line("Hist=" + num(d.HistoryLevel));
  if (d.SysLog) w.line("SysLog=1");
  if (p.PresenceSimObj) w.line("PSIMSW=" + p.PresenceSimObj->ObjNam);
}

void writeTypeDefs(Project& p, WriteContext& w) {
  w.line("@TYPEDEF");
  for (auto& t : p.TypDefList) {
    if (!t.obj) continue;
    std::string s = t.obj->s;
    for (int n = 1; DeleteKeyEntry(num(n) + "V:", s); ++n) {
    }
    w.line(s + ";MAX=" + num(CountTypeStates(t.obj->s)));
  }
  if (!p.Einst.PW[0].empty()) {
    for (int i = 0; i < 4; ++i) {
      std::string letter(1, static_cast<char>('A' + i));
      w.line("@XTP" + letter + "=" + p.Einst.PW[static_cast<std::size_t>(i)]);
      w.line("@XTC" + letter + "=" + num(p.Einst.PWCode[static_cast<std::size_t>(i)]));
    }
  }
}

void writeDevice(WriteContext& w, TDevice& d) {
  d.DevBez = d.ObjP->ObjDescr;
  w.line("DNam=" + d.DevNam);
  w.line("DONam=" + d.DevNam);
  w.line("DAR=" + num(d.HdwTyp));
  w.line("DON=" + num(d.OrdNo));
  w.line("DForm=" + num(d.FormatMsg));
  w.line("DFormD=" + num(d.FormatData));
  if (d.CreateSource != '\0' && d.CreateSource != ' ') w.line(std::string("CrtSrc=") + d.CreateSource);
  keyIfNotEmpty(w, "DVTypeCode=", d.TypeCode);
  keyIfNotEmpty(w, "Method=", d.Method);
  keyIfNotEmpty(w, "DevStates=", d.DevStates);
  keyIfNotEmpty(w, "DValType=", d.ValueType);
  w.line("DID=" + num(d.DevID));
  w.line("DCode=" + num(d.DevCode));
  w.line("DBez=" + d.DevBez);
  keyIfNotEmpty(w, "DLoc=", d.Location);
  keyIfSet(w, "DZInfo=", d.ZInfo);
  if (d.IDataCount > 0) {
    w.line("IDC=" + num(d.IDataCount));
    std::string v;
    for (int i = 0; i < d.IDataCount; ++i)
      v += num(static_cast<std::size_t>(i) < d.IData.size() ? d.IData[static_cast<std::size_t>(i)] : 0) + ";";
    w.line("IDD=" + v);
  }
  keyIfNotEmpty(w, "DVTyp=", d.ValueType);
  if (d.XMLType > 0) w.line("XMLType=" + num(d.XMLType));
  keyIfNotEmpty(w, "DVMuMo=", d.MultiMode);
  keyIfNotEmpty(w, "DVNam=", d.ValueName);
  w.line("DSY=" + num(d.SysID));
  keyIfNotEmpty(w, "EH=", d.ExtHdwInfo);
  w.line("BTY=" + num(d.BusTyp));
  w.line("DAT=" + num(d.AdrTyp));
  w.line("DAA=" + num(d.Adr.AAdr));
  w.line("DLT=" + num(d.Adr.LeitgNr));
  for (int i = 0; i < 4; ++i)
    if (d.Adr.Adr[static_cast<std::size_t>(i)] != 0)
      w.line("DAdr" + num(i + 1) + "=" + num(d.Adr.Adr[static_cast<std::size_t>(i)]));
  w.line("DHI=" + d.HdwInterf);
  w.line("DAS=" + d.AdrS);
  keyIfNotEmpty(w, "DASO=", d.AdrSOutput);
  keyIfNotEmpty(w, "DIPA=", d.IPAddr);
  if (d.IPPort != 0) w.line("DIPP=" + num(d.IPPort));
  keyIfNotEmpty(w, "POSS=", d.HdwPoss);
  if (d.HdwDetail != ' ' && d.HdwDetail != '\0') w.line(std::string("DET=") + d.HdwDetail);
}

void writeModules(Project& p, WriteContext& w) {
  if (p.ModulList.empty()) return;
  w.line("@Module");
  for (auto& me : p.ModulList) {
    TPSModul& m = *me.obj;
    w.line("MName=" + m.Name);
    w.line("MDescr=" + m.Bez);
    w.line("MTyp=" + m.ModTyp);
    w.line("MResNam=" + m.ResName);
    w.line("MCntDev=" + num(m.CntDev));
    w.line("MID=" + num(m.ModID));
    w.line("EPGM=" + m.EditPgm);
    w.line("MIDSTR=" + m.ModIDStr);
    w.line("MMod=" + num(m.AktModus));
    w.line("MSysT=" + num(m.SysID));
    w.line("MHdwI=" + m.HdwInterf);
    w.line("MAdrS=" + m.AdrS);
    w.line("MIPPort=" + num(m.IPPort));
    w.line("ZInfo=" + num(m.ZInfo));
    w.line("SerNo=" + m.SerNo);
    if (isSet(m.IPAdr)) {
      w.line("IPAddr=" + m.IPAdr);
      w.line("IPPort=" + num(m.IPPort));
    }
    w.line("@Device");
    for (auto& d : m.DeviceList) {
      if (!d->ObjP) {
        p.prompt().error("Datenfehler - Kein Objektbezug f\xFCr Ger\xE4t " + d->DevNam);
        continue;
      }
      writeDevice(w, *d);
    }
    w.line("@ModNext");
  }
  w.line("@C");
}

void writePresenceSim(Project& p, WriteContext& w) {
  if (p.AnwSimList.empty()) return;
  w.line("@AnwSimStr");
  for (const std::string& e : p.AnwSimList) w.line("AS=" + KeyLineValue(e));
  w.line("@PS");
  for (const std::string& e : p.AnwSimList) {
    TPSObj* o = p.ObjList.find(GetSemiField(4, e));
    if (!o) continue;
    auto when = [](const std::string& t) {
      std::string u = UpperText(t);
      if (u == "SONNENAUFGANG") return 90001;
      if (u == "SONNENUNTERGANG") return 90002;
      return TimeTextToSeconds(t);
    };
    std::string f3 = GetSemiField(3, e), f5 = GetSemiField(5, e), f7 = GetSemiField(7, e);
    int value = o->ObjArt == 'U' ? GetTypeStateIndex(o->TypInfo, f5) : StrToIntTolerant(f5, 0);
    w.line(num(WeekdayMask(GetSemiField(1, e))) + ";" + num(when(GetSemiField(2, e))) + ";" +
           num(f3.empty() ? -1 : when(f3)) + ";" + o->ObjNam + ";" + num(value) + ";" +
           num(TimeTextToSeconds(GetSemiField(6, e))) + ";" + num(f7.empty() ? -1 : TimeTextToSeconds(f7)));
  }
  w.line("@/PS");
}

void writeMacroTimes(Project& p, WriteContext& w) {
  if (p.MakroTimeList.empty()) return;
  w.line("@MakroTimeTable");
  for (const std::string& e : p.MakroTimeList) w.line("MT=" + KeyLineValue(e));
  w.line("@MAT");
  for (const std::string& e : p.MakroTimeList)
    w.line(num(WeekdayMask(GetSemiField(1, e))) + ";" + num(seconds(GetSemiField(2, e))) + ";" +
           GetSemiField(3, e));
  w.line("@/MAT");
}

// A sun time as seconds, or nothing when it is unset.
bool sunSeconds(const std::string& t, int& out) {
  std::string s = t;
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == ':'; }), s.end());
  if (s.empty()) return false;
  out = TimeTextToSeconds(t);
  return out > 0 || TrimBlanks(t).rfind("00:00", 0) == 0;
}

void writeSun(Project& p, WriteContext& w) {
  const TAstroData& a = p.Astro;
  w.line("@SUN");
  w.line("LE=" + FloatToStrLocale(a.GeoLang));
  w.line("WI=" + FloatToStrLocale(a.GeoBreit));
  if (a.SunriseK != 0) w.line("RK=" + num(a.SunriseK));
  if (a.SunsetK != 0) w.line("SK=" + num(a.SunsetK));
  int s = 0;
  if (sunSeconds(a.SunriseZ1, s)) w.line("RF=" + num(s));
  if (sunSeconds(a.SunriseZ2, s)) w.line("RS=" + num(s));
  if (sunSeconds(a.SunsetZ1, s)) w.line("SF=" + num(s));
  if (sunSeconds(a.SunsetZ2, s)) w.line("SS=" + num(s));
  w.line("@E");
}

void writeMail(Project& p, WriteContext& w) {
  const TMailData& m = p.MailData;
  w.line("@CDATB");
  w.line("&MD");
  w.line("SMS=" + m.SMTPServer);
  keyIfSet(w, "US=", m.UserName);
  keyIfSet(w, "PW=", m.Password);
  w.line("SMP=" + num(m.SMTPServerPort));
  w.line("SSL=" + num(m.SSLIdx));
  if (!m.Authenticate) w.line("SMA=0");
  keyIfSet(w, "USS=", m.SMTPKonto);
  keyIfSet(w, "PWS=", m.SMTPPassw);
  keyIfSet(w, "MA=", m.MyMailAdress);
  w.line("&END");
  w.line("@CDATE");
}

// Time-table value prepared for the compiler.
std::string timeTableValue(const TPSObj& o, const std::string& entry) {
  std::string raw = GetSemiField(1, entry);
  if (o.ValCode > 40000) {
    if (raw == "an") return num(rounded(o.maxVal));
    if (raw == "aus") return num(rounded(o.minVal));
    std::string v = raw;
    if (std::size_t p = v.find("Stufe"); p != std::string::npos) v.erase(p, 5);
    return v;
  }
  std::string v = raw;
  if (std::size_t c = v.find(','); c != std::string::npos) v[c] = '.';
  std::string t = TrimBlanks(v);
  switch (o.ValCode) {
    case 2:
      return t == "aus" ? "0" : "1";
    case 5:
      return t == "schliessen" || t == "verriegelt" ? "1" : "0";
    case 6:
      if (t == "schliessen") return num(rounded(o.maxVal) - 1);
      if (t ==
          "\xF6"
          "ffnen")
        return "0";
      return num(GetTypeStateIndex(o.TypInfo, t));
    default:
      return o.ObjArt == 'U' ? num(GetTypeStateIndex(o.TypInfo, t)) : v;
  }
}

std::string variableLine(const Project& p, const std::string& entry) {
  std::string type = GetSemiField(2, entry), start = GetSemiField(3, entry);
  std::string code, prepared;
  int typeIndex = p.TypDefList.indexOf(type);
  if (typeIndex >= 0) {
    code = num(typeIndex);
    prepared = num(GetTypeStateIndex(p.TypDefList[static_cast<std::size_t>(typeIndex)].obj->s, start));
  } else if (type == "Zahl") {
    std::string v = start;
    if (std::size_t c = v.find(','); c != std::string::npos) v[c] = '.';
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
  std::string line = "*V=" + entry + code;
  if (!prepared.empty()) line += ";" + prepared;
  return line;
}

std::string visuLine(const TPSObj& o, const TVisuForm& f) {
  std::string l = f.VisuName + ";" + std::string(1, f.VisuType) + ";" + b01(f.NoInput);
  bool panel = false, font = false;
  auto add = [&](const char* key, const std::string& v) { l += std::string(";") + key + "=" + v; };
  if (o.ObjArt == 'U') {
    add("UF", num(f.OutForm));
    add("IN", num(f.ScreenInputKind));
    if (f.VisuType == 'I')
      add("ST", b01(f.Stretch));
    else
      font = true;
    if (!f.TypInfoB.empty()) {
      std::string si = f.TypInfoB;
      for (char& c : si)
        if (c == ';') c = '~';
      add("SI", si);
    } else {
      panel = font = true;
    }
  } else if (o.ObjArt == 'N' && o.ObjTyp != "Jalousie" && o.ObjTyp != "JaloLam") {
    add("NF", num(f.OutKindNumIdx));
    add("VF", num(f.OutValIdx));
  } else if (o.ObjArt == 'S') {
    add("CC", num(f.PanelChars));
    add("RC", num(f.PanelRows));
    panel = font = true;
  } else if (o.ObjArt == 'B') {
    add("ST", b01(f.Stretch));
    panel = font = true;
  }
  char k = f.VisuType;
  if (k == 'P' || k == 'Q') {
    panel = font = true;
  } else if (k == 'G') {
    add("GD", num(f.GgeDir));
    add("CH", num(f.BarColorHigh));
    add("SV", num(f.BarColorSwitchVal));
    add("NV", b01(f.NoValue));
    panel = font = true;
  } else if (k == 'R') {
    add("GD", num(f.GgeDir));
    add("NV", b01(f.NoValue));
    panel = font = true;
  } else if (k == 'D' || k == 'J' || k == 'X' || k == 'Y') {
    add("NV", b01(f.NoValue));
    panel = font = true;
  }
  if (panel) {
    add("NH", b01(f.NoHeadline));
    add("OS", b01(f.Panel.Border));
    add("PC", num(f.Panel.Color));
    add("BI", num(f.Panel.BevelInnerIdx));
    add("BO", num(f.Panel.BevelOuterIdx));
    add("BW", num(f.Panel.BevelWidth));
    add("OW", num(f.Panel.BorderWidth));
    add("CL", num(f.BarColor));
    if (k == 'R' || k == 'D' || k == 'J' || k == 'X' || k == 'Y') add("ST", b01(f.Stretch));
  }
  if (font) {
    if (!f.FontHead.Name.empty()) {
      add("HN", FieldName(f.FontHead.Name));
      add("HS", num(f.FontHead.Size));
      add("HC", num(f.FontHead.Color));
      add("HY", num(f.FontHead.StyleByte));
    }
    if (!f.FontVal.Name.empty()) {
      add("VN", FieldName(f.FontVal.Name));
      add("VS", num(f.FontVal.Size));
      add("VC", num(f.FontVal.Color));
      add("VY", num(f.FontVal.StyleByte));
    }
  }
  return l;
}

void writeHardware(Project& p, const TPSObj& o, WriteContext& w) {
  const TDevice& d = *o.DeviceP;
  w.line("@HDW");
  int hi = p.HdwIfList.indexOf(d.HdwInterf);
  if (hi >= 0) {
    w.line("II=" + num(hi));
  } else if (d.SysID == SysFHZ) {
    if (THdwInterface* f = p.FhzIfList.find(d.HdwInterf)) w.line("II=" + num(f->IType - 2000));
  }
  w.line("AD=" + d.AdrS);
  keyIfNotEmpty(w, "ADO=", d.AdrSOutput);
  if (d.IPPort != 0) w.line("IPP=" + num(d.IPPort));
  w.line("AT=" + num(d.AdrTyp));
  w.line("HD=" + num(d.FormatData));
  w.line("ND=" + num(d.ModulP ? d.ModulP->CntDev : 0));
  keyIfNotEmpty(w, "MD=", d.Method);
  keyIfNotEmpty(w, "DS=", d.DevStates);
  w.line("VK=" + d.ValueType);
  if (d.XMLType > 0) w.line("XT=" + num(d.XMLType));
  w.line("SY=" + num(d.SysID));
  w.line("BT=" + num(d.BusTyp));
  w.line("DI=" + num(d.DevID));
  keyIfNotEmpty(w, "ODLoc=", d.Location);
  if (isSet(d.ZInfo)) w.line("EI=" + UpperText(d.ZInfo));
  keyIfNotEmpty(w, "EH=", d.ExtHdwInfo);
  if (d.IDataCount > 0) {
    w.line("IC=" + num(d.IDataCount));
    for (int n = 1; n <= d.IDataCount; ++n)
      w.line("ID" + num(n) + "=" +
             num(static_cast<std::size_t>(n - 1) < d.IData.size() ? d.IData[static_cast<std::size_t>(n - 1)]
                                                                  : 0));
  }
}

}  // namespace

void WriteObjectBlock(Project& p, TPSObj& o, WriteContext& w) {
  if (!isSet(o.ObjNam)) return;
  if (o.ObjArt == 'U') {
    if (o.TypInfo.size() > 3) o.maxVal = CountTypeStates(o.TypInfo);
    if (o.maxVal < 1) o.maxVal = 1;
  }
  if (o.ObjArt == 'N') {
    std::size_t c = o.StartVal.find(',');
    if (c == std::string::npos) c = o.StartVal.find('.');
    o.Format = c == std::string::npos ? 0 : static_cast<int>(o.StartVal.size() - c - 1);
  }
  if (o.TimeTabList && !o.TimeTabList->empty() && o.SysVars.find("Zeittabelle") == std::string::npos)
    o.SysVars += "Zeittabelle&4&1&0&1&";
  if (devcode::startsAsReal(o.DevCode)) o.StartVal = "0.0";
  o.Groups.erase(
      std::remove_if(o.Groups.begin(), o.Groups.end(), [](const std::string& g) { return !isSet(g); }),
      o.Groups.end());

  w.line("@Object=" + FieldName(o.ObjNam) + (o.Used ? "" : ";UNU=1;"));
  w.line("OD=" + o.ObjDescr);
  keyIfSet(w, "VU=", o.VUnit);
  keyIfSet(w, "TC=", o.TypeCode);
  keyIfSet(w, "LO=", o.Location);
  keyIfSet(w, "RC=", o.RoomCode);
  w.line(std::string("OK=") + o.ObjArt);
  w.line("OF=" + num(o.Format));
  keyIfNotEmpty(w, "OTI=", o.TypInfo);
  keyIfNotEmpty(w, "OSI=", o.TypInfoB);
  w.line("OT=" + o.ObjTyp);
  if (isSet(o.StartVal)) {
    w.line("SV=" + (o.ObjArt == 'U' ? num(GetTypeStateIndex(o.TypInfo, o.StartVal)) : o.StartVal));
    w.line("SVS=" + o.StartVal);
  }
  w.line("EXE=" + num(o.ExecEvent));
  keyIfSet(w, "VOC=", o.VoiceComand);
  w.line("OEdtPg=" + num(o.EditPgm));
  if (o.InternObj != 0) w.line("INO=" + num(o.InternObj));
  w.line("ON=" + num(o.OrdNo));
  w.line("HWC=" + num(o.HdwConfirm));
  if (o.ValCode != 0) w.line("OVC=" + num(o.ValCode));
  if (o.DevCode != 0) w.line("ODC=" + num(o.DevCode));
  if (o.MainP) w.line("OMO=" + o.MainP->ObjNam);
  keyIfSet(w, "OSV=", o.SysVars);
  if (o.StatusCheck) w.line("STQ=1");
  if (o.SendAssign) w.line("SNA=1");
  if (o.VoiceControl) w.line("VCO=1");
  if (o.Unvisible) w.line("VIS=0");
  if (o.NotActive) w.line("ONA=1");
  if (o.DoBeep) w.line("BEE=1");
  if (o.History) w.line("HIS=1");
  if (o.EditChanged) w.line("EDC=1");
  w.line("ALLV=" + FloatToStrLocale(o.AllVal));
  w.line("BI=" + num(o.BitInfos));
  if (o.minVal != 0) w.line("MIV=" + num(rounded(o.minVal)));
  if (o.maxVal != kUnboundedMax) w.line("MAV=" + num(rounded(o.maxVal)));
  if (o.HdwTyp > 0) w.line("HWT=" + num(o.HdwTyp));
  if (o.HdwKind >= 0) w.line("HWK=" + num(o.HdwKind));
  w.line("ETI=" + num(o.ExecTime));
  if (o.VisuType != ' ' && o.VisuType != '\0') w.line(std::string("VIT=") + o.VisuType);
  keyIfNotEmpty(w, "EXI=", o.ExtInfo);
  w.line("#CREATE");
  bool anyStatement = std::any_of(o.AnwList.begin(), o.AnwList.end(),
                                  [](const std::string& l) { return l.size() > 1 && isSet(l.substr(1)); });
  if (anyStatement)
    for (const std::string& l : o.AnwList) w.line("*P=" + (l.size() > 1 ? l.substr(1, 4096) : std::string()));
  for (const std::string& v : o.VarList) w.line(variableLine(p, v));
  std::string sys = o.SysVars;
  for (int i = 1;; ++i) {
    std::string f = GetSemiField(i, sys);
    if (f.empty()) break;
    for (char& c : f)
      if (c == '&') c = ';';
    w.line("*S=" + f);
  }
  if (!o.Groups.empty()) {
    w.line("&GR=" + num(static_cast<long long>(o.Groups.size())));
    for (const std::string& g : o.Groups) w.line("*G=" + g);
  }
  if (o.TimeTabList) {
    for (const std::string& e : *o.TimeTabList) w.line("*TT=" + e);
    for (const std::string& e : *o.TimeTabList)
      w.line("*T=" + timeTableValue(o, e) + ";" + num(WeekdayMask(GetSemiField(2, e))) + ";" +
             num(seconds(GetSemiField(3, e))) + ";" + num(TimeTextToSeconds(GetSemiField(4, e))));
  }
  for (const std::string& n : o.Note) w.line("*Note=" + n);
  auto nameOk = [](const std::string& s) { return !s.empty() && s.size() <= 32; };
  if (!o.Plan.empty()) {
    w.line("@Plan");
    for (const TPlan& pl : o.Plan)
      if (nameOk(pl.Name))
        w.line(FieldName(pl.Name) + ";" + FieldName(pl.VisuName) + ";" + num(pl.Left) + ";" + num(pl.Top) +
               ";" + num(pl.Width) + ";" + num(pl.Height));
  }
  if (!o.VisuForm.empty()) {
    w.line("@Visu");
    for (const TVisuForm& f : o.VisuForm)
      if (nameOk(f.VisuName)) w.line(visuLine(o, f));
  }
  if (o.DeviceP) writeHardware(p, o, w);
  w.line("@C");
}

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
    w.line("@SMDO=" + num(static_cast<long long>(m.DeviceList.size())));
    w.line("MDONAM=" + m.Name);
    for (auto& d : m.DeviceList)
      if (d->ObjP) WriteObjectBlock(p, *d->ObjP, w);
    w.line("@EMDO");
  }
  for (auto& oe : p.ObjList)
    if (!oe.obj->DeviceP) WriteObjectBlock(p, *oe.obj, w);
  writeModules(p, w);
  if (!p.UsrBMPList.empty()) {
    w.line("@UsrBMPDefs");
    for (auto& e : p.UsrBMPList) w.line(" PicDef=" + (e.obj ? e.obj->s : e.text));
  }
  writePresenceSim(p, w);
  writeMacroTimes(p, w);
  if (!p.DebugList.empty()) {
    w.line("@Debug");
    for (const std::string& d : p.DebugList) w.line(" Debug=" + d);
  }
  if (!p.GroupList.empty()) {
    w.line("@ObjGroups");
    for (const std::string& g : p.GroupList) w.line("Group=" + g);
  }
  writeSun(p, w);
  writeMail(p, w);
  if (p.Einst.MultiProjMode) WriteMultiProjectData(p, w);
  if (ok) *ok = w.ok;
  return out.finish();
}

}  // namespace model
