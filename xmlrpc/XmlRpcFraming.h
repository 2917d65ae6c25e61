#pragma once
// The two framings of a call on the wire, shared by client and server: the
// HTTP header (scan, Content-length, Connection, the header lines written)
// and the compact "Bin" frame ("Bin", a type byte, a big-endian 32-bit
// payload length, the payload), plus the body read that both finish with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace XmlRpc {

class XmlRpcValue;

namespace http {

// Sent as User-Agent by the client and as Server by the server.
inline constexpr char AgentText[] = "OV-XMLRPC 0.7";

// Finds the end of an HTTP header and the values of Content-length,
// Connection, Transfer-Encoding and Expect in a buffer that grows between
// calls; each byte is looked at once however slowly the header arrives.
class HeaderScan {
 public:
  // The blank line counts once a byte follows it, unless blankLineAtEnd:
  // a server's request may have no body (or wait for "100 Continue").
  explicit HeaderScan(bool blankLineAtEnd = false) : blankLineAtEnd_(blankLineAtEnd) {}
  // True once the blank line that ends the header is in header.
  bool scan(const std::string& header);
  void reset() { *this = HeaderScan(blankLineAtEnd_); }

  bool complete() const { return bodyStart_ != std::string::npos; }
  std::size_t bodyStart() const { return bodyStart_; }
  bool hasLength() const { return lengthAt_ != std::string::npos; }
  // The Content-length value as strtol reads it.
  long length(const std::string& header) const;
  // True when the Connection value begins with word (any case).
  bool connectionIs(const std::string& header, const char* word) const;
  // True when the Transfer-Encoding value names "chunked".
  bool chunked(const std::string& header) const;
  // True when the Expect value is "100-continue".
  bool expectsContinue(const std::string& header) const;

 private:
  bool valueIs(std::size_t at, const std::string& header, const char* word) const;
  bool blankLineAtEnd_;
  std::size_t scanFrom_ = 0;
  std::size_t bodyStart_ = std::string::npos;
  std::size_t lengthAt_ = std::string::npos;
  std::size_t connectionAt_ = std::string::npos;
  std::size_t encodingAt_ = std::string::npos;
  std::size_t expectAt_ = std::string::npos;
};

// The request line's method: the text before its first blank.
std::string_view requestMethod(const std::string& header);

// An answer without a method call (an HTTP error: 405, 411, ...) that
// closes the connection; extraLine ("Allow: POST") may be empty.
std::string refusalResponse(int status, const char* reason, const std::string& extraLine = {});

std::string requestHeader(const std::string& uri, const std::string& host, int port, std::size_t bodyLength);
std::string responseHeader(std::size_t bodyLength);

}  // namespace http

namespace bin {

inline constexpr char Magic[] = "Bin";
inline constexpr unsigned char RequestType = 0;
inline constexpr unsigned char AnswerType = 1;
inline constexpr unsigned char FaultType = 255;
inline constexpr std::size_t HeaderSize = 8;

void putInt32(std::string& out, std::uint32_t value);
// The caller guarantees four bytes at pos.
std::uint32_t getUint32(const std::string& in, std::size_t pos);

// The buffer holds a whole frame header.
bool startsFrame(const std::string& in);
unsigned char frameType(const std::string& in);
std::uint32_t frameLength(const std::string& in);

// "Bin", the type byte and the payload's length, then the payload.
std::string frame(unsigned char type, const std::string& payload);

// A request payload: the name's length and bytes, the parameter count, the
// parameters; an array is sent as its elements, an invalid value as none.
std::string encodeCall(const char* method, const XmlRpcValue& params);
// The method name and parameters of a request payload; an empty name (and
// invalid params when a parameter is damaged) when it cannot be read.
std::string decodeCall(const std::string& payload, XmlRpcValue& params);

}  // namespace bin

// How far a body read has come: a socket error, the peer closed before the
// end, more to wait for, or the whole body read.
enum class BodyRead { Error, Closed, Partial, Complete };

// Reads from fd until body holds length bytes (eof as XmlRpcSocket::nbRead).
BodyRead readBody(int fd, std::string& body, std::size_t length, bool& eof);

}  // namespace XmlRpc
