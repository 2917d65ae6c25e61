#include "platform/UserSecret.h"

#include "platform/KeyedSeal.h"
#include "platform/SettingsStore.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = "us1:";

}  // namespace

std::string userKeyPath() {
  return settingsRoot() + "user.key";
}

std::string sealForUser(std::string_view secret) {
  return sealWithKeyFile(kPrefix, userKeyPath(), secret).value_or(std::string());
}

bool unsealForUser(std::string_view text, std::string& secret) {
  auto plain = unsealWithKeyFile(kPrefix, userKeyPath(), text, true);
  if (!plain) return false;
  secret = std::move(*plain);
  return true;
}

}  // namespace platform
