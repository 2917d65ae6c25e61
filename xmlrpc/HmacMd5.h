#pragma once
// HMAC-MD5 (RFC 2104): a key longer than 64 bytes is first replaced by its
// MD5 digest.
#include <string>
#include <string_view>

namespace XmlRpc {

// The 16 raw bytes.
std::string HmacMd5(std::string_view key, std::string_view message);
// The 32 lower-case hex digits.
std::string HmacMd5Hex(std::string_view key, std::string_view message);

}  // namespace XmlRpc
