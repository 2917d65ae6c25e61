// "getobjidx" [object name]: the index of the first object of that name.
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlGetObjIdx::execute(XmlRpcValue& params, XmlRpcValue& result) {
  if (!isText(params, 0)) return;
  const std::string name = textParam(params, 0);
  std::int32_t index = -1;
  ctx_.access.with([&](interp::Interpreter& it) { index = it.tables.findObject(name); });
  answer(result, index);
}

}  // namespace engine::services
