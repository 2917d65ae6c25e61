// Reads any bytes as a location file: its place-box entries and the
// coordinates of each.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "configurator/shell/core/GeoPos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& entry : shell::geoPosEntries(text)) {
    // The name, the padding and at most 32 characters from the ";" on.
    if (entry.find(std::string(62, ' ')) == std::string::npos) std::abort();
    double lang = 0, breit = 0;
    if (shell::geoCoordinates(entry, lang, breit) && !(std::isfinite(lang) && std::isfinite(breit)))
      std::abort();
  }
  return 0;
}
