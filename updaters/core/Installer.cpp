/*
 * Checks a downloaded package against its detached signature and starts it only when that passes.
 * startInstaller runs verifyDetachedSignature itself, so a caller needs no check of its own first.
 * Failures return false, with a text in error when the caller passed a string.
 */
#include "updaters/core/Installer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/ProcessLauncher.h"

namespace updaters {

namespace {

bool setError(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

// publicKeyPem is the path of the PEM file, not the key text. The signature file is used as raw
// bytes, and an empty one counts as missing.
bool verifyDetachedSignature(const std::string& file, const std::string& signature,
                             const std::string& publicKeyPem, std::string* error) {
  if (publicKeyPem.empty()) return setError(error, "no public key configured for update packages");
  std::string keyText, sig, data;
  if (platform::readWholeFile(publicKeyPem, keyText) != platform::ReadStatus::Read)
    return setError(error, "cannot read the public key " + publicKeyPem);
  if (platform::readWholeFile(signature, sig) != platform::ReadStatus::Read || sig.empty())
    return setError(error, "no signature " + signature);
  if (platform::readWholeFile(file, data) != platform::ReadStatus::Read)
    return setError(error, "cannot read " + file);

  // The memory BIO reads keyText in place without copying it, so keyText must stay unchanged and
  // outlive bio.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(
      BIO_new_mem_buf(keyText.data(), static_cast<int>(keyText.size())), &BIO_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  if (!key) return setError(error, "the public key " + publicKeyPem + " cannot be used");
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // OpenSSL returns 0 for a mismatch and may return a negative value for other errors, so only a
  // result of exactly 1 counts as verified.
  const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
                  EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                                   reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
  return ok || setError(error, "the signature of " + file + " does not verify");
}

bool startInstaller(const std::string& file, const std::string& signature, const std::string& publicKeyPem,
                    std::string* error) {
  if (!verifyDetachedSignature(file, signature, publicKeyPem, error)) return false;
  // The execute bit is set after the check, so a refused file does not get it here.
  if (::chmod(file.c_str(), 0700) != 0) return setError(error, "cannot make " + file + " executable");
  return platform::startDetached(file, {}) || setError(error, "cannot start " + file);
}

// keyConfigured says only that a key path is set: a key file that cannot be read gets the first
// text.
const char* refusedPackageText(bool keyConfigured) {
  return keyConfigured
             ? "Die Signatur des Update-Pakets ist ungültig, es wird nicht installiert"
             : "Die Signatur des Update-Pakets kann nicht geprüft werden: kein Schlüssel eingestellt";
}

}  // namespace updaters
