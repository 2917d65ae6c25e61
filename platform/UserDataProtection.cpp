#include "platform/UserDataProtection.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"

namespace platform {

namespace {

constexpr std::size_t kKeyBytes = 32, kIvBytes = 12, kTagBytes = 16;

std::string keyPath(const std::string& keyFile) {
  return keyFile.empty() ? settingsRoot() + ".userkey" : keyFile;
}

bool readKey(const std::string& path, unsigned char* key) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = ::read(fd, key, kKeyBytes);
  ::close(fd);
  return n == static_cast<ssize_t>(kKeyBytes);
}

bool loadKey(const std::string& keyFile, unsigned char* key, bool create) {
  std::string path = keyPath(keyFile);
  if (readKey(path, key)) return true;
  if (!create) return false;
  std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) makeFolders(path.substr(0, slash), 0700);
  if (RAND_bytes(key, static_cast<int>(kKeyBytes)) != 1) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return readKey(path, key);  // another program made it first
  bool ok = ::write(fd, key, kKeyBytes) == static_cast<ssize_t>(kKeyBytes) && ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string toHex(const unsigned char* data, std::size_t n) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += d[data[i] >> 4];
    s += d[data[i] & 15];
  }
  return s;
}

bool fromHex(std::string_view s, std::vector<unsigned char>& out) {
  if (s.size() % 2) return false;
  auto v = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < s.size(); i += 2) {
    int hi = v(s[i]), lo = v(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return true;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

}  // namespace

bool isProtectedText(std::string_view stored) {
  return stored.substr(0, kProtectedPrefix.size()) == kProtectedPrefix;
}

std::optional<std::string> protectText(std::string_view plain, const std::string& keyFile) {
  unsigned char key[kKeyBytes], iv[kIvBytes], tag[kTagBytes];
  if (!loadKey(keyFile, key, true) || RAND_bytes(iv, kIvBytes) != 1) return std::nullopt;
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::vector<unsigned char> ct(plain.size() + 16);
  int len = 0, fin = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1 ||
      EVP_EncryptUpdate(ctx.get(), ct.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), ct.data() + len, &fin) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) != 1)
    return std::nullopt;
  return std::string(kProtectedPrefix) + toHex(iv, kIvBytes) +
         toHex(ct.data(), static_cast<std::size_t>(len + fin)) + toHex(tag, kTagBytes);
}

std::optional<std::string> unprotectText(std::string_view stored, const std::string& keyFile) {
  if (!isProtectedText(stored)) return std::string(stored);
  std::vector<unsigned char> raw;
  if (!fromHex(stored.substr(kProtectedPrefix.size()), raw) || raw.size() < kIvBytes + kTagBytes)
    return std::nullopt;
  unsigned char key[kKeyBytes];
  if (!loadKey(keyFile, key, false)) return std::nullopt;
  std::size_t ctLen = raw.size() - kIvBytes - kTagBytes;
  std::vector<unsigned char> pt(ctLen + 16);
  int len = 0, fin = 0;
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, raw.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), pt.data(), &len, raw.data() + kIvBytes, static_cast<int>(ctLen)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, raw.data() + kIvBytes + ctLen) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), pt.data() + len, &fin) != 1)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(pt.data()), static_cast<std::size_t>(len + fin));
}

}  // namespace platform
