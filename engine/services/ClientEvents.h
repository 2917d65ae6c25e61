#pragma once
// Client value changes through the event queue: the writer used by the
// server methods and the execution thread's pass over the queue.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EngineState.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// Source numbers of the visualisation slots: slot + 11 (slots 0 to 7).
inline constexpr int kFirstVisuSource = 11;
inline constexpr int kLastVisuSource = 18;
// The first source kind of a client event.
inline constexpr int kFirstClientKind = 5;

// Queues one client event; false when the queue stayed full for the wait
// or a text is too long for the record.
bool queueClientEvent(EngineState& state, EventRecord event, WaitPolicy wait = kServerEventWait);

// The values of the objects whose value text carries several fields
// joined by "%" (blinds with slats, 1400, 1405, 1410, 1250, 1260), stored
// with source and origin k; false for objects of other device codes.
bool storeFieldValues(interp::Interpreter& it, ObjectRecord& o, std::string_view text, int k);

// `ClearDeviceStatus`: clears the bits of every device whose address up to
// its first ":" (searched from the second character) equals that of address.
void clearDeviceStatus(interp::Interpreter& it, const std::string& address, std::uint8_t bits);

// `ProcessEventQueue`: takes every pending event and applies it in order:
// device values, device states and client value events. Returns the number
// of client events applied.
int processEventQueue(interp::Interpreter& it);

}  // namespace engine::services
