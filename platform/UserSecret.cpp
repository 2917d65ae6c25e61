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

constexpr std::string_view kPrefix = "us1:";
constexpr std::size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

// The user's key, made when missing. Empty on failure.
std::string userKey() {
  std::string key;
  if (readWholeFile(userKeyPath(), key) == ReadStatus::Read && key.size() == kKeySize) return key;
  const std::string root = settingsRoot();
  if (!makeFolders(root.substr(0, root.size() - 1), 0700)) return {};
  key.resize(kKeySize);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return {};
  // O_EXCL: a key made meanwhile by another program wins.
  const int fd = ::open(userKeyPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    if (!ok) return {};
  }
  std::string stored;
  return readWholeFile(userKeyPath(), stored) == ReadStatus::Read && stored.size() == kKeySize
             ? stored
             : std::string();
}

std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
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
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}  // namespace

std::string userKeyPath() {
  return settingsRoot() + "user.key";
}

std::string sealForUser(std::string_view secret) {
  const std::string key = userKey();
  if (key.empty()) return {};
  unsigned char nonce[kNonceSize];
  if (RAND_bytes(nonce, kNonceSize) != 1) return {};
  std::string cipher(secret.size(), '\0');
  unsigned char tag[kTagSize];
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0, last = 0;
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &n,
                        reinterpret_cast<const unsigned char*>(secret.data()),
                        static_cast<int>(secret.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + n, &last) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
    return {};
  return std::string(kPrefix) + hex(std::string_view(reinterpret_cast<char*>(nonce), kNonceSize)) +
         hex(cipher) + hex(std::string_view(reinterpret_cast<char*>(tag), kTagSize));
}

bool unsealForUser(std::string_view text, std::string& secret) {
  std::string raw;
  if (text.substr(0, kPrefix.size()) != kPrefix || !unhex(text.substr(kPrefix.size()), raw) ||
      raw.size() < kNonceSize + kTagSize)
    return false;
  const std::string key = userKey();
  if (key.empty()) return false;
  const std::string_view nonce(raw.data(), kNonceSize);
  const std::string_view cipher(raw.data() + kNonceSize, raw.size() - kNonceSize - kTagSize);
  std::string tag(raw.data() + raw.size() - kTagSize, kTagSize);
  std::string plain(cipher.size(), '\0');
  Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0, last = 0;
  const bool ok =
      ctx &&
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n,
                        reinterpret_cast<const unsigned char*>(cipher.data()),
                        static_cast<int>(cipher.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &last) == 1;
  if (!ok) return false;
  secret = std::move(plain);
  return true;
}

}  // namespace platform
