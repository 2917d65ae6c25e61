#pragma once
// Downloaded installers run only when their detached signature ("<file>.sig",
// SHA-256) verifies against the public key (PEM) named by the settings.
#include <string>

namespace updaters {

bool verifyDetachedSignature(const std::string& file, const std::string& signature,
                             const std::string& publicKeyPem, std::string* error = nullptr);

// Verifies, marks the file executable and starts it detached with no
// arguments; does not wait. false (nothing started) on any failure.
bool startInstaller(const std::string& file, const std::string& signature, const std::string& publicKeyPem,
                    std::string* error = nullptr);

// Why a package was refused, for the user (UTF-8): no key configured, or a
// signature that does not verify.
const char* refusedPackageText(bool keyConfigured);

}  // namespace updaters
