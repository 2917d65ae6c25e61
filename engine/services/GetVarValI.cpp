// "getvarvali" [object index]: the display text of the object's value.
#include "engine/core/ValueConvert.h"
#include "engine/services/EngineMethods.h"

namespace engine::services {

// The answer stays empty without a running interpreter, for an unknown object and for one without
// a value variable.
void xmlComGetVarValueI::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int index = intParam(params, 0);
  std::string text;
  ctx_.access.with([&](interp::Interpreter& it) {
    const ObjectRecord* o = it.tables.object(index);
    if (!o || !o->valueVar) return;
    const VariableRecord& v = *o->valueVar;
    // A list value is answered as its bare number, for example "1"; other types are converted to
    // text.
    if (v.value.type == ValueType::List) {
      text = std::to_string(v.value.number);
      return;
    }
    text = getValueAs(it.holderOf(v), ValueType::Text, it.decimalPoint()).text.value_or(std::string());
  });
  answer(result, text);
}

}  // namespace engine::services
