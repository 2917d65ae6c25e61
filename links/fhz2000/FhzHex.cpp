/*
 * Reads fixed-width hex fields from text, where one bad or missing digit voids the whole field
 * instead of giving a partial number: "2B" gives 43, "2G" gives nothing.
 */
#include "links/fhz2000/FhzHex.h"

namespace links::fhz {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<long> hexField(const std::string& text, std::size_t pos, std::size_t count) {
  if (count == 0 || pos + count > text.size()) return std::nullopt;
  long v = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) return std::nullopt;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace links::fhz
