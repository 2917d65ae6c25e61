#pragma once
// AES-256-GCM sealing of short secrets under a key of 32 random bytes kept
// in a private file (mode 0600, made on first use). The sealed form is text:
// prefix + hex(nonce) + hex(cipher text) + hex(tag).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Nothing when the key cannot be made or read.
std::optional<std::string> sealWithKeyFile(std::string_view prefix, const std::string& keyPath,
                                           std::string_view secret);
// Nothing when text lacks the prefix, is damaged or was sealed under another
// key. makeKey: create a missing key file first (opening then always fails).
std::optional<std::string> unsealWithKeyFile(std::string_view prefix, const std::string& keyPath,
                                             std::string_view text, bool makeKey);

}  // namespace platform
