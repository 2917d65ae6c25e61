// Arithmetic and text expressions.
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Evaluator.h"
#include "format/ByteCode.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

// Left without initializers so that only the levels opened are filled.
struct Level {
  char add;
  char mul;
  std::uint8_t letter;
  bool hasRight;
  double sum;
  double term;
  double right;
};
constexpr Level kFreshLevel{'+', ' ', 0, false, 0.0, 0.0, 0.0};

// Toward zero, held within 64 bits; NaN is 0.
inline std::int64_t wholePart(double x) {
  if (!(x == x)) return 0;
  if (x >= 9.2e18) return INT64_MAX;
  if (x <= -9.2e18) return INT64_MIN;
  return static_cast<std::int64_t>(x);
}

// Folded in once per item, so kept in line.
[[gnu::always_inline]] inline void applyMul(Level& l) {
  if (l.mul == ' ') return;
  if (l.right == 0.0 && (l.mul == '/' || l.mul == '%')) {
    l.term = 0.0;
  } else if (l.mul == '*') {
    l.term *= l.right;
  } else if (l.mul == '/') {
    l.term /= l.right;
  } else {
    const std::int64_t a = wholePart(l.term);
    const std::int64_t b = wholePart(l.right);
    l.term = b == 0 ? 0.0 : static_cast<double>(a % b);
  }
  l.mul = ' ';
  l.right = 0.0;
  l.hasRight = false;
}

[[gnu::always_inline]] inline void finish(Level& l) {
  applyMul(l);
  if (l.add == '-')
    l.sum -= l.term;
  else
    l.sum += l.term;
  l.term = 0.0;
}

double applyLetter(std::uint8_t letter, double x) {
  switch (letter) {
    case 'C':
      return std::sin(x);
    case 'D':
      return std::asin(x);
    case 'E':
      return std::cos(x);
    case 'F':
      return std::acos(x);
    case 'G':
      return std::tan(x);
    case 'H':
      return std::atan(x);
    case 'I':
      return std::sqrt(x);
    case 'J':
      return std::log(x);
    case 'K':
      return std::exp(x);
    case 'L':
      return std::log10(x);
    case 'M':
      return std::fabs(x);
    case 'N':
      return 0.0;
    default:
      return x;  // 'A' ($COMPUTE) and unknown letters keep the value
  }
}

inline void putValue(Level& l, double v) {
  if (l.mul == ' ')
    l.term = v;
  else {
    l.right = v;
    l.hasRight = true;
  }
}

inline double numberOf(const ValueRecord& v) {
  if (v.type == ValueType::Integer) return static_cast<double>(static_cast<std::int32_t>(v.number));
  if (v.type == ValueType::Real) return v.real;
  return static_cast<double>(static_cast<std::uint32_t>(v.number));
}

ValueRecord emptyOf(ValueType type) {
  return ValueRecord{type, 0, 0.0, {}};
}

}  // namespace

namespace {

using Levels = std::array<Level, kMaxExpressionDepth + 1>;

// How a run of numeric items ended.
enum class ItemsEnd { Reading, Closed, Failed, CodeEnded };

// The numeric items from the program counter on. Stops at the closing 0x1F
// (not consumed) or, with untilClose, after the 0x29 that closes level 1.
// A nested 0x1E ... 0x1F (a function's parameter expression) is read in line.
// With statementParen the expression stands right behind its statement's
// "(": the compiler writes that statement's ")" inside the expression
// ("28 1E a 2B b 29 1F", "28 1E a 2B b 29 2A c 1F"), so one 0x29 at the
// outer level closes it into level 0 and the items go on.
// Kept in line with its two callers: it runs for every expression.
[[gnu::always_inline]] inline bool numericItems(Interpreter& it, ValueType& typeOut, Levels& levels,
                                                int& depthOut, bool untilClose, bool statementParen = false) {
  // The code does not change while one expression is read. The program
  // counter, depth and type are worked on in locals and handed back to the
  // object whenever another reader takes over and when the items end.
  ObjectRecord& object = *it.current;
  const std::uint8_t* code = object.code.data();
  const std::int32_t end = it.end();
  const int base = depthOut;
  int depth = depthOut;
  int nested = 0;
  ValueType type = typeOut;
  std::int32_t pc = object.programCounter;
  ItemsEnd state = ItemsEnd::Reading;
  while (state == ItemsEnd::Reading) {
    // One unsigned comparison for pc < 0 || pc >= end; end is never negative.
    if (static_cast<std::uint32_t>(pc) >= static_cast<std::uint32_t>(end)) {
      state = ItemsEnd::CodeEnded;
      break;
    }
    Level& l = levels[depth];
    const std::uint8_t b = code[pc];
    switch (b) {
      case bc::kExprEnd:
        if (nested == 0) {
          state = ItemsEnd::Closed;
          break;
        }
        --nested;
        ++pc;
        break;
      case bc::kExprStart:
        ++nested;
        ++pc;
        break;
      case bc::kOperand: {
        // Literals and numeric variables in the requested type, read in place.
        const bool numeric = type == ValueType::Integer || type == ValueType::Real;
        const std::uint8_t kind = pc + 1 < end ? code[pc + 1] : 0;
        if (numeric && kind == bc::kTagSmall && pc + 2 < end) {
          putValue(l, static_cast<double>(code[pc + 2]));
          pc += 3;
          break;
        }
        if (numeric && kind == bc::kTagInteger && pc + 5 < end) {
          putValue(l, static_cast<double>(int32At(code + pc + 2)));
          pc += 6;
          break;
        }
        if (numeric && kind == bc::kTagVariable && pc + 5 < end) {
          const VariableRecord* var = it.tables.variable(int32At(code + pc + 2));
          if (var && var->value.type == type) {
            putValue(l, numberOf(var->value));
            pc += 6;
            break;
          }
        }
        bool got = false;
        object.programCounter = pc;
        const ValueRecord v = readOperandValue(it, type, got);
        pc = object.programCounter;
        if (!got) {
          state = ItemsEnd::Failed;
          break;
        }
        if (type == ValueType::None) type = v.type;
        putValue(l, numberOf(v));
        break;
      }
      case bc::kTimes:
      case bc::kDivide:
      case bc::kRemainder:
        ++pc;
        applyMul(l);
        l.mul = static_cast<char>(b);
        break;
      case bc::kPlus:
      case bc::kMinus:
        ++pc;
        finish(l);
        l.add = static_cast<char>(b);
        break;
      case bc::kOpenParen:
        ++pc;
        if (depth >= kMaxExpressionDepth) {
          state = ItemsEnd::Failed;
          break;
        }
        ++depth;
        levels[depth] = kFreshLevel;
        break;
      case bc::kCloseParen: {
        ++pc;
        const bool statementClose = statementParen && depth == 1 && base == 1 && nested == 0;
        if (depth == 0 || (depth <= base && !statementClose)) {  // closes what was never opened
          state = ItemsEnd::Failed;
          break;
        }
        finish(l);
        double v = l.sum;
        Level& outer = levels[depth - 1];
        if (outer.letter) {
          v = applyLetter(outer.letter, v);
          outer.letter = 0;
        }
        --depth;
        putValue(outer, v);
        if (statementClose) statementParen = false;
        if (untilClose && depth == 0 && nested == 0) state = ItemsEnd::Closed;
        break;
      }
      default:
        ++pc;
        if (pc < end && code[pc] == bc::kOpenParen) l.letter = b;
        break;
    }
  }
  object.programCounter = pc;
  depthOut = depth;
  typeOut = type;
  if (state == ItemsEnd::CodeEnded) {
    // The code ended inside the expression.
    it.markFault();
    return false;
  }
  return state == ItemsEnd::Closed;
}

[[gnu::always_inline]] inline ValueRecord resultOf(double v, ValueType type) {
  ValueRecord r = emptyOf(type);
  if (type == ValueType::Real)
    r.real = v;
  else if (type == ValueType::Text)
    r.text = realToText(v, -1);
  else
    r.number = wholePart(v);
  return r;
}

}  // namespace

ValueRecord evaluateLetterCall(Interpreter& it, ValueType type, bool& ok) {
  ok = false;
  Levels levels;
  levels[0] = kFreshLevel;
  int depth = 0;
  levels[0].letter = it.take();
  if (it.peek() != bc::kOpenParen) return emptyOf(type);
  const bool faultBefore = it.codeFault;
  it.codeFault = false;
  ValueType t = type == ValueType::Text ? ValueType::Real : type;
  const bool done = numericItems(it, t, levels, depth, true);
  if (t == ValueType::None) t = ValueType::Integer;
  finish(levels[0]);
  ok = done && depth == 0 && !it.codeFault;
  it.codeFault = it.codeFault || faultBefore;
  return resultOf(levels[0].sum, type == ValueType::None ? t : type);
}

ValueRecord evaluateExpression(Interpreter& it, ValueType type, bool& ok) {
  ok = false;
  ObjectRecord* object = it.current;
  const std::int32_t at = object ? object->programCounter : 0;
  if (!object || at >= it.end()) {
    it.markFault();
    return emptyOf(type);
  }
  const std::uint8_t first = at < 0 ? 0xFF : object->code[static_cast<std::size_t>(at)];
  if (first == bc::kOperand) return readOperandValue(it, type, ok);
  Levels levels;
  levels[0] = kFreshLevel;
  levels[1] = kFreshLevel;
  int depth = 1;
  if (first == bc::kExprStart) {
    object->programCounter = at + 1;
  } else if (first >= 0x42 && first <= 0x4F) {
    it.skip(1);
    if (it.peek() != bc::kOpenParen) return emptyOf(type);
    depth = 0;
    levels[0].letter = first;
  } else {
    return emptyOf(type);
  }
  if (type == ValueType::Text) {
    ValueRecord r = ValueRecord::textValue(evaluateTextExpression(it));
    ok = !it.codeFault;
    return r;
  }
  const bool faultBefore = it.codeFault;
  it.codeFault = false;
  const bool statementParen =
      first == bc::kExprStart && at > 0 && object->code[static_cast<std::size_t>(at - 1)] == bc::kOpenParen;
  const bool done = numericItems(it, type, levels, depth, false, statementParen);
  if (type == ValueType::None) type = ValueType::Integer;
  finish(levels[depth]);
  if (done) ++object->programCounter;  // the 0x1F the items stopped on
  ok = done && !it.codeFault;
  it.codeFault = it.codeFault || faultBefore;
  return resultOf(levels[depth].sum, type);
}

std::string evaluateTextExpression(Interpreter& it) {
  std::string out;
  bool appended = false;
  auto stop = [&] {
    const std::uint8_t b = it.peek();
    return it.atEnd() || b == bc::kExprEnd || b == bc::kEndOfCode || b >= 0xA0;
  };
  it.skipIf(bc::kOperand);
  while (!stop()) {
    const std::int32_t before = it.pc();
    bool got = false;
    const ValueRecord v = readOperandBody(it, ValueType::Text, got);
    if (it.pc() == before) it.skip(1);
    const std::uint8_t next = it.peek();
    // The compiler writes a statement's ")" before the closing 0x1F.
    const bool lastBeforeParen = next == bc::kCloseParen && it.peekAt(it.pc() + 1) == bc::kExprEnd;
    if (got && (next == bc::kPlus || next == bc::kExprEnd || next == bc::kEndOfCode || lastBeforeParen ||
                !appended)) {
      const std::string& t = v.text ? *v.text : std::string();
      const std::size_t room = kMaxTextExpression - out.size();
      out.append(t, 0, std::min(room, t.size()));
      appended = true;
    }
    if (!it.atEnd() && it.peek() != bc::kExprEnd && it.peek() != bc::kEndOfCode) it.skip(1);
    if (!it.atEnd() && it.peek() != bc::kExprEnd && it.peek() != bc::kEndOfCode) it.skip(1);
  }
  // Running into the end of the code leaves the expression unclosed.
  if (it.atEnd()) it.markFault();
  it.skipIf(bc::kExprEnd);
  return out;
}

}  // namespace engine::interp
