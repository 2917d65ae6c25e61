// "setvarbyname" [assignments by variable name]: 1, or minus the position of
// the first unknown name; 0 for no text.
#include "engine/services/EngineMethods.h"
#include "engine/services/SetVariables.h"

namespace engine::services {

void xmlSetVarByName::execute(XmlRpcValue& params, XmlRpcValue& result) {
  if (!isText(params, 0)) return answer(result, 0);
  const std::string list = textParam(params, 0);
  int outcome = list.empty() ? 1 : -1;
  ctx_.access.with([&](interp::Interpreter& it) { outcome = setVariablesByName(it, list); });
  answer(result, outcome);
}

}  // namespace engine::services
