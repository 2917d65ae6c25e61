// "startmacroidx" [object index] (1 queued, -1 outside the table) or
// [object name] (0 queued, -1 unknown); any other parameter 0.
#include "engine/core/interp/ValueChange.h"
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlStartMacroIdx::execute(XmlRpcValue& params, XmlRpcValue& result) {
  int outcome = 0;
  if (isInt(params, 0)) {
    const int index = intParam(params, 0);
    // Stands until the macro is queued, so leaving the lambda early reports the failure.
    outcome = -1;
    ctx_.access.with([&](interp::Interpreter& it) {
      // Lookup and queueing share one access to the tables, so the index checked is the index
      // used.
      if (!it.tables.object(index)) return;
      interp::queueMacro(it, index, 1);
      outcome = 1;
    });
  } else if (isText(params, 0)) {
    const std::string name = textParam(params, 0);
    outcome = -1;
    ctx_.access.with([&](interp::Interpreter& it) {
      const std::int32_t index = it.tables.findObject(name);
      if (index < 0) return;
      interp::queueMacro(it, index, 1);
      // Success by name answers 0 where success by index answers 1; callers have to tell the two
      // forms apart.
      outcome = 0;
    });
  }
  answer(result, outcome);
}

}  // namespace engine::services
