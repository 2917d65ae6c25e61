#pragma once
// Per-user protection of secrets kept in settings files: AES-256-GCM with
// a random key in a private file of the user's settings folder. A
// protected text starts with kProtectedPrefix, so readers tell it from a
// plain text written by older releases.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kProtectedPrefix = "PROT1:";

// keyFile: empty for settingsRoot() + ".userkey" (created 0600 on first use).
std::optional<std::string> protectText(std::string_view plain, const std::string& keyFile = {});
// A text without the prefix is returned as it is; a protected text that
// cannot be opened (other user's key, damaged) gives nothing.
std::optional<std::string> unprotectText(std::string_view stored, const std::string& keyFile = {});
bool isProtectedText(std::string_view stored);

}  // namespace platform
