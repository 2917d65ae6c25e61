// The keyword table and the interpreter's statement handlers agree: every
// statement the compiler can write runs a handler or says it has none.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/interp/Statements.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "format/ByteCode.h"
#include "format/KeywordTable.h"

namespace engine::interp {
namespace {

namespace bc = format::bc;
using testing::House;

bool hasSubCode(std::uint8_t b3) {
  return b3 == bc::kControlStatement || b3 == bc::kJobStatement;
}

TEST(StatementTable, EveryStatementRowHasAHandlerOrIsMarkedNotYetBuilt) {
  for (std::size_t i = format::kStatementRows.first; i <= format::kStatementRows.last; ++i) {
    const format::KeywordRow& row = format::kKeywordTable[i];
    if (!hasSubCode(row.b3())) continue;
    const bool handled = statementHandler(row.b3(), row.subCode()) != nullptr;
    switch (row.exec) {
      case format::Exec::Handler:
        EXPECT_TRUE(handled) << row.keyword << " has no handler";
        break;
      case format::Exec::NotYetBuilt:
        EXPECT_FALSE(handled) << row.keyword << " is marked not yet built";
        break;
      case format::Exec::Code:
        ADD_FAILURE() << row.keyword << " is a statement but marked as code";
        break;
    }
  }
}

// A handler whose sub-code no row names would be unreachable from the
// compiler; the relative jump is the interpreter's own.
TEST(StatementTable, EveryHandlerHasItsRow) {
  for (const auto* handlers : {&controlHandlers(), &jobHandlers()}) {
    const std::uint8_t cls = handlers == &controlHandlers() ? bc::kControlStatement : bc::kJobStatement;
    std::set<std::uint8_t> seen;
    for (const StatementHandler& h : *handlers) {
      EXPECT_TRUE(seen.insert(h.sub).second) << "sub-code " << int{h.sub} << " twice";
      if (cls == bc::kControlStatement && h.sub == bc::kSubRelativeJump) continue;
      const format::KeywordRow* row = format::findStatement(cls, h.sub);
      ASSERT_NE(row, nullptr) << "no row for sub-code " << int{h.sub};
      EXPECT_EQ(row->exec, format::Exec::Handler) << row->keyword;
    }
  }
}

// A statement without a handler ends the run and names itself in the log;
// an unknown sub-code ends it quietly as before.
TEST(StatementTable, StatementWithoutHandlerLogsItsKeyword) {
  struct Case {
    const char* code;
    const char* logged;  // null: nothing logged
  };
  const Case cases[] = {
      {"B1 1B 04 08 {0} FF", "$DIMUP"},
      {"B1 B2 FF", "$REFRESHROOMTS"},
      {"B1 64 FF", "$GETMAIL"},
      {"B1 EE FF", nullptr},
  };
  for (const Case& c : cases) {
    House house;
    house.addObject("LAMPE", ValueRecord::boolean(false));
    house.enableFiles();
    EXPECT_EQ(house.runCode(c.code), 0) << c.code;
    const std::string log = house.syslogText();
    if (c.logged) {
      EXPECT_NE(log.find(std::string("IPN - Anweisung noch nicht verf\xFCgbar bei  M: ") + c.logged + " "),
                std::string::npos)
          << c.code << "\n"
          << log;
    } else {
      EXPECT_EQ(log.find("IPN - "), std::string::npos) << c.code << "\n" << log;
    }
  }
}

}  // namespace
}  // namespace engine::interp
