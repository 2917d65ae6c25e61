#pragma once
// Scramble of a visualisation user's password inside the "User=" lines:
// key character, then the password reversed and XORed with that key.
#include <string>
#include <string_view>

#include "format/ScrambledHeader.h"

namespace format {

// Range of the per-password key; every code lies in 33..126, so the key
// character is never a blank.
inline constexpr unsigned char kPasswordKeyLow = 40;
inline constexpr unsigned char kPasswordKeyHigh = 90;

std::string scrambleUserPassword(std::string_view password, unsigned char key);
std::string scrambleUserPassword(std::string_view password, HeaderRandom& random);
// Empty text gives an empty password.
std::string unscrambleUserPassword(std::string_view text);

}  // namespace format
