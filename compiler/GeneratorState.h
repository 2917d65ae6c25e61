#pragma once
// The code generator's small state and its stack of saved states.
#include <array>
#include <cstdint>

namespace compiler {

struct GeneratorValues {
    std::int32_t mode = ' ';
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
