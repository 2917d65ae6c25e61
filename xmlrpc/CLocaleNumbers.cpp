/*
 * Writes and reads doubles with "." as the decimal point, even where the process locale uses a
 * comma. snprintf takes no locale, so formatting switches the calling thread's locale for the
 * length of the call; reading hands the locale to strtod_l and switches nothing.
 */
#include "xmlrpc/CLocaleNumbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cstdio>

namespace XmlRpc::detail {
namespace {

locale_t cLocale() {
  // Made on first use and kept until the process ends; C++ guards this initialization against
  // concurrent callers.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Switches the calling thread to the C locale for its lifetime.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string formatDouble(const char* format, double value) {
  CLocaleScope scope;
  char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int needed = std::snprintf(buffer, sizeof buffer, format, value);
  if (needed < 0) return {};
  if (static_cast<std::size_t>(needed) < sizeof buffer) return std::string(buffer, needed);
  // One byte more for the terminating zero, which the resize below removes. 1e300 with "%f" needs
  // 308 characters and comes this way.
  std::string out(static_cast<std::size_t>(needed) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, value);
#pragma GCC diagnostic pop
  out.resize(static_cast<std::size_t>(needed));
  return out;
}

double parseDouble(const char* text, char** end) {
  return strtod_l(text, end, cLocale());
}

}  // namespace XmlRpc::detail
