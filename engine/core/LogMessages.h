/*
 * Fixed byte strings for log lines, file names and the version, shared as inline constants so that
 * all including files use one copy of each.
 */
#pragma once
// Texts of the engine core's log messages and files (Windows-1252 bytes).

namespace engine {

inline constexpr char kMsgStartInit[] = "Start Taskrunner Initialization";
// The hex escape ends at the h, which is no hex digit, so FC stays a single byte.
inline constexpr char kMsgRunStart[] = "SLS - Start Ausf\xFChrung";
inline constexpr char kMsgRunStop[] = "SLP - Stopp Ausf\xFChrung";
inline constexpr char kMsgEngineEnd[] = "SLE - Ende Ausf\xFChrung";
inline constexpr char kMsgFreeFailed[] = "SE9 - Fehler bei Speicherfreigabe";
inline constexpr char kMsgRunEnded[] = "Ausf&uuml;hrung beendet<br>";

inline constexpr char kEngineVersion[] = "3.90 - 210608";

inline constexpr char kSyslogName[] = "syslog.txt";
inline constexpr char kHistoryName[] = "history.hst";
inline constexpr char kInfoFileName[] = "TRInfo.txt";
inline constexpr char kMessageFileName[] = "TRMsg.txt";

}  // namespace engine
