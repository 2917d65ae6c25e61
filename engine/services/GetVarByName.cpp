// "getvarbyname" [detail, names separated by ";"]: "name=value;" items, or
// the program file's version for "!VERSION".
#include "engine/services/EngineMethods.h"
#include "engine/services/ValueItems.h"

namespace engine::services {

void xmlGetVarByName::execute(XmlRpcValue& params, XmlRpcValue& result) {
  std::string out;
  if (isInt(params, 0) && isText(params, 1)) {
    const int detail = intParam(params, 0);
    const std::string list = textParam(params, 1);
    ctx_.access.with([&](interp::Interpreter& it) {
      out = valueItems(it, list, detail, [&](const std::string& field) {
        return it.tables.variable(findVariable(it.tables, field));
      });
      if (out.size() < 2 && list == "!VERSION") out = it.state.config.versionText;
    });
  }
  answer(result, out);
}

}  // namespace engine::services
