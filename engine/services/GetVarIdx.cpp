// "getvaridx" [variable name]: the index of the variable; LAMP names LAMP.LAMP.
#include "engine/services/EngineMethods.h"
#include "engine/services/ValueItems.h"

namespace engine::services {

void xmlGetVarIdx::execute(XmlRpcValue& params, XmlRpcValue& result) {
  std::int32_t index = -1;
  if (isText(params, 0)) {
    const std::string name = textParam(params, 0);
    ctx_.access.with([&](interp::Interpreter& it) { index = findVariable(it.tables, name); });
  }
  answer(result, index);
}

}  // namespace engine::services
