#pragma once
// The sun-time and e-mail settings windows without widgets: the checked
// store of the coordinates, corrections and time limits, and the ports of
// the mail encryption.
#include <array>
#include <string>
#include <string_view>

#include "configurator/model/Records.h"
#include "platform/UserPort.h"

namespace logic {

inline constexpr const char* kBadLongitude =
    "Die geografische L\xE4nge muss eine Dezimalzahl zwischen -180 und 180 sein (z. B. 10,5).";
inline constexpr const char* kBadLatitude =
    "Die geografische Breite muss eine Dezimalzahl zwischen -90 und 90 sein (z. B. 51,5).";

// What the sun-time window holds on OK.
struct SunSettingsEntry {
  std::string longitude, latitude;  // as typed, decimal comma
  int sunriseK = 0, sunsetK = 0;
  // Earliest and latest sunrise, earliest and latest sunset.
  std::array<std::string, 4> times;
};
// The astro settings as the window shows them (coordinates with a comma).
SunSettingsEntry SunSettingsOf(const model::TAstroData& a);
// Stores the entry when both coordinates are numbers in range; otherwise
// the message is shown and nothing is stored. userGeoKo: a coordinate
// differs from the one shown at opening.
bool StoreSunSettings(model::TAstroData& a, platform::UserPort& port, const SunSettingsEntry& e, double anfL,
                      double anfB, bool& userGeoKo);

// The text without trailing blanks and control characters.
std::string TrimRightStr(std::string_view text);
// The SMTP port as shown: a stored 0 as 25.
int ShownSmtpPort(int stored);
// The port that goes with an encryption: none 25, SSL 465, TLS 587.
int PortOfEncryption(int sslIdx);

}  // namespace logic
