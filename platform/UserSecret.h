#pragma once
// Secrets kept for the current user only: AES-256-GCM under a key of 32
// random bytes in a private file (mode 0600, made on first use). The sealed
// form is text, fit for a settings value: prefix + hex(nonce) + hex(cipher
// text) + hex(tag). Two forms are in use and both are read everywhere:
//   "PROT1:" under settingsRoot() + ".userkey" (the settings secrets),
//   "us1:"   under settingsRoot() + "user.key".
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kProtectedPrefix = "PROT1:";
inline constexpr std::string_view kUserSecretPrefix = "us1:";

// Nothing when the key cannot be made or read.
std::optional<std::string> sealWithKeyFile(std::string_view prefix, const std::string& keyPath,
                                           std::string_view secret);
// Nothing when text lacks the prefix, is damaged or was sealed under another
// key. makeKey: create a missing key file first (opening then always fails).
std::optional<std::string> unsealWithKeyFile(std::string_view prefix, const std::string& keyPath,
                                             std::string_view text, bool makeKey);

// True when stored is sealed in either form.
bool isSealedSecret(std::string_view stored);
// A sealed text of either form, opened with its form's key (protectKeyFile,
// when given, in place of ".userkey"). Nothing for plain, damaged or foreign
// texts.
std::optional<std::string> openSealedSecret(std::string_view stored, const std::string& protectKeyFile = {});

// The "PROT1:" form. keyFile: empty for settingsRoot() + ".userkey".
std::optional<std::string> protectText(std::string_view plain, const std::string& keyFile = {});
// A text in neither sealed form is returned as it is (plain texts of older
// releases); a sealed text that cannot be opened gives nothing.
std::optional<std::string> unprotectText(std::string_view stored, const std::string& keyFile = {});
bool isProtectedText(std::string_view stored);

// The "us1:" form. Empty when the key cannot be made or read.
std::string sealForUser(std::string_view secret);
// false when text is not a sealed value of this user's keys.
bool unsealForUser(std::string_view text, std::string& secret);
std::string userKeyPath();

}  // namespace platform
