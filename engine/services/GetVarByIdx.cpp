// "getvarbyidx" [detail, indices separated by ";"]: "index=value;" items.
#include "engine/core/NumberText.h"
#include "engine/services/EngineMethods.h"
#include "engine/services/ValueItems.h"

namespace engine::services {

void xmlGetVarByIdx::execute(XmlRpcValue& params, XmlRpcValue& result) {
  std::string out;
  if (isInt(params, 0) && isText(params, 1)) {
    const int detail = intParam(params, 0);
    const std::string list = textParam(params, 1);
    ctx_.access.with([&](interp::Interpreter& it) {
      for (const std::string& field : fieldsUntilEmpty(list)) {
        const std::int64_t index = leadingInteger(field);
        if (index < 0 || index >= it.variableCount()) continue;
        if (const VariableRecord* v = it.tables.variable(static_cast<std::int32_t>(index)))
          out += valueItem(it, field, *v, detail);
      }
    });
    if (!out.empty()) out.pop_back();
  }
  answer(result, out);
}

}  // namespace engine::services
