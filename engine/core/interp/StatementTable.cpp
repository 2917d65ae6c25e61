// Statement dispatch from the macro language's keyword table: each 0xB1 and
// 0xB9 row names whether the interpreter runs it; the handlers are indexed
// by sub-code once.
#include <array>

#include "engine/core/interp/Statements.h"
#include "format/ByteCode.h"
#include "format/KeywordTable.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

using HandlerIndex = std::array<StatementFunction, 256>;

HandlerIndex indexOf(const std::vector<StatementHandler>& handlers) {
  HandlerIndex index{};
  for (const StatementHandler& h : handlers) index[h.sub] = h.run;
  return index;
}

}  // namespace

const std::vector<StatementHandler>& jobHandlers() {
  // Each hands its operands to a job slot and suspends the macro.
  static const std::vector<StatementHandler> handlers{
      {0x11, httpGetStatement},
      {0x20, sendSmsStatement},
      {0xF1, setCentralVariableStatement},
      {0xF2, getCentralVariableStatement},
  };
  return handlers;
}

StatementFunction statementHandler(std::uint8_t statementClass, std::uint8_t sub) {
  static const HandlerIndex control = indexOf(controlHandlers());
  static const HandlerIndex job = indexOf(jobHandlers());
  if (statementClass == bc::kControlStatement) return control[sub];
  if (statementClass == bc::kJobStatement) return job[sub];
  return nullptr;
}

int runStatement(Interpreter& it, std::uint8_t statementClass, std::uint8_t sub) {
  if (StatementFunction run = statementHandler(statementClass, sub)) return run(it);
  return 0;
}

}  // namespace engine::interp
