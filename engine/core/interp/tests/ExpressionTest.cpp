// Operands and expressions, read through ":=" assignments of each type.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}

struct Expr {
  std::string code;  // operand or expression after A9; {Y} {T} replaced
  ValueType target;
  double expected;
};

// Runs each expression as the right side of an assignment and reads the result from a target
// variable. The type of that target sets the type the expression is evaluated in.
class Expressions : public ::testing::Test {
 protected:
  Expressions() {
    y = house.addVariable("Y", ValueRecord::realValue(-3.5));
    t = house.addVariable("T", ValueRecord::textValue("Wert"));
    // One target per type, found again by its type in assign and target.
    targets[ValueType::Integer] = house.addVariable("I", ValueRecord::integer(0));
    targets[ValueType::Real] = house.addVariable("R", ValueRecord::realValue(0));
    targets[ValueType::Text] = house.addVariable("S", ValueRecord::textValue(""));
    targets[ValueType::Date] = house.addVariable("D", ValueRecord::date(0));
    targets[ValueType::Time] = house.addVariable("Z", ValueRecord::time(0));
  }
  // Puts the indexes of Y and T in place of {Y} and {T}. The text put in is a number in braces and
  // matches neither key, so the inner loop ends; other forms such as {999} stay as they are.
  std::string expand(std::string code) {
    for (auto [key, v] : {std::pair{"{Y}", y}, std::pair{"{T}", t}}) {
      for (auto at = code.find(key); at != std::string::npos; at = code.find(key))
        code.replace(at, 3, ref(v));
    }
    return code;
  }
  // Assigns the expression to the target of the type; the statement result.
  int assign(ValueType type, const std::string& code) {
    // B0 starts the assignment, the target operand follows, and A9 stands for ":=".
    return house.runCode("B0 01 08 " + ref(targets[type]) + " A9 " + expand(code));
  }
  const ValueRecord& target(ValueType type) { return house.var(targets[type]).value; }

  House house;
  std::int32_t y = -1, t = -1;
  std::map<ValueType, std::int32_t> targets;
};

TEST_F(Expressions, ArithmeticByTargetType) {
  // Literals of kind 02 are four bytes, lowest first: 2C 01 00 00 is 300, and 300 * -3.5 = -1050.
  // In an Integer expression Y is cut to -3 before it is doubled, which gives -6 and not -7. A
  // division or remainder by 0 gives 0. A Date counts its number in days: 1000 * 86400 = 86400000.
  const std::vector<Expr> cases = {
      {"1E 01 01 07 2F 01 01 02 1F", ValueType::Integer, 3},
      {"1E 01 01 07 2F 01 01 02 1F", ValueType::Real, 3.5},
      {"1E 01 01 07 25 01 01 03 1F", ValueType::Integer, 1},
      {"1E 01 01 05 25 01 01 00 1F", ValueType::Integer, 0},
      {"1E 01 01 05 2F 01 01 00 1F", ValueType::Real, 0},
      {"1E 01 01 09 2B 01 01 05 2F 01 01 00 1F", ValueType::Integer, 9},  // only the term is 0
      {"1E 01 01 02 2B 01 01 03 2A 01 01 04 1F", ValueType::Integer, 14},
      {"1E 28 01 01 02 2B 01 01 03 29 2A 01 01 04 1F", ValueType::Integer, 20},
      {"1E 01 01 02 2D 01 01 05 2D 01 01 01 1F", ValueType::Integer, -4},
      {"1E 01 02 2C 01 00 00 2A 01 08 {Y} 1F", ValueType::Real, -1050},
      {"1E 01 08 {Y} 2A 01 01 02 1F", ValueType::Integer, -6},  // operands in the target type
      {"01 02 FB FF FF FF", ValueType::Real, -5},
      {"01 02 E8 03 00 00", ValueType::Date, 86400000},
      {"01 01 5A", ValueType::Time, 90},
      // Mathematical functions: through the function call and as a letter start.
      {"1E 01 64 01 4D 28 1E 01 08 {Y} 2B 01 01 01 1F 29 2A 01 01 02 1F", ValueType::Real, 5},
      {"1E 01 64 01 45 28 01 01 00 29 1F", ValueType::Real, 1},
      {"45 28 01 01 00 29 1F", ValueType::Real, 1},
      {"1E 01 64 01 49 28 01 01 10 29 2B 01 01 01 1F", ValueType::Integer, 5},
      {"1E 01 64 01 41 28 01 01 06 29 1F", ValueType::Integer, 6},
  };
  for (const Expr& c : cases) {
    // ASSERT stops at the first failed assignment, since the target would still hold the result of
    // an earlier case.
    ASSERT_EQ(assign(c.target, c.code), 1) << c.code;
    const ValueRecord& v = target(c.target);
    // Real values are kept in real; Integer, Date and Time values in number.
    const double got = c.target == ValueType::Real ? v.real : static_cast<double>(v.number);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.code;
  }
}

TEST_F(Expressions, SineOfAParenthesisedValueInBothForms) {
  house.var(y).value = ValueRecord::realValue(0.5);
  ASSERT_EQ(assign(ValueType::Real, "1E 01 64 01 43 28 01 08 {Y} 29 1F"), 1);
  EXPECT_DOUBLE_EQ(target(ValueType::Real).real, std::sin(0.5));
  // Set back to 0, so that the second form cannot pass with the result of the first.
  house.var(targets[ValueType::Real]).value.real = 0;
  ASSERT_EQ(assign(ValueType::Real, "43 28 01 08 {Y} 29 1F"), 1);
  EXPECT_DOUBLE_EQ(target(ValueType::Real).real, std::sin(0.5));
}

TEST_F(Expressions, TextExpressionsJoinTheTextForms) {
  ASSERT_EQ(assign(ValueType::Text, "1E 01 08 {T} 2B 01 01 05 1F"), 1);
  EXPECT_EQ(target(ValueType::Text).text, "Wert5");
  // Y is -3.5 and joins as -3,50: a Real takes the decimal comma and two places, an integer its
  // plain digits.
  ASSERT_EQ(assign(ValueType::Text, "1E 01 08 {T} 2B 01 08 {Y} 2B 01 08 {T} 1F"), 1);
  EXPECT_EQ(target(ValueType::Text).text, "Wert-3,50Wert");
  ASSERT_EQ(assign(ValueType::Text, "01 02 2C 01 00 00"), 1);
  EXPECT_EQ(target(ValueType::Text).text, "300");
}

TEST_F(Expressions, DepthIsBoundedAtSixteenParentheses) {
  // Builds the literal 7 inside n pairs of parentheses, all within one 1E ... 1F expression.
  auto nested = [](int n) {
    std::string s = "1E ";
    for (int i = 0; i < n; ++i) s += "28 ";
    s += "01 01 07 ";
    for (int i = 0; i < n; ++i) s += "29 ";
    return s + "1F";
  };
  // Fifteen pairs still work inside the expression; the sixteenth makes the assignment fail with
  // -102.
  ASSERT_EQ(assign(ValueType::Integer, nested(15)), 1);
  EXPECT_EQ(target(ValueType::Integer).number, 7);
  // The 7 from the first run is replaced by 1, so the check below shows that the failed assignment
  // stored nothing.
  house.var(targets[ValueType::Integer]).value.number = 1;
  EXPECT_EQ(assign(ValueType::Integer, nested(16)), -102);
  EXPECT_EQ(target(ValueType::Integer).number, 1);
}

TEST_F(Expressions, MalformedOperandsFailTheAssignment) {
  house.enableFiles();
  const std::vector<std::string> bad = {
      "01 10 {Y}",                // named reference: no value
      "01 08 {999}",              // no such variable
      "01 77 01",                 // unknown operand kind
      "1E 01 01 05 2B 01 01 03",  // no closing 0x1F
      "1E 01 02 05 00",           // literal cut off by the end of the code
      "01 02 05",                 // the same outside an expression
      "1E 01 01 01 29 1F",        // closes a parenthesis that is not open
  };
  for (const std::string& code : bad) {
    // A value that none of the codes contains, set anew for each case: a failed expression must
    // leave its target as it was, even when part of it was read already.
    house.var(targets[ValueType::Integer]).value.number = 42;
    EXPECT_EQ(assign(ValueType::Integer, code), -102) << code;
    EXPECT_EQ(target(ValueType::Integer).number, 42) << code;
  }
  EXPECT_NE(house.syslogText().find("IPB - Fehlerhafter Programmcode bei  M ->0 "), std::string::npos)
      << house.syslogText();
}

}  // namespace
}  // namespace engine::interp::testing
