/*
 * Computes HMAC-MD5: an inner hash over the padded key and the message, then an outer hash over
 * the padded key and the inner digest. HmacMd5Hex passes the 16 raw bytes through HexLower.
 */
#include "xmlrpc/HmacMd5.h"

#include "xmlrpc/MD5.h"

namespace XmlRpc {

std::string HmacMd5(std::string_view key, std::string_view message) {
  constexpr std::size_t kBlock = 64;
  // A 65-byte key shrinks to its 16-byte digest; a 64-byte key stays as it is.
  std::string k = key.size() > kBlock ? Md5Raw(key) : std::string(key);
  k.resize(kBlock, '\0');
  std::string inner(kBlock, '\0'), outer(kBlock, '\0');
  for (std::size_t i = 0; i < kBlock; ++i) {
    inner[i] = static_cast<char>(k[i] ^ 0x36);
    outer[i] = static_cast<char>(k[i] ^ 0x5c);
  }
  MD5 first;
  first.update(inner);
  first.update(message);
  first.finalize();
  unsigned char* innerDigest = first.raw_digest();
  MD5 second;
  second.update(outer);
  second.update(innerDigest, 16);
  delete[] innerDigest;
  second.finalize();
  unsigned char* raw = second.raw_digest();
  std::string out(reinterpret_cast<char*>(raw), 16);
  // The array from raw_digest is released here, after out has copied it.
  delete[] raw;
  return out;
}

std::string HmacMd5Hex(std::string_view key, std::string_view message) {
  return HexLower(HmacMd5(key, message));
}

}  // namespace XmlRpc
