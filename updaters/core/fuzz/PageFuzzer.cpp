// Reads any bytes as an information page of the update server.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "updaters/core/ProductOffer.h"
#include "updaters/core/UpdateMarker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  const updaters::ProductOffer offer = updaters::readProductOffer(page);
  // The shrinking search windows bound the entries.
  if (offer.further.size() > 4096 / 16 + 1) std::abort();
  if (offer.link.size() > updaters::kMarkerLimit) std::abort();
  for (const char* key : {"WCAPTION", "ULINK", "UFILE", "SIZE"})
    if (updaters::ExtractUpdateMarker(page, key, updaters::MarkerEnd::BangBracket).size() >
        updaters::kMarkerLimit)
      std::abort();
  return 0;
}
