// "getvarbyidx" [detail, indices separated by ";"]: "index=value;" items.
#include "engine/core/NumberText.h"
#include "engine/services/EngineMethods.h"
#include "engine/services/ValueItems.h"

namespace engine::services {

// Wrong parameter types or no running interpreter give an empty answer.
void xmlGetVarByIdx::execute(XmlRpcValue& params, XmlRpcValue& result) {
  std::string out;
  if (isInt(params, 0) && isText(params, 1)) {
    const int detail = intParam(params, 0);
    const std::string list = textParam(params, 1);
    ctx_.access.with([&](interp::Interpreter& it) {
      out = valueItems(it, list, detail, [&](const std::string& field) -> const VariableRecord* {
        // The range is checked in 64 bits before narrowing, so a huge index finds no variable
        // instead of wrapping round to a valid one.
        const std::int64_t index = leadingInteger(field);
        return index < 0 || index >= it.variableCount()
                   ? nullptr
                   : it.tables.variable(static_cast<std::int32_t>(index));
      });
    });
  }
  answer(result, out);
}

}  // namespace engine::services
