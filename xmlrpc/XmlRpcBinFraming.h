#pragma once
// Big-endian 32-bit numbers of the "Bin" framing: "Bin", a type byte
// (0 request, 1 answer, 255 fault), the payload length, the payload.
#include <cstdint>
#include <string>

namespace XmlRpc::bin {

inline constexpr char Magic[] = "Bin";
inline constexpr unsigned char RequestType = 0;
inline constexpr unsigned char AnswerType = 1;
inline constexpr unsigned char FaultType = 255;
inline constexpr std::size_t HeaderSize = 8;

inline void putInt32(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

// The caller guarantees four bytes at pos.
inline std::uint32_t getUint32(const std::string& in, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(in[pos + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

inline bool startsFrame(const std::string& in) {
  return in.size() >= HeaderSize && in.compare(0, 3, Magic) == 0;
}

// "Bin", the type byte and the payload's length, then the payload.
inline std::string frame(unsigned char type, const std::string& payload) {
  std::string out(Magic, 3);
  out.push_back(static_cast<char>(type));
  putInt32(out, static_cast<std::uint32_t>(payload.size()));
  out += payload;
  return out;
}

}  // namespace XmlRpc::bin
