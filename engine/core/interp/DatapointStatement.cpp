// B1 39, $SETVALUE: one datapoint of an object's device written directly,
// as a command record of its own; no object value changes.
#include <cstdlib>
#include <string>

#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/Statements.h"
#include "format/ByteCode.h"
#include "format/TextCodes.h"
#include "platform/Cp1252.h"

namespace engine::interp {

namespace bc = format::bc;

// Replaces an alias in name by its key and returns the key's type. None means that no entry
// matched, with name unchanged, or that the type letter is not one of the four.
ValueType valueKeyType(const ProgramTables& tables, std::string& name) {
  for (const ValueKeyRecord& k : tables.valueKeys) {
    // An entry without an alias stands for no name.
    if (!k.alias.empty() && name == k.alias) name = k.key;
    if (name == k.key) {
      switch (k.typeLetter) {
        case 'B':
          return ValueType::Boolean;
        case 'F':
          return ValueType::Real;
        case 'I':
          return ValueType::Integer;
        case 'S':
          return ValueType::Text;
        default:
          return ValueType::None;
      }
    }
  }
  return ValueType::None;
}

namespace {

int setDatapointValue(Interpreter& it, ObjectRecord& object) {
  it.skip(1);
  bool ok = false;
  ValueRecord nameValue = evaluateExpression(it, ValueType::Text, ok);
  std::string name = platform::upperGerman(nameValue.text.value_or(std::string()));
  const ValueType t = valueKeyType(it.tables, name);

  it.skip(1);
  // The position is kept because the value may be read twice: first as text to recognise TRUE and
  // FALSE, then again from here in the type of the key.
  const std::int32_t valueAt = it.pc();
  ValueRecord value = evaluateExpression(it, ValueType::Text, ok);
  if (value.text && (*value.text == "TRUE" || *value.text == "FALSE")) {
    value = ValueRecord::boolean(*value.text == "TRUE");
  } else {
    it.pc() = valueAt;
    value = evaluateExpression(it, t, ok);
  }
  // A value that could not be read is nothing a device could take.
  if (!ok || (value.type == ValueType::Text && !value.text)) {
    it.skipIf(bc::kCloseParen);
    return 0;
  }
  // With no known key type, a text that reads as a nonzero number is converted to Real: "21.5" is,
  // while "0" and "abc" stay text.
  if (value.type == ValueType::Text && t == ValueType::None &&
      std::strtod(value.text->c_str(), nullptr) != 0.0)
    convertValue(ValueType::Real, value, nullptr);
  it.skipIf(bc::kCloseParen);
  // These checks come after the operands and the parenthesis are read, so giving up does not leave
  // the position inside the statement.
  if (it.codeFault || name.empty() || !object.device) return 0;

  // For these names the given value is ignored and true is sent.
  if (name == "LOWERING_MODE" || name == "COMFORT_MODE" || name == "BOOST_MODE" || name == "AUTO_MODE") {
    value = ValueRecord::boolean(true);
  } else if (name == "MANU_MODE") {
    if (value.type != ValueType::Real) convertValue(ValueType::Real, value, nullptr);
  } else if (name == "DISPLAYSTATE1") {
    // The encoded text goes out under SUBMIT, a datapoint whose value the sender passes on as
    // text. The rename must come before name is copied into the record.
    value = ValueRecord::textValue(format::EncodeDisplayText(1, value.text.value_or(std::string())));
    name = "SUBMIT";
  }
  const DeviceRecord& dev = *object.device;
  CommandRecord c;
  // These three fields and the object index of -1 are what isDatapointWrite tests, so changing one
  // hides the record from it.
  c.changeKind = 1;
  c.requestKind = 0;
  c.skip = 0;
  c.datapoint = name;
  c.objectIndex = -1;
  c.value = std::move(value);
  c.interfaceIndex = dev.interfaceIndex;
  c.address = dev.address.value_or(std::string());
  c.addressPort = dev.ipPort;
  c.system = dev.sysId;
  c.bus = dev.busType;
  // A record that the queue does not accept gives 0, as an unreadable value does.
  return it.state.commands.post(std::move(c), kStatementCommandWait) ? 1 : 0;
}

int setValueStatement(Interpreter& it) {
  ObjectRecord* o = it.tables.object(readObjectIndex(it));
  if (!o) return kResultSetValueNoObject;
  return setDatapointValue(it, *o);
}

}  // namespace

const std::vector<StatementHandler>& datapointHandlers() {
  static const std::vector<StatementHandler> handlers = {{0x39, setValueStatement}};
  return handlers;
}

}  // namespace engine::interp
