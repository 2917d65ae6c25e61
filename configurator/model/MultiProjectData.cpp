/*
 * Writes machine settings, window places, location and mail data of a project as "key=value" lines
 * and takes them back one line at a time. The writer makes one pass: first the settings, then the
 * global section with its "#" sub-sections. On loading, the caller hands lines of the first
 * section to ReadMultiProjectLine and lines of the second to ReadGlobalProjectLine, together with
 * the sub-section state it keeps between calls. Writer and reader share nothing but the key texts,
 * so a new setting has to be added to both.
 */
#include "configurator/model/MultiProjectData.h"

#include <functional>

#include "configurator/model/Fields.h"
#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TextHelpers.h"

namespace model {

namespace {

// A time counts as set once it holds something besides blanks and colons: "  :  :  " and an empty
// text are unset, "06:30:00" is set.
bool sunTimeSet(const std::string& t) {
  return t.find_first_not_of(" :") != std::string::npos;
}

// "21.5" and "21,5" both reach the parser as "21,5". Text that is no number gives 0 without an
// error, unlike the integer keys, which report a failure to the loader.
double realValue(const std::string& v) {
  std::string s = v;
  for (char& c : s)
    if (c == '.') c = ',';
  auto r = ParseFloatLocale(s);
  return r ? *r : 0;
}

}  // namespace

void WriteMultiProjectData(Project& p, WriteContext& w) {
  const TEinstData& e = p.Einst;
  const TMailData& m = p.MailData;
  const TAstroData& a = p.Astro;
  auto s = [&](const char* key, const std::string& v) { w.line(std::string(key) + "=" + v); };
  auto i = [&](const char* key, long long v) { w.line(std::string(key) + "=" + std::to_string(v)); };
  // A failed write is noted in w.ok and the remaining lines are still written, so the caller has
  // to look at w.ok afterwards.
  auto b = [&](const char* key, bool v) {
    if (!w.out.writeBoolKey(key, v)) w.ok = false;
  };
  auto r = [&](const char* key, double v) { w.line(std::string(key) + "=" + FloatToStrLocale(v)); };
  w.line("@MULTIPROJECTDATA");
  s("OWNIP", e.IPAdrOwn);
  i("OWNPORT", e.PortOwn);
  s("SAVECENTIP", e.SaveCentrIP);
  s("IPCENTR", e.IPCentr);
  b("SYSLOG", p.ProjectData.SysLog);
  s("CENTTYPENAME", e.CentTypeName);
  i("IWTOP", e.InfoWinTop);
  i("IWLEFT", e.InfoWinLeft);
  i("IWHEIGHT", e.InfoWinHeight);
  i("IWWIDTH", e.InfoWinWidth);
  i("EDTOP", e.EditWinTop);
  i("EDLEFT", e.EditWinLeft);
  i("EDHEIGHT", e.EditWinHeight);
  i("EDWIDTH", e.EditWinWidth);
  i("OBTOP", e.ObjWinTop);
  i("OBLEFT", e.ObjWinLeft);
  i("OBHEIGHT", e.ObjWinHeight);
  i("OBWIDTH", e.ObjWinWidth);
  i("MWTOP", e.MainWinTop);
  i("MWLEFT", e.MainWinLeft);
  i("VSCRX", e.VisuScreenX);
  i("VSCRY", e.VisuScreenY);
  b("IOLOG", e.IOLog);
  r("KVMAXTEMP", e.kavaMaxTemp);
  r("KVMINTEMP", e.kavaMinTemp);
  i("KVMANTDUR", e.kavamaxManTempDuration);
  const std::string& f = p.CurrentProjectFile;
  // Left out while the project has no file of its own: "NEU.SPG" is the name NewProject gives when
  // the project name is left blank.
  if (!f.empty() && f != "-" && f != "NEU.SPG") s("LOADFILE", f);
  if (!e.HeatProfs.empty()) s("HEATPROFS", e.HeatProfs);
  s("PLZ", a.PLZ);
  r("GEOLANG", a.GeoLang);
  r("GEOBREIT", a.GeoBreit);
  i("SUNRISEK", a.SunriseK);
  i("SUNSETK", a.SunsetK);
  // An unset sun time gets no line at all; on reading, the field then keeps whatever the Project
  // already holds.
  if (sunTimeSet(a.SunriseZ1)) s("SUNRISEZ1", a.SunriseZ1);
  if (sunTimeSet(a.SunriseZ2)) s("SUNRISEZ2", a.SunriseZ2);
  if (sunTimeSet(a.SunsetZ1)) s("SUNSETZ1", a.SunsetZ1);
  if (sunTimeSet(a.SunsetZ2)) s("SUNSETZ2", a.SunsetZ2);
  s("MailUser", m.UserName);
  s("MailPassw", m.Password);
  s("SMTP", m.SMTPServer);
  // Port 25 is expressed by the missing line. The reader sets no default, so the field must hold
  // 25 before loading starts for this to come back as 25.
  if (m.SMTPServerPort != 25) i("SMTPPort", m.SMTPServerPort);
  i("SMTPSSL", m.SSLIdx);
  b("SMTPAuth", m.Authenticate);
  s("SMTPAcc", m.SMTPKonto);
  s("SMTPPassw", m.SMTPPassw);
  s("MailAdr", m.MyMailAdress);
  s("SndAdr", m.CheckSendAdr);
  // The same value as under IPCENTR above. The reader puts both keys into IPCentr, so the later
  // line of the two decides.
  s("CENTIP", e.IPCentr);
  s("EXECIP", e.IPTaskR);
  i("EXECP", e.PortTaskR);
  s("IPCCZFHZ2000", e.IPFHZGatewayCCU);
  i("CENTTYPE", e.CentTypeIdx);
  b("DELOBJTTPC", e.DelObjTTPC);
  b("DELMACTTPC", e.DelMacTTPC);
  b("DELPSITTPC", e.DelPSiTTPC);
  b("DISABLEHDW", e.HardwareDisabled);
  b("OEXEC", e.OtherExecIP);
  if (!e.ComPort.empty()) s("COMPORT", e.ComPort);
  b("SAVEEXEVALS", e.SaveExeFile);
  b("SAVESPGCENT", e.SaveSPGOnCent);

  // Type definitions and default looks get their headings even when no lines follow; the two
  // interface lists get a heading only when they hold entries.
  w.line("@GLOBALPROJECTDATA");
  w.line("#TypDefs");
  for (const std::string& l : TypeDefLines(p)) w.line(l);
  w.line("#Defaults");
  for (const std::string& l : DefaultLookLines(p)) w.line(l);
  if (!p.HdwIfList.empty()) {
    w.line("#HIFList");
    for (auto& e2 : p.HdwIfList) w.line(GatewayLine(*e2.obj));
  }
  if (!p.FhzIfList.empty()) {
    w.line("#FHZ2000");
    for (auto& e2 : p.FhzIfList) w.line(FhzLine(e2.text, *e2.obj));
  }
}

void ClearInterfaceLists(Project& p) {
  p.HdwIfList.clear();
  p.FhzIfList.clear();
}

bool ReadMultiProjectLine(Project& p, const std::string& line) {
  TEinstData& e = p.Einst;
  TMailData& m = p.MailData;
  TAstroData& a = p.Astro;
  std::size_t eq = line.find('=');
  // A line without "=" is passed over as success, so it does not count as a line error.
  if (eq == std::string::npos) return true;
  std::string key = TrimLeadingBlanks(line.substr(0, eq));
  // A key that is still a lone blank after trimming is treated as an empty key.
  if (key.size() == 1 && key[0] == ' ') key.clear();
  std::string v = line;
  // v goes in as the whole line and is used as the value from here on. A line that does not match
  // is skipped without an error.
  if (!MatchKeyLine(key, v)) return true;
  auto text = [&](std::string& t) { t = v; };
  // The target is assigned only after the text has parsed. "OWNPORT=abc" therefore leaves PortOwn
  // as it was and returns false.
  auto integer = [&](int& t) {
    auto x = ParseInt(v);
    if (!x) return false;
    t = *x;
    return true;
  };
  // Exactly "TRUE" means true; any other text, "true", "1" and an empty value included, means
  // false and raises no error.
  auto truth = [&](bool& t) { t = v == "TRUE"; };
  // Keys are compared with their case, so MailUser or SMTPPort must be spelled alike here and in
  // the writer. The four sun times are cut to 8 characters, the length of "  :  :  "; shorter or
  // empty values pass unchanged, because substr from position 0 cannot throw.
  if (key == "OWNIP")
    text(e.IPAdrOwn);
  else if (key == "OWNPORT")
    return integer(e.PortOwn);
  else if (key == "SAVECENTIP")
    text(e.SaveCentrIP);
  else if (key == "IPCENTR" || key == "CENTIP")
    text(e.IPCentr);
  else if (key == "CENTTYPEIDX" || key == "CENTTYPE")
    return integer(e.CentTypeIdx);
  else if (key == "CENTTYPENAME")
    text(e.CentTypeName);
  else if (key == "EXECIP")
    text(e.IPTaskR);
  else if (key == "EXECP")
    return integer(e.PortTaskR);
  else if (key == "IPCCZFHZ2000")
    text(e.IPFHZGatewayCCU);
  else if (key == "COMPORT")
    text(e.ComPort);
  else if (key == "OEXEC")
    truth(e.OtherExecIP);
  else if (key == "DISABLEHDW")
    truth(e.HardwareDisabled);
  else if (key == "DELOBJTTPC")
    truth(e.DelObjTTPC);
  else if (key == "DELMACTTPC")
    truth(e.DelMacTTPC);
  else if (key == "DELPSITTPC")
    truth(e.DelPSiTTPC);
  else if (key == "SAVEEXEVALS")
    truth(e.SaveExeFile);
  else if (key == "SAVESPGCENT")
    truth(e.SaveSPGOnCent);
  else if (key == "IOLOG")
    truth(e.IOLog);
  else if (key == "SYSLOG")
    truth(p.ProjectData.SysLog);
  else if (key == "IWTOP")
    return integer(e.InfoWinTop);
  else if (key == "IWLEFT")
    return integer(e.InfoWinLeft);
  else if (key == "IWHEIGHT")
    return integer(e.InfoWinHeight);
  else if (key == "IWWIDTH")
    return integer(e.InfoWinWidth);
  else if (key == "EDTOP")
    return integer(e.EditWinTop);
  else if (key == "EDLEFT")
    return integer(e.EditWinLeft);
  else if (key == "EDHEIGHT")
    return integer(e.EditWinHeight);
  else if (key == "EDWIDTH")
    return integer(e.EditWinWidth);
  else if (key == "OBTOP")
    return integer(e.ObjWinTop);
  else if (key == "OBLEFT")
    return integer(e.ObjWinLeft);
  else if (key == "OBHEIGHT")
    return integer(e.ObjWinHeight);
  else if (key == "OBWIDTH")
    return integer(e.ObjWinWidth);
  else if (key == "MWTOP")
    return integer(e.MainWinTop);
  else if (key == "MWLEFT")
    return integer(e.MainWinLeft);
  else if (key == "VSCRX")
    return integer(e.VisuScreenX);
  else if (key == "VSCRY")
    return integer(e.VisuScreenY);
  else if (key == "KVMAXTEMP")
    e.kavaMaxTemp = realValue(v);
  else if (key == "KVMINTEMP")
    e.kavaMinTemp = realValue(v);
  else if (key == "KVMANTDUR")
    return integer(e.kavamaxManTempDuration);
  else if (key == "HEATPROFS")
    text(e.HeatProfs);
  else if (key == "LOADFILE") {
    // The stored path is the file this project was saved as on another
    // run; it never redirects where this project is saved next.
  } else if (key == "PLZ")
    text(a.PLZ);
  else if (key == "GEOLANG")
    a.GeoLang = realValue(v);
  else if (key == "GEOBREIT")
    a.GeoBreit = realValue(v);
  else if (key == "SUNRISEK")
    return integer(a.SunriseK);
  else if (key == "SUNSETK")
    return integer(a.SunsetK);
  else if (key == "SUNRISEZ1")
    a.SunriseZ1 = v.substr(0, 8);
  else if (key == "SUNRISEZ2")
    a.SunriseZ2 = v.substr(0, 8);
  else if (key == "SUNSETZ1")
    a.SunsetZ1 = v.substr(0, 8);
  else if (key == "SUNSETZ2")
    a.SunsetZ2 = v.substr(0, 8);
  else if (key == "MailUser")
    text(m.UserName);
  else if (key == "MailPassw")
    text(m.Password);
  else if (key == "SMTP")
    text(m.SMTPServer);
  else if (key == "SMTPPort")
    return integer(m.SMTPServerPort);
  else if (key == "SMTPSSL")
    return integer(m.SSLIdx);
  else if (key == "SMTPAuth")
    truth(m.Authenticate);
  else if (key == "SMTPAcc")
    text(m.SMTPKonto);
  else if (key == "SMTPPassw")
    text(m.SMTPPassw);
  else if (key == "MailAdr")
    text(m.MyMailAdress);
  else if (key == "SndAdr")
    text(m.CheckSendAdr);
  // Reached by text, truth and real values and also by unknown keys, so a file with keys this
  // reader does not know still loads.
  return true;
}

// '#' is the mark that opens a sub-section such as "#TypDefs". Since sub carries the current
// sub-section from one call to the next, lines must arrive in file order and with the same
// variable.
void ReadGlobalProjectLine(Project& p, const std::string& line, GlobalSubSection& sub) {
  ReadGlobalSectionLine(p, line, '#', sub);
}

}  // namespace model
