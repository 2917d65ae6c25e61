/*
 * Saves and restores the generator's current values, last in, first out; a refused call changes
 * nothing.
 */
#include "compiler/GeneratorState.h"

namespace compiler {

int GeneratorState::push() {
  if (depth_ >= kStackSize) return 0;
  stack_[depth_++] = current;
  return 1;
}

int GeneratorState::pop() {
  if (depth_ <= 0) return 0;
  current = stack_[--depth_];
  return 1;
}

}  // namespace compiler
