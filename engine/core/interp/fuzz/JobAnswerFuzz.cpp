// Answers of the network jobs' peers: the central's script answer read into
// each target type, the SMS gateway's answer and a state read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/interp/JobTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  if (auto text = engine::interp::variableAnswer(answer)) {
    for (auto type : {engine::ValueType::Integer, engine::ValueType::List, engine::ValueType::Real,
                      engine::ValueType::Text})
      engine::interp::variableValueFor(type, *text);
  }
  engine::interp::smsAnswerText(answer);
  engine::interp::stateReadAnswer(answer);
  return 0;
}
