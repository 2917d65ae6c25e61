#include "xmlrpc/XmlRpcFraming.h"

#include <strings.h>
#include <cstdlib>
#include <cstring>

#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

namespace http {

namespace {
constexpr char LengthField[] = "Content-length: ";
constexpr std::size_t LengthFieldSize = sizeof(LengthField) - 1;
constexpr char ConnectionField[] = "Connection: ";
constexpr std::size_t ConnectionFieldSize = sizeof(ConnectionField) - 1;
constexpr char EncodingField[] = "Transfer-Encoding: ";
constexpr std::size_t EncodingFieldSize = sizeof(EncodingField) - 1;
constexpr char ExpectField[] = "Expect: ";
constexpr std::size_t ExpectFieldSize = sizeof(ExpectField) - 1;
// Positions with this many bytes behind them are decided for good.
constexpr std::size_t DecidedTail = EncodingFieldSize + 1;

bool fieldAt(const char* h, std::size_t left, const char* field, std::size_t size) {
  return left >= size + 1 && ::strncasecmp(h, field, size) == 0;
}
}  // namespace

bool HeaderScan::scan(const std::string& header) {
  if (complete()) return true;
  const std::size_t n = header.size();
  const char* h = header.data();
  for (std::size_t i = scanFrom_; i < n; ++i) {
    std::size_t left = n - i;
    const char first = static_cast<char>(h[i] | 0x20);
    if (first == 'c' && fieldAt(h + i, left, LengthField, LengthFieldSize)) {
      lengthAt_ = i + LengthFieldSize;
    } else if (first == 'c' && fieldAt(h + i, left, ConnectionField, ConnectionFieldSize)) {
      connectionAt_ = i + ConnectionFieldSize;
    } else if (first == 't' && fieldAt(h + i, left, EncodingField, EncodingFieldSize)) {
      encodingAt_ = i + EncodingFieldSize;
    } else if (first == 'e' && fieldAt(h + i, left, ExpectField, ExpectFieldSize)) {
      expectAt_ = i + ExpectFieldSize;
    } else if ((left > 4 || (blankLineAtEnd_ && left == 4)) && std::memcmp(h + i, "\r\n\r\n", 4) == 0) {
      bodyStart_ = i + 4;
      return true;
    } else if ((left > 2 || (blankLineAtEnd_ && left == 2)) && std::memcmp(h + i, "\n\n", 2) == 0) {
      bodyStart_ = i + 2;
      return true;
    }
  }
  scanFrom_ = n > DecidedTail ? n - DecidedTail : 0;
  return false;
}

long HeaderScan::length(const std::string& header) const {
  if (!hasLength()) return 0;
  return std::strtol(header.c_str() + lengthAt_, nullptr, 10);
}

bool HeaderScan::valueIs(std::size_t at, const std::string& header, const char* word) const {
  std::size_t n = std::strlen(word);
  return at != std::string::npos && at + n <= header.size() &&
         ::strncasecmp(header.data() + at, word, n) == 0;
}

bool HeaderScan::connectionIs(const std::string& header, const char* word) const {
  return valueIs(connectionAt_, header, word);
}

bool HeaderScan::chunked(const std::string& header) const {
  return valueIs(encodingAt_, header, "chunked");
}

bool HeaderScan::expectsContinue(const std::string& header) const {
  return valueIs(expectAt_, header, "100-continue");
}

std::string_view requestMethod(const std::string& header) {
  const std::string_view h(header);
  return h.substr(0, h.find(' '));
}

std::string refusalResponse(int status, const char* reason, const std::string& extraLine) {
  std::string answer =
      "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nServer: " + AgentText + "\r\n";
  if (!extraLine.empty()) answer += extraLine + "\r\n";
  return answer + "Content-length: 0\r\nConnection: close\r\n\r\n";
}

std::string requestHeader(const std::string& uri, const std::string& host, int port, std::size_t bodyLength) {
  std::string header = "POST " + uri + " HTTP/1.1\r\nUser-Agent: " + AgentText + "\r\nHost: " + host;
  header += ":" + std::to_string(port) + "\r\n";
  header += "Content-Type: text/xml\r\nContent-length: ";
  header += std::to_string(bodyLength) + "\r\n\r\n";
  return header;
}

std::string responseHeader(std::size_t bodyLength) {
  return std::string("HTTP/1.1 200 OK\r\nServer: ") + AgentText +
         "\r\nContent-Type: text/xml\r\nContent-length: " + std::to_string(bodyLength) + "\r\n\r\n";
}

}  // namespace http

namespace bin {

void putInt32(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

std::uint32_t getUint32(const std::string& in, std::size_t pos) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(in[pos + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

bool startsFrame(const std::string& in) {
  return in.size() >= HeaderSize && in.compare(0, 3, Magic) == 0;
}
unsigned char frameType(const std::string& in) {
  return static_cast<unsigned char>(in[3]);
}
std::uint32_t frameLength(const std::string& in) {
  return getUint32(in, 4);
}

std::string frame(unsigned char type, const std::string& payload) {
  std::string out(Magic, 3);
  out.push_back(static_cast<char>(type));
  putInt32(out, static_cast<std::uint32_t>(payload.size()));
  out += payload;
  return out;
}

std::string encodeCall(const char* method, const XmlRpcValue& params) {
  std::string payload;
  std::size_t nameLength = std::strlen(method);
  putInt32(payload, static_cast<std::uint32_t>(nameLength));
  payload.append(method, nameLength);
  if (!params.valid()) {
    putInt32(payload, 0);
  } else if (params.getType() == XmlRpcValue::TypeArray) {
    putInt32(payload, static_cast<std::uint32_t>(params.size()));
    for (int i = 0; i < params.size(); ++i) payload += params[i].toBinary();
  } else {
    putInt32(payload, 1);
    payload += params.toBinary();
  }
  return payload;
}

std::string decodeCall(const std::string& payload, XmlRpcValue& params) {
  const std::size_t size = payload.size();
  if (size < 4) return std::string();
  std::size_t nameLength = getUint32(payload, 0);
  if (nameLength > size - 4 || size - 4 - nameLength < 4) return std::string();
  std::string name = payload.substr(4, nameLength);
  std::size_t pos = 4 + nameLength;
  std::uint32_t count = getUint32(payload, pos);
  int offset = static_cast<int>(pos + 4);
  params.ensureArray(0);
  for (std::uint32_t i = 0; i < count; ++i) {
    XmlRpcValue value;
    if (!value.fromBinary(payload, offset)) {
      params.invalidate();
      return std::string();
    }
    params[static_cast<int>(i)] = std::move(value);
  }
  return name;
}

}  // namespace bin

BodyRead readBody(int fd, std::string& body, std::size_t length, bool& eof) {
  if (body.size() >= length) return BodyRead::Complete;
  if (!XmlRpcSocket::nbRead(fd, body, eof, length)) return BodyRead::Error;
  if (body.size() >= length) return BodyRead::Complete;
  return eof ? BodyRead::Closed : BodyRead::Partial;
}

}  // namespace XmlRpc
