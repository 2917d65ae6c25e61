// "getcfgval" [key]: the history folder for "HISTPATH", no value otherwise.
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlGetCfgVal::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const std::string key = textParam(params, 0);
  if (key != "HISTPATH") return;
  std::string folder;
  ctx_.access.with([&](interp::Interpreter& it) { folder = it.state.config.historyFolder; });
  answer(result, folder);
}

}  // namespace engine::services
