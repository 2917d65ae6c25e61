// The IF block and its condition: comparisons, tests, logic and groups.
#include <array>
#include <cstring>

#include "engine/core/ItemList.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/ValueText.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"
#include "format/WeekdayNames.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

// Slot 0 is the condition itself, which leaves 30 levels of parentheses.
constexpr int kMaxGroups = 31;

// None behaves like And, because a fresh group starts with p true.
enum class Logic { None, And, Or };

// Left without initializers so that only the groups opened are filled.
struct Group {
  bool r;
  Logic op;
  // Left side of the pending operator: r as it stood when the AND or OR was read.
  bool p;
  // A $NOT still waiting for what it inverts.
  bool negate;
  bool savedR;  // R of the enclosing group when this one opened
};
// With p true and no operator, the first test sets r to its own result; a group without tests
// stays true.
constexpr Group kFreshGroup{true, Logic::None, true, false, true};

template <class T>
int order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool byOperator(int cmp, std::uint8_t op) {
  switch (op) {
    case bc::kEqual:
      return cmp == 0;
    case bc::kNotEqual:
      return cmp != 0;
    case bc::kLess:
      return cmp < 0;
    case bc::kLessEqual:
      return cmp <= 0;
    case bc::kGreater:
      return cmp > 0;
    case bc::kGreaterEqual:
      return cmp >= 0;
    default:
      return false;
  }
}

std::optional<std::string> textForm(const ValueRecord& v) {
  switch (v.type) {
    case ValueType::Text:
      return v.text;
    case ValueType::Time:
      return formatTimeText(v.number);
    case ValueType::Date:
      return formatDateText(v.number);
    case ValueType::DateTime:
      return formatTimestamp(v.number, ' ');
    default:
      return std::nullopt;
  }
}

int compareSigned(const ValueRecord& a, const ValueRecord& b) {
  return order(static_cast<std::int32_t>(a.number), static_cast<std::int32_t>(b.number));
}
// Compares the low 32 bits as unsigned, so date seconds from 2147483648 up to 4294967295 still
// sort after smaller ones.
int compareUnsigned(const ValueRecord& a, const ValueRecord& b) {
  return order(static_cast<std::uint32_t>(a.number), static_cast<std::uint32_t>(b.number));
}

}  // namespace

// Each star stands for exactly one character and the lengths must agree: the time 45000 reads
// "12:30:00" and matches "12:**:00".
bool wildcardMatch(const ValueRecord& left, const ValueRecord& right) {
  const auto l = textForm(left);
  if (!l || !right.text) return false;
  const std::string& r = *right.text;
  if (l->size() != r.size()) return false;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] != '*' && r[i] != (*l)[i]) return false;
  return true;
}

// The right text is a mask with one character per weekday index: "1111100" is false for index 5. A
// text on the left must be a weekday name; other types give their number as the index.
bool weekdayMaskTest(const ValueRecord& left, const ValueRecord& right) {
  std::int64_t index = left.number;
  if (left.type == ValueType::Text) {
    index = -1;
    for (int i = 0; i < 7; ++i)
      if (left.text && *left.text == format::kWeekdayNames[i]) index = i;
    if (index < 0) return false;
  }
  if (!right.text || index < 0 || index >= static_cast<std::int64_t>(right.text->size())) return false;
  return (*right.text)[static_cast<std::size_t>(index)] != '0';
}

namespace {

// Both values of the left value's type.
bool compareSameType(const ValueRecord& left, const ValueRecord& right, std::uint8_t op) {
  switch (left.type) {
    // Booleans know just equal and not equal; the ordering operators give false.
    case ValueType::Boolean:
      if (op == bc::kEqual) return (left.number != 0) == (right.number != 0);
      if (op == bc::kNotEqual) return (left.number != 0) != (right.number != 0);
      return false;
    case ValueType::List:
    case ValueType::Integer:
      return byOperator(compareSigned(left, right), op);
    case ValueType::Real:
      return byOperator(order(left.real, right.real), op);
    case ValueType::Text: {
      int cmp = 0;
      // A missing text sorts before any present one, and two missing texts are equal.
      if (!left.text || !right.text)
        cmp = order(left.text.has_value(), right.text.has_value());
      else
        cmp = order(std::strcmp(left.text->c_str(), right.text->c_str()), 0);
      return byOperator(cmp, op);
    }
    default:
      return byOperator(compareUnsigned(left, right), op);
  }
}

}  // namespace

// Brings the right value to the left one's type, so swapping the operands can change the result.
// The pattern operators go first because they need no such conversion.
bool compareValues(Interpreter& it, const ValueRecord& left, const ValueRecord& given, std::uint8_t op,
                   const VariableRecord* leftHolder) {
  if (op == bc::kMatchStar) return wildcardMatch(left, given);
  if (op == bc::kMatchPlus) return weekdayMaskTest(left, given);
  if (given.type == left.type) return compareSameType(left, given, op);
  // The right value in the left value's type.
  ValueRecord right = given;
  if (left.type == ValueType::List && right.type == ValueType::Text) {
    ValueHolder h;
    if (leftHolder) {
      h = it.holderOf(*leftHolder);
      // An object's main value without an item list falls back to the list text of its type.
      if (h.itemList.empty() && it.isMainValue(*leftHolder) && leftHolder->owner->typeInfo)
        h.itemList = *leftHolder->owner->typeInfo;
    }
    const ValueRecord idx = listIndexFromText(right.text.value_or(""), h);
    // A text that names no entry differs from every entry, so just not-equal holds.
    if (idx.type == ValueType::None) return op == bc::kNotEqual;
    right = ValueRecord::list(static_cast<std::int32_t>(idx.number));
  } else if (!convertValue(left.type, right, nullptr)) {
    // A failed conversion makes every operator false, not-equal included.
    return false;
  }
  return compareSameType(left, right, op);
}

// Tests x against two inclusive bounds read from the code. When evaluating a bound clears ok, the
// result means nothing and the caller must give up the condition.
bool betweenTest(Interpreter& it, const ValueRecord& x, bool& ok) {
  it.skip(1);  // 0xF0
  auto bound = [&](ValueRecord& out) {
    const std::uint8_t b = it.peek();
    if (b == bc::kOperand)
      out = readOperandValue(it, x.type, ok);
    else if (b == bc::kExprStart)
      out = evaluateExpression(it, x.type, ok);
    else
      return false;
    return ok;
  };
  ValueRecord lo, hi;
  ok = true;
  if (!bound(lo)) return false;
  it.skip(1);  // the $AND byte between the bounds
  if (!bound(hi)) return false;
  auto cmp = [&](const ValueRecord& a, const ValueRecord& b) {
    switch (x.type) {
      case ValueType::Integer:
      case ValueType::List:
      case ValueType::Time:
        return compareSigned(a, b);
      case ValueType::Real:
        return order(a.real, b.real);
      default:
        return compareUnsigned(a, b);
    }
  };
  if (cmp(lo, hi) <= 0) return cmp(lo, x) <= 0 && cmp(x, hi) <= 0;
  // Bounds in falling order span the wrap: from 22:00 (79200) to 06:00 (21600), 23:30 (84600) is
  // inside and 12:00 (43200) is not.
  return cmp(x, lo) >= 0 || cmp(x, hi) <= 0;
}

// Reads the two jump targets, evaluates the condition item by item up to the kThen byte and sets
// the program counter to the chosen branch. Returns 1 whichever branch is taken, and 0 on a fault
// or a failed operand. Operators have no precedence: each group folds its tests from left to
// right.
int execIf(Interpreter& it) {
  const std::int32_t end = it.end();
  std::int32_t fieldAt = 0, thenAt = 0, elseAt = 0;
  if (ObjectRecord* o = it.current; o && o->programCounter >= 0 && o->programCounter + 10 <= end) {
    // Sub-code, flag and both jump fields lie inside the code.
    fieldAt = o->programCounter + 2;
    thenAt = int32At(o->code.data() + fieldAt);
    elseAt = int32At(o->code.data() + fieldAt + 4);
    o->programCounter = fieldAt + 8;
  } else {
    it.skip(2);  // sub-code and flag
    fieldAt = it.pc();
    const auto thenField = it.takeInt32();
    const auto elseField = it.takeInt32();
    if (!thenField || !elseField) return 0;
    thenAt = *thenField;
    elseAt = *elseField;
  }
  // Relative targets both count from the first jump field: with that field at 102, a then offset
  // of 20 leads to 122.
  if (!it.absoluteTargets) {
    thenAt += fieldAt;
    elseAt += fieldAt;
  }
  if (thenAt < 0 || thenAt > end || elseAt < 0 || elseAt > end) {
    it.markFault();
    return 0;
  }

  std::array<Group, kMaxGroups> groups;
  groups[0] = kFreshGroup;
  int depth = 0;
  // leftPendingBool marks a boolean left value that may turn out to be a whole test; an operator
  // after it makes it an ordinary operand.
  bool haveLeft = false, leftPendingBool = false, haveOp = false;
  std::uint8_t op = 0;
  ValueRecord left;
  VariableRecord* leftVar = nullptr;

  auto combine = [&](bool d, bool applyNot) {
    Group& g = groups[depth];
    if (applyNot && g.negate) {
      d = !d;
      g.negate = false;
    }
    // r is built from p, not from the old r: in "a OR b", a sets r, OR copies it to p, and b then
    // gives p || b.
    g.r = g.op == Logic::Or ? (g.p || d) : (g.p && d);
  };
  auto resetComparison = [&] {
    haveLeft = leftPendingBool = haveOp = false;
    leftVar = nullptr;
  };
  auto flushBool = [&] {
    // A boolean with no comparison behind it is a test of its own value; a waiting value of
    // another type is dropped.
    if (leftPendingBool) combine(left.number != 0, true);
    resetComparison();
  };
  auto fail = [&] {
    it.pc() = elseAt;
    return 0;
  };

  // The condition's own bytes are read straight from the code; the object
  // and its code stay the same while the condition is read.
  ObjectRecord& o = *it.current;
  const std::uint8_t* code = o.code.data();
  for (;;) {
    const std::int32_t at = o.programCounter;
    if (at >= end) {
      it.markFault();
      return fail();
    }
    const std::uint8_t b = at < 0 ? 0xFF : code[at];
    if (b == bc::kThen) {
      o.programCounter = at + 1;
      break;
    }
    if (b == bc::kOperand || b == bc::kExprStart) {
      bool ok = false;
      // An operand right after a lone boolean starts a new test rather than completing a
      // comparison.
      if (!haveLeft || (leftPendingBool && !haveOp)) {
        if (leftPendingBool) flushBool();
        VariableRecord* var = nullptr;
        left = b == bc::kOperand ? readOperandValue(it, ValueType::None, ok, &var)
                                 : evaluateExpression(it, ValueType::None, ok);
        if (!ok) return fail();
        haveLeft = true;
        leftVar = var;
        leftPendingBool = left.type == ValueType::Boolean;
      } else {
        const ValueType want =
            op == bc::kMatchStar || op == bc::kMatchPlus ? ValueType::Text : ValueType::None;
        const ValueRecord right =
            b == bc::kOperand ? readOperandValue(it, want, ok) : evaluateExpression(it, want, ok);
        if (!ok) return fail();
        combine(haveOp && compareValues(it, left, right, op, leftVar), true);
        resetComparison();
      }
      continue;
    }
    switch (b) {
      case bc::kEqual:
      case bc::kNotEqual:
      case bc::kLess:
      case bc::kLessEqual:
      case bc::kGreater:
      case bc::kGreaterEqual:
      case bc::kMatchStar:
      case bc::kMatchPlus:
        op = b;
        haveOp = true;
        // Keeps flushBool from also counting the left value as a test of its own.
        leftPendingBool = false;
        o.programCounter = at + 1;
        break;
      case bc::kNot:
        // Settles a waiting boolean first, so the $NOT reaches what follows and not what came
        // before.
        flushBool();
        groups[depth].negate = true;
        o.programCounter = at + 1;
        break;
      case bc::kAnd:
        flushBool();
        groups[depth].op = Logic::And;
        // Must come after flushBool, which may still change r.
        groups[depth].p = groups[depth].r;
        o.programCounter = at + 1;
        break;
      case bc::kOr:
        flushBool();
        groups[depth].op = Logic::Or;
        groups[depth].p = groups[depth].r;
        o.programCounter = at + 1;
        // Outside parentheses a true left side decides the whole condition, so nothing after this
        // OR is evaluated, a later AND included. Inside a group reading goes on, since its closing
        // parenthesis has yet to be reached.
        if (groups[depth].r && depth == 0) {
          it.pc() = thenAt;
          return 1;
        }
        break;
      case bc::kIsZero:
      case bc::kIsOne:
      case bc::kIsMax: {
        // kIsOne means nonzero, so 5 passes it. kIsMax needs a variable and is false after an
        // expression.
        bool d = false;
        if (b == bc::kIsMax)
          d = leftVar && left.number == listMaxIndex(it, *leftVar);
        else if (left.type == ValueType::Real)
          d = (left.real == 0.0) == (b == bc::kIsZero);
        else
          d = (left.number == 0) == (b == bc::kIsZero);
        // A waiting $NOT is not used up here; it stays for what follows, at the latest for the
        // result of the group.
        combine(d, false);
        resetComparison();
        o.programCounter = at + 1;
        break;
      }
      case bc::kBetween: {
        bool ok = true;
        // betweenTest moves the program counter itself, so this case adds no step.
        const bool d = betweenTest(it, left, ok);
        if (!ok) return fail();
        combine(d, false);
        resetComparison();
        break;
      }
      case bc::kOpenParen:
        // A boolean before the group is a comparison of its own.
        if (leftPendingBool && !haveOp) flushBool();
        if (depth + 1 < kMaxGroups && !haveLeft) {
          // The outer result is put aside, to be joined with the inner one at the closing
          // parenthesis.
          const bool saved = groups[depth].r;
          ++depth;
          groups[depth] = kFreshGroup;
          groups[depth].savedR = saved;
        }
        o.programCounter = at + 1;
        break;
      case bc::kCloseParen:
        flushBool();
        if (depth > 0) {
          if (groups[depth].negate) groups[depth].r = !groups[depth].r;
          bool inner = groups[depth].r;
          const bool saved = groups[depth].savedR;
          --depth;
          Group& outer = groups[depth];
          // A $NOT before the group inverts the group, not the next comparison.
          if (outer.negate) {
            inner = !inner;
            outer.negate = false;
          }
          // In "a AND $NOT (b OR c)" with a true and b and c false, inner is false, has just been
          // inverted to true, and saved && inner gives true.
          if (outer.op == Logic::Or)
            outer.r = saved || inner;
          else if (outer.op == Logic::And)
            outer.r = saved && inner;
          else
            outer.r = inner;
        }
        o.programCounter = at + 1;
        break;
      default:
        // No condition item: the code is damaged.
        it.markFault();
        return fail();
    }
  }
  // A boolean standing last has had no later item to settle it.
  flushBool();
  if (groups[depth].negate) groups[depth].r = !groups[depth].r;
  it.pc() = groups[depth].r ? thenAt : elseAt;
  return 1;
}

}  // namespace engine::interp
