// Single operands and the object and variable parameters of statements.
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/ProgramTest.h"
#include "format/ByteCode.h"

namespace engine::interp {

namespace bc = format::bc;

// The number lands in the field that belongs to the type: real, text or number. None is taken as
// Integer. Unlike literalAs, a date is not scaled here.
ValueRecord numberAs(std::int64_t n, ValueType type) {
  ValueRecord r;
  r.type = type == ValueType::None ? ValueType::Integer : type;
  if (r.type == ValueType::Real)
    r.real = static_cast<double>(n);
  else if (r.type == ValueType::Text)
    r.text = std::to_string(n);
  else
    r.number = n;
  return r;
}

namespace {

// A literal's whole number in the requested type.
inline ValueRecord literalAs(std::int64_t n, ValueType type) {
  // A date literal counts days while the record holds seconds, so 2 becomes 172800.
  ValueRecord r;
  r.type = type;
  if (type == ValueType::Real)
    r.real = static_cast<double>(static_cast<std::int32_t>(n));
  else if (type == ValueType::Text)
    r.text = std::to_string(n);
  else if (type == ValueType::Date)
    r.number = n * 86400;
  else
    r.number = n;
  return r;
}

}  // namespace

ValueRecord readLiteral(Interpreter& it, std::uint8_t kind, ValueType type) {
  std::int64_t n = 0;
  // The small form is one unsigned byte, 0 to 255; the other form is a four-byte signed number,
  // taken as 0 when it cannot be read.
  if (kind == bc::kTagSmall) {
    n = it.take();
  } else {
    const auto v = it.takeInt32();
    n = v.value_or(0);
  }
  return literalAs(n, type);
}

// Reads an operand whose prefix byte has already been taken, starting at the tag. ok is true when
// this operand was read without a fault and has a value. With variable given, it receives the
// variable behind the value, or null for any other operand.
ValueRecord readOperandBody(Interpreter& it, ValueType type, bool& ok, VariableRecord** variable) {
  ok = false;
  if (variable) *variable = nullptr;
  // The fault flag is lowered for the time of this read, so that ok judges this operand alone. The
  // older fault is put back at the end: after an earlier fault a readable operand still gives ok,
  // yet codeFault stays set.
  const bool faultBefore = it.codeFault;
  it.codeFault = false;
  ValueRecord r;
  const std::uint8_t kind = it.take();
  switch (kind) {
    case bc::kTagSmall:
    case bc::kTagInteger:
      r = readLiteral(it, kind, type == ValueType::None ? ValueType::Integer : type);
      break;
    case bc::kTagVariable: {
      const auto index = it.takeInt32();
      if (!index) break;
      VariableRecord* var = it.tables.variable(*index);
      if (!var) break;
      // The value in its own type is the value itself.
      if (type == ValueType::None || type == var->value.type)
        r = var->value;
      else
        r = getValueAs(it.holderOf(*var), type, it.decimalPoint());
      if (variable) *variable = var;
      break;
    }
    case bc::kTagFunction: {
      const std::uint8_t a0 = it.take();
      if (a0 == 0x01) {
        r = numericFunction(it, type, ok);
        // The mathematical functions are left on their letter and "(".
        const std::uint8_t letter = it.peek();
        // The letters run from 'A' to 'O'. Both bytes are peeked at, so the counter still stands
        // on the letter when evaluateLetterCall takes over.
        if (r.type == ValueType::None && letter >= 0x41 && letter <= 0x4F &&
            it.peekAt(it.pc() + 1) == bc::kOpenParen)
          r = evaluateLetterCall(it, type, ok);
      } else if (a0 == 0x06)
        r = textFunction(it, type, ok);
      else
        it.markFault();  // no such family
      break;
    }
    case bc::kTagObjectTest: {
      const std::uint8_t a0 = it.take();
      if (a0 == 0x01) {
        r = objectTest(it, ValueType::Boolean, ok);
        // The test is always read as a Boolean and converted afterwards when the caller wants
        // another type; programTest gets the wanted type directly.
        if (type != ValueType::None && type != ValueType::Boolean) convertValue(type, r, nullptr);
      } else if (a0 == 0x09) {
        r = programTest(it, type, ok);
      }
      break;
    }
    case bc::kTagNamed:
      // A name written with "@" has no value here; its index is stepped over.
      it.skip(4);
      break;
    default:
      it.markFault();  // no operand
      break;
  }
  ok = !it.codeFault && r.type != ValueType::None;
  it.codeFault = it.codeFault || faultBefore;
  return r;
}

ValueRecord readOperandValue(Interpreter& it, ValueType type, bool& ok, VariableRecord** variable) {
  // Literals, and variables wanted in their own type, whose bytes all lie
  // inside the code are read in place; the rest goes through the body reader.
  if (ObjectRecord* o = it.current) {
    const std::int32_t at = o->programCounter;
    const std::int32_t end = it.end();
    // Makes sure that prefix, tag and one value byte exist, enough for a small literal. The
    // four-byte forms need six bytes: from 10 to 15 when the end is 16.
    if (at >= 0 && at + 2 < end) {
      const std::uint8_t* p = o->code.data() + at;
      const ValueType literalType = type == ValueType::None ? ValueType::Integer : type;
      if (p[1] == bc::kTagSmall) {
        // These short ways set the counter, ok and variable themselves and leave codeFault
        // untouched, since nothing is read past the end.
        o->programCounter = at + 3;
        if (variable) *variable = nullptr;
        ok = true;
        return literalAs(p[2], literalType);
      }
      if (at + 6 <= end && p[1] == bc::kTagInteger) {
        o->programCounter = at + 6;
        if (variable) *variable = nullptr;
        ok = true;
        return literalAs(int32At(p + 2), literalType);
      }
      if (at + 6 <= end && p[1] == bc::kTagVariable) {
        VariableRecord* var = it.tables.variable(int32At(p + 2));
        // An unknown variable or one of another type falls through with the counter unmoved, so
        // the body reader starts from the same byte.
        if (var && (type == ValueType::None || type == var->value.type)) {
          o->programCounter = at + 6;
          if (variable) *variable = var;
          ok = var->value.type != ValueType::None;
          return var->value;
        }
      }
    }
  }
  it.take();  // 0x01
  return readOperandBody(it, type, ok, variable);
}

// The next byte picks the reader: a full expression or a single operand. Anything else is not
// consumed; ok becomes false and a zero record of the wanted type is returned.
ValueRecord readValueParam(Interpreter& it, ValueType type, bool& ok) {
  if (it.atEnd()) it.markFault();
  if (it.peek() == bc::kExprStart) return evaluateExpression(it, type, ok);
  if (it.peek() == bc::kOperand) return readOperandValue(it, type, ok);
  ok = false;
  return ValueRecord{type, 0, 0.0, {}};
}

// Expects prefix, tag and index, with brackets allowed around them, and returns the index or -1.
// The index is not looked up here, so the caller must still handle one that has no object.
std::int32_t readObjectParam(Interpreter& it) {
  it.skipIf(bc::kOpenParen);
  const std::uint8_t prefix = it.take();
  if (prefix != bc::kObjectOperand && prefix != bc::kOperand) return -1;
  const std::uint8_t tag = it.take();
  std::int32_t index = -1;
  if (tag == bc::kTagVariable) {
    index = it.takeInt32().value_or(-1);
  } else if (tag == bc::kTagNamed) {
    // The four index bytes are stepped over, but a closing bracket after them is not.
    it.skip(4);
    return -1;
  } else {
    return -1;
  }
  if (it.codeFault) return -1;
  it.skipIf(bc::kCloseParen);
  return index;
}

// Steps over one leading byte first, then reads the parameter as readObjectParam does.
std::int32_t readObjectIndex(Interpreter& it) {
  if (!it.skip(1)) return -1;
  return readObjectParam(it);
}

VariableRecord* readVariableParam(Interpreter& it) {
  it.skipIf(bc::kOpenParen);
  VariableRecord* var = nullptr;
  const std::uint8_t prefix = it.take();
  // After the object prefix the number is an object index, and the result is that object's value
  // variable, which may be null. After the plain prefix it is the index of the variable itself.
  if (prefix == bc::kObjectOperand) {
    it.skipIf(bc::kTagVariable);
    const auto index = it.takeInt32();
    if (ObjectRecord* o = index ? it.tables.object(*index) : nullptr) var = o->valueVar;
  } else if (prefix == bc::kOperand) {
    const std::uint8_t tag = it.take();
    if (tag == bc::kTagVariable) {
      const auto index = it.takeInt32();
      if (index) var = it.tables.variable(*index);
    } else if (tag == bc::kTagNamed) {
      it.skip(4);
    }
  }
  // A null result has two forms: after a fault the closing bracket is left in place, while for an
  // unknown index it is still stepped over and reading can go on behind the parameter.
  if (it.codeFault) return nullptr;
  it.skipIf(bc::kCloseParen);
  return var;
}

}  // namespace engine::interp
