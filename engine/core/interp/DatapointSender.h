#pragma once
// Sending of the direct datapoint writes that $SETVALUE queues: one
// "setValue" [address, datapoint, value] per record to the device's
// interface, delivered with the other device calls of a main-loop turn.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/core/CommandRecord.h"
#include "engine/core/EngineState.h"

namespace engine::interp {

// Where an interface takes calls: what the sending needs of its record.
struct InterfaceTarget {
  std::string hostAddress;
  std::int32_t port = 0;
};

// A record that $SETVALUE made: a write of no object.
inline bool isDatapointWrite(const CommandRecord& c) {
  return c.changeKind == 1 && c.requestKind == 0 && c.skip == 0 && c.objectIndex == -1;
}

// "host:port" that the record's write goes to; empty when there is none.
std::string datapointTarget(const EngineState& state, const std::vector<InterfaceTarget>& interfaces,
                            const CommandRecord& command);

// True when the call was made and answered without a fault, within
// connectMs to connect and answerMs for the answer. Nothing is sent without
// hardware, for an empty address or a value of no sendable type.
bool sendDatapointWrite(const EngineState& state, const std::vector<InterfaceTarget>& interfaces,
                        CommandRecord& command, int connectMs, int answerMs);

}  // namespace engine::interp
