#pragma once
// One command record as the XML-RPC call that writes or reads its device:
// the target, the method and the parameters by the record's system, bus
// and datapoint. Pure planning from the tables; the sender makes the call.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/CommandRecord.h"
#include "engine/core/program/ProgramTables.h"
#include "engine/core/state/EngineConfig.h"
#include "xmlrpc/XmlRpcValue.h"

namespace engine::services {

struct DeviceCall {
  std::string host;
  int port = 0;
  std::string method;
  XmlRpc::XmlRpcValue params;
  // A read-back: the answer goes to the event queue as a device value.
  bool readBack = false;
  std::string address;
  std::string datapoint;
  std::int32_t system = 0;
  std::int32_t bus = 0;
};

// The call for one record; none when the record is not sent (push only,
// change kind 0 or 2, an unknown target, a datapoint or value that sends
// nothing).
std::optional<DeviceCall> planDeviceCall(const CommandRecord& record, const ProgramTables& tables,
                                         const EngineConfig& config);

// `SendDeviceCommand`'s target, method and parameters for systems below
// 10000 (and 10000 itself); none when nothing is sent.
std::optional<DeviceCall> planSendDeviceCommand(const CommandRecord& record, const ProgramTables& tables,
                                                const EngineConfig& config);

// The URL of a record that goes out as an HTTP job: the PIN request of
// system and bus 10000 and the HTTP switch request of system 20000; none
// for other records or when the binding lacks what the URL needs.
std::optional<std::string> planJobRequest(const CommandRecord& record, const ProgramTables& tables);

}  // namespace engine::services
