/*
 * Turns passwords into a salted PBKDF2 text and checks typed ones against it. StorePassword()
 * builds the text from a new salt and derive(); parse() is its counterpart and decides for
 * IsStoredPassword() and PasswordMatches() whether a value has that form. StorePlainPasswords()
 * uses both directions to convert what a loaded file still holds as plain text. No state is kept
 * between calls.
 */
#include "configurator/shell/core/Passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace shell {
namespace {

constexpr std::string_view kMark = "$pbkdf2$";
// Written into each stored value and read back from there, so another count here affects new
// values only. It must stay within the 10000000 that parse() accepts.
constexpr int kIterations = 100000;
constexpr std::size_t kSaltBytes = 16, kHashBytes = 32;

std::string toHex(const unsigned char* data, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

bool fromHex(std::string_view hex, std::vector<unsigned char>& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned v = 0;
    auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
    // The end pointer check catches pairs read only in part: "4g" yields 4 but stops at the g.
    if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

bool derive(std::string_view text, const unsigned char* salt, std::size_t saltLen, int iterations,
            unsigned char* out, std::size_t outLen) {
  return PKCS5_PBKDF2_HMAC(text.data(), static_cast<int>(text.size()), salt, static_cast<int>(saltLen),
                           iterations, EVP_sha256(), static_cast<int>(outLen), out) == 1;
}

struct Parsed {
  int iterations = 0;
  std::vector<unsigned char> salt, hash;
};

bool parse(std::string_view s, Parsed& p) {
  if (s.substr(0, kMark.size()) != kMark) return false;
  s.remove_prefix(kMark.size());
  auto d1 = s.find('$');
  if (d1 == std::string_view::npos) return false;
  auto r = std::from_chars(s.data(), s.data() + d1, p.iterations);
  // The upper bound caps the hashing work that a value from a file can demand.
  if (r.ec != std::errc() || r.ptr != s.data() + d1 || p.iterations < 1 || p.iterations > 10000000)
    return false;
  s.remove_prefix(d1 + 1);
  auto d2 = s.find('$');
  if (d2 == std::string_view::npos) return false;
  return fromHex(s.substr(0, d2), p.salt) && fromHex(s.substr(d2 + 1), p.hash) && !p.salt.empty() &&
         p.hash.size() == kHashBytes;
}

}  // namespace

std::string StorePassword(std::string_view text) {
  if (text.empty()) return {};
  std::array<unsigned char, kSaltBytes> salt{};
  std::array<unsigned char, kHashBytes> hash{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1 ||
      !derive(text, salt.data(), salt.size(), kIterations, hash.data(), hash.size()))
    throw std::runtime_error("Kennwort konnte nicht verschl\xFCsselt werden");
  // With the present constants the text has 8 + 6 + 1 + 32 + 1 + 64 = 112 characters.
  return std::string(kMark) + std::to_string(kIterations) + "$" + toHex(salt.data(), salt.size()) + "$" +
         toHex(hash.data(), hash.size());
}

bool IsStoredPassword(std::string_view stored) {
  Parsed p;
  return parse(stored, p);
}

bool PasswordMatches(std::string_view stored, std::string_view text) {
  // Needed ahead of the plain comparison below, where an empty stored value would equal an empty
  // text.
  if (stored.empty()) return false;
  Parsed p;
  if (!parse(stored, p)) return stored == text;
  std::array<unsigned char, kHashBytes> hash{};
  if (!derive(text, p.salt.data(), p.salt.size(), p.iterations, hash.data(), hash.size())) return false;
  // parse() refuses hashes of other lengths, so both sides hold 32 bytes. The time taken does not
  // tell where they differ.
  return CRYPTO_memcmp(hash.data(), p.hash.data(), kHashBytes) == 0;
}

std::string TrimPassword(std::string_view text) {
  // Without the cast, an umlaut such as 0xFC would be negative where char is signed and would be
  // trimmed like a blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

void StorePlainPasswords(model::TEinstData& e) {
  auto upgrade = [](std::string& v) {
    // Skipping stored forms lets this run repeatedly; hashing a stored form again would make the
    // real password fail.
    if (!v.empty() && !IsStoredPassword(v)) v = StorePassword(v);
  };
  upgrade(e.ProjPassw);
  for (auto& slot : e.PW) upgrade(slot);
}

}  // namespace shell
