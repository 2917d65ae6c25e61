/*
 * Writes and corrects the byte code of statements in the shared code buffer, where codePosition,
 * not the vector's size, marks the end of the code.
 */
#include "compiler/statements/StatementContext.h"

#include <algorithm>
#include <new>

#include "format/ByteCode.h"

namespace compiler::statements {

void StatementContext::put(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t>& buf = state.codeBuffer;
  const std::size_t at = static_cast<std::size_t>(state.codePosition);
  // The end byte is written at the write position later: keep one spare.
  if (at + bytes.size() + 1 > buf.size()) buf.resize(at + bytes.size() + 1000);
  std::copy(bytes.begin(), bytes.end(), buf.begin() + static_cast<std::ptrdiff_t>(at));
  state.codePosition += static_cast<std::int32_t>(bytes.size());
}

// Offsets saved behind the removed byte no longer fit: what stood at 12 stands at 11 once 10 is
// gone.
void StatementContext::removeByte(std::int32_t offset) {
  if (offset < 0 || offset >= state.codePosition) return;
  auto& buf = state.codeBuffer;
  std::copy(buf.begin() + offset + 1, buf.begin() + state.codePosition, buf.begin() + offset);
  --state.codePosition;
}

void StatementContext::patchInt32(std::int32_t offset, std::int32_t value) {
  // A negative offset stands for a field not recorded, like elseJumpField at its initial -1.
  if (offset < 0) return;
  format::bc::patchInt32(state.codeBuffer, static_cast<std::size_t>(offset), value);
}

bool StatementContext::grow(std::size_t step) {
  auto& buf = state.codeBuffer;
  try {
    buf.resize(buf.size() + step);
  } catch (const std::bad_alloc&) {
    // A failed resize leaves the old bytes as they were.
    return false;
  }
  return true;
}

}  // namespace compiler::statements
