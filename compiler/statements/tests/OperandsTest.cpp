#include "compiler/statements/Operands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/Numbering.h"

namespace compiler::statements {
namespace {

// First table position of the name, by a plain scan.
std::int32_t scan(const CompilerState& s, const std::string& name) {
  for (std::size_t i = 0; i < s.variables.size(); ++i)
    if (s.variables[i]->name == name) return static_cast<std::int32_t>(i);
  return -1;
}

// An operand names the value variable of an object or a variable of the
// current object, whichever stands first; both ways agree with a scan of
// the table, also for objects whose names begin alike, an object with many
// variables, one without a value variable and names given twice.
TEST(StatementOperands, VariablesResolveAsAScanOfTheTableFindsThem) {
  CompilerState s;
  std::vector<std::string> names = {"A.A", "A.X", "A.Y",   "A.X", "A_1.A_1", "A_1.X", "AB.AB", "X.X",
                                    "N.Z", "N.X", "A.B.C", "Q.Q", "A.Q",     "B.A",   "B.AA",  "B.B"};
  for (int i = 0; i < 20; ++i) names.push_back("M.V" + std::to_string(i));
  names.push_back("M.M");
  for (const std::string& n : names) {
    auto v = std::make_unique<TVar>();
    v->name = n;
    insertVariable(s, std::move(v));
  }
  numberVariables(s);
  const struct {
    const char* object;
    const char* token;
  } cases[] = {{"A", "X"},   {"A", "A"},  {"A", "Y"},   {"A", "A_1"}, {"A_1", "X"}, {"A_1", "A"},
               {"AB", "X"},  {"A", "AB"}, {"M", "V17"}, {"M", "X"},   {"N", "Z"},   {"N", "X"},
               {"N", "Q"},   {"A", "Q"},  {"Q", "A"},   {"B", "A"},   {"B", "AA"},  {"Z", "Z"},
               {"A", "B.C"}, {"", "A"},   {"A", "V3"},  {"M", "M"},   {"X", "Y"}};
  for (const auto& c : cases) {
    const std::string object = c.object, token = c.token;
    std::int32_t expected;
    if (token.find('.', 1) != std::string::npos) {
      expected = scan(s, token);
    } else {
      const std::int32_t own = scan(s, token + "." + token), member = scan(s, object + "." + token);
      expected = own < 0 ? member : (member < 0 ? own : std::min(own, member));
    }
    EXPECT_EQ(resolveVariable(s, object, token), expected) << object << " " << token;
  }
}

}  // namespace
}  // namespace compiler::statements
