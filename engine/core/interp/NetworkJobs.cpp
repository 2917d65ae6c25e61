/*
 * Runs network calls on one job thread beside the execution of macros. A job travels in a slot
 * whose atomic state goes from free to filling to ready and back to free, and that state decides
 * who may touch the slot's data. The thread takes a ready job, calls out over a plain connection
 * or an HTTP request, stores a result through withTables and then releases the wait of the macro
 * that made the job. stop raises one cancel flag that the thread's loops and the connections
 * watch.
 */
#include "engine/core/interp/NetworkJobs.h"

#include <chrono>

#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/JobTexts.h"
#include "engine/core/interp/NetText.h"
#include "engine/core/interp/ValueChange.h"

namespace engine::interp {

namespace {

constexpr int kOriginDeviceStatus = 3;
constexpr int kOriginJobResult = 9;
constexpr int kIdlePassMs = 310;
constexpr char kHostNotFound[] = "ERROR Host not found";
constexpr char kMsgHostNotFound[] = "Error - Host not found ";
constexpr char kMsgSetNoSocket[] = "Error no socket for SETCCUSYSVAR in object ";
constexpr char kMsgSetSendFailed[] = "Error sending request for SETCCUSYSVAR in object ";
constexpr char kMsgGetNoSocket[] = "Error no socket for GETCCUSYSVAR in object ";
constexpr char kMsgGetSendFailed[] = "Error sending request for GETCCUSYSVAR in object ";

// Tells jobs made by a macro statement from the engine's own state reads and switch commands,
// whose kind and modes 'C' and 'Y' match none of these tests.
bool isStatementJob(const JobSlot& job) {
  return job.kind == kJobSetCentralVariable || job.kind == kJobGetCentralVariable ||
         job.mode == kAnswerStatement || job.mode == kAnswerSms;
}

}  // namespace

NetworkJobs::NetworkJobs(EngineState& state) : state_(state) {}

// The thread must be joined before the members go: it uses them, and destroying a joinable
// std::thread ends the program.
NetworkJobs::~NetworkJobs() {
  stop();
}

void NetworkJobs::setTableAccess(TableAccess access) {
  std::lock_guard lock(threadMutex_);
  access_ = std::move(access);
}

void NetworkJobs::setSettings(JobSettings settings) {
  std::lock_guard lock(settingsMutex_);
  settings_ = std::move(settings);
}

JobSettings NetworkJobs::settings() const {
  // The copy is made under the lock, so a job works with one consistent set even when setSettings
  // runs meanwhile.
  std::lock_guard lock(settingsMutex_);
  return settings_;
}

std::optional<int> NetworkJobs::claim() {
  for (int i = 0; i < kServedJobSlots; ++i) {
    int expected = kFree;
    // The exchange tests and takes the slot in one step, so two callers cannot get the same one.
    // Filling also keeps the job thread away until submit.
    if (states_[i].compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) return i;
  }
  return std::nullopt;
}

void NetworkJobs::release(int slot) {
  states_[slot].store(kFree, std::memory_order_release);
}

void NetworkJobs::submit(int slot, JobSlot job) {
  // The data must be in place before the state says ready. The release store here pairs with the
  // acquire load in jobThread, which then sees the complete job.
  slots_[slot] = std::move(job);
  states_[slot].store(kReady, std::memory_order_release);
  startThread();
  idle_.notify_all();
}

int NetworkJobs::busySlots() const {
  int n = 0;
  for (const auto& s : states_) n += s.load() != kFree;
  return n;
}

bool NetworkJobs::startOwnRequest(std::int32_t owner, const std::string& url, char mode, char option) {
  const auto slot = claim();
  if (!slot) return false;
  JobSlot job;
  job.owner = owner;
  job.request = encodeUrlBytes(url);
  job.port = 80;
  // Not a real target variable: a negative result would send this request down the direct path of
  // runHttpJob, and the modes used here return before a fetched answer is stored.
  job.result = 0;
  job.kind = kJobHttpGet;
  job.mode = mode;
  job.option = option;
  submit(*slot, std::move(job));
  return true;
}

bool NetworkJobs::startStateReadJob(std::int32_t owner, const std::string& url) {
  return startOwnRequest(owner, url, kAnswerStateRead, 'V');
}

bool NetworkJobs::startSwitchJob(std::int32_t owner, const std::string& url) {
  return startOwnRequest(owner, url, kAnswerSwitch, ' ');
}

void NetworkJobs::startThread() {
  std::lock_guard lock(threadMutex_);
  if (running_.load()) return;
  // Assigning to a std::thread that is still joinable would end the program.
  if (thread_.joinable()) thread_.join();
  running_.store(true);
  thread_ = std::thread([this] { jobThread(); });
}

void NetworkJobs::stop() {
  std::lock_guard lock(threadMutex_);
  // Raised before the idle mutex is taken and released. The job thread then either sees the flag
  // in its check or is already waiting when the notify comes, so the join does not have to sit out
  // an idle pass.
  cancel_.store(true);
  { std::lock_guard idle(idleMutex_); }
  idle_.notify_all();
  if (thread_.joinable()) thread_.join();
  running_.store(false);
  // Ready jobs that were not started are dropped by freeing their slots. A slot in filling state
  // still belongs to its claimer and is left alone.
  for (auto& s : states_) {
    int expected = kReady;
    s.compare_exchange_strong(expected, kFree);
  }
  // Lowered after the join; done earlier, the old thread could miss the stop and run on.
  cancel_.store(false);
}

void NetworkJobs::sleepIdle(int ms) {
  std::unique_lock lock(idleMutex_);
  // submit notifies without holding this mutex, so a notify can fall between the check and the
  // wait. The time limit bounds that case: the slot is found on the next pass, after 310 ms.
  idle_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    if (cancel_.load()) return true;
    for (const auto& s : states_)
      if (s.load() == kReady) return true;
    return false;
  });
}

void NetworkJobs::jobThread() {
  while (!cancel_.load()) {
    bool served = false;
    for (int i = 0; i < kServedJobSlots && !cancel_.load(); ++i) {
      if (states_[i].load(std::memory_order_acquire) != kReady) continue;
      served = true;
      // The state stays ready while the job runs, so claim passes over the slot. It is freed after
      // runJob, which includes finish.
      JobSlot job = std::move(slots_[i]);
      runJob(job);
      states_[i].store(kFree, std::memory_order_release);
    }
    if (!served) sleepIdle(kIdlePassMs);
  }
}

bool NetworkJobs::withTables(const std::function<void(Interpreter&)>& f) {
  // Once stopping has begun, results are no longer handed over and the caller gets false, as
  // without a table access.
  if (!access_ || cancel_.load()) return false;
  return access_(f);
}

void NetworkJobs::runJob(JobSlot& job) {
  switch (job.kind) {
    case kJobHttpGet:
    case kJobSms:
      runHttpJob(job);
      break;
    case kJobSetCentralVariable:
      runSetCentralVariable(job);
      break;
    case kJobGetCentralVariable:
      runGetCentralVariable(job);
      break;
    default:
      break;
  }
  // Comes after the result was stored, so a macro that goes on finds its variable already set. It
  // also runs for failed calls, which would otherwise leave the macro waiting.
  finish(job);
}

void NetworkJobs::finish(const JobSlot& job) {
  // Clearing the wait bit does not run the macro here; runPeriodicStep queues it once its wait
  // state is 0.
  if (!isStatementJob(job)) return;
  withTables([&](Interpreter& it) {
    // Only the job's own wait: a timed wait of the same macro stays.
    if (ObjectRecord* o = it.tables.object(job.owner)) o->waitState &= ~kWaitForJob;
  });
}

void NetworkJobs::setResultText(std::int32_t variable, const std::string& text) {
  if (variable < 0) return;
  withTables([&](Interpreter& it) {
    if (VariableRecord* v = it.tables.variable(variable))
      setObjectValue(it, *v, ValueRecord::textValue(text), kSourceProgram, true, kOriginJobResult);
  });
}

void NetworkJobs::runHttpJob(JobSlot& job) {
  const JobSettings s = settings();
  const bool starred = !job.request.empty() && job.request.front() == '*';
  // Two cases go out as plain TCP text instead of an HTTP fetch: a request starting with '*', and
  // a job other than SMS that has no result variable.
  const bool direct = starred || (job.kind != kJobSms && job.result < 0);
  if (direct) {
    const DirectRequest r = directRequest(job.request);
    XmlRpc::net::Connection connection;
    connection.setCancel(&cancel_);
    if (tcpConnect(connection, r.host, job.port < 1 ? 80 : job.port, s.connectTimeoutMs) != 0) {
      state_.log.writeLog(1, kMsgHostNotFound, job.request);
      setResultText(job.result, kHostNotFound);
      return;
    }
    if (!socketSendText(connection, r.text, s.connectTimeoutMs)) {
      setResultText(job.result, kHostNotFound);
      return;
    }
    if (job.result >= 0) readAnswer(connection, s.answerSeconds, state_.log, r.host);
    return;
  }
  std::string answer = httpGetText(job.request, job.port, state_.log, &cancel_);
  // Answers of up to 4 bytes are ignored, so "OK" leaves the result variable as it was. The
  // "*ERROR" texts of httpGetText are longer and do reach it.
  if (answer.size() <= 4 || job.mode == kAnswerSwitch) return;
  if (job.mode == kAnswerStateRead) {
    // An empty optional means that no state was read; the owner's value then stays unchanged.
    const auto on = job.option == 'V' ? stateReadAnswer(answer) : std::nullopt;
    if (!on) return;
    withTables([&](Interpreter& it) {
      ObjectRecord* o = it.tables.object(job.owner);
      if (o && o->valueVar)
        setObjectValue(it, *o->valueVar, ValueRecord::list(*on ? 1 : 0), kSourceProgram, true,
                       kOriginDeviceStatus);
    });
    return;
  }
  if (job.mode == kAnswerSms) answer = smsAnswerText(std::move(answer));
  setResultText(job.result, answer);
}

std::optional<std::string> NetworkJobs::runScript(const JobSlot& job, const std::string& script,
                                                  const char* noSocket, const char* sendFailed) {
  const JobSettings s = settings();
  std::string name;
  // The name is fetched up front because the tables can be reached just inside this call, while
  // the log lines below are written outside it. It stays empty when no run takes the call.
  withTables([&](Interpreter& it) { name = it.objectName(it.tables.object(job.owner)); });
  XmlRpc::net::Connection connection;
  connection.setCancel(&cancel_);
  const std::string host = job.host.empty() ? "localhost" : job.host;
  if (tcpConnect(connection, host, s.scriptPort, s.connectTimeoutMs) != 0) {
    state_.log.writeLog(1, noSocket, name);
    return std::nullopt;
  }
  if (!socketSendText(connection, scriptRequest(script), s.connectTimeoutMs)) {
    state_.log.writeLog(1, sendFailed, name);
    return std::nullopt;
  }
  return readAnswer(connection, s.answerSeconds, state_.log, host);
}

void NetworkJobs::runSetCentralVariable(JobSlot& job) {
  runScript(job, setVariableScript(job.request, job.value), kMsgSetNoSocket, kMsgSetSendFailed);
}

void NetworkJobs::runGetCentralVariable(JobSlot& job) {
  if (job.request.empty()) return;
  const auto answer = runScript(job, getVariableScript(job.request), kMsgGetNoSocket, kMsgGetSendFailed);
  if (!answer) return;
  const auto text = variableAnswer(*answer);
  if (!text) return;
  withTables([&](Interpreter& it) {
    // For this kind of job the port field carries the index of the target variable. The variable
    // is looked up now, after the network call, and its present type decides how the text is
    // converted.
    VariableRecord* target = it.tables.variable(job.port);
    if (!target) return;
    setObjectValue(it, *target, variableValueFor(target->value.type, *text), kSourceProgram, true,
                   kOriginJobResult);
  });
}

}  // namespace engine::interp
