#pragma once
// Secrets kept for the current user only: AES-256-GCM under a key of 32
// random bytes in $XDG_CONFIG_HOME/Velmorandi/user.key (mode 0600, made on
// first use). The sealed form is text ("us1:" + hex), fit for a settings value.
#include <string>
#include <string_view>

namespace platform {

// Empty when the key cannot be made or read.
std::string sealForUser(std::string_view secret);
// false when text is not a sealed value of this user's key.
bool unsealForUser(std::string_view text, std::string& secret);

// Where the key lives.
std::string userKeyPath();

}  // namespace platform
