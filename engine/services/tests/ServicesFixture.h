#pragma once
// A small house with the engine's server methods, and a stand-in for the
// execution thread that holds the tables between its turns as the real one
// does.
#include <atomic>
#include <string>
#include <thread>

#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/EngineServices.h"
#include "xmlrpc/XmlRpcServerMethod.h"

namespace engine::services::testing {

class ExecutionStandIn {
 public:
  // Each turn drains the event queue; applied counts the client events.
  ExecutionStandIn(ExecutionAccess& access, interp::Interpreter& it, int pauseMs) {
    thread_ = std::thread([this, &access, &it, pauseMs] {
      ExecutionAccess::Run run(access, it);
      started_.store(true);
      while (!stop_.load()) {
        applied_ += processEventQueue(it);
        it.sleepMs(pauseMs);
      }
      applied_ += processEventQueue(it);
    });
    while (!started_.load()) std::this_thread::yield();
  }
  ~ExecutionStandIn() { stop(); }
  // Ends after a last pass over the queue.
  void stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  long applied() const { return applied_.load(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> started_{false};
  std::atomic<long> applied_{0};
  std::thread thread_;
};

class ServicesHouse : public interp::testing::House {
 public:
  explicit ServicesHouse(std::int64_t utc = interp::testing::utcOf(2024, 6, 17, 8, 0, 0))
      : House(utc), services(state) {}

  // Starts the stand-in; objects are added before.
  void run(int pauseMs = 2) {
    standIn = std::make_unique<ExecutionStandIn>(services.access(), interp(), pauseMs);
  }
  XmlRpc::XmlRpcValue call(const std::string& method, XmlRpc::XmlRpcValue params) {
    XmlRpc::XmlRpcValue result;
    services.server().lookupMethod(method)->execute(params, result);
    return result;
  }
  // Lets the stand-in take one more turn over the queue.
  void drain() {
    standIn->stop();
    applied += standIn->applied();
    standIn.reset();
  }

  // A device record for the object, in the device table.
  DeviceRecord& addDevice(std::int32_t object, const std::string& address, const std::string& key,
                          std::int32_t system, std::int32_t bus = 2001) {
    ObjectRecord& o = obj(object);
    o.device = std::make_unique<DeviceRecord>();
    o.device->owner = &o;
    o.device->address = address;
    o.device->valueKey = key;
    o.device->sysId = system;
    o.device->busType = bus;
    tables.devices.push_back(o.device.get());
    return *o.device;
  }

  EngineServices services;
  std::unique_ptr<ExecutionStandIn> standIn;
  long applied = 0;  // client events applied by the stand-ins
};

// [a, b, ...] as a parameter array.
template <class... T>
XmlRpc::XmlRpcValue params(T... values) {
  XmlRpc::XmlRpcValue p;
  p.ensureArray(0);
  int i = 0;
  ((p[i++] = XmlRpc::XmlRpcValue(values)), ...);
  return p;
}

}  // namespace engine::services::testing
