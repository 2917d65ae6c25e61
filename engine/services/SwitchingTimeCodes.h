#pragma once
// Codes 1110 to 1131 of the command channel: the switching times of one
// object, the presence-simulation table and the macro times, each read as
// a text and replaced through its file.
#include <string>

#include "engine/services/MethodFrame.h"

namespace engine::services {

// The answer text of a code; answered whether or not execution runs.
std::string switchingTimeCode(ServiceContext& ctx, int code, const std::string& request);

// The answers' texts from the running tables.
std::string objectTimesText(const interp::Interpreter& it, const std::string& request);
std::string psiTableText(const interp::Interpreter& it);
std::string macroTimesText(const interp::Interpreter& it);

}  // namespace engine::services
