// "setvarbyidx" [assignments by variable index]: always 1; 0 for no text.
#include "engine/services/EngineMethods.h"
#include "engine/services/SetVariables.h"

namespace engine::services {

void xmlSetVarByIdx::execute(XmlRpcValue& params, XmlRpcValue& result) {
  if (!isText(params, 0)) return answer(result, 0);
  const std::string list = textParam(params, 0);
  ctx_.access.with([&](interp::Interpreter& it) { setVariablesByIndex(it, list); });
  answer(result, 1);
}

}  // namespace engine::services
