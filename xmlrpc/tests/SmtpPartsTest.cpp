/*
 * Checks the text side of sending mail over SMTP without opening a connection: replies and
 * challenges go in as literals, and the results are mostly compared byte for byte. Tables of cases
 * run through a single loop, so a new case is a new row. Whatever depends on local time runs
 * inside a helper that switches the process's time zone and puts it back, which keeps results
 * independent of the machine's setting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "xmlrpc/Base64.h"
#include "xmlrpc/ECSmtp.h"
#include "xmlrpc/MailMessage.h"
#include "xmlrpc/SmtpAuth.h"
#include "xmlrpc/SmtpReply.h"

using namespace XmlRpc;

namespace {

// Runs f with the process's zone set to tz.
template <typename F>
auto inZone(const char* tz, F f) {
  const char* old = std::getenv("TZ");
  // Copied because the pointer from getenv may go stale once setenv runs. After that, old just
  // tells whether TZ was set, so that an unset variable is unset again and not left empty.
  std::string saved = old ? old : "";
  setenv("TZ", tz, 1);
  // Changing the variable alone need not reach the C library's cached zone; tzset reloads it.
  tzset();
  auto result = f();
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return result;
}

}  // namespace

TEST(SmtpReply, EndsAtTheFirstFinalLine) {
  struct Case {
    std::string text;
    // Counts through the line end of the final line, the one without a dash after its three
    // digits; 0 goes with code -1 when there is none yet. In the first row 11 + 10 bytes give 21,
    // and the "rest" in the second is left out.
    std::size_t length;
    int code;
  } cases[] = {
      {"250-first\r\n250 last\r\n", 21, 250},
      {"250-first\r\n250 last\r\nrest", 21, 250},
      {"250-first\r\n250 la", 0, -1},
      {"220\r\n", 5, 220},
      {"334 VXNlcm5hbWU6\r\n", 18, 334},
      {"hello\r\n554 no\r\n", 15, 554},  // other lines are passed over
      {"25 x\r\n", 0, -1},
      {"250x\r\n", 0, -1},
      {"", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(smtp::ReplyLength(c.text), c.length);
    EXPECT_EQ(smtp::ReplyCode(c.text), c.code);
  }
}

TEST(SmtpReply, OffersKeywordsAsItemsOnly) {
  // AUTH=LOGIN makes the equals sign a separator, and lower-case items must match upper-case
  // keywords. CRAM and TLS occur here just as parts of longer items, so they don't count.
  const std::string ehlo = "250-peer.test\r\n250-AUTH=LOGIN\r\n250-auth CRAM-MD5 plain\r\n250 STARTTLS\r\n";
  struct Case {
    std::string reply, keyword;
    bool offered;
  } cases[] = {
      {ehlo, "STARTTLS", true},
      {ehlo, "AUTH", true},
      {ehlo, "LOGIN", true},
      {ehlo, "PLAIN", true},
      {ehlo, "CRAM-MD5", true},
      {ehlo, "DIGEST-MD5", false},
      {ehlo, "CRAM", false},
      {ehlo, "TLS", false},
      {"250 AUTHX\r\n", "AUTH", false},
      {"AUTH PLAIN\r\n", "AUTH", false},  // never at position 0
      {"250-AUTH PLAIN\r\n", "AUTH", true},
  };
  for (const Case& c : cases) EXPECT_EQ(smtp::Offers(c.reply, c.keyword), c.offered) << c.keyword;
}

TEST(SmtpAuth, Answers) {
  // The explicit length, 3 + 1 + 3 + 1 + 8 = 16, keeps the zero bytes; otherwise the string would
  // end after the first tim.
  EXPECT_EQ(smtp::PlainCredentials("tim", "tanstaaf"), Base64Encode(std::string("tim\0tim\0tanstaaf", 16)));
  // The example exchange of RFC 2195.
  EXPECT_EQ(smtp::CramMd5Answer("334 PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+\r\n", "tim",
                                "tanstaaftanstaaf"),
            "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw");

  // A quoted nonce is required, while a missing realm is accepted and stays empty. An unclosed
  // quote fails the whole parse, even after a complete nonce.
  struct Case {
    std::string challenge;
    bool ok;
    std::string nonce, realm;
  } cases[] = {
      {R"(realm="elwood.innosoft.com",nonce="OA6MG9tEQGm2hh",qop="auth")", true, "OA6MG9tEQGm2hh",
       "elwood.innosoft.com"},
      {R"(nonce="abc",qop="auth")", true, "abc", ""},
      {R"(realm="r",qop="auth")", false, "", ""},
      {R"(nonce="abc)", false, "", ""},
      {R"(nonce="abc",realm="r)", false, "", ""},
      {R"(nonce=abc)", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.challenge);
    smtp::DigestChallenge parsed;
    EXPECT_EQ(smtp::ParseDigestChallenge("334 " + Base64Encode(c.challenge) + "\r\n", parsed), c.ok);
    if (c.ok) {
      EXPECT_EQ(parsed.nonce, c.nonce);
      EXPECT_EQ(parsed.realm, c.realm);
    }
  }
  // The response of RFC 2831's example, with our digest-uri for an IMAP one.
  smtp::DigestChallenge example{"OA6MG9tEQGm2hh", "elwood.innosoft.com"};
  const std::string answer = smtp::DigestMd5Answer(example, "chris", "secret", "OA6MHXh6VqTrRk", "1.2.3.4");
  EXPECT_EQ(
      answer.find("charset=utf-8,username=\"chris\",realm=\"elwood.innosoft.com\",nonce=\"OA6MG9tEQGm2hh\","
                  "nc=00000001,cnonce=\"OA6MHXh6VqTrRk\",digest-uri=\"smtp/1.2.3.4\",response="),
      0u);
  EXPECT_EQ(answer.substr(answer.size() - 9), ",qop=auth");
  // An empty realm drops the field altogether; it is not sent as an empty value.
  EXPECT_EQ(smtp::DigestMd5Answer({"n", ""}, "u", "p", "c", "h").find("realm"), std::string::npos);

  const std::string a = smtp::RandomCnonce(), b = smtp::RandomCnonce();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
}

TEST(MailMessage, DateLineCarriesTheRealZoneOffset) {
  const std::time_t winter = 1705314030;  // 2024-01-15 10:20:30 UTC, a Monday
  const std::time_t summer = 1720174830;  // 2024-07-05 10:20:30 UTC, a Friday
  // A POSIX rule needs no zone database: summer time runs from the last Sunday in March to the
  // last Sunday in October, so 10:20:30 UTC becomes 11:20:30 in winter and 12:20:30 in summer.
  const char* cet = "CET-1CEST,M3.5.0,M10.5.0/3";
  EXPECT_EQ(inZone(cet, [&] { return mail::DateLine(winter); }), "Date: Mon, 15 Jan 2024 11:20:30 +0100");
  EXPECT_EQ(inZone(cet, [&] { return mail::DateLine(summer); }), "Date: Fri, 05 Jul 2024 12:20:30 +0200");
  EXPECT_EQ(inZone("UTC0", [&] { return mail::DateLine(winter); }), "Date: Mon, 15 Jan 2024 10:20:30 +0000");
  // POSIX offsets count west as positive, so this zone is behind UTC: 10:20:30 less 3:30 is
  // 06:50:30, written -0330.
  EXPECT_EQ(inZone("NST3:30", [&] { return mail::DateLine(winter); }),
            "Date: Mon, 15 Jan 2024 06:50:30 -0330");
}

TEST(MailMessage, HeaderBlock) {
  mail::Header h;
  h.now = 1705314030;
  h.sender = {"Haus", "haus@example.org"};
  // Recipient names go straight before the angle bracket, so Bea brings its own space; the
  // sender's name gets one added.
  h.recipients = {{"", "a@example.org"}, {"Bea ", "b@example.org"}};
  // The literal is split after \xfc because the following c is a hex digit and would be read into
  // the escape.
  h.subject =
      "Alarm K\xfc"
      "che";
  h.charset = "ISO-8859-1";
  const std::string date = inZone("UTC0", [] { return mail::DateLine(1705314030); });
  const std::string common = date + "\r\nFrom: Haus <haus@example.org>\r\n";
  const std::string to =
      "To: <a@example.org>,Bea <b@example.org>\r\nSubject: Alarm K\xfc"
      "che\r\nMIME-Version: 1.0\r\n";
  EXPECT_EQ(
      inZone("UTC0", [&] { return mail::HeaderBlock(h); }),
      common + to +
          "Content-type: text/plain; charset=\"ISO-8859-1\"\r\nContent-Transfer-Encoding: 7bit\r\n\r\n");
  h.xMailer = true;
  h.attachments = true;
  // An empty subject goes out as a single space after the usual "Subject: ", and an empty sender
  // name still leaves its separating space.
  h.subject = "";
  h.sender.name = "";
  EXPECT_EQ(inZone("UTC0", [&] { return mail::HeaderBlock(h); }),
            date + "\r\nFrom:  <haus@example.org>\r\nX-Mailer: PC\r\n" +
                "To: <a@example.org>,Bea <b@example.org>\r\nSubject:  \r\nMIME-Version: 1.0\r\n"
                "Content-Type: multipart/mixed; boundary=\"__MESSAGE__ID__54yg6f6h6y456345\"\r\n\r\n"
                "--__MESSAGE__ID__54yg6f6h6y456345\r\nContent-type: text/plain; charset=ISO-8859-1\r\n"
                "Content-Transfer-Encoding: 7bit\r\n\r\n");
}

TEST(MailMessage, BodyLinesCannotEndTheMail) {
  struct Case {
    // A leading dot is doubled because a lone dot ends SMTP data, a lone CR or LF becomes CRLF,
    // and a closing CRLF is added if absent. Thus "a\n.b\rc" goes out as the three lines a, ..b
    // and c.
    std::string line, sent;
  } cases[] = {
      {"Hallo", "Hallo\r\n"},
      {"", "\r\n"},
      {".", "..\r\n"},
      {".hidden", "..hidden\r\n"},
      {"a.b", "a.b\r\n"},
      {"eins\r\n.\r\nQUIT", "eins\r\n..\r\nQUIT\r\n"},  // an embedded end of data
      {"a\n.b\rc", "a\r\n..b\r\nc\r\n"},
      {"a\r\n", "a\r\n"},
      {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(mail::BodyLine(c.line), c.sent) << c.line;
}

TEST(MailMessage, AttachmentNamesAndTypes) {
  struct Case {
    // The name follows the last slash or backslash; the type depends on the extension, ignoring
    // case. Here .jpeg, .pdf and a name too short for an extension fall back to text/plain.
    std::string path, name, type;
  } cases[] = {
      {"/home/haus/bilder/foto.jpg", "foto.jpg", "image/jpg"},
      {"C:\\Bilder\\plan.PNG", "plan.PNG", "image/png"},
      {"/tmp/a\\b/bild.jpeg", "bild.jpeg", "text/plain"},
      {"doc.pdf", "doc.pdf", "text/plain"},
      {"/x/ab", "ab", "text/plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(mail::AttachmentName(c.path), c.name);
    const std::string encoded = "=?UTF-8?B?" + Base64Encode(c.name) + "?=";
    EXPECT_EQ(mail::AttachmentHeader(c.name), "--__MESSAGE__ID__54yg6f6h6y456345\r\nContent-Type: " + c.type +
                                                  "; name=\"" + encoded +
                                                  "\"\r\nContent-Transfer-Encoding: base64\r\n"
                                                  "Content-Disposition: attachment; filename=\"" +
                                                  encoded + "\"\r\n\r\n");
  }
}

TEST(ECSmtp, Texts) {
  // Code 0 gives empty text. Codes without a message give the fallback, even 109 and 403, which
  // lie between known ones.
  struct Case {
    int code;
    std::string text;
  } cases[] = {
      {0, ""},
      {102, "Function send() failed"},
      {203, "Undefined at least one reciepent"},
      {210, "Line break in a header value"},
      {417, "AUTH LOGIN is not supported by the server"},
      {109, "Undefined error id"},
      {403, "Undefined error id"},
      {999, "Undefined error id"},
  };
  for (const Case& c : cases) EXPECT_EQ(ECSmtp(c.code).GetErrorText(), c.text) << c.code;
}
