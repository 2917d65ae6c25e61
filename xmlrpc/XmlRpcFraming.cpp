/*
 * Writes and reads the bytes that surround a call, for HTTP and for the "Bin" frame.
 * HeaderScan::scan is called again as the buffer grows and hands the first non-blank line to
 * startLine and later ones to field, which collect the facts that the accessors report. On the
 * binary side, encodeCall and decodeCall handle the payload, and frame puts the eight-byte header
 * before it. readBody then fills a body up to the length that the caller took from either header.
 */
#include "xmlrpc/XmlRpcFraming.h"

#include <cstdlib>
#include <cstring>

#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

namespace http {

namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// a equals the lower-case word b, in any case.
bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != b[i]) return false;
  return true;
}

bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Calls take(item) for each element of a comma-separated list, trimmed.
template <class Take>
void eachListItem(std::string_view value, Take take) {
  // Empty items are passed on too: "a,,b" gives "a", "" and "b", and an empty value gives one
  // empty item.
  for (;;) {
    const std::size_t comma = value.find(',');
    take(trimmed(value.substr(0, comma)));
    if (comma == std::string_view::npos) return;
    value.remove_prefix(comma + 1);
  }
}

constexpr long kLengthCeiling = 1000000000000000L;  // 10^15: more than any bound

}  // namespace

bool HeaderScan::scan(const std::string& header) {
  if (complete()) return true;
  const std::size_t n = header.size();
  const char* h = header.data();
  // Positions are offsets into the same growing buffer, so its front must not be cut off between
  // calls. After "Host: a" without a line end, scanFrom_ moves to the buffer's end while
  // lineStart_ stays at the H, so only new bytes are searched next time.
  while (scanFrom_ < n) {
    const void* found = std::memchr(h + scanFrom_, '\n', n - scanFrom_);
    if (found == nullptr) {
      scanFrom_ = n;
      return false;
    }
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - h);
    std::string_view line(h + lineStart_, end - lineStart_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() && started_) {
      // The blank line that ends the header.
      if (end + 1 == n && !blankLineAtEnd_) {
        // Stays on this line end, so the next call finds the same blank line again and can see
        // whether a byte has followed it.
        scanFrom_ = end;
        return false;
      }
      bodyStart_ = end + 1;
      return true;
    }
    // Blank lines before the start line are skipped.
    if (!line.empty()) {
      if (started_)
        field(line);
      else
        startLine(line);
    }
    lineStart_ = scanFrom_ = end + 1;
  }
  return false;
}

void HeaderScan::startLine(std::string_view line) {
  started_ = true;
  std::string_view version;
  // "HTTP/1.0 200 OK" gives its first word, "POST / HTTP/1.0" its last. A request line without a
  // space has no version.
  if (line.substr(0, 5) == "HTTP/") {
    version = line.substr(0, line.find(' '));
  } else {
    const std::size_t space = line.rfind(' ');
    version = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  }
  http10_ = version == "HTTP/1.0";
}

void HeaderScan::field(std::string_view line) {
  const std::size_t colon = line.find(':');
  // The tests for a missing colon and for one at position 0 must come before line[colon - 1] is
  // read. The line is never empty here, since scan skips blank ones.
  if (blank(line.front()) || colon == std::string_view::npos || colon == 0 || blank(line[colon - 1])) {
    malformed_ = true;
    return;
  }
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = trimmed(line.substr(colon + 1));
  // The case labels are the lengths of the names compared below them, so a new field must go under
  // its own length.
  switch (name.size()) {
    case 14:
      if (sameWord(name, "content-length")) {
        long number = 0;
        bool digits = !value.empty();
        for (char c : value) {
          if (c < '0' || c > '9') {
            digits = false;
            break;
          }
          // Once number has reached 10^14, a further digit sets it to 10^15, where it stays, so a
          // long run of digits can't overflow the multiplication.
          number = number >= kLengthCeiling / 10 ? kLengthCeiling : number * 10 + (c - '0');
        }
        if (length_ == Length::None) lengthText_.assign(value.substr(0, 24));
        if (!digits) {
          // Conflict is final, and Invalid is not undone by a later good value. "12" then "12"
          // stays Valid, "12" then "13" is Conflict, and "x" then "12" stays Invalid.
          if (length_ != Length::Conflict) length_ = Length::Invalid;
        } else if (length_ == Length::None) {
          length_ = Length::Valid;
          lengthValue_ = number;
        } else if (length_ == Length::Valid && number != lengthValue_) {
          length_ = Length::Conflict;
        }
      }
      break;
    case 17:
      // Each coding overwrites the flag, so the last one decides: "gzip, chunked" sets it,
      // "chunked, gzip" clears it.
      if (sameWord(name, "transfer-encoding"))
        eachListItem(value, [this](std::string_view coding) { chunked_ = sameWord(coding, "chunked"); });
      break;
    case 10:
      if (sameWord(name, "connection"))
        eachListItem(value, [this](std::string_view option) {
          // Unlike chunked_, these flags stay set once seen, across items and repeated Connection
          // fields.
          close_ = close_ || sameWord(option, "close");
          keepAlive_ = keepAlive_ || sameWord(option, "keep-alive");
        });
      break;
    case 6:
      if (sameWord(name, "expect")) expectContinue_ = sameWord(value, "100-continue");
      break;
    default:
      break;
  }
}

std::string_view requestMethod(const std::string& header) {
  const std::string_view h(header);
  // The result points into header and is valid only while that string is unchanged. Without a
  // space it is the whole buffer.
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

std::string responseHeader(std::size_t bodyLength, bool closes) {
  // Without the Connection line, HTTP/1.1 keeps the connection open by default.
  return std::string("HTTP/1.1 200 OK\r\nServer: ") + AgentText +
         "\r\nContent-Type: text/xml\r\nContent-length: " + std::to_string(bodyLength) +
         (closes ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n");
}

}  // namespace http

namespace bin {

void putInt32(std::string& out, std::uint32_t value) {
  // High byte first: 258 is written as 0, 0, 1, 2.
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

std::uint32_t getUint32(const std::string& in, std::size_t pos) {
  auto byte = [&](std::size_t i) {
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the higher bytes.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(in[pos + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

bool startsFrame(const std::string& in) {
  // frameType and frameLength index the buffer unchecked, so this must have returned true before
  // they are called.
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
  // The length leaves out the header itself: a payload of 5 bytes makes a frame of 13.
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
  // The name is checked first, so the second subtraction can't wrap below zero. With 10 bytes in
  // all, a name of 2 leaves the four that the count needs, and a name of 3 is refused.
  if (nameLength > size - 4 || size - 4 - nameLength < 4) return std::string();
  std::string name = payload.substr(4, nameLength);
  std::size_t pos = 4 + nameLength;
  std::uint32_t count = getUint32(payload, pos);
  int offset = static_cast<int>(pos + 4);
  params.ensureArray(0);
  // The announced count only bounds the loop. Nothing is sized from it beforehand, and the first
  // value that can't be read ends the decoding.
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
  // Bytes that came in with the header may already complete the body, and then the socket isn't
  // read.
  if (body.size() >= length) return BodyRead::Complete;
  if (!XmlRpcSocket::nbRead(fd, body, eof, length)) return BodyRead::Error;
  // Tested before eof, so a peer that sends the whole body and then closes gives Complete rather
  // than Closed.
  if (body.size() >= length) return BodyRead::Complete;
  return eof ? BodyRead::Closed : BodyRead::Partial;
}

}  // namespace XmlRpc
