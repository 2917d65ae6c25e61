#pragma once
// MD5 digests (RFC 1321) over input given in pieces: construct (or init),
// update any number of times, finalize once, then read the digest. Misuse
// is reported on the error output and changes nothing.
#include <cstdint>
#include <string>
#include <string_view>

class MD5 {
 public:
  MD5();
  void init();
  void update(const unsigned char* input, unsigned length);
  void update(std::string_view input);
  void finalize();
  // New arrays the caller releases with delete[]: 16 bytes, or 33
  // characters (32 lower-case hex digits and a zero; empty before finalize).
  unsigned char* raw_digest() const;
  char* hex_digest() const;

 private:
  void transform(const unsigned char block[64]);

  std::uint32_t state_[4];
  std::uint32_t count_[2];  // bits taken, low word first
  unsigned char buffer_[64];
  unsigned char digest_[16];
  bool finalized_;
};

namespace XmlRpc {

// The 16 digest bytes and their lower-case hex text.
std::string Md5Raw(std::string_view data);
std::string Md5Hex(std::string_view data);
// Lower-case hex of bytes.
std::string HexLower(std::string_view bytes);

}  // namespace XmlRpc
