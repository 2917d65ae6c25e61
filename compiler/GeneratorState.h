#pragma once
// The code generator's small state and its stack of saved states.
#include <array>
#include <cstdint>

namespace compiler {

// What the code generator expects of the next token. The values are the
// letters the generator has always used, so saved states read the same.
enum class GeneratorMode : std::int32_t {
  Statement = ' ',   // a statement word, a label or an assignment target
  Assignment = 'Y',  // an assignment word or ":=" after the target
  Parameters = 'P',  // the parameter list of a statement or function, by its signature
  Arithmetic = 'A',  // an expression after ":=" or in a condition
  Value = 'V',       // a value expression of a parameter
  Condition = 'I',   // the condition of an IF, up to its THEN
};

struct GeneratorValues {
  GeneratorMode mode = GeneratorMode::Statement;
  std::int32_t row = -1;
  std::int32_t signaturePos = -1;
  std::int32_t exprDepth = 0;
  std::int32_t operandState = ' ';
  std::int32_t parenDepth = 0;
};

class GeneratorState {
 public:
  static constexpr int kStackSize = 16;

  GeneratorValues current;

  void reset() { current = GeneratorValues{}; }
  // 1 when saved, 0 when the stack is full.
  int push();
  // 1 when restored, 0 when the stack is empty.
  int pop();
  int depth() const { return depth_; }

 private:
  std::array<GeneratorValues, kStackSize> stack_{};
  int depth_ = 0;
};

}  // namespace compiler
