// The keyword table and the interpreter's statement handlers agree: every
// statement the compiler can write runs a handler or says it has none.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/interp/ProgramTest.h"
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

TEST(StatementTable, EveryStatementRowHasAHandlerOrDoesNothing) {
  for (std::size_t i = format::kStatementRows.first; i <= format::kStatementRows.last; ++i) {
    const format::KeywordRow& row = format::kKeywordTable[i];
    if (!hasSubCode(row.b3())) continue;
    const bool handled = statementHandler(row.b3(), row.subCode()) != nullptr;
    switch (row.exec) {
      case format::Exec::Handler:
        EXPECT_TRUE(handled) << row.keyword << " has no handler";
        break;
      case format::Exec::NoAction:
        EXPECT_FALSE(handled) << row.keyword << " is marked as doing nothing";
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

// A word that does nothing and an unknown sub-code end the run quietly,
// and what follows them does not run.
TEST(StatementTable, StatementWithoutHandlerEndsTheRunQuietly) {
  const char* const cases[] = {
      "B1 1B 04 08 {0} B0 01 08 {0} A1 FF", "B1 1C 04 08 {0} B0 01 08 {0} A1 FF",
      "B1 1D 04 08 {0} B0 01 08 {0} A1 FF", "B1 1E 04 08 {0} B0 01 08 {0} A1 FF",
      "B1 37 04 08 {0} B0 01 08 {0} A1 FF", "B1 38 04 08 {0} B0 01 08 {0} A1 FF",
      "B1 64 04 08 {0} B0 01 08 {0} A1 FF", "B1 B6 04 08 {0} 2C 01 01 01 B0 01 08 {0} A1 FF",
      "B1 EE B0 01 08 {0} A1 FF",
  };
  for (const char* code : cases) {
    House house;
    house.addObject("LAMPE", ValueRecord::boolean(false));
    house.enableFiles();
    EXPECT_EQ(house.runCode(code), 0) << code;
    EXPECT_EQ(house.var(0).value, ValueRecord::boolean(false)) << code;
    const std::string log = house.syslogText();
    EXPECT_EQ(log.find("IPN - "), std::string::npos) << code << "\n" << log;
  }
}

// Every operand row, written as the compiler writes it with plain
// parameters, gives a value when it is marked as run and none when marked
// as doing nothing; either way the statement after it runs.
TEST(StatementTable, EveryFunctionRowGivesItsValue) {
  const DocumentOpener previous = setDocumentOpener([](const std::string&) { return true; });
  for (std::size_t i = format::kOperandRows.first; i <= format::kOperandRows.last; ++i) {
    const format::KeywordRow& row = format::kKeywordTable[i];
    if (row.exec == format::Exec::Code) continue;
    House house;
    const std::int32_t lamp = house.addObject("LAMPE", ValueRecord::boolean(false));
    const std::int32_t changed = house.addVariable("LAMPE.IC", ValueRecord::dateTime(0), lamp);
    house.obj(lamp).changeTimeVar = &house.var(changed);
    const std::int32_t text = house.addVariable("T", ValueRecord::textValue("a;b"));
    const std::int32_t target = house.addVariable("Z", ValueRecord::textValue("vorher"));
    const std::int32_t flag = house.addVariable("F", ValueRecord::boolean(false));
    house.enableFiles();
    char head[16];
    std::snprintf(head, sizeof head, "01 %02X %02X %02X", row.b3(), row.a0(), row.a1());
    std::string code = head;
    for (const char c : row.signature) {
      switch (c) {
        case '(':
          code += " 28";
          break;
        case ')':
          code += " 29";
          break;
        case ',':
          code += " 2C";
          break;
        case 'A':
          code += " 01 01 02";
          break;
        case 'O':
          code += " 04 08 {" + std::to_string(lamp) + "}";
          break;
        case 'S':
        case 'W':
          code += " 01 08 {" + std::to_string(text) + "}";
          break;
        default:
          break;  // "$A)Q": the sun times are written without a list
      }
      if (c == '$') break;
    }
    const std::string statement = "B0 01 08 {" + std::to_string(target) + "} A9 " + code + " B0 01 08 {" +
                                  std::to_string(flag) + "} A1 FF";
    const int result = house.runCode(statement);
    if (row.exec == format::Exec::Handler) {
      EXPECT_EQ(result, 1) << row.keyword << ": " << statement;
      EXPECT_NE(house.var(target).value, ValueRecord::textValue("vorher")) << row.keyword;
      EXPECT_EQ(house.var(flag).value, ValueRecord::boolean(true)) << row.keyword;
    } else {
      EXPECT_EQ(row.exec, format::Exec::NoAction) << row.keyword;
      EXPECT_EQ(house.var(target).value, ValueRecord::textValue("vorher")) << row.keyword;
    }
  }
  setDocumentOpener(previous);
}

}  // namespace
}  // namespace engine::interp
