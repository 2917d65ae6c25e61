// Reads any bytes as a stored password from a project file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "configurator/shell/core/Passwords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string stored(reinterpret_cast<const char*>(data), size);
  // A plain value matches by equality alone.
  if (!shell::IsStoredPassword(stored) && shell::PasswordMatches(stored, "geheim") != (stored == "geheim"))
    std::abort();
  return 0;
}
