// SMTP replies from a server: reply end and code, keyword offers, and the
// CRAM-MD5 and DIGEST-MD5 challenges read from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "xmlrpc/SmtpAuth.h"
#include "xmlrpc/SmtpReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view reply(reinterpret_cast<const char*>(data), size);
  std::size_t length = XmlRpc::smtp::ReplyLength(reply);
  if (length > size) std::abort();
  int code = XmlRpc::smtp::ReplyCode(reply);
  if ((length == 0) != (code < 0) || code > 999) std::abort();
  for (std::string_view keyword : {"STARTTLS", "AUTH", "LOGIN", "PLAIN", "CRAM-MD5", "DIGEST-MD5"})
    XmlRpc::smtp::Offers(reply, keyword);
  XmlRpc::smtp::CramMd5Answer(reply, "user", "secret");
  XmlRpc::smtp::DigestChallenge challenge;
  if (XmlRpc::smtp::ParseDigestChallenge(reply, challenge))
    XmlRpc::smtp::DigestMd5Answer(challenge, "user", "secret", "00112233445566778899aabbccddeeff",
                                  "127.0.0.1");
  return 0;
}
