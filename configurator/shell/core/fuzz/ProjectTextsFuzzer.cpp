// Reads any bytes as a project's free days and as a user's views text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "configurator/shell/core/PubHolis.h"
#include "configurator/shell/core/UserAdmin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& e : shell::readFreeDays(text))
    if (e.size() < 2 || e.find(';') != std::string::npos) std::abort();
  // Each view is written as its name and three characters; a text that
  // starts with "&" is its own first field, so the names hold the text's
  // characters at most twice.
  const auto views = shell::readUserViews(text);
  const std::string written = shell::userViewsText(views);
  if (written.size() > 2 * text.size() + 3 * views.size()) std::abort();
  shell::holidaysChecked(text);
  return 0;
}
