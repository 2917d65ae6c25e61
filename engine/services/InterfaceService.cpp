/*
 * Turns pending commands and change lists into one batch of device calls, HTTP jobs, datapoint
 * writes and client pushes, then carries that batch out. collect empties the pending lists with
 * the help of the interpreter's tables. deliver makes the calls itself or, after useSenders, hands
 * them to queues whose tasks come back into makeCall and sendPush. A read-back returns to the
 * engine as an event in state_.events. notifyExecutionEnd belongs at the end of a run, because it
 * frees the slots that pushes go to.
 */
#include "engine/services/InterfaceService.h"

#include "engine/core/interp/DatapointSender.h"
#include "xmlrpc/XmlRpcClient.h"

namespace engine::services {

using XmlRpc::XmlRpcClient;
using XmlRpc::XmlRpcValue;

namespace {

constexpr char kMsgReadFailed[] = "CE3 - Hardwareabfrage fehlgeschlagen bei Adresse ";
// How long the end of a run waits for "IE" to reach the clients.
constexpr std::chrono::seconds kEndPushBound{10};

// Opens a client for this one call, so callers share no connection. A bound of 0 or less leaves
// the client's own setting in place; false covers both a missing answer and a fault reply.
bool callOnce(const std::string& host, int port, const char* method, const XmlRpcValue& params,
              XmlRpcValue& result, int connectMs, int answerMs) {
  const std::string url = "xmlrpc://" + host + ":" + std::to_string(port);
  XmlRpcClient client(url.c_str());
  if (connectMs > 0) client.setConnectTimeout(connectMs);
  if (answerMs > 0) client.setAnswerTimeout(answerMs);
  return client.execute(method, params, result) && !client.isFault();
}

}  // namespace

// A text value abc becomes D"abc", while a number with the text 5 becomes D5; request kind 10 is
// quoted whatever its type. If the index has no object, the push still goes out, with name and
// change source left at their defaults.
std::optional<PushItem> valuePushOf(const interp::Interpreter& it, const CommandRecord& r) {
  if (!r.value.text) return std::nullopt;
  PushItem item;
  item.index = r.objectIndex;
  item.value = true;
  const bool quoted = r.value.type == ValueType::Text || r.requestKind == 10;
  item.text = quoted ? "D\"" + *r.value.text + "\"" : "D" + *r.value.text;
  if (const ObjectRecord* o = it.tables.object(r.objectIndex)) {
    item.objectName = o->name.value_or("");
    item.changeSource = o->lastChangeSource;
  }
  return item;
}

// With text D5 and change source 2, port 3311 gets D5&2 and any other port D5.
std::string pushTextFor(const PushItem& item, std::int32_t port) {
  if (item.value && port == kSourceSuffixPort) return item.text + "&" + std::to_string(item.changeSource);
  return item.text;
}

InterfaceBatch InterfaceService::collect(interp::Interpreter& it) {
  InterfaceBatch batch;
  // Both flags are read once, so the whole batch follows one decision even if hardware mode or
  // slots change meanwhile.
  const bool noHardware = state_.run.noHardware.load();
  const bool pushing = slots_.anyActive();
  for (const CommandRecord& r : state_.commands.takeAll()) {
    if (interp::isDatapointWrite(r)) {
      if (!noHardware) batch.datapointWrites.push_back(r);
      continue;
    }
    // Without hardware only the call and the job are left out; the push below still follows, and
    // one record can yield all three.
    if (!noHardware) {
      if (auto call = planDeviceCall(r, it.tables, state_.config)) batch.calls.push_back(std::move(*call));
      if (auto url = planJobRequest(r, it.tables)) batch.jobs.push_back({r.objectIndex, std::move(*url)});
    }
    if (pushing)
      if (auto item = valuePushOf(it, r)) batch.pushes.push_back(std::move(*item));
  }
  // View changes: the objects whose visibility changed.
  for (std::int32_t index : state_.pushListA.takeAll()) {
    ObjectRecord* o = it.tables.object(index);
    if (!o) continue;
    // Only bit 0 asks for a push, but the whole field is cleared, so an object listed twice is
    // pushed once. With no active slot the change is dropped, not kept for a later client.
    const bool changed = o->pushPending & 1;
    o->pushPending = 0;
    if (changed && pushing) batch.pushes.push_back({index, "VVI=" + std::to_string(o->hidden), false, {}, 0});
  }
  for (std::string& text : state_.pushListB.takeAll())
    if (pushing) batch.pushes.push_back({kInstructionIndex, "I" + text, false, {}, 0});
  // The flag is taken before the devices are scanned, so a request raised during the scan stays
  // set for the next collect.
  if (state_.deviceStatePushPending.exchange(false)) {
    for (DeviceRecord* d : it.tables.devices) {
      if (!d || !d->statusFlags) continue;
      d->statusFlags = 0;
      if (pushing && d->owner)
        batch.pushes.push_back({d->owner->index, "SDS=" + std::to_string(d->errorFlags), false, {}, 0});
    }
  }
  // An empty table entry still adds a blank target, which keeps every interface at its table
  // position in the list.
  if (!batch.datapointWrites.empty())
    for (const auto& itf : it.tables.interfaces)
      batch.interfaces.push_back(itf ? interp::InterfaceTarget{itf->hostAddress, itf->port}
                                     : interp::InterfaceTarget{});
  return batch;
}

// The value type follows the answer: boolean true becomes list value 1, integers and doubles keep
// their kind. Any other answer type gives an empty record without a log entry; only a failed call
// is logged.
ValueRecord readDeviceValue(EngineState& state, const std::string& host, int port, const std::string& address,
                            const std::string& datapoint, const CallTimeouts& timeouts) {
  XmlRpcValue params;
  params[0] = address;
  params[1] = datapoint;
  XmlRpcValue result;
  const bool ok = callOnce(host, port, "getValue", params, result, timeouts.connectMs, timeouts.answerMs);
  if (!ok) {
    state.log.writeLog(1, kMsgReadFailed, address);
    return {};
  }
  switch (result.getType()) {
    case XmlRpcValue::TypeBoolean:
      return ValueRecord::list(static_cast<bool>(result) ? 1 : 0);
    case XmlRpcValue::TypeInt:
      return ValueRecord::integer(static_cast<int>(result));
    case XmlRpcValue::TypeDouble:
      return ValueRecord::realValue(static_cast<double>(result));
    default:
      return {};
  }
}

ValueRecord pollDeviceValue(EngineState& state, const interp::PollRead& read, const CallTimeouts& timeouts) {
  if (state.run.noHardware.load() || read.system == 11021 || read.system == 2000 || read.address.size() < 2 ||
      read.host.empty())
    return {};
  // A leading @ is dropped before the call: @AB is read as AB. The size check above keeps front()
  // valid.
  const std::string address = read.address.front() == '@' ? read.address.substr(1) : read.address;
  return readDeviceValue(state, read.host, read.port, address, read.datapoint, timeouts);
}

// Runs on the delivering thread or as a queued task. A plain write ignores its outcome; a
// read-back posts the value it read as an event, and an empty result posts nothing, so a failed
// read cannot overwrite a value.
void InterfaceService::makeCall(DeviceCall& call) {
  const CallTimeouts bounds = deviceTimeouts();
  if (!call.readBack) {
    XmlRpcValue result;
    callOnce(call.host, call.port, call.method.c_str(), call.params, result, bounds.connectMs,
             bounds.answerMs);
    return;
  }
  ValueRecord v = readDeviceValue(state_, call.host, call.port, call.address, call.datapoint, bounds);
  if (v.type == ValueType::None) return;
  EventRecord e;
  e.sourceKind = 2;
  e.address = call.address;
  e.valueKey = call.datapoint;
  e.value = std::move(v);
  e.system = call.system;
  e.bus = call.bus;
  state_.events.post(std::move(e), kDeviceEventWait);
}

namespace {

XmlRpcValue pushParams(const PushItem& item, std::int32_t port) {
  XmlRpcValue params;
  params[0] = item.index;
  params[1] = pushTextFor(item, port);
  return params;
}

}  // namespace

std::string encodeSharedPush(const PushItem& item) {
  return XmlRpcClient::encodeCall("setvisuval", pushParams(item, 0));
}

const std::string* sharedCallFor(const PushTarget& target, const QueuedPush& push) {
  if (target.typeLetter != 'V' || push.encoded.empty()) return nullptr;
  if (push.value && target.port == kSourceSuffixPort) return nullptr;
  return &push.encoded;
}

bool InterfaceService::sendPush(const PushTarget& target, const PushItem& item, KeptConnection* kept,
                                const std::string* encoded) {
  XmlRpcValue params;
  const char* method = "setvisuval";
  // The encoded call is a setvisuval and is used only over a kept connection; in other cases the
  // parameters are built afresh.
  if (!kept || target.typeLetter != 'V') encoded = nullptr;
  if (target.typeLetter == 'V') {
    if (!encoded) params = pushParams(item, target.port);
  } else {
    // Other slot types take value pushes only.
    if (!item.value) return true;
    method = "objevent";
    params[0] = item.objectName;
    // Drops the leading D of a value push: D21.5 goes out as 21.5.
    params[1] = pushTextFor(item, target.port).substr(1);
  }
  XmlRpcValue result;
  if (!kept)
    return callOnce(target.host, target.port, method, params, result, pushConnectMs_.load(),
                    pushAnswerMs_.load());
  // The client is made on the first push and then reused. Its bounds are set again for each push,
  // so setPushTimeouts also reaches a connection already kept.
  if (!kept->client) {
    const std::string url = "xmlrpc://" + target.host + ":" + std::to_string(target.port);
    kept->client = std::make_unique<XmlRpcClient>(url.c_str());
  }
  XmlRpcClient& client = *kept->client;
  if (const int ms = pushConnectMs_.load(); ms > 0) client.setConnectTimeout(ms);
  if (const int ms = pushAnswerMs_.load(); ms > 0) client.setAnswerTimeout(ms);
  const bool answered =
      encoded ? client.executeEncoded(*encoded, result) : client.execute(method, params, result);
  return answered && !client.isFault();
}

// Uses up the batch, since queued calls and writes are moved out of it. Without useSenders
// everything runs here in turn, device calls before pushes, so the return waits for each of them.
void InterfaceService::deliver(InterfaceBatch& batch) {
  if (senders_ && !batch.pushes.empty()) senders_->queue(slots_.activeTargets(), batch.pushes);
  // With no free slot the request is not sent.
  for (const JobRequest& job : batch.jobs)
    if (jobs_) jobs_->startSwitchJob(job.owner, job.url);
  if (calls_) {
    queueCalls(batch);
  } else {
    for (DeviceCall& call : batch.calls) makeCall(call);
    const CallTimeouts bounds = deviceTimeouts();
    for (CommandRecord& write : batch.datapointWrites)
      interp::sendDatapointWrite(state_, batch.interfaces, write, bounds.connectMs, bounds.answerMs);
  }
  if (senders_ || batch.pushes.empty()) return;
  for (const PushTarget& target : slots_.activeTargets()) {
    for (const PushItem& item : batch.pushes) {
      if (sendPush(target, item)) continue;
      // One failed push ends this slot's share of the batch, so its remaining items do not each
      // wait for a timeout; the other slots go on.
      slots_.markFailed(target, state_.clock.localNow());
      break;
    }
  }
}

namespace {

// What a write sets: its method and every parameter but the value (the last);
// a later write of the same replaces it in the queue. Read-backs have none.
std::string writtenDatapoint(const DeviceCall& call) {
  if (call.readBack || call.params.getType() != XmlRpc::XmlRpcValue::TypeArray || call.params.size() < 2)
    return {};
  std::string key = call.method;
  // With three parameters the key holds the first two, so writes that differ only in the last
  // share a key and the newer one can take the older one's place.
  for (int i = 0; i + 1 < call.params.size(); ++i) key += '\n' + call.params[i].toXml();
  return key;
}

}  // namespace

void InterfaceService::queueCalls(InterfaceBatch& batch) {
  for (DeviceCall& call : batch.calls) {
    const std::string to = call.host + ":" + std::to_string(call.port);
    const std::string key = writtenDatapoint(call);
    calls_->post(
        to, [this, c = std::move(call)]() mutable { makeCall(c); }, key);
  }
  if (batch.datapointWrites.empty()) return;
  // The tasks can run after the batch is gone, so they share one list that lives until the last of
  // them is destroyed.
  auto interfaces = std::make_shared<const std::vector<interp::InterfaceTarget>>(std::move(batch.interfaces));
  for (CommandRecord& write : batch.datapointWrites) {
    const std::string to = interp::datapointTarget(state_, *interfaces, write);
    const std::string key = "datapoint\n" + write.address + "\n" + write.datapoint;
    calls_->post(
        to,
        [this, interfaces, w = std::move(write)]() mutable {
          const CallTimeouts bounds = deviceTimeouts();
          interp::sendDatapointWrite(state_, *interfaces, w, bounds.connectMs, bounds.answerMs);
        },
        key);
  }
}

// Calling it again changes nothing, since existing queues are kept. The sender callback and queued
// tasks hold this, so the service must outlive them.
void InterfaceService::useSenders() {
  if (!calls_) calls_ = std::make_unique<DeviceCallQueues>(state_);
  if (!senders_)
    senders_ = std::make_unique<PushSenders>(
        state_, slots_,
        [this](const PushTarget& target, const QueuedPush& push, KeptConnection& kept) {
          return sendPush(target, push, &kept, sharedCallFor(target, push));
        },
        kPushQueueCapacity, encodeSharedPush);
}

void InterfaceService::notifyExecutionEnd() {
  const PushItem end{kExecutionEndIndex, "IE", false, {}, 0};
  // What the run's end sent to the devices goes out first.
  if (calls_) calls_->drain(kEndPushBound);
  // Reached even if the drain above ran out of time. freeAll hands back the targets as it frees
  // the slots, so the last push needs this copy.
  const std::vector<PushTarget> targets = slots_.freeAll();
  if (senders_) {
    senders_->finish(targets, end, kEndPushBound);
    return;
  }
  for (const PushTarget& target : targets) sendPush(target, end);
}

}  // namespace engine::services
