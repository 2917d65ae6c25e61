#pragma once
// The network jobs of macros and of the engine itself: 32 job slots, of
// which 0 to 30 are served by one job thread. A filler claims a free slot,
// writes it and hands it over as ready; the job thread makes the call
// without the tables and stores the result through the table access, so
// it never touches the tables in the middle of an execution turn.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/EngineState.h"
#include "engine/core/ValueRecord.h"

namespace engine::interp {

class Interpreter;

inline constexpr int kJobSlotCount = 32;
inline constexpr int kServedJobSlots = 31;

// Job kinds (the statement's sub-code).
inline constexpr std::int32_t kJobHttpGet = 0x11;
inline constexpr std::int32_t kJobSms = 0x20;
inline constexpr std::int32_t kJobSetCentralVariable = 0xF1;
inline constexpr std::int32_t kJobGetCentralVariable = 0xF2;

// Answer modes.
inline constexpr char kAnswerStatement = 'H';
inline constexpr char kAnswerSms = 'S';
inline constexpr char kAnswerStateRead = 'C';
inline constexpr char kAnswerSwitch = 'Y';

struct JobSlot {
  std::int32_t owner = -1;   // index of the object whose macro or device made the job
  std::string request;       // HTTP and SMS: the URL; central variables: the name
  std::int32_t port = 0;     // HTTP: the port; reading a central variable: the target variable
  ValueRecord value;         // setting a central variable: the value
  std::string host;          // central variables: the central ("localhost" when empty)
  std::int32_t result = -1;  // HTTP and SMS: the result variable, -1 for none
  std::int32_t kind = 0;
  char mode = ' ';
  char option = ' ';
};

// Settings of the jobs; none of them is ever logged.
struct JobSettings {
  std::string smsGateway = "https://sms.velmorandi.de";  // scheme and host of the SMS service
  std::string smsCode;                                   // "SMSCode=" of the program file
  int scriptPort = 8181;                                 // the central's script interface
  int connectTimeoutMs = 3000;                           // plain connections of the jobs
  int answerSeconds = 6;                                 // the deadline of every answer
};

class NetworkJobs {
 public:
  // Runs f with the execution's tables between two turns; false when no
  // run is there to take the result.
  using TableAccess = std::function<bool(const std::function<void(Interpreter&)>&)>;

  explicit NetworkJobs(EngineState& state);
  ~NetworkJobs();
  NetworkJobs(const NetworkJobs&) = delete;
  NetworkJobs& operator=(const NetworkJobs&) = delete;

  void setTableAccess(TableAccess access);
  void setSettings(JobSettings settings);
  JobSettings settings() const;

  // The first free slot of 0 to 30, claimed for the caller; none when all
  // are taken. A claimed slot must be handed over with submit or release.
  std::optional<int> claim();
  // Hands the claimed slot to the job thread (started when needed).
  void submit(int slot, JobSlot job);
  void release(int slot);

  // The engine's own HTTP requests: a state read ("STATE=" sets the owner's
  // value) and a switch command (answer dropped). False when no slot was free.
  bool startStateReadJob(std::int32_t owner, const std::string& url);
  bool startSwitchJob(std::int32_t owner, const std::string& url);

  // Run end: the job in progress is broken off, pending jobs are dropped,
  // the job thread is joined. Jobs are taken again afterwards.
  void stop();
  bool threadRunning() const { return running_.load(); }
  // Slots that are not free.
  int busySlots() const;
  // Set while stopping: network waits of the jobs end at once.
  const std::atomic<bool>& cancelFlag() const { return cancel_; }

 private:
  enum SlotState : int { kFree = 0, kFilling = 1, kReady = 2 };
  void startThread();
  void jobThread();
  void runJob(JobSlot& job);
  void runHttpJob(JobSlot& job);
  void runSetCentralVariable(JobSlot& job);
  void runGetCentralVariable(JobSlot& job);
  // Sends one script to the central's script interface; its answer, or
  // none (logged with the owner's name) when it could not be sent.
  std::optional<std::string> runScript(const JobSlot& job, const std::string& script, const char* noSocket,
                                       const char* sendFailed);
  // Stores through the table access; false when no run took it.
  bool withTables(const std::function<void(Interpreter&)>& f);
  // Lets the owner's macro go on.
  void finish(const JobSlot& job);
  void setResultText(std::int32_t variable, const std::string& text);
  bool startOwnRequest(std::int32_t owner, const std::string& url, char mode, char option);
  void sleepIdle(int ms);

  EngineState& state_;
  std::array<std::atomic<int>, kJobSlotCount> states_{};
  std::array<JobSlot, kJobSlotCount> slots_{};
  mutable std::mutex settingsMutex_;
  JobSettings settings_;
  TableAccess access_;
  std::mutex threadMutex_;  // starting and stopping the thread
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> cancel_{false};
  std::mutex idleMutex_;
  std::condition_variable idle_;
};

}  // namespace engine::interp
