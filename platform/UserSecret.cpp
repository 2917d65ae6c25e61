/*
 * Seals secrets with AES-256-GCM and writes them as text: a prefix, then the hex digits of nonce,
 * ciphertext and tag. Opening checks the prefix, cuts the bytes apart again and gives the plain
 * text only if the tag fits. Both directions fetch the key through loadKey() on each call; no key
 * is kept in between. Two prefixes are in use, each with its own key file, and openSealedSecret()
 * picks the file by the prefix.
 */
#include "platform/UserSecret.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <memory>

#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"

namespace platform {

namespace {

// 12 bytes is the nonce length GCM assumes by default, so the context is not told one. These sizes
// fix the layout of stored texts; with others, existing texts and key files could not be read.
constexpr std::size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

bool readKey(const std::string& path, std::string& key) {
  return readWholeFile(path, key) == ReadStatus::Read && key.size() == kKeySize;
}

// The key in path, made when missing and makeKey is set. Empty on failure.
std::string loadKey(const std::string& path, bool makeKey) {
  std::string key;
  // A failed read may leave bytes of another length in key, hence the second look at the size.
  if (readKey(path, key) || !makeKey) return key.size() == kKeySize ? key : std::string();
  const std::size_t slash = path.rfind('/');
  // A bare file name, or a file directly under "/", has no folder to make.
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), 0700)) return {};
  key.resize(kKeySize);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return {};
  // O_EXCL: a key made meanwhile by another program wins.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    // fsync puts the key on disk before anything is sealed with it; a text whose key is lost
    // cannot be opened again.
    const bool ok =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return {};
  }
  // Read back rather than returning key: if another program made the file first, the bytes in key
  // were never stored. A file of the wrong length is not replaced either; it fails here.
  std::string stored;
  return readKey(path, stored) ? stored : std::string();
}

std::string protectKeyPath(const std::string& keyFile) {
  return keyFile.empty() ? settingsRoot() + ".userkey" : keyFile;
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // unsigned, because a negative char would index outside digits. The byte 0x4f becomes "4f".
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool unhex(std::string_view text, std::string& out) {
  if (text.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto nibble = [](char c) {
      // Only lower-case digits count, as hex() writes them.
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "4f" gives 4 * 16 + 15 = 79.
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::optional<std::string> sealWithKeyFile(std::string_view prefix, const std::string& keyPath,
                                           std::string_view secret) {
  const std::string key = loadKey(keyPath, true);
  if (key.empty()) return std::nullopt;
  // A fresh nonce for each call: GCM loses its protection when one repeats under the same key. It
  // also makes equal secrets give different texts.
  std::string nonce(kNonceSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1) return std::nullopt;
  std::string cipher(secret.size(), '\0');
  std::string tag(kTagSize, '\0');
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0, last = 0;
  // The tag exists only after the final step, so it is fetched last. GCM does not pad, so cipher
  // needs just the length of the secret.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &n, bytesOf(secret),
                        static_cast<int>(secret.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + n, &last) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
    return std::nullopt;
  // A secret of 5 bytes gives 12 + 5 + 16 = 33 bytes, or 66 digits after the prefix.
  return std::string(prefix) + hex(nonce) + hex(cipher) + hex(tag);
}

std::optional<std::string> unsealWithKeyFile(std::string_view prefix, const std::string& keyPath,
                                             std::string_view text, bool makeKey) {
  std::string raw;
  // Anything under 28 bytes cannot hold nonce and tag; the check also keeps the subtraction below
  // from wrapping. Exactly 28 is an empty secret.
  if (text.substr(0, prefix.size()) != prefix || !unhex(text.substr(prefix.size()), raw) ||
      raw.size() < kNonceSize + kTagSize)
    return std::nullopt;
  const std::string key = loadKey(keyPath, makeKey);
  if (key.empty()) return std::nullopt;
  const std::string_view nonce(raw.data(), kNonceSize);
  // Of 33 bytes, 0 to 11 are the nonce, 12 to 16 the ciphertext and 17 to 32 the tag.
  const std::string_view cipher(raw.data() + kNonceSize, raw.size() - kNonceSize - kTagSize);
  std::string tag(raw.data() + raw.size() - kTagSize, kTagSize);
  std::string plain(cipher.size(), '\0');
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0, last = 0;
  // The tag has to be set before the final step, which compares it. A wrong key or a changed byte
  // fails there, and the bytes already decrypted into plain are not handed out.
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) == 1 &&
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, bytesOf(cipher),
                        static_cast<int>(cipher.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &last) == 1;
  if (!ok) return std::nullopt;
  plain.resize(static_cast<std::size_t>(n + last));
  return plain;
}

bool isSealedSecret(std::string_view stored) {
  return hasPrefix(stored, kProtectedPrefix) || hasPrefix(stored, kUserSecretPrefix);
}

// protectKeyFile matters only for the first prefix; the other uses userKeyPath(). A text with
// neither gives nothing.
std::optional<std::string> openSealedSecret(std::string_view stored, const std::string& protectKeyFile) {
  if (hasPrefix(stored, kProtectedPrefix))
    return unsealWithKeyFile(kProtectedPrefix, protectKeyPath(protectKeyFile), stored, false);
  if (hasPrefix(stored, kUserSecretPrefix))
    return unsealWithKeyFile(kUserSecretPrefix, userKeyPath(), stored, true);
  return std::nullopt;
}

bool isProtectedText(std::string_view stored) {
  return hasPrefix(stored, kProtectedPrefix);
}

std::optional<std::string> protectText(std::string_view plain, const std::string& keyFile) {
  return sealWithKeyFile(kProtectedPrefix, protectKeyPath(keyFile), plain);
}

std::optional<std::string> unprotectText(std::string_view stored, const std::string& keyFile) {
  // A text with either prefix is opened, not just what protectText() made.
  if (!isSealedSecret(stored)) return std::string(stored);
  return openSealedSecret(stored, keyFile);
}

std::string userKeyPath() {
  return settingsRoot() + "user.key";
}

std::string sealForUser(std::string_view secret) {
  // The empty string stands for failure and cannot be mistaken for a result, which has at least 56
  // digits.
  return sealWithKeyFile(kUserSecretPrefix, userKeyPath(), secret).value_or(std::string());
}

// secret changes only on success. A text without a known prefix is a failure here, whereas
// unprotectText() returns it as it is.
bool unsealForUser(std::string_view text, std::string& secret) {
  auto plain = openSealedSecret(text);
  if (!plain) return false;
  secret = std::move(*plain);
  return true;
}

}  // namespace platform
