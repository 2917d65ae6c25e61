/*
 * Fetches one URL over a fresh connection. Fetch checks the text, lets parseUrl split it into
 * host_, port_ and secure_ and build request_, then connects, adds TLS for https, sends the
 * request and gathers the answer until it is complete, receiving stops or kMaxAnswer is reached.
 * An empty optional means the URL was refused; a failed connect or send comes back as an error
 * text in place of the answer. Get copies the result into malloc memory.
 */
#include "xmlrpc/ChttpsRequest.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "xmlrpc/CStringHelpers.h"
#include "xmlrpc/HttpAnswerFraming.h"
#include "xmlrpc/NetConnection.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace {

constexpr std::size_t kMinUrl = 8;
constexpr std::size_t kMaxUrl = 2048;
constexpr std::size_t kMaxPortText = 6;
constexpr std::size_t kReceiveChunk = 64000;

// prefix has to be in capitals, since only the characters of text are raised to upper case.
bool upperPrefix(const std::string& text, const char* prefix) {
  std::size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (XmlRpc::CharToUpper(text[i]) != prefix[i]) return false;
  return true;
}

char* newText(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

}  // namespace

ChttpsRequest::ChttpsRequest() {
  // The last byte stays zero, so a name cut to fit is still terminated.
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) == 0) localHost_ = name;
}

ChttpsRequest::~ChttpsRequest() = default;

bool ChttpsRequest::parseUrl(const std::string& url, int port) {
  std::string rest;
  if (upperPrefix(url, "HTTPS://")) {
    secure_ = true;
    rest = url.substr(8);
  } else {
    secure_ = false;
    rest = upperPrefix(url, "HTTP://") ? url.substr(7) : url;
  }
  std::string path = "/";
  std::string hostPart = rest;
  std::size_t slash = rest.find('/');
  if (slash != std::string::npos && slash >= 1) {
    path = rest.substr(slash);
    hostPart = rest.substr(0, slash);
  }
  port_ = static_cast<std::uint16_t>(port & 0xffff);
  portValid_ = true;
  std::size_t colon = hostPart.find(':');
  if (colon == std::string::npos || colon == 0) {
    host_ = hostPart;
    if (port_ == 0) port_ = secure_ ? 443 : 80;
  } else {
    host_ = hostPart.substr(0, colon);
    std::string portText = hostPart.substr(colon + 1);
    bool ok = false;
    long value = XmlRpc::StrToLongChecked(portText.c_str(), ok);
    // A port written in the URL replaces the port argument. "000080" passes as 80, while "80a",
    // "0" and "70000" leave portValid_ false, and Fetch then answers kInvalidSocket without
    // connecting.
    portValid_ = portText.size() <= kMaxPortText && !portText.empty() &&
                 portText.find_first_not_of("0123456789") == std::string::npos && value > 0 && value <= 65535;
    port_ = portValid_ ? static_cast<std::uint16_t>(value) : 0;
  }
  request_ =
      "GET " + path + " HTTP/1.1\r\nHost: " + host_ + "\r\nContent-Type: text/html, text/plain\r\n\r\n";
  return true;
}

std::optional<std::string> ChttpsRequest::Fetch(const std::string& url, int port) {
  if (url.size() < kMinUrl || url.size() > kMaxUrl) return std::nullopt;
  // A line break or other control character would change the request.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return std::nullopt;
  parseUrl(url, port);
  if (!portValid_ || host_.empty()) return std::string(kInvalidSocket);

  XmlRpc::net::Connection connection;
  connection.setCancel(cancel_);
  XmlRpc::net::Status status = connection.connect(host_, port_, kConnectTimeoutMs);
  // A failed handshake overwrites status, so the one test below catches both failures.
  if (status == XmlRpc::net::Status::Ok && secure_) {
    status = connection.startTls(host_, kConnectTimeoutMs);
    if (status != XmlRpc::net::Status::Ok)
      XmlRpc::writeError("ChttpsRequest: TLS mit %s fehlgeschlagen (%s).", host_.c_str(),
                         connection.tlsError().c_str());
  }
  if (status != XmlRpc::net::Status::Ok) return std::string(kInvalidSocket);

  if (connection.sendAll(request_, kSendTimeoutMs) != XmlRpc::net::Status::Ok)
    return std::string(kSendingData);

  // If nothing arrives, the result is an empty text, not an empty optional.
  std::string answer;
  for (;;) {
    std::size_t room = kMaxAnswer - answer.size();
    if (room == 0) {
      XmlRpc::writeError("ChttpsRequest: Antwort von %s nach %zu Bytes abgeschnitten.", host_.c_str(),
                         kMaxAnswer);
      break;
    }
    status = connection.receive(answer, room < kReceiveChunk ? room : kReceiveChunk, kReceiveTimeoutMs);
    if (status != XmlRpc::net::Status::Ok) break;  // closed, timed out or failed: what came is the answer
    // HTTP/1.1 lets the server keep the connection open, so without this test a finished answer
    // could still wait out kReceiveTimeoutMs. The resize drops bytes received behind the answer's
    // end.
    XmlRpc::HttpAnswerEnd end = XmlRpc::FindHttpAnswerEnd(answer);
    if (end.state == XmlRpc::HttpAnswerEnd::Complete) {
      answer.resize(end.length);
      break;
    }
  }
  connection.close();
  return answer;
}

char* ChttpsRequest::Get(const char* url, int port) {
  // A std::string must not be built from null, so this test comes before Fetch.
  if (!url) return nullptr;
  std::optional<std::string> answer = Fetch(url, port);
  if (!answer) return nullptr;
  return newText(*answer);
}
