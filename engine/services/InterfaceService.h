#pragma once
// The main loop's service of the interfaces and the visualisation clients:
// the pending command records become device calls, and every record, view
// change, instruction and device state becomes a push to each signed-on
// client. Collecting needs the execution's tables; delivering is network
// work only and runs without them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/interp/DatapointSender.h"
#include "engine/core/interp/HardwarePoll.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/services/DeviceCallQueues.h"
#include "engine/services/DeviceCalls.h"
#include "engine/services/OutgoingCall.h"
#include "engine/services/PushItem.h"
#include "engine/services/PushSenders.h"
#include "engine/services/VisuSlots.h"

namespace engine::services {

// Index of the pushes that are no object's: instructions and the end.
inline constexpr std::int32_t kInstructionIndex = -1;
inline constexpr std::int32_t kExecutionEndIndex = -2;
// The callback port whose value pushes carry the change source.
inline constexpr std::int32_t kSourceSuffixPort = 3311;

// A command that goes out as an HTTP job of the object.
struct JobRequest {
  std::int32_t owner = -1;
  std::string url;
};

struct InterfaceBatch {
  std::vector<DeviceCall> calls;
  std::vector<JobRequest> jobs;
  std::vector<PushItem> pushes;
  // Direct datapoint writes ($SETVALUE) with the interfaces they name.
  std::vector<CommandRecord> datapointWrites;
  std::vector<interp::InterfaceTarget> interfaces;
  bool empty() const { return calls.empty() && jobs.empty() && pushes.empty() && datapointWrites.empty(); }
};

// The push of one command record; none for a record without text.
std::optional<PushItem> valuePushOf(const interp::Interpreter& it, const CommandRecord& record);
// The "setvisuval" text for a slot: port 3311 gets the change source.
std::string pushTextFor(const PushItem& item, std::int32_t port);
// The "setvisuval" call of an item that most slots take, encoded once for
// all of them: the text without the change source.
std::string encodeSharedPush(const PushItem& item);
// That call where it fits the target (a slot of type V whose text carries
// no change source); none where the target needs a call of its own.
const std::string* sharedCallFor(const PushTarget& target, const QueuedPush& push);

// `GetDeviceValue`: one "getValue" [address, datapoint] within the bounds;
// type None when nothing was read (the failure is logged).
ValueRecord readDeviceValue(EngineState& state, const std::string& host, int port, const std::string& address,
                            const std::string& datapoint, const CallTimeouts& timeouts);
// The hardware poll's read: none without hardware, for systems 11021 and
// 2000 and for a short address.
ValueRecord pollDeviceValue(EngineState& state, const interp::PollRead& read, const CallTimeouts& timeouts);

class InterfaceService {
 public:
  InterfaceService(EngineState& state, VisuSlots& slots) : state_(state), slots_(slots) {}

  // From now on the pushes go through one sender per slot and the device
  // calls through one queue per destination, and deliver returns once they
  // are queued; without, deliver makes the calls and sends the pushes itself.
  void useSenders();
  // Waits up to `bound` until the senders have sent what is queued.
  bool drainPushes(std::chrono::milliseconds bound) { return !senders_ || senders_->drain(bound); }
  // Waits up to `bound` until the device calls queued so far are made.
  bool drainCalls(std::chrono::milliseconds bound) { return !calls_ || calls_->drain(bound); }
  // Device calls queued or in progress for "host:port".
  std::size_t pendingCalls(const std::string& destination) {
    return calls_ ? calls_->pending(destination) : 0;
  }

  // `ServiceInterfaces` with `PushViewChanges`, `PushValueTexts` and
  // `PushDeviceStates`: takes the pending records and lists.
  InterfaceBatch collect(interp::Interpreter& it);
  // The pushes to every active slot, then the device calls: a push never
  // waits for a device call.
  void deliver(InterfaceBatch& batch);
  // `NotifyVisuExecutionEnd`: "IE" to every active slot, which is freed;
  // with senders, after the device calls and what each slot has queued
  // (each waited for within a bound).
  void notifyExecutionEnd();

  // The job slots that PIN and HTTP switch requests go to; none: not sent.
  void setJobs(interp::NetworkJobs* jobs) { jobs_ = jobs; }

  // Bounds of every call to a device's central or interface ("RPCOUTCONN=",
  // "RPCOUTANS="); read by the poll thread as well.
  void setDeviceTimeouts(const CallTimeouts& timeouts) {
    deviceConnectMs_.store(timeouts.connectMs);
    deviceAnswerMs_.store(timeouts.answerMs);
  }
  CallTimeouts deviceTimeouts() const { return {deviceConnectMs_.load(), deviceAnswerMs_.load()}; }

  // Bounds of one push call, in milliseconds.
  void setPushTimeouts(int connectMs, int answerMs) {
    pushConnectMs_.store(connectMs);
    pushAnswerMs_.store(answerMs);
  }

 private:
  // kept: the connection to reuse; none: one for this call only. encoded:
  // the shared call to send instead, from sharedCallFor.
  bool sendPush(const PushTarget& target, const PushItem& item, KeptConnection* kept = nullptr,
                const std::string* encoded = nullptr);
  void makeCall(DeviceCall& call);
  // The batch's device calls and datapoint writes into their destinations' queues.
  void queueCalls(InterfaceBatch& batch);

  EngineState& state_;
  VisuSlots& slots_;
  interp::NetworkJobs* jobs_ = nullptr;
  std::atomic<int> deviceConnectMs_{CallTimeouts{}.connectMs};
  std::atomic<int> deviceAnswerMs_{CallTimeouts{}.answerMs};
  std::atomic<int> pushConnectMs_{1000};
  std::atomic<int> pushAnswerMs_{2000};
  // Last: their threads end before the members they use.
  std::unique_ptr<DeviceCallQueues> calls_;
  std::unique_ptr<PushSenders> senders_;
};

}  // namespace engine::services
