#pragma once
// Statement handlers of the run loop. Each stands on its class byte and
// returns a statement result: above 0 go on, 0 end the run, -1 end the turn,
// -2 end and start from the beginning next time, other negatives errors.
#include <cstdint>

#include "engine/core/ValueRecord.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

inline constexpr int kResultNoCurrentObject = -99;
inline constexpr int kResultNoCode = -98;
inline constexpr int kResultUnknownClass = -97;
inline constexpr int kResultBadStatement = -101;
inline constexpr int kResultBadTarget = -102;
inline constexpr int kResultBadWait = -9021;
inline constexpr int kResultBadRun = -9101;
inline constexpr int kResultBadCall = -9102;

int execObjectStatement(Interpreter& it);
int execControlStatement(Interpreter& it);
int execJobStatement(Interpreter& it);
// B1 05: the IF block; stands on the sub-code.
int execIf(Interpreter& it);
// B1 41 to 43: prefix "PL=", "SW=" or "SA="; stands on the sub-code.
int sendVisuInstruction(Interpreter& it, const char* prefix);

bool compareValues(Interpreter& it, const ValueRecord& left, const ValueRecord& right,
                   std::uint8_t op, const VariableRecord* leftHolder);
bool wildcardMatch(const ValueRecord& left, const ValueRecord& right);
bool weekdayMaskTest(const ValueRecord& left, const ValueRecord& right);
// Stands on 0xF0; reads both bounds.
bool betweenTest(Interpreter& it, const ValueRecord& x, bool& ok);

}  // namespace engine::interp
