/*
 * Holds the fixed words of the program file in one place, so that writing and reading code can
 * spell them alike. Words that begin with "@" or "&" stand without "=", which
 * ProgramFileWriter::section adds and parseSectionHeader takes off again. Keys carry their "=" and
 * go unchanged through key() and keyValue(). The nested namespaces each belong to one section or
 * block, and the same letters can return in another with a different meaning, so a key can be read
 * only when its section is known.
 */
#pragma once
// Section headers, block openers and keys of the program file, as the
// compiler writes them and the engine reads them.
#include <cstddef>
#include <string_view>

namespace format::pf {

// Version line: "; " + kVersionText + " / " + time ("%02d.%02d.%d-%02d:%02d:%02d", UTC).
inline constexpr std::string_view kVersionText = "2.1 R201026 ";
inline constexpr char kVersionTimeSeparator = '-';
// Counts from the start of the whole line, with its "; ": in "; 2.1 R201026" index 4 is the '1'
// behind the point. The version text itself therefore sets the flag, and a text beginning "2.0"
// would clear it.
inline constexpr std::size_t kVersionFlagIndex = 4;  // '1': absolute IF targets

// Section header words, in the order written.
inline constexpr std::string_view kConfig = "@CONFIG";
inline constexpr std::string_view kInit = "@INIT";
inline constexpr std::string_view kTypes = "@TYPES";
inline constexpr std::string_view kViews = "@VIEWS";
// Opens with a number, as in "@VAR=3", while "@MOD" carries a name and "@SUN" stands alone; the
// section() overloads cover the three forms.
inline constexpr std::string_view kVar = "@VAR";
inline constexpr std::string_view kObject = "@OBJECT";
inline constexpr std::string_view kEndObject = "@ENDOBJ";
inline constexpr std::string_view kModule = "@MOD";
inline constexpr std::string_view kPresenceSim = "@PS";
inline constexpr std::string_view kMacroTimes = "@MAT";
inline constexpr std::string_view kSun = "@SUN";
inline constexpr std::string_view kDataBlock = "@CDATB";
inline constexpr std::string_view kValueKeys = "@VALKEYS";
// Also the beginning of "@ENDOBJ", so the two must be told apart by comparing the whole word, as
// parseSectionHeader returns it, not by prefix.
inline constexpr std::string_view kEnd = "@END";

// Block openers inside an object section.
inline constexpr std::string_view kCodeBlock = "&CODE";
// Block openers begin with "&", so parseSectionHeader returns nullopt for them and they do not
// look like a new section.
inline constexpr std::string_view kGroupBlock = "&G";
inline constexpr std::string_view kTimeTableBlock = "&TT";
inline constexpr std::string_view kSignalInfoBlock = "&SI";  // written "&SI=1"
inline constexpr std::string_view kPlanBlock = "&PL";
inline constexpr std::string_view kVisuBlock = "&VI";
inline constexpr std::string_view kDeviceBlock = "&DEV";
inline constexpr std::string_view kCodeEnd = "*E";         // behind the last pair of "&CODE"
inline constexpr std::string_view kReductionRefs = "WC=";  // the one line of "&SI=1"

// Data block gate (engine side).
inline constexpr std::string_view kMailBlockStart = "&MD";
// Differs from the section word "@END" only in its first character.
inline constexpr std::string_view kMailBlockEnd = "&END";

// "@INIT" keys, in the order written.
namespace init {
inline constexpr std::string_view VarCount = "VARCNT=";
inline constexpr std::string_view ObjCount = "OBJCNT=";
inline constexpr std::string_view TimedObjCount = "OBJTIC=";
inline constexpr std::string_view DevCount = "DEVCNT=";
inline constexpr std::string_view ModCount = "MODCNT=";
inline constexpr std::string_view FirstIndividualObj = "FIVIO=";
inline constexpr std::string_view PresenceSwitch = "PSSWIDX=";
inline constexpr std::string_view SamObj = "SAMIDX=";
inline constexpr std::string_view LbmObj = "LBMIDX=";
inline constexpr std::string_view CemObj = "CEMIDX=";
inline constexpr std::string_view GemObj = "GEMIDX=";
inline constexpr std::string_view HistoryLevelObj = "HILEV=";
inline constexpr std::string_view HeatingObj = "HEATS=";
inline constexpr std::string_view CoolingObj = "COOLS=";
inline constexpr std::string_view SysLogLevelObj = "SYLSI=";
inline constexpr std::string_view History = "HIST=";
// A whole line with its value, unlike the keys above: keyValue would leave an empty rest.
inline constexpr std::string_view SysLogOn = "SYSLOG=1";
}  // namespace init

// "@VAR=" keys.
namespace var {
inline constexpr std::string_view Name = "NA=";
inline constexpr std::string_view Owner = "OI=";
inline constexpr std::string_view Flags = "VS=";
inline constexpr std::string_view ValueType = "VT=";
inline constexpr std::string_view Decimals = "NK=";
inline constexpr std::string_view TypeIndex = "YI=";
// In an object section the same "SV=" names the status variables.
inline constexpr std::string_view StartValue = "SV=";
inline constexpr std::string_view StatusKey = "VY=";
inline constexpr std::string_view Vo = "VO=";
}  // namespace var

// "@OBJECT=" keys.
namespace obj {
inline constexpr std::string_view Name = "NA=";
inline constexpr std::string_view ValueVar = "IV=";
inline constexpr std::string_view CounterVar = "IC=";
inline constexpr std::string_view Description = "OD=";
inline constexpr std::string_view TypeInfo = "TI=";
inline constexpr std::string_view TypeInfoB = "SI=";
inline constexpr std::string_view ExtraInfo = "EXI=";
inline constexpr std::string_view VoiceCommand = "VOC=";
inline constexpr std::string_view Unit = "VU=";
inline constexpr std::string_view TypeCode = "TC=";
inline constexpr std::string_view Location = "LO=";
inline constexpr std::string_view RoomCode = "RC=";
inline constexpr std::string_view Kind = "OK=";
inline constexpr std::string_view InternObj = "IN=";
inline constexpr std::string_view Format = "OF=";
inline constexpr std::string_view ExecEvent = "EX=";
inline constexpr std::string_view ExecTime = "ET=";
inline constexpr std::string_view OrdNo = "ON=";
inline constexpr std::string_view UserInput = "UI=";
inline constexpr std::string_view HdwConfirm = "HC=";
inline constexpr std::string_view MinValue = "MI=";
inline constexpr std::string_view MaxValue = "MA=";
inline constexpr std::string_view HdwTyp = "HT=";
inline constexpr std::string_view HdwKind = "HK=";
inline constexpr std::string_view DevCode = "DC=";
inline constexpr std::string_view BitInfos = "BI=";
// ProgramFileWriter::allValue spells "AV=" in its own format string and does not use this
// constant, so a change here has to be made there too.
inline constexpr std::string_view AllValue = "AV=";  // "AV=%014.4f "
inline constexpr std::string_view Active = "AS=";
inline constexpr std::string_view Hidden = "VI=";
inline constexpr std::string_view SendAssign = "SA=";
inline constexpr std::string_view StatusCheck = "SQ=";
inline constexpr std::string_view ValCode = "OC=";
inline constexpr std::string_view VoiceControl = "VC=";
inline constexpr std::string_view DoBeep = "BE=";
// The "=" is part of the match, so this key does not catch a "HIST=" line.
inline constexpr std::string_view History = "HI=";
inline constexpr std::string_view TypeValue = "TV=";
inline constexpr std::string_view StatusVarCount = "SC=";
inline constexpr std::string_view StatusVars = "SV=";
// A number among the keys, of the type that the numeric key() overload takes.
inline constexpr long long kDefaultMaxValue = 999999999;
}  // namespace obj

// Device keys after "&DEV".
namespace dev {
inline constexpr std::string_view InterfaceId = "II=";
inline constexpr std::string_view Address = "AD=";
inline constexpr std::string_view SecondAddress = "ADO=";
// The port of a device; in a module section the port is "IPP=" and "IPA=" is the address.
inline constexpr std::string_view IpPort = "IP=";
inline constexpr std::string_view At = "AT=";
inline constexpr std::string_view Hd = "HD=";
inline constexpr std::string_view Nd = "ND=";
inline constexpr std::string_view Md = "MD=";
inline constexpr std::string_view DeviceStates = "DS=";
inline constexpr std::string_view ValueKey = "VK=";
inline constexpr std::string_view XmlType = "XT=";
inline constexpr std::string_view System = "SY=";
inline constexpr std::string_view Bt = "BT=";
inline constexpr std::string_view Di = "DI=";
inline constexpr std::string_view Ei = "EI=";
inline constexpr std::string_view Id1 = "ID1=";
inline constexpr std::string_view Eh = "EH=";
}  // namespace dev

// "@MOD=" keys.
namespace mod {
inline constexpr std::string_view SystemType = "MSY=";
inline constexpr std::string_view TypeName = "MKN=";
inline constexpr std::string_view ModuleId = "MOI=";
inline constexpr std::string_view Channels = "MDC=";
inline constexpr std::string_view Members = "MOB=";
inline constexpr std::string_view IpAddress = "IPA=";
inline constexpr std::string_view IpPort = "IPP=";
// These limits are only stated here: ProgramFileWriter::key writes a value of any length.
inline constexpr std::size_t kTypeNameMax = 32;
inline constexpr std::size_t kIpAddressMax = 16;
// Five digits are enough for the highest port, 65535.
inline constexpr std::size_t kIpPortMax = 5;
}  // namespace mod

// "@SUN" keys.
namespace sun {
// ProgramFileWriter::degrees writes such a value with two decimals: 9.987 becomes "LE=9.99".
inline constexpr std::string_view Longitude = "LE=";
inline constexpr std::string_view Latitude = "WI=";
inline constexpr std::string_view SunriseOffset = "RK=";
inline constexpr std::string_view SunsetOffset = "SK=";
inline constexpr std::string_view SunriseEarliest = "RF=";
inline constexpr std::string_view SunriseLatest = "RS=";
inline constexpr std::string_view SunsetEarliest = "SF=";
inline constexpr std::string_view SunsetLatest = "SS=";
}  // namespace sun

// View element line naming objects ("-Obj=" c ";" name ";" rest).
inline constexpr std::string_view kViewObjectLine = "-Obj=";

}  // namespace format::pf
