#pragma once
// State of the statement compiler while one object is compiled: statement
// assembly, the code generator's condition and expression state, the IF
// stack and the code buffer writer.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compiler/CompilerState.h"
#include "format/ByteCode.h"

namespace compiler::statements {

inline constexpr int kIfStackSize = 128;
using format::bc::kIfElseField;
using format::bc::kIfThenField;
inline constexpr int kConditionParenSize = 65;

struct IfEntry {
  std::int32_t flagPos = 0;         // offset of the flag byte after B1 05
  int state = 1;                    // 1 then-branch, 2 else-branch
  std::int32_t elseJumpField = -1;  // offset of the target of the jump at $ELSE
};

struct StatementContext {
  StatementContext(CompilerState& s, TOVObject& o) : state(s), object(o) {}

  CompilerState& state;
  TOVObject& object;

  // Statement assembly: text of a statement spanning lines.
  std::string pendingText;
  bool pendingIf = false;

  // Code generator.
  std::vector<IfEntry> ifStack;
  char conditionState = ' ';
  int conditionParens = 0;
  std::int32_t conditionParenOffsets[kConditionParenSize] = {};
  bool arithmeticInCondition = false;
  std::int32_t lastClosedConditionParen = -1;  // offset of its "("
  std::int32_t expressionStart = -1;
  int operandTokens = 0;  // kept by the lexer
  bool heatingCheck = false;

  GeneratorValues& gen() { return state.generator.current; }

  // Code buffer at the write position.
  std::int32_t pos() const { return state.codePosition; }
  void put(std::uint8_t byte) {
    std::vector<std::uint8_t>& buf = state.codeBuffer;
    const auto at = static_cast<std::size_t>(state.codePosition);
    if (at + 2 > buf.size()) buf.resize(at + 1001);
    buf[at] = byte;
    ++state.codePosition;
  }
  void put(std::span<const std::uint8_t> bytes);
  // Removes the byte at offset; the bytes behind it move down by one.
  void removeByte(std::int32_t offset);
  void patchInt32(std::int32_t offset, std::int32_t value);
  // The byte written at offset, and a byte written over it.
  std::uint8_t byteAt(std::int32_t offset) const {
    return state.codeBuffer[static_cast<std::size_t>(offset)];
  }
  void setByte(std::int32_t offset, std::uint8_t byte) {
    state.codeBuffer[static_cast<std::size_t>(offset)] = byte;
  }
  // Takes back the last byte written.
  void dropLast() { --state.codePosition; }
  // Grows the buffer by `step` when fewer than `spare` bytes remain.
  // false when it cannot grow.
  bool reserve(std::size_t spare, std::size_t step) {
    return static_cast<std::size_t>(state.codePosition) + spare <= state.codeBuffer.size() || grow(step);
  }
  // An emptied buffer for the bytes of one operand before they are put.
  std::vector<std::uint8_t>& scratch() {
    scratch_.clear();
    return scratch_;
  }

 private:
  bool grow(std::size_t step);

  std::vector<std::uint8_t> scratch_;
};

}  // namespace compiler::statements
