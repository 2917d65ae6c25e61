#pragma once
// The engine's one process-wide state record, shared by the main thread,
// the server thread, the execution thread and the short-lived workers.
// Flags and counts are atomics; every shared list has its own lock.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/BoundedQueue.h"
#include "engine/core/CommandRecord.h"
#include "engine/core/EngineClock.h"
#include "engine/core/EngineLog.h"
#include "engine/core/EventRecord.h"
#include "engine/core/MailJob.h"

namespace engine {

// Push list B holds at most 32 instruction texts; the mail queue 21 jobs.
constexpr std::size_t kPushTextCapacity = 32;
constexpr std::size_t kMailQueueCapacity = 21;
constexpr int kMailResultCount = 5;

// Waits of the list writers.
constexpr WaitPolicy kPushListAWait{1, std::chrono::milliseconds(5)};
constexpr WaitPolicy kPushListBWait{50, std::chrono::milliseconds(5)};
constexpr WaitPolicy kMailStatementWait{1, std::chrono::milliseconds(5)};
constexpr WaitPolicy kQueueMailWait{1, std::chrono::milliseconds(100)};

// Run-control flags: each written by one side, polled by the other.
struct RunControl {
  std::atomic<bool> endRequested{false};
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> restartRequested{false};
  std::atomic<bool> executionRunning{false};
  std::atomic<bool> serverStopRequested{false};
  std::atomic<bool> noHardware{false};
  std::atomic<bool> noHomeMatic{false};
  std::atomic<std::int32_t> interfaceInitRequested{0};
  std::atomic<bool> centralInit2000Ok{false};
  std::atomic<bool> centralInit2001Ok{false};
  std::atomic<bool> centralInit2010Ok{false};
  std::atomic<std::int32_t> centralType{0};
  std::atomic<bool> decimalPointOn{false};
};

// A "getinterfaces" request left for the main loop.
struct InterfaceQuery {
  std::int32_t kind = 0;
  std::int32_t type = 0;
  std::string hostAndPort;
};

class PendingInterfaceQuery {
 public:
  void set(InterfaceQuery query);
  // The pending request, cleared; none when nothing waits.
  std::optional<InterfaceQuery> take();
  bool pending() const { return pending_.load(); }

 private:
  std::mutex mutex_;
  std::atomic<bool> pending_{false};
  InterfaceQuery query_;
};

// Counts of the tables one program file fills.
struct ProgramCounts {
  std::atomic<std::int32_t> objects{0};
  std::atomic<std::int32_t> variables{0};
  std::atomic<std::int32_t> timedObjects{0};
  std::atomic<std::int32_t> devices{0};
  std::atomic<std::int32_t> modules{0};
  std::atomic<std::int32_t> interfaces{0};
  std::atomic<std::int32_t> centrals{0};
  std::atomic<std::int32_t> psi{0};
  std::atomic<std::int32_t> macroTimes{0};
  std::atomic<std::int32_t> users{0};
  std::atomic<std::int32_t> pushCapacity{0};
  std::atomic<std::int32_t> signedOnVisu{0};
  std::atomic<std::int32_t> appClients{0};
  std::atomic<std::int32_t> specialTimerLast{-1};
};

// Object indices named by the "@INIT" section; -1 when absent.
struct SpecialObjects {
  std::atomic<std::int32_t> psSwitch{-1};      // "PSSWIDX="
  std::atomic<std::int32_t> sam{-1};           // "SAMIDX="
  std::atomic<std::int32_t> cem{-1};           // "CEMIDX="
  std::atomic<std::int32_t> gem{-1};           // "GEMIDX="
  std::atomic<std::int32_t> lbm{-1};           // "LBMIDX="
  std::atomic<std::int32_t> historyLevel{-1};  // "HILEV="
  std::atomic<std::int32_t> logLevel{-1};      // "SYLSI="
  std::atomic<std::int32_t> heating{-1};       // "HEATS="
  std::atomic<std::int32_t> cooling{-1};       // "COOLS="
  void reset();
};

struct MailSettings {
  std::string server;
  std::int32_t port = 0;
  std::int32_t security = 0;
  bool authenticate = false;
  std::string login;
  std::string password;
  std::string sender;
};

// Values of the "@CONFIG" and "@INIT" sections. Written by the program-file
// reader on the main thread while no execution run is active.
struct EngineConfig {
  std::string centralAddress;  // "HDWIP=" field 1, up to 31 characters
  std::string ownAddress;      // "HDWIP=" field 2, up to 31 characters
  std::int32_t ownPort = 2110;  // "HDWIP=" field 3
  std::string historyServerAddress = "127.0.0.1";  // "SQLADDR="
  bool sqlHistoryOn = false;        // "SQLHIST="
  bool saveValuesOn = false;        // "SAVEVAL="
  std::int32_t noHardwareRequest = 0;  // "NOHDWREQ="
  std::int32_t limitStart = 0;      // "LIMSTART=", seconds
  std::string historyFolder;        // "PFHIST=", up to 254 characters
  std::string writeFolder;          // "PFWRITE=", up to 254 characters
  std::string publicHolidays;       // "PUBHOLIS="
  std::string freeDays;             // "FREEDAYS="
  std::string alarmMailAddress;     // "ALARMMAILADDR="
  std::string alarmObjectName;      // "ALARMOBJ="
  std::string groups;               // "GROUPS="
  double coolingMaximum = 0.0;      // "CCMAXT="
  double coolingMinimum = 0.0;      // "CCMINT="
  std::int32_t manualModeSeconds = 0;  // "CCMANTD=" minutes x 60
  std::array<std::pair<double, double>, 7> heatingProfiles{};  // "HEATPR="
  std::string versionText;          // "VER="
  MailSettings mail;
  double sunPositionA = 10.0;       // "@SUN"
  double sunPositionB = 50.0;
  std::int32_t sunriseCorrection = 0;
  std::int32_t sunsetCorrection = 0;
};

class EngineState {
 public:
  explicit EngineState(const TimeSource& source = systemTimeSource());
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  // Program load: counts and special indices back to their start values.
  void resetProgramCounts();
  // Run start: the run lists sized by the object count and push capacity.
  void initRunLists();

  RunControl run;
  PendingInterfaceQuery interfaceQuery;
  ProgramCounts counts;
  SpecialObjects special;
  EngineConfig config;

  std::atomic<std::int32_t> currentObject{-1};
  std::atomic<std::int32_t> alarmObjectIndex{-1};
  std::atomic<std::int32_t> typeSectionIndex{-1};
  std::atomic<std::int32_t> historyMode{0};  // "HIST="; 0 or less: no history

  std::string programFileName;
  std::string programFolder;

  EngineClock clock;
  EngineLog log;

  EventQueue events;
  CommandQueue commands;
  BoundedQueue<std::int32_t> pushListA{1};
  BoundedQueue<std::string> pushListB{kPushTextCapacity};
  BoundedQueue<std::int32_t> runList{1};
  BoundedQueue<std::int32_t> changeList{1};
  std::atomic<std::int32_t> changeListPending{0};
  std::atomic<bool> deviceStatePushPending{false};

  std::atomic<bool> pollRunning{false};
  std::atomic<bool> pollStopRequested{false};

  BoundedQueue<MailJob> mailQueue{kMailQueueCapacity};
  std::atomic<bool> mailThreadRunning{false};
  // The last mail results, newest first.
  void addMailResult(std::string text);
  std::array<std::string, kMailResultCount> mailResults() const;
  void clearMailResults();

 private:
  mutable std::mutex mailResultsMutex_;
  std::array<std::string, kMailResultCount> mailResults_{};
};

// The process-wide record of the engine.
EngineState& engineState();

// Which log switch object changed.
enum class LogSwitch { HistoryLevel, LogLevel };
// `ApplyLogSwitchObject`: the history-level object sets `historyMode`
// (0 or less closes the history file), the log-level object switches the
// system log on (above 0) or off and closes its file.
void applyLogSwitchObject(EngineState& state, LogSwitch which, std::int32_t value);

}  // namespace engine
