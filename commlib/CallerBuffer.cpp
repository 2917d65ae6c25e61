/*
 * Two bounded copies into a host's buffer: one refuses what does not fit, the other shortens it.
 */
#include "commlib/CallerBuffer.h"

#include <cstring>

namespace commlib {

bool copyWhole(char* buffer, long size, std::string_view text) {
  // With size 8, seven characters pass and eight are refused, as the closing zero needs a byte.
  if (buffer == nullptr || size < 1 || text.size() >= static_cast<unsigned long>(size)) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}

void copyCut(char* buffer, long size, std::string_view text) {
  if (buffer == nullptr || size < 1) return;
  std::size_t n =
      text.size() < static_cast<unsigned long>(size) ? text.size() : static_cast<std::size_t>(size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace commlib
