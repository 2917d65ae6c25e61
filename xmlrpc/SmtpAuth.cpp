/*
 * Builds what a mail client sends to log in, from the login, the password and, except for PLAIN,
 * the server's challenge. CRAM-MD5 decodes and answers the challenge in one call. DIGEST-MD5 takes
 * two steps: ParseDigestChallenge fills the nonce and realm, which DigestMd5Answer then combines
 * with a cnonce; its result is plain text that the caller still has to encode.
 */
#include "xmlrpc/SmtpAuth.h"

#include <openssl/rand.h>

#include "xmlrpc/Base64.h"
#include "xmlrpc/HmacMd5.h"
#include "xmlrpc/MD5.h"

namespace XmlRpc::smtp {
namespace {

std::string base64(std::string_view bytes) {
  return Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The challenge text behind "334 ".
std::string decodedChallenge(std::string_view reply) {
  // Skips the code and the blank by position; a reply of four characters or fewer gives an empty
  // challenge.
  return reply.size() > 4 ? Base64Decode(std::string(reply.substr(4))) : std::string();
}

// The value of word="..." (the first occurrence of the word); false when
// the word stands without ="..." closed by a quote. absent tells a missing word.
bool quotedValue(const std::string& text, std::string_view word, std::string& value, bool& absent) {
  std::size_t at = text.find(word);
  // Set before any return, so the caller can tell a missing word from a malformed one. On failure
  // value keeps its old content.
  absent = at == std::string::npos;
  if (absent) return false;
  std::size_t start = at + word.size();
  if (text.compare(start, 2, "=\"") != 0) return false;
  start += 2;
  std::size_t close = text.find('"', start);
  if (close == std::string::npos) return false;
  value = text.substr(start, close - start);
  return true;
}

}  // namespace

std::string PlainCredentials(std::string_view login, std::string_view password) {
  std::string text;
  text += login;
  // Appended as a character, since a string literal holding only NUL would add nothing.
  text.push_back('\0');
  text += login;
  text.push_back('\0');
  text += password;
  return base64(text);
}

std::string CramMd5Answer(std::string_view reply, std::string_view login, std::string_view password) {
  std::string challenge = decodedChallenge(reply);
  std::string text(login);
  text += ' ';
  text += HmacMd5Hex(password, challenge);
  return base64(text);
}

bool ParseDigestChallenge(std::string_view reply, DigestChallenge& challenge) {
  std::string text = decodedChallenge(reply);
  bool absent = false;
  if (!quotedValue(text, "nonce", challenge.nonce, absent)) return false;
  // Cleared first so that a reused struct does not keep an older realm. A missing realm is
  // accepted, a malformed one is not.
  challenge.realm.clear();
  if (!quotedValue(text, "realm", challenge.realm, absent) && !absent) return false;
  return true;
}

std::string DigestMd5Answer(const DigestChallenge& challenge, std::string_view login,
                            std::string_view password, std::string_view cnonce,
                            std::string_view serverAddress) {
  const std::string nc = "00000001";
  const std::string qop = "auth";
  const std::string uri = "smtp/" + std::string(serverAddress);
  // The inner digest enters as raw bytes, not hex digits; with hex the server would compute a
  // different response.
  std::string a1 = Md5Raw(std::string(login) + ":" + challenge.realm + ":" + std::string(password));
  a1 += ":" + challenge.nonce + ":" + std::string(cnonce);
  const std::string ha1 = Md5Hex(a1);
  const std::string ha2 = Md5Hex("AUTHENTICATE:" + uri);
  const std::string response =
      Md5Hex(ha1 + ":" + challenge.nonce + ":" + nc + ":" + std::string(cnonce) + ":" + qop + ":" + ha2);
  // The server recomputes the response from these fields, so nonce, nc, cnonce, uri and qop must
  // be the same strings that were hashed above.
  std::string answer = "charset=utf-8,username=\"" + std::string(login) + "\"";
  if (!challenge.realm.empty()) answer += ",realm=\"" + challenge.realm + "\"";
  answer += ",nonce=\"" + challenge.nonce + "\"";
  answer += ",nc=" + nc;
  answer += ",cnonce=\"" + std::string(cnonce) + "\"";
  answer += ",digest-uri=\"" + uri + "\"";
  answer += ",response=" + response;
  answer += ",qop=" + qop;
  return answer;
}

std::string RandomCnonce() {
  unsigned char bytes[16];
  // Only a return of 1 means the bytes were filled, so callers must check for an empty result.
  if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
  return HexLower(std::string_view(reinterpret_cast<char*>(bytes), sizeof bytes));
}

}  // namespace XmlRpc::smtp
