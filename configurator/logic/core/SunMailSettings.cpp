/*
 * Converts the astro settings to and from the texts of their window and maps the mail encryption
 * to a port. Storing checks both coordinates before the first write, so a refused entry leaves the
 * settings and userGeoKo untouched.
 */
#include "configurator/logic/core/SunMailSettings.h"

#include <algorithm>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/TextHelpers.h"

namespace logic {

namespace {

// An untouched input mask counts as no time and is stored as an empty text; anything else is cut
// to eight characters, the length of hh:mm:ss.
std::string storedTime(const std::string& text) {
  if (text.empty() || text == model::kEmptyTimeMask) return {};
  return text.substr(0, 8);
}

}  // namespace

SunSettingsEntry SunSettingsOf(const model::TAstroData& a) {
  SunSettingsEntry e;
  e.longitude = model::FloatToStrLocale(a.GeoLang);
  e.latitude = model::FloatToStrLocale(a.GeoBreit);
  e.sunriseK = a.SunriseK;
  e.sunsetK = a.SunsetK;
  e.times = {a.SunriseZ1, a.SunriseZ2, a.SunsetZ1, a.SunsetZ2};
  return e;
}

bool StoreSunSettings(model::TAstroData& a, platform::UserPort& port, const SunSettingsEntry& e, double anfL,
                      double anfB, bool& userGeoKo) {
  const std::optional<double> lang = model::ParseFloatLocale(e.longitude);
  if (!lang || *lang < -180 || *lang > 180) {
    port.error(kBadLongitude);
    return false;
  }
  const std::optional<double> breit = model::ParseFloatLocale(e.latitude);
  if (!breit || *breit < -90 || *breit > 90) {
    port.error(kBadLatitude);
    return false;
  }
  a.GeoLang = *lang;
  a.GeoBreit = *breit;
  // Compares exactly, so anfL and anfB must be the values the window's texts would parse back to,
  // or an unedited entry counts as changed.
  userGeoKo = *lang != anfL || *breit != anfB;
  // Larger corrections are lowered to 240 without a message, unlike the coordinates, which are
  // refused.
  a.SunriseK = std::min(e.sunriseK, 240);
  a.SunsetK = std::min(e.sunsetK, 240);
  a.SunriseZ1 = storedTime(e.times[0]);
  a.SunriseZ2 = storedTime(e.times[1]);
  a.SunsetZ1 = storedTime(e.times[2]);
  a.SunsetZ2 = storedTime(e.times[3]);
  return true;
}

std::string TrimRightStr(std::string_view text) {
  // The comparison needs unsigned bytes: where char is signed, an umlaut would be negative and be
  // trimmed like a blank.
  std::size_t n = text.size();
  while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ') --n;
  return std::string(text.substr(0, n));
}

int ShownSmtpPort(int stored) {
  return stored == 0 ? 25 : stored;
}

int PortOfEncryption(int sslIdx) {
  return sslIdx == 1 ? 465 : sslIdx == 2 ? 587 : 25;
}

}  // namespace logic
