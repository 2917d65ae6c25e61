#pragma once
// Records of the in-memory project: objects, modules with their devices,
// gateways, views, users and the settings records.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {

using Colour = std::int32_t;  // $00BBGGRR or a system colour ($FF000000 + index)
inline constexpr Colour clBtnFace = static_cast<Colour>(0xFF00000F);
inline constexpr double kUnboundedMax = 999999999.0;

struct TPSObj;
struct TDevice;
struct TPSModul;
// A handle is the instance address; every list entry and cross reference
// holds it, and deleting an instance clears the references (Project).
using PPSObj = TPSObj*;
using PDevice = TDevice*;
using PPSModul = TPSModul*;

struct TPlan {
  std::string Name, VisuName;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TFontInfo {
  std::string Name;
  int Size = 0;
  Colour Color = 0;
  std::uint8_t StyleByte = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
};

struct TPanelInfo {
  Colour Color = 0;
  int BevelInnerIdx = 0, BevelOuterIdx = 0;  // 0 lowered, 1 none, 2 raised, 3 space
  int BevelWidth = 0, BorderWidth = 0;
  bool Border = false;
};

struct TVisuForm {
  std::string VisuName;
  char VisuType = ' ';
  int Left = 0, Top = 0, Width = 0, Height = 0;
  void* VisuElement = nullptr;  // run-time element control, never stored
  int OutKindNumIdx = 0, OutValIdx = 0, GgeDir = 0, ScreenInputKind = 0, OutForm = 0;
  int PanelChars = 0, PanelRows = 0;
  std::string TypInfoB;
  TFontInfo FontHead, FontVal;
  TPanelInfo Panel;
  bool NoHeadline = false, Stretch = false, NoInput = false, AutoSize = false;
  Colour BarColor = 0xFF0000, BarColorHigh = 0x0000FF;
  int BarColorSwitchVal = 0;
  bool NoValue = false;
};

struct TAdr {
  int LeitgNr = 0;
  int AAdr = 0;
  std::array<std::uint8_t, 4> Adr{};  // bytes 1 to 4 at indexes 0 to 3
};

// The fields go by size, so the record takes no padding.
struct TPSObj {
  TPSObj();
  std::string ObjNam, ObjDescr, ObjTyp, StartVal, VoiceComand, MainObjStr, VUnit, TypeCode, RoomCode,
      Location;
  PPSObj OwnP = nullptr, MainP = nullptr;
  double minVal = 0, maxVal = kUnboundedMax, AllVal = 0;
  std::vector<TPlan> Plan;
  std::vector<TVisuForm> VisuForm;
  std::string TypInfo, TypInfoB, SysVars;
  std::vector<std::string> AnwList, VarList, Note, Groups;
  std::unique_ptr<std::vector<std::string>> TimeTabList;  // only when a time table is given
  PDevice DeviceP = nullptr;
  std::string ExtInfo;
  int ObjIdx = -1;
  int Format = 0, HdwTyp = 0, HdwKind = 0, ValCode = 0, DevCode = 0, HdwConfirm = 0, InputMode = 0;
  int OrdNo = 0;
  int Temp = 0, VisuIdx = 0, ViewIdx = 0;
  int BitInfos = 0;
  int Left = 0, Top = 0, Width = 64, Height = 64;
  int EditPgm = 0;
  std::uint16_t ExecEvent = 0x8000, ExecTime = 0;
  bool EditChanged = false;
  char ObjArt = ' ';  // 'U' device, 'N' number, 'S' text, 'B' button, 'M' macro
  bool Used = true;
  bool NotActive = false, LPAktiv = false, Unvisible = false, Stretch = false, DoBeep = false,
       SendAssign = false, StatusCheck = false, History = false, Selected = false, VoiceControl = false;
  char VisuType = ' ';
  std::uint8_t InternObj = 0;  // 1 presence simulation, 4 special object, 130 clock
};

// Copies every field of from into to (the time table as a copy of its
// own), so an editor can work on a copy and commit or drop it.
void CopyObjectRecord(const TPSObj& from, TPSObj& to);

// Appends one system-variable entry (parts joined by "&") to a SysVars
// list and closes it with ";"; an open last entry of older files is closed
// first, so entries never run together.
void AppendSysVar(std::string& sysVars, std::string_view entry);

// The fields go by size, so the record takes no padding.
struct TDevice {
  std::string HdwPoss, DevNam, DevBez, Location, ZInfo;
  std::string ValueType, MultiMode, ValueName, Method, DevStates, DevHdwName;
  std::string TypeCode;
  PPSObj ObjP = nullptr;
  PPSModul ModulP = nullptr;
  PDevice OwnP = nullptr;
  std::string HdwInterf, AdrS, AdrSOutput, IPAddr;
  std::vector<int> IData;
  std::vector<unsigned char> ExtPtr;  // owned block, freed with the device
  std::string ExtHdwInfo, FunctionCode;
  int HdwTyp = 0, AdrTyp = 0, FormatMsg = 0, FormatData = 0, XMLType = 0;
  int OrdNo = 0, SysID = 0, BusTyp = 0, TempDevListIdx = 0;
  TAdr Adr;
  std::uint32_t DevID = 0;
  int DevCode = 0;
  int IDataCount = 0;
  std::uint16_t IPPort = 0;
  char HdwDetail = ' ', CreateSource = '\0';
};

// IP devices are system and bus 10000 in the data files, the engine and
// the compiler.
inline constexpr int SysHomeMatic = 6000, SysShelly = 20000, SysFHZ = 2000, SysEnOcean = 14000,
                     SysPhilipsHue = 5000, SysLightify = 5100, SysIP = 10000;
inline constexpr int BusWired = 2000, BusBidCoSRF = 2001, BusHmIPRF = 2010, BusShelly = 20000, BusIP = 10000;

struct TPSModul {
  PPSModul ModulP = nullptr;
  std::string Name, Bez, ModTyp, ResName, SerNo;
  std::uint16_t SysID = 0, CntDev = 0;
  std::uint32_t ModID = 0;
  std::string ModIDStr, EditPgm;
  std::uint16_t AktModus = 0;
  std::uint8_t AdrTyp = 0, SyncInfo = 0;
  std::string HdwInterf, IPAdr, AdrS;
  std::uint16_t IPPort = 0;
  std::vector<std::unique_ptr<TDevice>> DeviceList;  // owned channels
  int ZInfo = 0;
  bool Reseted = false;
};

inline constexpr int ITypeCCU = 10, ITypeCentral = 20, ITypeEnOcean = 100, ITypeHue = 500,
                     ITypeLightify = 600, ITypeRFModule = 801, ITypeRS485Module = 802, ITypeHMIPModule = 803,
                     ITypeXMLRPC = 900;
inline constexpr int FhzKindLan = 2000, FhzKindPC = 2001, FhzKindWLAN = 2002;

struct THdwInterface {
  int SysID = 0, IType = 0;
  std::string Name, Descr, HdwAddr, SerNo, HdwVersion, SwVersion, IPAdr;
  std::uint16_t IPPort = 0;
  bool Connected = false;
};

struct TStrObj {
  std::string s;
  std::uint8_t Art = 0;  // 1 built-in type, 2 user-defined type
};

struct TListViewInfo {
  int Top = 0, Left = 0, Width = 530, Height = 160, ColCount = 2, RowCount = 1, RowHeight = 22, FontSize = 10,
      FontStyle = 0;
  Colour FontColor = 0, BgColor = 0xFFFFFF;
  std::string FontName = "Arial", Headlines, ColsWidth;
  std::vector<std::string> ObjectList;
};

enum class WindowState { Normal, Minimised, Maximised };

struct TViewInfo {
  std::string Name, BitmapNam;
  std::uint8_t StdDir = 0, Mode = 0;
  int ObjCnt = 0;
  Colour BKColor = 0;
  std::unique_ptr<TListViewInfo> ListInfoViewP;
  int Top = 0, Left = 0, Width = 0, Height = 0;
  WindowState WindowsState = WindowState::Normal;
};

struct TUserData {
  std::string Username;  // stays empty: the name is the list entry
  std::string Passw;
  std::string Views;  // view ":" 1|0 "&" ...
};

struct TModuleRec {
  int Idx1 = 0;
  std::string ModulTyp, ModulName, ModulBez, ResName, SelGroup, ModIDStr, ModNo;
  std::uint32_t ModID = 0;
  int CntDev = 0, EditPgm = 0, SpezDevCnt = 0;
  std::string ExtDevInfo, ExtAddrInfo, ExtEditRows;
  std::uint16_t SysID = 0;
};

struct TModulType {
  std::string Filename, System, ModType, Descr, PictName;
  int ModulIdx = 0;
};

struct TProjectData {
  bool AnzSA = false, AnzSU = false, SysLog = false, DebugOn = false, UseSQLiteHist = false;
  int HistoryLevel = 0;
  std::string SabotageMacro, LowBatMacro, ComErrMacro, GeneralErrMacro;
  std::string HistoryLevelObj, SysLogSwitch, MainSwitchHeating, MainSwitchCooling, SQLiteIPAddr;
};

struct TEinstData {
  std::string SysLibBMP, SysLibDAT, PaintPath;
  std::string ProjPassw;  // stored form (salted hash)
  std::string HeatProfs, CentPathHistory, CentPathWritefile, CentTypeName, VPNToken, VPNSubdomain, VPNServer,
      Feiertage, FreieTage, AlarmMailAddr, AlarmObj, SMSCode, IPFHZGatewayCCU;
  std::string IPCentr, IPTaskR, IPAdrOwn, ComPort, SaveCentrIP;
  int PortTaskR = 0, PortOwn = 0;
  int CentTypeIdx = 0, CentTypeCount = 0, GridSize = 0;
  bool TaskRInCent = true, OtherExecIP = false, HardwareDisabled = false, Autostart = false, AutoSave = false,
       ShowUnused = false, DelObjTTPC = false, DelMacTTPC = false, DelPSiTTPC = false, SaveExeFile = false,
       SaveSPGOnCent = false, ShowHint = false, ExternHdw = false, MainVorne = false, MenMakroMan = false,
       IOLog = false, ShowPassw = false, MultiProjMode = false, NoHdwRequest = false,
       ShowUnvisibleObjInLayout = false, DeactivateBidCos = false, AutoLoad = false;
  int AktFontSize = 0;
  std::string AktFont;
  int AktFontColor = 0;
  int EditWinLeft = 0, EditWinTop = 0, EditWinHeight = 0, EditWinWidth = 0;
  int ObjWinLeft = 0, ObjWinTop = 0, ObjWinHeight = 0, ObjWinWidth = 0;
  int InfoWinTop = 0, InfoWinLeft = 0, InfoWinHeight = 0, InfoWinWidth = 0;
  int MainWinTop = 0, MainWinLeft = 0;
  int AutoSaveMinutes = 0, SaveFilesCount = 0;
  int VisuScreenX = 0, RequestLimitStart = 0, VisuScreenY = 0;
  int LastUpdateCheck = 0;
  std::array<std::string, 4> PW;  // stored forms of the access passwords
  std::array<int, 4> PWCode{};
  double kavaMaxTemp = 0, kavaMinTemp = 0;
  int kavamaxManTempDuration = 0;
  std::string AppUserPassw;
};

struct TMailData {
  std::string RASConnectName, UserName, Password, SMTPKonto, SMTPPassw, POP3Server, SMTPServer, MyMailAdress;
  int ConnectMode = 0, POPServerPort = 0, SMTPServerPort = 0, SSLIdx = 0;
  std::string CheckSendAdr, CheckSubject;
  bool Schedule = false, Authenticate = false, SMTPSameAsPOP3 = false;
  int Tage = 0, RCVMinIntervall = 0, TimeOutCon = 0;
  double RcvStartZeit = 0, RcvEndzeit = 0;  // date-time as days
};

// Location and sun-time settings (registry key ASTRO, "@SUN" section).
struct TAstroData {
  std::string PLZ;
  double GeoLang = 10.5, GeoBreit = 51.5;
  int SunriseK = 0, SunsetK = 0;
  std::string SunriseZ1, SunriseZ2, SunsetZ1, SunsetZ2;  // "hh:mm:ss" or blank mask
};

// Default look of one element kind.
struct DefaultLook {
  TPanelInfo Panel;
  bool HasPanel = true;
  int Width = 0, Height = 0;
  TFontInfo FontHead, FontVal;
  bool NoHeadline = false, NoValue = false, Stretch = false;
  Colour BarColor = 0;
  Colour ButtonColor = clBtnFace;  // button kind only
};

}  // namespace model
