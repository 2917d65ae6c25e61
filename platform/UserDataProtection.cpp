/*
 * Hands texts to the keyed seal functions together with the prefix and the key file's path; the
 * prefix also decides whether unprotectText() opens a text or passes it through.
 */
#include "platform/UserDataProtection.h"

#include "platform/KeyedSeal.h"
#include "platform/SettingsStore.h"

namespace platform {

namespace {

std::string keyPath(const std::string& keyFile) {
  return keyFile.empty() ? settingsRoot() + ".userkey" : keyFile;
}

}  // namespace

bool isProtectedText(std::string_view stored) {
  return stored.substr(0, kProtectedPrefix.size()) == kProtectedPrefix;
}

std::optional<std::string> protectText(std::string_view plain, const std::string& keyFile) {
  return sealWithKeyFile(kProtectedPrefix, keyPath(keyFile), plain);
}

std::optional<std::string> unprotectText(std::string_view stored, const std::string& keyFile) {
  if (!isProtectedText(stored)) return std::string(stored);
  // The false asks for no new key: one made now could not open a text sealed earlier.
  return unsealWithKeyFile(kProtectedPrefix, keyPath(keyFile), stored, false);
}

}  // namespace platform
