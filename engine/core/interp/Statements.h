#pragma once
// Statement handlers of the run loop. Each stands on its class byte and
// returns a statement result: above 0 go on, 0 end the run, -1 end the turn,
// -2 end and start from the beginning next time, other negatives errors.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ValueRecord.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/RunResults.h"

namespace engine::interp {

// A statement's handler, by class byte and sub-code.
using StatementFunction = int (*)(Interpreter&);
struct StatementHandler {
  std::uint8_t sub;
  StatementFunction run;
};
// The handlers of class 0xB1 and 0xB9 statements.
const std::vector<StatementHandler>& controlHandlers();
const std::vector<StatementHandler>& jobHandlers();
// Families of 0xB1 that controlHandlers() takes in.
const std::vector<StatementHandler>& systemHandlers();
const std::vector<StatementHandler>& fileHandlers();
const std::vector<StatementHandler>& datapointHandlers();
const std::vector<StatementHandler>& roomHandlers();

// The type of a datapoint by the value-key table; an alias becomes its key.
// None when the name is no key.
ValueType valueKeyType(const ProgramTables& tables, std::string& name);
// The handler of a statement; null when it has none.
StatementFunction statementHandler(std::uint8_t statementClass, std::uint8_t sub);
// Runs the statement by its handler. A statement of the macro language that
// has none yet logs its keyword and ends the run (0); an unknown sub-code
// ends the run too.
int runStatement(Interpreter& it, std::uint8_t statementClass, std::uint8_t sub);

// B9 11, 20, F1, F2: the job statements; stand on 0xB9.
int httpGetStatement(Interpreter& it);
int sendSmsStatement(Interpreter& it);
int setCentralVariableStatement(Interpreter& it);
int getCentralVariableStatement(Interpreter& it);

int execObjectStatement(Interpreter& it);
int execControlStatement(Interpreter& it);
int execJobStatement(Interpreter& it);
// B1 05: the IF block; stands on the sub-code.
int execIf(Interpreter& it);
// B1 41 to 43: prefix "PL=", "SW=" or "SA="; stands on the sub-code.
int sendVisuInstruction(Interpreter& it, const char* prefix);

bool compareValues(Interpreter& it, const ValueRecord& left, const ValueRecord& right, std::uint8_t op,
                   const VariableRecord* leftHolder);
bool wildcardMatch(const ValueRecord& left, const ValueRecord& right);
bool weekdayMaskTest(const ValueRecord& left, const ValueRecord& right);
// Stands on 0xF0; reads both bounds.
bool betweenTest(Interpreter& it, const ValueRecord& x, bool& ok);

}  // namespace engine::interp
