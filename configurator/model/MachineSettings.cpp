/*
 * Moves machine-bound settings between the project object and the settings stores: program
 * options, location and sun times, mail account, editor font and the connection to the central.
 * ReadSettingsFromRegistry fills p.Einst and related fields and ends with ReadConnectionRegistry;
 * SaveSettingsToRegistry writes them back and ends with WriteConnectionRegistry. Reading falls
 * back to older keys when the current one has no file, while writing goes to the current keys. A
 * setting that is both read and written needs the same key name and value form on both sides.
 */
#include "configurator/model/MachineSettings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "configurator/model/ProjectFiles.h"
#include "configurator/model/TextHelpers.h"
#include "platform/SettingsStore.h"
#include "platform/UserDataFolder.h"
#include "platform/UserSecret.h"

namespace model {

namespace {

using platform::SettingsStore;

constexpr const char* kInitAll = "k-varenta\\INITALL";
// The two kOld keys are only read, and only when the current key has no file yet.
constexpr const char* kOldInitAll = "OrvantiumTK\\INITALL";
constexpr const char* kAstro = "k-varenta\\ASTRO";
constexpr const char* kEmail = "k-varenta\\EMAIL";
constexpr const char* kEditFont = "k-varenta\\EDITFONT";
constexpr const char* kConnection = "central\\CONNECTION";
constexpr const char* kOldConnection = "Tessavin\\CONNECTION";
constexpr const char* kCentralSettings = "central\\SETTINGS";
constexpr const char* kTransferFiles = "TaskrunnerWin\\FILES";
constexpr const char* kWebServer = "WEBSERVERTK\\INITALL";

// A store object can be there without a file; this asks for the file itself, which decides on the
// fallback to old keys and on whether optional stores are touched.
bool exists(const SettingsStore& s) {
  return s.valid() && std::filesystem::exists(s.filePath());
}

int readInt(const SettingsStore& s, const char* name, int def) {
  return static_cast<int>(s.readInteger(name, def));
}

// The whole text must be a number: "13.4" gives 13.4, while "13.4x" or an empty text gives def.
// strtod uses the C locale's decimal sign, as snprintf in writeReal does, so both sides need the
// same locale.
double readReal(const SettingsStore& s, const char* name, double def) {
  if (!s.contains(name)) return def;
  std::string v = s.readString(name, "");
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  return end && *end == '\0' && !v.empty() ? d : def;
}

// The shortest form that reads back as the same number ("13.4", not
// "13.400000000000000355").
void writeReal(SettingsStore& s, const char* name, double v) {
  char buf[40];
  // 17 digits are enough for any finite double, but fewer often do: 0.1 already reads back from 15
  // digits as "0.1", whereas 0.1 + 0.2 needs all 17 and becomes "0.30000000000000004".
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  s.writeString(name, buf);
}

// A lone backslash counts as no folder, so callers fall back to their default.
std::string folderValue(const SettingsStore& s, const char* name) {
  std::string v = s.readString(name, "");
  return v == "\\" ? std::string() : v;
}

std::string readSecret(const SettingsStore& s, const char* name) {
  auto v = platform::unprotectText(s.readString(name, ""));
  return v ? *v : std::string();
}

// An empty password is stored as empty text without protection. When protectText fails the entry
// is removed, so the next read gives an empty password.
void writeSecret(SettingsStore& s, const char* name, const std::string& plain) {
  if (plain.empty()) {
    s.writeString(name, "");
    return;
  }
  if (auto v = platform::protectText(plain))
    s.writeString(name, *v);
  else
    s.remove(name);  // never store it in the clear
}

// Accepts both kinds of slash: "C:\SPG\Haus.SPG" becomes "Haus.KEX".
std::string transferFileName(const std::string& projectFile) {
  std::size_t slash = projectFile.find_last_of("/\\");
  std::string name = slash == std::string::npos ? projectFile : projectFile.substr(slash + 1);
  return WithoutExtension(name) + ".KEX";
}

// FILEPATH gets the folder setting as entered, which may be empty, not the folder ProjectsFolder
// makes of it.
void writeTransferFiles(Project& p) {
  SettingsStore f(kTransferFiles);
  f.writeString("TRANSFILE", transferFileName(p.CurrentProjectFile));
  f.writeString("FILEPATH", p.Einst.SysLibDAT);
  f.save();
}

bool sunTimeSet(const std::string& t) {
  return t != kEmptyTimeMask && !TrimBlanks(t).empty();
}

}  // namespace

// Creates the folder if it is missing. Errors land in ec and are ignored, so the returned path may
// name a folder that does not exist.
std::string DefaultProjectsFolder() {
  const std::string folder = platform::userDataFolder("Orvantium") + "SPG";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::string ProjectsFolder(const std::string& setting) {
  return TrimBlanks(setting).empty() ? DefaultProjectsFolder() : setting;
}

// Order matters here: DataFolder has to be known before the last project file is looked up in it,
// and ReadConnectionRegistry comes last because a stored EXECC overrides TaskRInCent and
// CentTypeIdx. Missing entries get the default given with each key.
void ReadSettingsFromRegistry(Project& p) {
  TEinstData& e = p.Einst;
  for (std::string* s :
       {&e.SysLibBMP, &e.SysLibDAT, &e.PaintPath, &e.ProjPassw, &e.HeatProfs, &e.CentPathHistory,
        &e.CentPathWritefile, &e.CentTypeName, &e.VPNToken, &e.VPNSubdomain, &e.VPNServer})
    s->clear();
  SettingsStore init(kInitAll);
  if (!exists(init)) {
    SettingsStore old(kOldInitAll);
    if (exists(old)) init = old;
  }
  e.SysLibBMP = folderValue(init, "DIRBMP");
  p.BitmapFolder = TrimBlanks(e.SysLibBMP).empty() ? p.ProgramFolder + "BMP" : e.SysLibBMP;
  // Stays empty when the stored release equals kReleaseText or none is stored; otherwise it keeps
  // the earlier text while the store moves on to the new one.
  p.ChangedRelease.clear();
  SettingsStore main(kInitAll);
  if (init.contains("REL")) {
    std::string rel = init.readString("REL", "");
    if (rel != kReleaseText) {
      p.ChangedRelease = rel;
      main.writeString("REL", kReleaseText);
    }
  } else {
    main.writeString("REL", kReleaseText);
  }
  main.save();
  // Only the presence of FIRSTRUN counts, not its value: SaveSettingsToRegistry writes false, and
  // from then on the run is no longer the first.
  p.FirstProgramRun = !init.contains("FIRSTRUN");
  if (!p.FirstProgramRun) e.PaintPath = init.readString("PAINTPATH", "");
  if (init.contains("HEATPROFS")) e.HeatProfs = init.readString("HEATPROFS", "");
  e.SysLibDAT = folderValue(init, "DIRDAT");
  // SysLibDAT keeps the raw setting and DataFolder the resolved path, so saving does not turn the
  // default folder into a fixed setting.
  p.DataFolder = ProjectsFolder(e.SysLibDAT);
  e.IPAdrOwn = init.readString("OWNIP", "");
  e.PortOwn = readInt(init, "OWNPORT", 3101);
  e.CentTypeCount = readInt(init, "CENTTYPECNT", 0);
  e.CentTypeName.clear();
  e.CentTypeIdx = -1;
  // A stored type name takes precedence; the index CENTTYPE is read just for stores that have no
  // name. The name "PC" sets TaskRInCent to false, other names set it to true.
  if (init.contains("CENTTYPENAME")) {
    e.CentTypeName = init.readString("CENTTYPENAME", "");
    e.TaskRInCent = e.CentTypeName != "PC";
  } else if (init.contains("CENTTYPE")) {
    e.CentTypeIdx = readInt(init, "CENTTYPE", -1);
    // The last entry of the type list gives false: with a count of 3, index 2 compares 3 with 3,
    // while index 0 compares 3 with 1 and gives true.
    e.TaskRInCent = e.CentTypeCount != e.CentTypeIdx + 1;
  }
  e.GridSize = readInt(init, "GRIDSIZE", 0);
  e.SaveCentrIP = init.readString("SAVECENTIP", "");
  e.ExternHdw = init.readBool("CONHDW", false);
  e.ShowHint = init.readBool("SHOWHINT", false);
  p.ProjectData.SysLog = init.readBool("SYSLOG", false);
  e.MultiProjMode = init.readBool("MULTIPROJ", false);
  e.NoHdwRequest = init.readBool("NOHDWREQ", false);
  e.ShowUnvisibleObjInLayout = init.readBool("SHOWUNVISOBJ", false);
  e.MenMakroMan = init.readBool("MENMAKROMAN", false);
  p.ProjectData.HistoryLevel = readInt(init, "HIST", 0);
  p.ProjectData.UseSQLiteHist = init.readBool("SQLHIST", false);
  p.ProjectData.SQLiteIPAddr = init.readString("SQLADDR", "");
  e.MainVorne = init.readBool("MAINF", false);
  e.AutoLoad = init.readBool("AUTOLOAD", true);
  e.Autostart = init.readBool("AUTOSTART", false);
  e.AutoSave = init.readBool("AUTOSAVE", false);
  e.ShowUnused = init.readBool("SHOWUNUSED", false);
  e.AutoSaveMinutes = readInt(init, "AUTOSAVEMIN", 15);
  e.RequestLimitStart = readInt(init, "REQLIMSTART", 1);
  e.SaveFilesCount = readInt(init, "AUTOSAVECOUNT", 1);
  e.InfoWinTop = readInt(init, "IWTOP", -1);
  e.InfoWinLeft = readInt(init, "IWLEFT", -1);
  e.InfoWinWidth = readInt(init, "IWWIDTH", -1);
  e.InfoWinHeight = readInt(init, "IWHEIGHT", -1);
  e.EditWinTop = readInt(init, "EDTOP", -1);
  e.EditWinLeft = readInt(init, "EDLEFT", -1);
  e.EditWinWidth = readInt(init, "EDWIDTH", -1);
  e.EditWinHeight = readInt(init, "EDHEIGHT", -1);
  e.ObjWinTop = readInt(init, "OBTOP", -1);
  e.ObjWinLeft = readInt(init, "OBLEFT", -1);
  e.ObjWinWidth = readInt(init, "OBWIDTH", -1);
  e.ObjWinHeight = readInt(init, "OBHEIGHT", -1);
  e.MainWinTop = readInt(init, "MWTOP", -1);
  e.MainWinLeft = readInt(init, "MWLEFT", -1);
  e.VisuScreenX = readInt(init, "VSCRX", 0);
  e.VisuScreenY = readInt(init, "VSCRY", 0);
  e.IOLog = init.readBool("IOLOG", false);
  e.kavaMaxTemp = readReal(init, "KVMAXTEMP", 0);
  e.kavaMinTemp = readReal(init, "KVMINTEMP", 0);
  e.kavamaxManTempDuration = readInt(init, "KVMANTDUR", 0);
  e.LastUpdateCheck = readInt(init, "LUC", 0);
  // A file already set by the caller is kept. Otherwise LOADFILE is tried as it stands and then
  // inside DataFolder; when neither exists the name is cleared, so no missing file is passed on.
  if (p.CurrentProjectFile.empty()) {
    p.CurrentProjectFile = init.readString("LOADFILE", "");
    if (!p.CurrentProjectFile.empty() && !std::filesystem::exists(p.CurrentProjectFile)) {
      std::string inData = p.DataFolder + "/" + p.CurrentProjectFile;
      p.CurrentProjectFile = std::filesystem::exists(inData) ? inData : std::string();
    }
  }

  SettingsStore astro(kAstro);
  TAstroData& a = p.Astro;
  a.PLZ = astro.readString("PLZ", "");
  a.GeoLang = readReal(astro, "GEOLANG", 10.5);
  a.GeoBreit = readReal(astro, "GEOBREIT", 51.5);
  a.SunriseK = readInt(astro, "SUNRISEK", 0);
  a.SunsetK = readInt(astro, "SUNSETK", 0);
  a.SunriseZ1 = astro.readString("SUNRISEZ1", "").substr(0, 8);
  a.SunriseZ2 = astro.readString("SUNRISEZ2", "").substr(0, 8);
  a.SunsetZ1 = astro.readString("SUNSETZ1", "").substr(0, 8);
  a.SunsetZ2 = astro.readString("SUNSETZ2", "").substr(0, 8);

  SettingsStore mail(kEmail, SettingsStore::Access::Secret);
  TMailData& m = p.MailData;
  m.UserName = mail.readString("MailUser", "");
  m.Password = readSecret(mail, "MailPassw");
  m.SMTPServer = mail.readString("SMTP", "");
  m.SMTPServerPort = readInt(mail, "SMTPPort", 25);
  m.SSLIdx = readInt(mail, "SMTPSSL", 1);
  m.Authenticate = mail.readBool("SMTPAuth", true);
  m.SMTPKonto = mail.readString("SMTPAcc", "");
  m.SMTPPassw = readSecret(mail, "SMTPPassw");
  m.MyMailAdress = mail.readString("MailAdr", "");
  // An empty entry counts as 0; text that is no number leaves the field at its former value.
  for (auto [name, field] : {std::pair{"StZt", &m.RcvStartZeit}, std::pair{"EndZt", &m.RcvEndzeit}}) {
    std::string v = mail.readString(name, "");
    if (v.empty()) v = "0";
    if (auto d = ParseFloatLocale(v)) *field = *d;
  }

  SettingsStore font(kEditFont);
  e.AktFont = font.readString("NAME", "");
  if (e.AktFont.empty()) e.AktFont = "Courier New";
  e.AktFontSize = readInt(font, "SIZE", 10);
  e.AktFontColor = readInt(font, "COLOR", 0);

  ReadConnectionRegistry(p);
}

void ReadConnectionRegistry(Project& p) {
  TEinstData& e = p.Einst;
  e.HardwareDisabled = false;
  SettingsStore con(kConnection);
  if (!exists(con)) {
    SettingsStore old(kOldConnection);
    if (exists(old)) con = old;
  }
  e.IPCentr = con.readString("CENTIP", "");
  e.IPTaskR = con.readString("EXECIP", "");
  // Either address fills in for the other when it is blank; with both blank, both stay blank.
  if (TrimBlanks(e.IPCentr).empty()) e.IPCentr = e.IPTaskR;
  if (TrimBlanks(e.IPTaskR).empty()) e.IPTaskR = e.IPCentr;
  e.PortTaskR = readInt(con, "EXECP", 2110);
  e.IPFHZGatewayCCU = con.readString("IPCCZFHZ2000", "");
  if (con.contains("EXECC")) {
    e.TaskRInCent = con.readBool("EXECC", false);
    // Index 0 and 2 agree with the rule in ReadSettingsFromRegistry for a list of three types,
    // where index 2 is the one that gives false.
    e.CentTypeIdx = e.TaskRInCent ? 0 : 2;
  }
  e.DelObjTTPC = con.readBool("DELOBJTTPC", true);
  e.DelMacTTPC = con.readBool("DELMACTTPC", true);
  e.DelPSiTTPC = con.readBool("DELPSITTPC", true);
  e.HardwareDisabled = con.readBool("DISABLEHDW", false);
  e.DeactivateBidCos = con.readBool("DEACTBIDCOS", true);
  e.OtherExecIP = con.readBool("OEXEC", false);
  e.ComPort = con.readString("COMPORT", "");
  std::error_code ec;
  // Has to follow the last read from con, whose values may come from the old key. Errors go to ec
  // and are ignored.
  std::filesystem::remove_all(platform::settingsRoot() + "Tessavin", ec);
  e.SaveExeFile = e.SaveSPGOnCent = false;
  SettingsStore set(kCentralSettings);
  if (exists(set)) {
    e.SaveExeFile = set.readBool("SAVEEXEVALS", false);
    e.SaveSPGOnCent = set.readBool("SAVESPGCENT", false);
  }
}

void SaveSettingsToRegistry(Project& p) {
  const TEinstData& e = p.Einst;
  SettingsStore s(kInitAll);
  s.writeBool("MULTIPROJ", e.MultiProjMode);
  s.writeBool("NOHDWREQ", e.NoHdwRequest);
  s.writeBool("SHOWUNVISOBJ", e.ShowUnvisibleObjInLayout);
  s.writeString("REL", kReleaseText);
  s.writeString("DIRPGM", p.ProgramFolder);
  s.writeBool("FIRSTRUN", false);
  s.writeString("DIRBMP", e.SysLibBMP);
  s.writeString("DIRDAT", e.SysLibDAT);
  s.writeString("OWNIP", e.IPAdrOwn);
  s.writeInteger("OWNPORT", e.PortOwn);
  s.writeInteger("GRIDSIZE", e.GridSize);
  // Name and count are written only when known, so an unset value does not replace a stored one.
  if (!e.CentTypeName.empty()) s.writeString("CENTTYPENAME", e.CentTypeName);
  if (e.CentTypeCount > 0) s.writeInteger("CENTTYPECNT", e.CentTypeCount);
  s.writeString("SAVECENTIP", e.SaveCentrIP);
  s.writeBool("CONHDW", e.ExternHdw);
  s.writeBool("SHOWHINT", e.ShowHint);
  s.writeBool("SYSLOG", p.ProjectData.SysLog);
  s.writeBool("MENMAKROMAN", e.MenMakroMan);
  s.writeInteger("HIST", p.ProjectData.HistoryLevel);
  s.writeBool("SQLHIST", p.ProjectData.UseSQLiteHist);
  s.writeString("SQLADDR", p.ProjectData.SQLiteIPAddr);
  s.writeBool("MAINF", e.MainVorne);
  s.writeBool("AUTOLOAD", e.AutoLoad);
  s.writeBool("AUTOSTART", e.Autostart);
  s.writeBool("AUTOSAVE", e.AutoSave);
  s.writeInteger("AUTOSAVEMIN", e.AutoSaveMinutes);
  s.writeInteger("REQLIMSTART", e.RequestLimitStart);
  s.writeInteger("AUTOSAVECOUNT", e.SaveFilesCount);
  s.writeBool("SHOWUNUSED", e.ShowUnused);
  s.writeInteger("IWTOP", e.InfoWinTop);
  s.writeInteger("IWLEFT", e.InfoWinLeft);
  s.writeInteger("IWHEIGHT", e.InfoWinHeight);
  s.writeInteger("IWWIDTH", e.InfoWinWidth);
  s.writeInteger("EDTOP", e.EditWinTop);
  s.writeInteger("EDLEFT", e.EditWinLeft);
  s.writeInteger("EDHEIGHT", e.EditWinHeight);
  s.writeInteger("EDWIDTH", e.EditWinWidth);
  s.writeInteger("OBTOP", e.ObjWinTop);
  s.writeInteger("OBLEFT", e.ObjWinLeft);
  s.writeInteger("OBHEIGHT", e.ObjWinHeight);
  s.writeInteger("OBWIDTH", e.ObjWinWidth);
  s.writeInteger("MWTOP", e.MainWinTop);
  s.writeInteger("MWLEFT", e.MainWinLeft);
  s.remove("PWTOP");
  s.remove("PWLEFT");
  s.writeInteger("VSCRX", e.VisuScreenX);
  s.writeInteger("VSCRY", e.VisuScreenY);
  s.writeBool("IOLOG", e.IOLog);
  writeReal(s, "KVMAXTEMP", e.kavaMaxTemp);
  writeReal(s, "KVMINTEMP", e.kavaMinTemp);
  s.writeInteger("KVMANTDUR", e.kavamaxManTempDuration);
  s.writeInteger("LUC", e.LastUpdateCheck);
  if (!TrimBlanks(e.PaintPath).empty())
    s.writeString("PAINTPATH", e.PaintPath);
  else
    s.remove("PAINTPATH");
  const std::string& f = p.CurrentProjectFile;
  // "-" and "NEU.SPG" are not remembered as project files; without LOADFILE the next read leaves
  // an empty CurrentProjectFile empty.
  if (!f.empty() && f != "-" && f != "NEU.SPG")
    s.writeString("LOADFILE", f);
  else
    s.remove("LOADFILE");
  if (!e.HeatProfs.empty())
    s.writeString("HEATPROFS", e.HeatProfs);
  else
    s.remove("HEATPROFS");
  // Must happen before WriteConnectionRegistry, which opens the same key again and saves it with
  // this PC's address and port.
  s.save();

  SettingsStore astro(kAstro);
  const TAstroData& a = p.Astro;
  astro.writeString("PLZ", a.PLZ);
  writeReal(astro, "GEOLANG", a.GeoLang);
  writeReal(astro, "GEOBREIT", a.GeoBreit);
  astro.writeInteger("SUNRISEK", a.SunriseK);
  astro.writeInteger("SUNSETK", a.SunsetK);
  for (auto [name, value] : {std::pair{"SUNRISEZ1", &a.SunriseZ1}, std::pair{"SUNRISEZ2", &a.SunriseZ2},
                             std::pair{"SUNSETZ1", &a.SunsetZ1}, std::pair{"SUNSETZ2", &a.SunsetZ2}}) {
    if (sunTimeSet(*value))
      astro.writeString(name, *value);
    else
      astro.remove(name);
  }
  astro.save();

  SettingsStore mail(kEmail, SettingsStore::Access::Secret);
  const TMailData& m = p.MailData;
  mail.writeString("MailUser", m.UserName);
  writeSecret(mail, "MailPassw", m.Password);
  mail.writeString("SMTP", m.SMTPServer);
  mail.writeInteger("SMTPPort", m.SMTPServerPort);
  mail.writeInteger("SMTPSSL", m.SSLIdx);
  mail.writeBool("SMTPAuth", m.Authenticate);
  mail.writeString("SMTPAcc", m.SMTPKonto);
  writeSecret(mail, "SMTPPassw", m.SMTPPassw);
  mail.writeString("MailAdr", m.MyMailAdress);
  mail.writeString("SndAdr", m.CheckSendAdr);
  mail.save();

  SettingsStore font(kEditFont);
  font.writeString("NAME", e.AktFont);
  font.writeInteger("SIZE", e.AktFontSize);
  font.writeInteger("COLOR", e.AktFontColor);
  font.save();

  WriteConnectionRegistry(p);
}

// Changes p too: a blank address is filled from the other one before both are written, the same
// rule as in ReadConnectionRegistry.
void WriteConnectionRegistry(Project& p) {
  TEinstData& e = p.Einst;
  SettingsStore con(kConnection);
  if (TrimBlanks(e.IPCentr).empty()) e.IPCentr = e.IPTaskR;
  if (TrimBlanks(e.IPTaskR).empty()) e.IPTaskR = e.IPCentr;
  con.writeString("CENTIP", e.IPCentr);
  con.writeString("EXECIP", e.IPTaskR);
  con.writeInteger("EXECP", e.PortTaskR);
  con.writeString("IPCCZFHZ2000", e.IPFHZGatewayCCU);
  con.remove("LOCALHOST");
  con.writeBool("DELOBJTTPC", e.DelObjTTPC);
  con.writeBool("DELMACTTPC", e.DelMacTTPC);
  con.writeBool("DELPSITTPC", e.DelPSiTTPC);
  con.writeBool("DISABLEHDW", e.HardwareDisabled);
  // The reader's default is true, so just false needs an entry; removing first clears an earlier
  // one.
  con.remove("DEACTBIDCOS");
  if (!e.DeactivateBidCos) con.writeBool("DEACTBIDCOS", false);
  con.writeBool("OEXEC", e.OtherExecIP);
  // A stored EXECC would override the central type on the next read, so it is dropped and
  // CENTTYPENAME or CENTTYPE decides from then on.
  con.remove("EXECC");
  if (!e.ComPort.empty()) con.writeString("COMPORT", e.ComPort);
  con.save();
  SettingsStore set(kCentralSettings);
  set.writeBool("SAVEEXEVALS", e.SaveExeFile);
  set.writeBool("SAVESPGCENT", e.SaveSPGOnCent);
  set.save();
  // This PC's address and callback port belong to the connection too.
  SettingsStore init(kInitAll);
  init.writeString("OWNIP", e.IPAdrOwn);
  init.writeInteger("OWNPORT", e.PortOwn);
  init.save();
  writeTransferFiles(p);
}

// The transfer entries are written only for a program file whose last letter is x or X, as in
// "Haus.KEX"; the name stored there is derived from CurrentProjectFile, though, not from this one.
void WriteTransferFileRegistry(Project& p) {
  const std::string& f = p.CurrentProgramFile;
  if (!f.empty() && (f.back() == 'X' || f.back() == 'x')) writeTransferFiles(p);
  SettingsStore web(kWebServer);
  // The web server's key is updated only where it already has a file, so none is created on
  // machines without it.
  if (!f.empty() && exists(web)) {
    web.writeString("CUREXEFILE", f);
    web.save();
  }
}

}  // namespace model
