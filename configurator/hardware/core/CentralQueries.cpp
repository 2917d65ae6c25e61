/*
 * Two kinds of question go to the central from here: parameter requests through the library, and a
 * script sent by HTTP POST whose output is the list of names. For the names, RequestCCUDevicesPost
 * reads the log-on and hands it to PostNameScript, which collects bytes and has ReadHttpReply
 * judge everything received so far after each read. That parser keeps no state between calls, so
 * it can be run on any reply text without a connection. Failures come back as an empty string or
 * false, and only the name request shows the user a message.
 */
#include "configurator/hardware/core/CentralQueries.h"

#include <cstdlib>

#include "platform/Cp1252.h"
#include "platform/LogSink.h"
#include "platform/SettingsStore.h"
#include "platform/UserSecret.h"
#include "xmlrpc/Base64.h"
#include "xmlrpc/NetConnection.h"

namespace hardware {

namespace {

// A reply larger than this is refused (the name list of a large central
// is well below a megabyte).
constexpr std::size_t kReplyLimit = 16u * 1024 * 1024;

// The value after marker up to the next "," (or the struct's "]") outside
// double quotes (a backslash keeps the next character inside a text).
std::string fieldAfter(std::string_view text, std::string_view marker) {
  // An absent marker gives an empty value, just as an empty field does. For the marker ",ID:" the
  // text `,ID:"A,B",TYPE:` gives A,B, because the comma inside the quotes does not end the value.
  std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  std::size_t from = at + marker.size(), i = from;
  bool quoted = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (quoted && c == '\\') {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ']')) {
      break;
    }
  }
  // Without a closing quote the raw text up to the separator is returned, which is how unquoted
  // numbers come through.
  std::string value(text.substr(from, i - from));
  std::size_t q1 = value.find('"');
  std::size_t q2 = q1 == std::string::npos ? std::string::npos : value.find('"', q1 + 1);
  if (q2 != std::string::npos) value = value.substr(q1 + 1, q2 - q1 - 1);
  return value;
}

// Tells UTF-8 from 8-bit text by its byte pattern alone; plain ASCII and empty text pass as valid.
bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces, and 9 marks a byte that
    // cannot start a character: 0xC3 gives 1, 0xE2 gives 2, a stray 0xFC gives 9.
    std::size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    // A sequence cut off by the end of the text is refused here, which also keeps the loop below
    // from reading past the end.
    if (n == 9 || i + n >= s.size() + (n ? 0 : 1)) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

// Headers end at the blank line; the body is read to its length, its last
// chunk or the end of the connection.
bool chunkedBody(std::string_view raw, std::string& body) {
  // Each call decodes from the start of the body, so a partial result from an earlier call must
  // not remain. False means the last chunk has not been reached yet.
  body.clear();
  std::size_t at = 0;
  for (;;) {
    std::size_t eol = raw.find("\r\n", at);
    if (eol == std::string_view::npos) return false;
    // strtoul stops at the first character that is no hex digit, so a chunk extension after the
    // size is ignored.
    std::size_t size = std::strtoul(std::string(raw.substr(at, eol - at)).c_str(), nullptr, 16);
    if (size == 0) return true;
    at = eol + 2;
    if (size > raw.size() - at) return false;
    body.append(raw.substr(at, size));
    // Steps over the data and the line break behind it. In "5\r\nhello\r\n0\r\n" the data starts
    // at 3 and the next size line at 3 + 5 + 2 = 10. If that lies beyond the bytes received, the
    // next find fails and the reply counts as incomplete.
    at += size + 2;
  }
}

std::string lowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string NameListScript() {
  return "string id;\n"
         "foreach(id, root.Devices().EnumIDs()){\n"
         "  var dev=dom.GetObject(id);\n"
         "  if (dev) {\n"
         "    WriteLine(\";@\"#dev.Address()#\"=\"#dev.Name()#\";\");\n"
         "    string cid;\n"
         "    foreach(cid, dev.Channels().EnumIDs()){\n"
         "      var ch=dom.GetObject(cid);\n"
         "      if (ch) {\n"
         "        WriteLine(\";&\"#ch.Address()#\"=\"#ch.Name()#\";\");\n"
         "      }\n"
         "    }\n"
         "  }\n"
         "}";
}

// The ":" is there even when both markers are absent, so the result is never empty.
std::string ValueIdAndType(std::string_view reply) {
  return fieldAfter(reply, ",ID:") + ":" + fieldAfter(reply, ",TYPE:");
}

ScriptApiLogin ReadScriptApiLogin() {
  const platform::SettingsStore key(kScriptApiKey, platform::SettingsStore::Access::Secret);
  ScriptApiLogin login{key.readString("User", ""), key.readString("Password", "")};
  std::string plain;
  // A password that cannot be unsealed is used as it was stored.
  if (!login.password.empty() && platform::unsealForUser(login.password, plain)) login.password = plain;
  return login;
}

// Blocks until the reply is complete, refused or failed; the timeout applies to each network call,
// not to the whole exchange.
bool PostNameScript(const std::string& host, std::uint16_t port, const ScriptApiLogin& login,
                    std::string& body) {
  body.clear();
  const std::string script = NameListScript();
  std::string request =
      "POST /Test.exe HTTP/1.1\r\nHost: " + host + ":" + std::to_string(port) +
      "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(script.size()) +
      "\r\nConnection: close\r\n";
  // Without user and password no Authorization header is sent at all.
  if (!login.user.empty() || !login.password.empty())
    request += "Authorization: Basic " + XmlRpc::Base64Encode(login.user + ":" + login.password) + "\r\n";
  request += "\r\n" + script;

  XmlRpc::net::Connection c;
  using XmlRpc::net::Status;
  if (c.connect(host, port, kScriptApiTimeoutMs) != Status::Ok) return false;
  if (c.sendAll(request, kScriptApiTimeoutMs) != Status::Ok) return false;
  std::string raw;
  for (;;) {
    // Parsing comes before receiving, so a reply that is complete by its length or last chunk ends
    // the loop without waiting for the peer to close.
    HttpReply state = ReadHttpReply(raw, false, body);
    if (state != HttpReply::Incomplete) return state == HttpReply::Ok;
    if (raw.size() > kReplyLimit) return false;
    Status s = c.receive(raw, 64 * 1024, kScriptApiTimeoutMs);
    // The end of the connection can itself complete a reply that gives no length, so the bytes are
    // judged once more with closed set.
    if (s == Status::Closed) return ReadHttpReply(raw, true, body) == HttpReply::Ok;
    if (s != Status::Ok) return false;
  }
}

// Body holds text only when the result is Ok. Incomplete is returned only while the connection is
// open; once closed, whatever is still short becomes Failed.
HttpReply ReadHttpReply(std::string_view raw, bool closed, std::string& body) {
  body.clear();
  std::size_t headEnd = raw.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return closed ? HttpReply::Failed : HttpReply::Incomplete;
  // "HTTP/1.x 2xx": anything else is a refusal.
  std::size_t blank = raw.find(' ');
  if (raw.substr(0, 5) != "HTTP/" || blank == std::string_view::npos || blank + 1 >= headEnd ||
      raw[blank + 1] != '2')
    return HttpReply::Failed;
  // Header names may come in any case, so the search runs on a lowered copy while the body is
  // taken from the untouched text.
  const std::string head = lowerText(raw.substr(0, headEnd));
  std::string_view rest = raw.substr(headEnd + 4);
  // Chunked is tested before the length, since a chunked body still contains its size lines and a
  // length must not be applied to it.
  if (head.find("\r\ntransfer-encoding: chunked") != std::string::npos) {
    if (chunkedBody(rest, body)) return HttpReply::Ok;
    body.clear();
    return closed ? HttpReply::Failed : HttpReply::Incomplete;
  }
  if (std::size_t at = head.find("\r\ncontent-length:"); at != std::string::npos) {
    // 17 is the length of the line break plus "content-length:"; strtoul skips the blank that
    // follows.
    std::size_t length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    if (rest.size() < length) return closed ? HttpReply::Failed : HttpReply::Incomplete;
    body = std::string(rest.substr(0, length));
    return HttpReply::Ok;
  }
  if (!closed) return HttpReply::Incomplete;
  body = std::string(rest);
  return HttpReply::Ok;
}

std::string CentralQueries::paramInfo(const char* method, const std::string& address, const std::string& key,
                                      const std::string& ip, int port) {
  // The buffer serves both ways: it carries the method name in and the reply out.
  std::string buffer = method;
  int r = lib_.GetParamInfo(buffer, address, key, ip, port);
  if (r == -3)
    platform::logLine(1, std::string(method) + " " + address + " " + key + ": Antwort l\xE4nger als " +
                             std::to_string(CommLib::kParamInfoBuffer) + " Bytes verworfen");
  return r == 0 ? buffer : std::string();
}

std::string CentralQueries::GetDeviceValueIDType(const std::string& address, const std::string& centralIP,
                                                 std::uint16_t port) {
  std::string reply = paramInfo("getParamsetDescription", address, "VALUES", centralIP, port);
  return reply.empty() ? std::string() : ValueIdAndType(reply);
}

std::string CentralQueries::GetParamSet(const std::string& address, const std::string& centralIP,
                                        const std::string& key, int port) {
  return paramInfo("getParamset", address, key, centralIP, port);
}

std::string CentralQueries::RequestCCUDevicesPost(const std::string& ipAddr) {
  platform::logLine(1, "Inside RequestCCUDevicesPost HTTPPost IPCentr=" + ipAddr);
  std::string body;
  if (!PostNameScript(ipAddr, kScriptApiPort, ReadScriptApiLogin(), body)) {
    port_.error(kScriptApiBlocked);
    return {};
  }
  // Text that is not valid UTF-8 is taken to be 8-bit already and passed on unchanged; converting
  // it would garble the umlauts.
  return validUtf8(body) ? platform::utf8ToCp1252(body) : body;
}

}  // namespace hardware
