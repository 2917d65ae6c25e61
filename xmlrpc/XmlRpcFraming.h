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

// Reads an HTTP header in a buffer that grows between calls, line by line,
// each line once it is whole: the start line's version and the fields that
// frame a message. A field's name is the text before its colon (any case),
// its value the rest without the white space around it; a name found inside
// another field's value is nothing.
class HeaderScan {
 public:
  // What the Content-Length fields said: none, one value (or the same one
  // again), a value that is not a decimal number, or two different values.
  enum class Length : unsigned char { None, Valid, Invalid, Conflict };

  // The blank line counts once a byte follows it, unless blankLineAtEnd:
  // a server's request may have no body (or wait for "100 Continue").
  explicit HeaderScan(bool blankLineAtEnd = false) : blankLineAtEnd_(blankLineAtEnd) {}
  // True once the blank line that ends the header is in header.
  bool scan(const std::string& header);
  void reset() { *this = HeaderScan(blankLineAtEnd_); }

  bool complete() const { return bodyStart_ != std::string::npos; }
  std::size_t bodyStart() const { return bodyStart_; }
  // A field line without a colon, with white space before its colon, or
  // folded onto the line before.
  bool malformed() const { return malformed_; }
  Length lengthState() const { return length_; }
  bool hasLength() const { return length_ != Length::None; }
  // The Content-Length value when it is valid (saturated at 10^15).
  long length() const { return length_ == Length::Valid ? lengthValue_ : 0; }
  // The first Content-Length value as sent (at most 24 bytes), for error lines.
  const std::string& lengthText() const { return lengthText_; }
  // The Connection field names the option (any case): "close", "keep-alive".
  bool connectionClose() const { return close_; }
  bool connectionKeepAlive() const { return keepAlive_; }
  // The last transfer coding is "chunked".
  bool chunked() const { return chunked_; }
  // The Expect value is "100-continue".
  bool expectsContinue() const { return expectContinue_; }
  // The start line's version is "HTTP/1.0": the last word of a request
  // line, the first of a status line.
  bool http10() const { return http10_; }

 private:
  void startLine(std::string_view line);
  void field(std::string_view line);

  bool blankLineAtEnd_;
  bool started_ = false;  // the start line is read
  bool malformed_ = false;
  bool close_ = false;
  bool keepAlive_ = false;
  bool chunked_ = false;
  bool expectContinue_ = false;
  bool http10_ = false;
  Length length_ = Length::None;
  long lengthValue_ = 0;
  std::string lengthText_;
  std::size_t lineStart_ = 0;  // the first line not read yet
  std::size_t scanFrom_ = 0;   // where its line end is looked for
  std::size_t bodyStart_ = std::string::npos;
};

// The request line's method: the text before its first blank.
std::string_view requestMethod(const std::string& header);

// An answer without a method call (an HTTP error: 400, 405, 411, ...) that
// closes the connection; extraLine ("Allow: POST") may be empty.
std::string refusalResponse(int status, const char* reason, const std::string& extraLine = {});

std::string requestHeader(const std::string& uri, const std::string& host, int port, std::size_t bodyLength);
// closes: the server ends the connection behind this answer ("Connection: close").
std::string responseHeader(std::size_t bodyLength, bool closes = false);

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
