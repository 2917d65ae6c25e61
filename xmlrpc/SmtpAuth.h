#pragma once
// The answers of the SMTP log-ins PLAIN (RFC 4616), CRAM-MD5 (RFC 2195) and
// DIGEST-MD5 (RFC 2831), as base64 texts ready to send.
#include <string>
#include <string_view>

namespace XmlRpc::smtp {

// base64 of login, NUL, login, NUL, password.
std::string PlainCredentials(std::string_view login, std::string_view password);
// The challenge is the reply behind "334 " in base64; the answer is
// base64 of login, a blank and the hex HMAC-MD5 of the challenge.
std::string CramMd5Answer(std::string_view reply, std::string_view login, std::string_view password);

struct DigestChallenge {
  std::string nonce;
  std::string realm;  // empty when the challenge names none
};
// Reads nonce="..." and realm="..." from a reply "334 " + base64; false
// when the nonce is missing or a value is not closed.
bool ParseDigestChallenge(std::string_view reply, DigestChallenge& challenge);
// The answer text (before base64): username, realm (when set), nonce, nc,
// cnonce, digest-uri "smtp/" + serverAddress, response, qop=auth.
std::string DigestMd5Answer(const DigestChallenge& challenge, std::string_view login,
                            std::string_view password, std::string_view cnonce,
                            std::string_view serverAddress);
// 32 lower-case hex digits from a cryptographic source; empty when it fails.
std::string RandomCnonce();

}  // namespace XmlRpc::smtp
