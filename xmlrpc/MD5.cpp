/*
 * Computes MD5 over input of any split. update collects bytes in a 64-byte buffer and runs
 * transform on each full block, finalize adds the padding and the bit count and stores the digest,
 * and the digest readers copy it out. count_ serves twice, as the message length and as the fill
 * level of the buffer. Md5Raw runs the whole sequence for one string.
 */
#include "xmlrpc/MD5.h"

#include <cstring>

#include "xmlrpc/XmlRpcUtil.h"

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie between 1 and 31, since a shift by 32 is undefined. The values in kShift run from 4
// to 23.
std::uint32_t rotateLeft(std::uint32_t x, int n) {
  return x << n | x >> (32 - n);
}

// Written byte by byte, so the result does not depend on the machine's byte order: 0x67452301
// becomes 01 23 45 67.
void encodeLittleEndian(unsigned char* out, const std::uint32_t* in, std::size_t words) {
  for (std::size_t i = 0; i < words; ++i) {
    out[4 * i] = static_cast<unsigned char>(in[i]);
    out[4 * i + 1] = static_cast<unsigned char>(in[i] >> 8);
    out[4 * i + 2] = static_cast<unsigned char>(in[i] >> 16);
    out[4 * i + 3] = static_cast<unsigned char>(in[i] >> 24);
  }
}

}  // namespace

MD5::MD5() {
  init();
}

// Clears everything including finalized_, so an object can take a new message after finalize.
void MD5::init() {
  state_[0] = 0x67452301;
  state_[1] = 0xefcdab89;
  state_[2] = 0x98badcfe;
  state_[3] = 0x10325476;
  count_[0] = count_[1] = 0;
  std::memset(buffer_, 0, sizeof buffer_);
  std::memset(digest_, 0, sizeof digest_);
  finalized_ = false;
}

void MD5::update(std::string_view input) {
  // Pieces of at most 1 GiB keep the count in an unsigned.
  constexpr std::size_t kPiece = 1u << 30;
  // The body runs once even for empty input, so that a call after finalize is still reported.
  do {
    std::size_t n = input.size() < kPiece ? input.size() : kPiece;
    update(reinterpret_cast<const unsigned char*>(input.data()), static_cast<unsigned>(n));
    input.remove_prefix(n);
  } while (!input.empty());
}

void MD5::update(const unsigned char* input, unsigned length) {
  if (finalized_) {
    XmlRpc::writeError("MD5::update:  abgeschlossener Digest kann nicht erweitert werden!");
    return;
  }
  // Empty input may come with a null pointer, which must not reach memcpy.
  if (length == 0) return;
  // The bit count gives the fill level: 560 bits are 70 bytes, so 6 bytes wait in the buffer.
  unsigned index = count_[0] >> 3 & 0x3f;
  std::uint32_t bits = static_cast<std::uint32_t>(length) << 3;
  // A sum smaller than what was added has wrapped, which carries one into the high word. The next
  // line adds the three bits that the shift by 3 pushed out.
  if ((count_[0] += bits) < bits) ++count_[1];
  count_[1] += static_cast<std::uint32_t>(length) >> 29;

  unsigned room = 64 - index;
  unsigned i = 0;
  // With 60 bytes waiting and 10 new ones, 4 complete the block and the other 6 start the next.
  // Full blocks in between are hashed straight from the input.
  if (length >= room) {
    std::memcpy(buffer_ + index, input, room);
    transform(buffer_);
    for (i = room; i + 63 < length; i += 64) transform(input + i);
    index = 0;
  }
  std::memcpy(buffer_ + index, input + i, length - i);
}

void MD5::finalize() {
  if (finalized_) {
    XmlRpc::writeError("MD5::finalize:  Digest ist schon abgeschlossen!");
    return;
  }
  static const unsigned char kPadding[64] = {0x80};
  unsigned char bits[8];
  // The count is saved before the padding goes in, because update counts the padding too.
  encodeLittleEndian(bits, count_, 2);
  unsigned index = count_[0] >> 3 & 0x3f;
  // Pads to 56 bytes modulo 64, leaving room for the 8 count bytes: 3 waiting bytes need 53, and
  // 60 need 60, which spills into a further block. At least one byte is added, the 0x80 marker.
  unsigned padLength = index < 56 ? 56 - index : 120 - index;
  update(kPadding, padLength);
  update(bits, 8);
  encodeLittleEndian(digest_, state_, 4);
  std::memset(buffer_, 0, sizeof buffer_);
  // Set only now, as the two update calls above would otherwise be refused.
  finalized_ = true;
}

unsigned char* MD5::raw_digest() const {
  auto* out = new unsigned char[16];
  // The caller gets an array to release in this case too, filled with zeros.
  if (!finalized_) {
    XmlRpc::writeError("MD5::raw_digest:  Digest gibt es erst nach finalize!");
    std::memset(out, 0, 16);
    return out;
  }
  std::memcpy(out, digest_, 16);
  return out;
}

char* MD5::hex_digest() const {
  auto* out = new char[33];
  if (!finalized_) {
    XmlRpc::writeError("MD5::hex_digest:  Digest gibt es erst nach finalize!");
    out[0] = '\0';
    return out;
  }
  const std::string hex = XmlRpc::HexLower(std::string_view(reinterpret_cast<const char*>(digest_), 16));
  std::memcpy(out, hex.data(), 32);
  out[32] = '\0';
  return out;
}

void MD5::transform(const unsigned char block[64]) {
  std::uint32_t x[16];
  for (int i = 0; i < 16; ++i)
    x[i] = std::uint32_t{block[4 * i]} | std::uint32_t{block[4 * i + 1]} << 8 |
           std::uint32_t{block[4 * i + 2]} << 16 | std::uint32_t{block[4 * i + 3]} << 24;
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (b & d) | (c & ~d);
      // Each round reads the 16 words in its own order; this one starts with word 81 % 16 = 1,
      // then 86 % 16 = 6.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = 7 * i % 16;
    }
    // The order matters: a and b must still hold their old values when the new b is formed, and
    // next keeps the old d for a.
    std::uint32_t next = d;
    d = c;
    c = b;
    b = b + rotateLeft(a + f + kSine[i] + x[g], kShift[i]);
    a = next;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

namespace XmlRpc {

std::string Md5Raw(std::string_view data) {
  MD5 md5;
  md5.update(data);
  md5.finalize();
  unsigned char* raw = md5.raw_digest();
  std::string out(reinterpret_cast<char*>(raw), 16);
  delete[] raw;
  return out;
}

std::string Md5Hex(std::string_view data) {
  return HexLower(Md5Raw(data));
}

std::string HexLower(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // unsigned char keeps bytes from 0x80 up from becoming negative indexes. 0xAF gives "af".
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

}  // namespace XmlRpc
