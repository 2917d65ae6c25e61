/*
 * Turns device records into a list of reads and works through it on a separate thread. pollDevices
 * copies all a read needs into plain values, start hands that list to pass, and pass sends each
 * answer on as a device event or into a status variable. pollRunning in the shared engine state
 * tells start that a pass is under way, while abort_ is how stop ends a pass or a waiting start
 * early.
 */
#include "engine/core/interp/HardwarePoll.h"

#include <chrono>

#include "engine/core/interp/DeviceEvents.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/ValueChange.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace {

constexpr std::int32_t kSystemIp = 10000;
constexpr std::int32_t kDevIdIp = 7000;
constexpr int kStartWaitMs = 200;
constexpr char kDefaultMethod[] = "control.html";

// The extra datapoints of the thermostats; 10011 reads two of them at the
// address as is.
const std::vector<DatapointGroup>& extraPoints() {
  // Rows are matched by device code alone and one code may have several: kThermostatSetTemperature
  // gets its first row at the unchanged address and its second at channel '1'.
  static const std::vector<DatapointGroup> table{
      {devcode::kThermostatSetPoint, '1', {"TEMPERATURE", "HUMIDITY"}},
      {devcode::kThermostatSetTemperature, 0, {"CONTROL_MODE", "BATTERY_STATE"}},
      {devcode::kThermostatSetTemperature, '1', {"TEMPERATURE", "HUMIDITY"}},
      {devcode::kThermostatSetPointTemperature, '1', {"ACTUAL_TEMPERATURE", "HUMIDITY", "OPERATING_VOLTAGE"}},
      {devcode::kWallThermostat, '1', {"ACTUAL_TEMPERATURE", "HUMIDITY", "SET_POINT_MODE", "STATE"}},
      {devcode::kRadiatorThermostat,
       '4',
       {"ACTUAL_TEMPERATURE", "VALVE_STATE", "CONTROL_MODE", "BATTERY_STATE"}},
      {devcode::kRadiatorThermostatLevel, '1', {"ACTUAL_TEMPERATURE", "VALVE_STATE", "OPERATING_VOLTAGE"}},
  };
  return table;
}

}  // namespace

PollRead pollReadOf(const DeviceRecord& d, const ProgramTables& tables, const EngineConfig& config) {
  PollRead read;
  // -1 stands for the central itself. An index outside the table or an empty slot leaves the host
  // empty.
  if (d.interfaceIndex == -1) {
    read.host = config.centralAddress;
  } else if (d.interfaceIndex >= 0 && static_cast<std::size_t>(d.interfaceIndex) < tables.interfaces.size() &&
             tables.interfaces[d.interfaceIndex]) {
    read.host = tables.interfaces[d.interfaceIndex]->hostAddress;
  }
  read.port = d.busType;
  read.address = d.address.value_or("");
  read.system = d.sysId;
  read.bus = d.busType;
  return read;
}

std::vector<PollDevice> pollDevices(ProgramTables& tables, const EngineConfig& config) {
  std::vector<PollDevice> out;
  for (DeviceRecord* d : tables.devices) {
    if (!d || !d->owner) continue;
    const ObjectRecord& owner = *d->owner;
    const std::string address = d->address.value_or("");
    if (d->sysId == kSystemHomeMatic && (owner.hdwConfirm & kPollMark)) {
      PollDevice device;
      device.owner = owner.index;
      const PollRead base = pollReadOf(*d, tables, config);
      PollRead own = base;
      own.datapoint = d->valueKey.value_or("");
      device.reads.push_back(own);
      // The slats are a second read whose answer goes to the owner's first status variable. A
      // blind without status variables gets only its own read.
      if (owner.devCode == kDevCodeBlind && !owner.statusVars.empty()) {
        PollRead slats = base;
        slats.datapoint = slatsDatapoint(d->busType);
        slats.statusVariable = owner.statusVars.front();
        device.reads.push_back(slats);
      } else if (owner.devCode != kDevCodeBlind) {
        for (const DatapointGroup& e : extraPoints()) {
          if (e.devCode != owner.devCode) continue;
          PollRead extra = base;
          // Only the last character changes, so with channel '1' an address ending in ":4" is read
          // at ":1". The copy starts from base again for each group, so one group's channel does
          // not carry over.
          if (e.channel && !extra.address.empty()) extra.address.back() = e.channel;
          for (const char* p : e.points) {
            extra.datapoint = p;
            device.reads.push_back(extra);
          }
        }
      }
      out.push_back(std::move(device));
    } else if (d->sysId == kSystemIp && d->devId == kDevIdIp && address.size() > 4) {
      // This writes to the device record itself, which is why the tables are not const here.
      if (!d->method || d->method->empty()) d->method = kDefaultMethod;
      PollDevice device;
      device.owner = owner.index;
      device.stateUrl = "http://" + address + "/" + *d->method + "?GET=state";
      out.push_back(std::move(device));
    }
  }
  return out;
}

HardwarePoll::HardwarePoll(EngineState& state, NetworkJobs& jobs) : state_(state), jobs_(jobs) {}

HardwarePoll::~HardwarePoll() {
  stop();
}

void HardwarePoll::setReader(Reader reader) {
  std::lock_guard lock(mutex_);
  reader_ = std::move(reader);
}

void HardwarePoll::setTableAccess(NetworkJobs::TableAccess access) {
  std::lock_guard lock(mutex_);
  access_ = std::move(access);
}

int pollPauseMs(const ProgramTables& tables) {
  const auto count = static_cast<std::int32_t>(tables.devices.size());
  // Either count is enough: 300 devices still give 2000 ms, 301 give 3000 ms.
  return count > kPollManyDevices || tables.init.deviceCount > kPollManyDevices ? kPollPauseManyMs
                                                                                : kPollPauseMs;
}

int HardwarePoll::start(std::vector<PollDevice> devices, int pauseMs) {
  // A running pass is let finish first.
  while (state_.pollRunning.load() && !abort_.load()) {
    // pass does not test this flag, so the loop looks again every 200 ms until pollRunning drops
    // or stop sets abort_.
    state_.pollStopRequested.store(true);
    pause(kStartWaitMs);
  }
  std::lock_guard lock(mutex_);
  if (abort_.load()) return 1;
  // A finished pass leaves its thread joinable, and assigning over a joinable std::thread would
  // terminate the program.
  if (thread_.joinable()) thread_.join();
  // Set before the thread exists: a short pass could otherwise clear the flag first and leave it
  // standing at true.
  state_.pollRunning.store(true);
  state_.pollStopRequested.store(false);
  thread_ = std::thread(&HardwarePoll::pass, this, std::move(devices), pauseMs);
  return 1;
}

void HardwarePoll::stop() {
  abort_.store(true);
  { std::lock_guard lock(pauseMutex_); }
  // The empty lock just before closes the gap in which a waiter has tested abort_ but does not
  // sleep yet. Without it this wake-up could be lost and the join would last the rest of the
  // pause.
  pauseWake_.notify_all();
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) thread_.join();
  state_.pollRunning.store(false);
  // Cleared only after the join, so the old pass cannot miss it and a later start is possible.
  abort_.store(false);
}

bool HardwarePoll::pause(int ms) {
  std::unique_lock lock(pauseMutex_);
  // The predicate is tested before sleeping too, so a stop that came earlier ends the pause at
  // once.
  pauseWake_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return abort_.load(); });
  return !abort_.load();
}

void HardwarePoll::pass(std::vector<PollDevice> devices, int pauseMs) {
  for (const PollDevice& device : devices) {
    if (abort_.load()) break;
    if (!device.stateUrl.empty()) {
      // No free slot: the device is skipped.
      jobs_.startStateReadJob(device.owner, device.stateUrl);
      continue;
    }
    for (const PollRead& read : device.reads) {
      if (abort_.load()) break;
      // Without a reader the value has type None and the read is passed over like an unanswered
      // one.
      const ValueRecord v = reader_ ? reader_(read) : ValueRecord{};
      if (v.type == ValueType::None) continue;
      if (read.statusVariable >= 0) {
        // The variable belongs to the tables, so it is looked up and set only inside the access
        // callback. Without one the answer is dropped.
        if (access_)
          access_([&](Interpreter& it) {
            if (VariableRecord* var = it.tables.variable(read.statusVariable))
              setObjectValue(it, *var, v, kSourceDevice, false, kOriginDevice);
          });
        continue;
      }
      postDeviceEvent(state_, read.address, read.datapoint, v, read.bus, read.system);
    }
    // State-read devices skip this pause through their continue. It also follows the last device,
    // so pollRunning stays true until it is over.
    if (!pause(pauseMs)) break;
  }
  state_.pollStopRequested.store(true);
  state_.pollRunning.store(false);
}

}  // namespace engine::interp
