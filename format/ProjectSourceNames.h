/*
 * Supplies the literal texts by which lines of the project source are told apart, and two helpers
 * that cut such a text into name and length. The nested namespaces follow the sections because
 * short keys recur: "SV=" stands in obj and in visu for different things, so a key means something
 * only together with its section. The closing "=" is part of the match, since several names are
 * the beginning of longer ones. The constants are char arrays; make one side a string_view before
 * using ==, as two arrays would be compared by address.
 */
#pragma once
// Section lines and keys of the project source, as the configuration
// program writes and reads them and the compiler reads them. Keys are
// written with their "="; keyName() gives the key a reader matches.
#include <cstddef>
#include <string_view>

namespace format::ps {

// The key of a key line: without its leading blanks and its "=".
constexpr std::string_view keyName(std::string_view keyLine) {
  while (keyLine.starts_with(' ')) keyLine.remove_prefix(1);
  // Takes off one "=" at most and no other sign: " PicDef=" gives "PicDef", while "-Vals=" keeps
  // its dash and ";MAX=" its semicolon. The result is a view into the argument, whose text must
  // outlive it.
  return keyLine.ends_with('=') ? keyLine.substr(0, keyLine.size() - 1) : keyLine;
}

// Length of a key line, to take the value behind it.
constexpr std::size_t keyLength(std::string_view keyLine) {
  // Counts the leading blanks and the "=" that keyName() removes: 8 for " PicDef=", whose name has
  // 6 characters. It therefore fits the line as written, not one whose blanks were trimmed.
  return keyLine.size();
}

// Section and block lines, in the order written.
inline constexpr char kConfig[] = "@Config";
inline constexpr char kInit[] = "@Init";
inline constexpr char kTypeDefs[] = "@TYPEDEF";
// For slot A the key reads "@XTPA=": the letter is at index 4 and the value starts at index 6.
// keyLength() of this constant is 4 and so ends before the letter.
inline constexpr char kTypePassword[] = "@XTP";     // + slot letter + "="
inline constexpr char kTypeAccessMask[] = "@XTC";   // + slot letter + "="
inline constexpr char kModuleObjects[] = "@SMDO=";  // + device count
inline constexpr char kModuleObjectsEnd[] = "@EMDO";
// In "@Object=Lamp;UNU=1;" the name starts at index 8 and ends before the semicolon at index 12.
inline constexpr char kObject[] = "@Object=";       // + name [";UNU=1;"]
// Equal to keyName(kObject), so a prefix test with it also accepts a line that carries a name.
inline constexpr char kObjectHeader[] = "@Object";  // the header name without its value
inline constexpr char kObjectContinued[] = "@ContObj";
// Held without the semicolon that stands before it in the line, unlike kTypeStateCount, which
// includes its own.
inline constexpr char kUnused[] = "UNU=";  // in the object head line
inline constexpr char kCreate[] = "#CREATE";
inline constexpr char kPlan[] = "@Plan";
inline constexpr char kVisu[] = "@Visu";
inline constexpr char kHardware[] = "@HDW";
// Also the beginning of "@Config", "@ContObj", "@CDATB", "@CDATE" and the checksum prefix "@CS=".
// Compare it with the whole line; a prefix test would take any of those for the end of a block.
inline constexpr char kBlockEnd[] = "@C";
inline constexpr char kModule[] = "@Module";
inline constexpr char kDevice[] = "@Device";
inline constexpr char kModuleNext[] = "@ModNext";
inline constexpr char kUserPictures[] = "@UsrBMPDefs";
inline constexpr char kPresenceSimEdit[] = "@AnwSimStr";
inline constexpr char kPresenceSim[] = "@PS";
// The end line is the begin line with a slash behind the "@", here and for "@MAT".
inline constexpr char kPresenceSimEnd[] = "@/PS";
inline constexpr char kMacroTimesEdit[] = "@MakroTimeTable";
inline constexpr char kMacroTimes[] = "@MAT";
inline constexpr char kMacroTimesEnd[] = "@/MAT";
inline constexpr char kDebug[] = "@Debug";
inline constexpr char kGroups[] = "@ObjGroups";
inline constexpr char kSun[] = "@SUN";
// The beginning of "@EMDO" too, so this one also needs a comparison with the whole line.
inline constexpr char kSunEnd[] = "@E";
// Differs from its end line "@CDATE" in the last letter only. "&MD" and "&END" bracket the keys of
// namespace mail.
inline constexpr char kMailBegin[] = "@CDATB";
inline constexpr char kMailData[] = "&MD";
inline constexpr char kMailDataEnd[] = "&END";
inline constexpr char kMailEnd[] = "@CDATE";
inline constexpr char kMultiProject[] = "@MULTIPROJECTDATA";
// A section name added to this list must not begin with "@CS=": readProjectSource takes such a
// line of a scrambled source for the checksum.
inline constexpr char kGlobalProject[] = "@GLOBALPROJECTDATA";

// "@Config" keys.
namespace config {
inline constexpr char Version[] = "VER=";
inline constexpr char HardwareIp[] = "HDWIP=";
inline constexpr char SaveValues[] = "SAVEVAL=";
inline constexpr char RequestLimitStart[] = "LIMSTART=";
inline constexpr char NoHardwareRequest[] = "NOHDWREQ=";
inline constexpr char SmsCode[] = "SMSCode=";
inline constexpr char VpnToken[] = "VPNTOKEN=";
inline constexpr char VpnSubdomain[] = "VPNSUBDOMAIN=";
inline constexpr char VpnServer[] = "VPNSERVER=";
inline constexpr char AppUserPassword[] = "APPUP1=";
// Not to be mixed up with kGroupEntry, "Group=", which differs in case and in the missing S.
inline constexpr char Groups[] = "GROUPS=";
inline constexpr char HeatingProfiles[] = "HEATPR=";
inline constexpr char InterfaceCount[] = "HIC=";
inline constexpr char HistoryPath[] = "PFHIST=";
inline constexpr char SqlHistory[] = "SQLHIST=";
inline constexpr char SqlAddress[] = "SQLADDR=";
inline constexpr char WriteFilePath[] = "PFWRITE=";
inline constexpr char PublicHolidays[] = "PUBHOLIS=";
inline constexpr char FreeDays[] = "FREEDAYS=";
inline constexpr char SystemDevices[] = "SYSDEVS=";
inline constexpr char Interface[] = "HIF=";
inline constexpr char Fhz1xCom[] = "FHZ1XCOM=";
inline constexpr char Fhz2000Count[] = "FHZ2000CNT=";
inline constexpr char FhzWlanCount[] = "FHZWLANCNT=";
inline constexpr char UserCount[] = "USRCNT=";
// Upper and lower case are part of the key as written: this one is mixed, "USRCNT=" is not.
// Evening them out would change the file format.
inline constexpr char User[] = "User=";
inline constexpr char ShowPasswords[] = "ShowPassw=";
inline constexpr char KavaMaxTemp[] = "KVMAXT=";
inline constexpr char KavaMinTemp[] = "KVMINT=";
inline constexpr char KavaMaxManualDuration[] = "KVMANTD=";
// Read back only.
inline constexpr char AlarmMailAddress[] = "ALARMMAILADDR=";
inline constexpr char AlarmObject[] = "ALARMOBJ=";
}  // namespace config

// "@Init" keys; the service keys of "@Config" are written here again.
namespace init {
inline constexpr char View[] = "View=";
inline constexpr char ListValues[] = "-Vals=";
inline constexpr char ListColumnWidths[] = "-ColsW=";
inline constexpr char ListHeadlines[] = "-Head=";
inline constexpr char ListObjectCount[] = "-ObjCnt=";
// keyName() makes this "-Obj", with which "-ObjCnt" begins as well. Compare whole names, or keep
// the "=" in a prefix test.
inline constexpr char ListObject[] = "-Obj=";
inline constexpr char SabotageMacro[] = "SM=";
inline constexpr char LowBatteryMacro[] = "LM=";
inline constexpr char ComErrorMacro[] = "CM=";
inline constexpr char GeneralErrorMacro[] = "GE=";
// The same text as visu::HeadFontSize; only the place of the line tells them apart.
inline constexpr char HistoryLevelObject[] = "HS=";
inline constexpr char SysLogSwitch[] = "SL=";
inline constexpr char HeatingSwitch[] = "SH=";
inline constexpr char CoolingSwitch[] = "SC=";
inline constexpr char ProjectPassword[] = "PRPA=";
inline constexpr char History[] = "Hist=";
inline constexpr char SysLog[] = "SysLog=";
inline constexpr char PresenceSimSwitch[] = "PSIMSW=";
// keyName() gives "Debug" for this key and for kDebugEntry, whose leading blank it drops, so the
// section has to decide which is meant.
inline constexpr char DebugOn[] = "Debug=";
}  // namespace init

// "@TYPEDEF": the state count behind each type line.
inline constexpr char kTypeStateCount[] = ";MAX=";

// Object block keys.
namespace obj {
inline constexpr char Description[] = "OD=";
inline constexpr char Unit[] = "VU=";
inline constexpr char TypeCode[] = "TC=";
inline constexpr char Location[] = "LO=";
// "RC=" is PanelRows in visu. "SV=" and "BI=" recur there in the same way.
inline constexpr char RoomCode[] = "RC=";
inline constexpr char Kind[] = "OK=";
inline constexpr char Format[] = "OF=";
inline constexpr char TypeInfo[] = "OTI=";
inline constexpr char TypeInfoB[] = "OSI=";
inline constexpr char Type[] = "OT=";
inline constexpr char StartValue[] = "SV=";  // prepared for the compiler
// A test for "SV" without the "=" would take this line for StartValue.
inline constexpr char StartValueText[] = "SVS=";
inline constexpr char ExecEvent[] = "EXE=";
inline constexpr char VoiceCommand[] = "VOC=";
inline constexpr char EditProgram[] = "OEdtPg=";
inline constexpr char InternObj[] = "INO=";
// "ON" also begins "ONA=", the key of NotActive, so the "=" must be part of the test.
inline constexpr char OrdNo[] = "ON=";
inline constexpr char HdwConfirm[] = "HWC=";
inline constexpr char ValCode[] = "OVC=";
inline constexpr char DevCode[] = "ODC=";
inline constexpr char MainObject[] = "OMO=";
inline constexpr char SysVars[] = "OSV=";
inline constexpr char StatusCheck[] = "STQ=";
inline constexpr char SendAssign[] = "SNA=";
inline constexpr char VoiceControl[] = "VCO=";
inline constexpr char Visible[] = "VIS=";  // "VIS=0": not visible
inline constexpr char NotActive[] = "ONA=";
inline constexpr char DoBeep[] = "BEE=";
inline constexpr char History[] = "HIS=";
inline constexpr char EditChanged[] = "EDC=";
inline constexpr char AllValue[] = "ALLV=";
inline constexpr char BitInfos[] = "BI=";
inline constexpr char MinValue[] = "MIV=";
inline constexpr char MaxValue[] = "MAV=";
inline constexpr char HdwTyp[] = "HWT=";
inline constexpr char HdwKind[] = "HWK=";
inline constexpr char ExecTime[] = "ETI=";
inline constexpr char VisuType[] = "VIT=";
inline constexpr char ExtInfo[] = "EXI=";
inline constexpr char UserInput[] = "OUI=";  // read by the compiler only
// Lines behind "#CREATE".
inline constexpr char Statement[] = "*P=";
inline constexpr char Variable[] = "*V=";
inline constexpr char SysVar[] = "*S=";
inline constexpr char GroupCount[] = "&GR=";
// The entries are marked with "*", their count with "&GR=".
inline constexpr char Group[] = "*G=";
inline constexpr char TimeTableEntry[] = "*TT=";
// "*T=" and "*TT=" part at index 2, so they can be tested in either order as long as the "=" is
// included.
inline constexpr char TimeTableLine[] = "*T=";
inline constexpr char Note[] = "*Note=";
}  // namespace obj

// Attribute keys of the visual-form lines (joined by ";").
namespace visu {
// Each key in this namespace has three characters. In "HN=Arial;HS=10" the line is split at the
// semicolon first, and each value then starts at index 3 of its part; a search through the unsplit
// line could hit a key inside a value.
inline constexpr char OutForm[] = "UF=";
inline constexpr char InputKind[] = "IN=";
inline constexpr char Stretch[] = "ST=";
inline constexpr char TypeInfoB[] = "SI=";
inline constexpr char OutKindNum[] = "NF=";
inline constexpr char OutValue[] = "VF=";
inline constexpr char PanelChars[] = "CC=";
inline constexpr char PanelRows[] = "RC=";
inline constexpr char GaugeDirection[] = "GD=";
// The mirror image of "HC=", HeadFontColor; a swap of the two letters still gives a valid key.
inline constexpr char BarColorHigh[] = "CH=";
inline constexpr char BarColorSwitchValue[] = "SV=";
inline constexpr char NoValue[] = "NV=";
inline constexpr char NoHeadline[] = "NH=";
inline constexpr char PanelBorder[] = "OS=";
inline constexpr char PanelColor[] = "PC=";
inline constexpr char BevelInner[] = "BI=";
inline constexpr char BevelOuter[] = "BO=";
inline constexpr char BevelWidth[] = "BW=";
inline constexpr char BorderWidth[] = "OW=";
inline constexpr char BarColor[] = "CL=";
// The font keys come in two sets of four: H for the head or V for the value, followed by N, S, C
// or Y for name, size, colour or style.
inline constexpr char HeadFontName[] = "HN=";
inline constexpr char HeadFontSize[] = "HS=";
inline constexpr char HeadFontColor[] = "HC=";
inline constexpr char HeadFontStyle[] = "HY=";
inline constexpr char ValueFontName[] = "VN=";
inline constexpr char ValueFontSize[] = "VS=";
inline constexpr char ValueFontColor[] = "VC=";
inline constexpr char ValueFontStyle[] = "VY=";
}  // namespace visu

// "@HDW" keys, read by the compiler.
namespace hdw {
inline constexpr char Interface[] = "II=";
inline constexpr char Address[] = "AD=";
inline constexpr char OutputAddress[] = "ADO=";
// The port key differs by section: "IPP=" here, "IPPort=" in module and "DIPP=" in device. The
// constants share a name but cannot stand in for each other.
inline constexpr char IpPort[] = "IPP=";
inline constexpr char AddressType[] = "AT=";
inline constexpr char FormatData[] = "HD=";
inline constexpr char DeviceCount[] = "ND=";
inline constexpr char Method[] = "MD=";
inline constexpr char DevStates[] = "DS=";
inline constexpr char ValueKey[] = "VK=";
inline constexpr char XmlType[] = "XT=";
inline constexpr char System[] = "SY=";
inline constexpr char BusType[] = "BT=";
inline constexpr char DevId[] = "DI=";
inline constexpr char Location[] = "ODLoc=";
inline constexpr char ExtraInfo[] = "EI=";
inline constexpr char ExtHdwInfo[] = "EH=";
inline constexpr char DataCount[] = "IC=";
// For n = 12 the key is "ID12=" and the value starts at index 5, so the length depends on the
// digits of n.
inline constexpr char Data[] = "ID";  // + n + "="
// The finished key for n = 1. Its "=" keeps it from matching "ID10=".
inline constexpr char FirstData[] = "ID1=";
}  // namespace hdw

// "@Module" keys.
namespace module {
inline constexpr char ObjectsName[] = "MDONAM=";  // in "@SMDO=" blocks
inline constexpr char Name[] = "MName=";
inline constexpr char Description[] = "MDescr=";
inline constexpr char Type[] = "MTyp=";
inline constexpr char ResourceName[] = "MResNam=";
inline constexpr char DeviceCount[] = "MCntDev=";
inline constexpr char Id[] = "MID=";
inline constexpr char EditProgram[] = "EPGM=";
// Longer than "MID=" but with the same first three letters, so a test for "MID" alone would accept
// both.
inline constexpr char IdText[] = "MIDSTR=";
inline constexpr char Mode[] = "MMod=";
inline constexpr char System[] = "MSysT=";
inline constexpr char Interface[] = "MHdwI=";
inline constexpr char Address[] = "MAdrS=";
// Contains "IPPort=" from index 1 on, which is why a key has to be matched at the start of the
// line and not searched for.
inline constexpr char ModulePort[] = "MIPPort=";
inline constexpr char ExtraInfo[] = "ZInfo=";
inline constexpr char SerialNo[] = "SerNo=";
inline constexpr char IpAddress[] = "IPAddr=";
inline constexpr char IpPort[] = "IPPort=";
}  // namespace module

// Device group keys after "@Device".
namespace device {
inline constexpr char Name[] = "DNam=";
inline constexpr char ObjectName[] = "DONam=";
inline constexpr char HdwTyp[] = "DAR=";
inline constexpr char OrdNo[] = "DON=";
inline constexpr char FormatMsg[] = "DForm=";
// "DForm=" and "DFormD=" part at index 5, where the shorter one has its "=".
inline constexpr char FormatData[] = "DFormD=";
inline constexpr char CreateSource[] = "CrtSrc=";
inline constexpr char TypeCode[] = "DVTypeCode=";
inline constexpr char Method[] = "Method=";
inline constexpr char DevStates[] = "DevStates=";
inline constexpr char ValueType[] = "DValType=";
inline constexpr char Id[] = "DID=";
inline constexpr char Code[] = "DCode=";
inline constexpr char Description[] = "DBez=";
inline constexpr char Location[] = "DLoc=";
inline constexpr char ExtraInfo[] = "DZInfo=";
inline constexpr char DataCount[] = "IDC=";
// One fixed key, where hdw numbers its data keys from "ID1=" on.
inline constexpr char Data[] = "IDD=";
// Close to "DVTypeCode=", "DValType=" and "DTyp=". The "=" at index 5 is what separates it from
// "DVTypeCode=".
inline constexpr char ValueTypeAgain[] = "DVTyp=";
inline constexpr char XmlType[] = "XMLType=";
inline constexpr char MultiMode[] = "DVMuMo=";
inline constexpr char ValueName[] = "DVNam=";
inline constexpr char System[] = "DSY=";
// The same text as hdw::ExtHdwInfo, while Method is "MD=" there and "Method=" here.
inline constexpr char ExtHdwInfo[] = "EH=";
inline constexpr char BusType[] = "BTY=";
inline constexpr char AddressType[] = "DAT=";
inline constexpr char AAddress[] = "DAA=";
inline constexpr char Line[] = "DLT=";
// Digit 3 gives "DAdr3=", with the value at index 6.
inline constexpr char AddressByte[] = "DAdr";  // + digit 1 to 4 + "="
inline constexpr char Interface[] = "DHI=";
inline constexpr char Address[] = "DAS=";
inline constexpr char OutputAddress[] = "DASO=";
inline constexpr char IpAddress[] = "DIPA=";
inline constexpr char IpPort[] = "DIPP=";
inline constexpr char Position[] = "POSS=";
inline constexpr char Detail[] = "DET=";
inline constexpr char CodeRead[] = "DTyp=";  // read back into the device code
}  // namespace device

// Lines of the later sections.
inline constexpr char kUserPicture[] = " PicDef=";
inline constexpr char kPresenceSimEntry[] = "AS=";
inline constexpr char kMacroTimeEntry[] = "MT=";
// The leading blank belongs to the constant, as in kUserPicture. A line whose blanks were removed
// no longer begins with it and has to be matched through keyName().
inline constexpr char kDebugEntry[] = " Debug=";
inline constexpr char kGroupEntry[] = "Group=";

// Mail data keys between "&MD" and "&END".
namespace mail {
inline constexpr char Server[] = "SMS=";
inline constexpr char User[] = "US=";
inline constexpr char Password[] = "PW=";
inline constexpr char Port[] = "SMP=";
inline constexpr char Ssl[] = "SSL=";
inline constexpr char Authenticate[] = "SMA=";  // "SMA=0": no log-on
// "USS=" and "PWS=" are "US=" and "PW=" with an S before the "=". Without the "=" the short names
// would match the long keys too.
inline constexpr char Account[] = "USS=";
inline constexpr char AccountPassword[] = "PWS=";
// Also the last three characters of "SMA=", so it must be matched at the start of the line.
inline constexpr char Address[] = "MA=";
}  // namespace mail

// "@SUN" keys.
namespace sun {
inline constexpr char Longitude[] = "LE=";
inline constexpr char Latitude[] = "WI=";
// From here on the first letter is R for sunrise or S for sunset, and the second is K for the
// offset, F for the earliest or S for the latest time: "SF=" is the earliest sunset.
inline constexpr char SunriseOffset[] = "RK=";
inline constexpr char SunsetOffset[] = "SK=";
inline constexpr char SunriseEarliest[] = "RF=";
inline constexpr char SunriseLatest[] = "RS=";
inline constexpr char SunsetEarliest[] = "SF=";
inline constexpr char SunsetLatest[] = "SS=";
}  // namespace sun

}  // namespace format::ps
