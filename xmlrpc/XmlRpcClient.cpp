/*
 * Runs one remote call at a time over a socket that is kept open between calls, in XML over HTTP
 * or in binary frames. The public execute functions hand runCall a function that builds the
 * request and one that parses the answer. runCall prepares the connection and works the dispatcher
 * until state_ is Idle (answer complete) or NoConnection (failed). Meanwhile handleEvent takes
 * state_ from WriteRequest through ReadHeader and ReadResponse. Parsing starts only after Idle,
 * when the whole body is in body_.
 */
#include "xmlrpc/XmlRpcClient.h"

#include <sys/socket.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "xmlrpc/XmlRpcFraming.h"
#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

namespace {

constexpr std::size_t HeaderLimit = 64 * 1024;
constexpr char XmlDeclaration[] = "<?xml version=\"1.0\"?>\r\n";

// Atomic, so they can be set while other threads create clients. The constructor copies them; a
// change does not reach existing clients.
std::atomic<int> defaultConnectMs{5000};
std::atomic<int> defaultAnswerMs{10000};

// Clears the flag on every way out of execute().
class ClearFlagOnExit {
 public:
  explicit ClearFlagOnExit(bool& flag) : flag_(flag) {}
  // Runs on exceptions too; a flag left set would make the client refuse all later calls.
  ~ClearFlagOnExit() { flag_ = false; }

 private:
  bool& flag_;
};

// A plain cast could turn a huge number into a plausible one: where long has 64 bits, 4294967376
// would become 80.
int clampToInt(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

void XmlRpcClient::setDefaultTimeouts(int connectMilliseconds, int answerMilliseconds) {
  defaultConnectMs = connectMilliseconds;
  defaultAnswerMs = answerMilliseconds;
}
int XmlRpcClient::defaultConnectTimeout() {
  return defaultConnectMs;
}
int XmlRpcClient::defaultAnswerTimeout() {
  return defaultAnswerMs;
}

XmlRpcClient::XmlRpcClient(const char* url)
    : connectTimeout_(defaultConnectMs), answerTimeout_(defaultAnswerMs) {
  writeLog(1, "XmlRpcClient new client: %s.", url ? url : "");
  std::string text = url ? url : "";
  std::string scheme;
  std::size_t pos = 0;
  std::size_t sep = text.find("://");
  if (sep != std::string::npos) {
    scheme = text.substr(0, sep);
    pos = sep + 3;
  }
  std::size_t hostEnd = text.find_first_of(":/", pos);
  std::string host = text.substr(pos, hostEnd == std::string::npos ? std::string::npos : hostEnd - pos);
  std::string path;
  int port = 80;
  if (hostEnd != std::string::npos) {
    std::size_t pathStart = hostEnd;
    if (text[hostEnd] == ':') {
      pathStart = text.find('/', hostEnd + 1);
      port = clampToInt(std::strtol(text.c_str() + hostEnd + 1, nullptr, 10));
    }
    if (pathStart != std::string::npos) path = text.substr(pathStart);
  }
  if (scheme.find("udp") == std::string::npos) {
    host_ = host;
    port_ = port;
    uri_ = path.empty() ? "/RPC2" : path;
  } else {
    localPath_ = host + path;
    uri_ = "/RPC2";
    port_ = port;
  }
  binary_ = scheme.find("bin") != std::string::npos;
  setKeepOpen(true);
}

XmlRpcClient::~XmlRpcClient() = default;

void XmlRpcClient::close() {
  writeLog(4, "XmlRpcClient::close: fd %d.", getfd());
  state_ = NoConnection;
  // The dispatcher drops this source while the descriptor is still open, so it does not go on
  // polling a closed one.
  dispatch_.unregisterSource(this);
  XmlRpcSource::close();
}

void XmlRpcClient::startDeadline(int milliseconds) {
  // Zero or less means no deadline; runCall then waits with -1.
  hasDeadline_ = milliseconds > 0;
  if (hasDeadline_) deadline_ = Clock::now() + std::chrono::milliseconds(milliseconds);
}

bool XmlRpcClient::execute(const char* method, const XmlRpcValue& params, XmlRpcValue& result) {
  if (method == nullptr) method = "";
  writeLog(1, "XmlRpcClient::execute: method %s (_connectionState %d).", method, state_);
  return runCall(
      method,
      [&] {
        // The request is encoded before result is cleared, so a caller may pass the same object as
        // params and result.
        generateRequest(method, params);
        result.invalidate();
      },
      [&] { return parseResponse(result); });
}

bool XmlRpcClient::executeText(const char* method, const XmlRpcValue& params, std::string& text) {
  if (method == nullptr) method = "";
  writeLog(1, "XmlRpcClient::executeText: method %s (_connectionState %d).", method, state_);
  return runCall(
      method,
      [&] {
        generateRequest(method, params);
        text.clear();
      },
      [&] { return parseAnswer(text); });
}

bool XmlRpcClient::executeEncoded(const std::string& callBody, XmlRpcValue& result) {
  writeLog(1, "XmlRpcClient::executeEncoded: %d bytes (_connectionState %d).",
           static_cast<int>(callBody.size()), state_);
  // The caller's body is XML, which does not fit a binary frame; the call is refused with result
  // untouched.
  if (binary_) return false;
  return runCall(
      "(encoded)",
      [&] {
        requestFromBody(callBody);
        result.invalidate();
      },
      [&] { return parseResponse(result); });
}

bool XmlRpcClient::runCall(const char* method, const std::function<void()>& makeRequest,
                           const std::function<bool()>& parse) {
  // The dispatcher can run other handlers during a call, and one of them may call this client
  // again. That inner call returns before the guard below exists, so it cannot clear the outer
  // call's flag.
  if (executing_) return false;
  executing_ = true;
  ClearFlagOnExit clearOnExit(executing_);

  sendAttempts_ = 0;
  isFault_ = false;
  refusedLength_ = 0;
  if (!setupConnection()) return false;
  makeRequest();
  // On a kept connection the socket takes the request at once; the poll
  // waits for the answer only.
  if (!connecting_) {
    if (!writeRequest()) {
      close();
      return false;
    }
    // The whole request is out, so only readability matters now. After a partial write the
    // registration for writing made by setupConnection stays, and handleEvent sends the rest.
    if (state_ == ReadHeader) {
      dispatch_.unregisterSource(this);
      dispatch_.registerSource(this, ReadableEvent | Exception);
    }
  }

  while (state_ != Idle && state_ != NoConnection) {
    int wait = -1;
    if (hasDeadline_) {
      // Rounded up: with 0.4 ms left, truncation would give 0 and report a time-out too early.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
      if (left <= 0) {
        if (connecting_)
          writeError("Fehler in XmlRpcClient::execute: keine Verbindung zum Server in %d ms.",
                     connectTimeout_);
        else
          writeError("Fehler in XmlRpcClient::execute: keine Antwort vom Server in %d ms (Zustand %d).",
                     answerTimeout_, state_);
        close();
        return false;
      }
      wait = static_cast<int>(left);
    }
    dispatch_.work(wait);
  }

  // NoConnection means that the call failed on the way, so there is no complete answer to parse.
  if (state_ != Idle || !parse()) return false;
  writeLog(1, "XmlRpcClient::execute: method %s completed.", method);
  body_.clear();
  return true;
}

bool XmlRpcClient::peerHasClosed() {
  char byte;
  // Peeking leaves the byte in the socket. Only "nothing to read at present" counts as a usable
  // connection.
  ssize_t n = ::recv(getfd(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  // End of file, an error, or stray bytes that no request asked for.
  return n >= 0 || !XmlRpcSocket::wouldBlock();
}

bool XmlRpcClient::setupConnection() {
  // A connection is reused only when it is Idle, not at end of file and quiet. Everything else is
  // closed first, including a descriptor that a failed call left behind with state_ at
  // NoConnection.
  if ((state_ != NoConnection && state_ != Idle) || eof_ || (state_ == Idle && peerHasClosed()) ||
      (state_ == NoConnection && getfd() != -1))
    close();
  eof_ = false;
  bool fresh = false;
  if (state_ == NoConnection) {
    if (!doConnect()) return false;
    fresh = true;
  }
  state_ = WriteRequest;
  bytesWritten_ = 0;
  connecting_ = fresh;
  // A new connection first gets the connect time-out; handleEvent restarts the clock with the
  // answer time-out at the first writable event. A kept connection has the answer time-out from
  // the start.
  startDeadline(fresh ? connectTimeout_ : answerTimeout_);
  dispatch_.unregisterSource(this);
  dispatch_.registerSource(this, WritableEvent | Exception);
  return true;
}

bool XmlRpcClient::doConnect() {
  int fd = host_.empty() ? XmlRpcSocket::openLocal() : XmlRpcSocket::openTcp();
  if (fd < 0) {
    writeError("Fehler in XmlRpcClient::doConnect: Socket kann nicht angelegt werden (%s).",
               XmlRpcSocket::errorText().c_str());
    return false;
  }
  writeLog(3, "XmlRpcClient::doConnect: fd %d.", fd);
  setfd(fd);
  if (!XmlRpcSocket::makeNonBlocking(fd)) {
    // Fetched before close(), whose own system calls could overwrite errno.
    std::string reason = XmlRpcSocket::errorText();
    close();
    writeError(
        "Fehler in XmlRpcClient::doConnect: Socket kann nicht auf nicht blockierende Ein-/Ausgabe gestellt "
        "werden (%s).",
        reason.c_str());
    return false;
  }
  bool connected =
      host_.empty() ? XmlRpcSocket::connectLocal(fd, localPath_) : XmlRpcSocket::connectTcp(fd, host_, port_);
  if (!connected) {
    std::string reason = XmlRpcSocket::errorText();
    close();
    writeError("Fehler in XmlRpcClient::doConnect: keine Verbindung zum Server (%s).", reason.c_str());
    return false;
  }
  // The connect may still be in progress at this point; setupConnection therefore sets connecting_
  // until the socket becomes writable.
  return true;
}

std::string XmlRpcClient::encodeCall(const char* method, const XmlRpcValue& params) {
  std::string body = XmlDeclaration;
  body += "<methodCall><methodName>";
  body += method ? method : "";
  body += "</methodName>\r\n";
  if (params.valid()) {
    body += "<params>";
    // An array is spread into one param per element: [1, 2] sends two parameters. To send an array
    // as a single parameter, the caller wraps it in another one, as [[1, 2]].
    if (params.getType() == XmlRpcValue::TypeArray) {
      for (int i = 0; i < params.size(); ++i) {
        body += "<param>";
        body += params[i].toXml();
        body += "</param>";
      }
    } else {
      body += "<param>";
      body += params.toXml();
      body += "</param>";
    }
    body += "</params>";
  }
  body += "</methodCall>\r\n";
  return body;
}

void XmlRpcClient::generateRequest(const char* method, const XmlRpcValue& params) {
  if (binary_) {
    std::string payload = bin::encodeCall(method, params);
    request_ = bin::frame(bin::RequestType, payload);
    return;
  }
  requestFromBody(encodeCall(method, params));
}

void XmlRpcClient::requestFromBody(const std::string& body) {
  // The header announces the body's size, so the body must not change after this.
  std::string header = generateHeader(body);
  writeLog(4, "XmlRpcClient::generateRequest: header is %d bytes, content-length is %d.",
           static_cast<int>(header.size()), static_cast<int>(body.size()));
  request_.clear();
  request_.reserve(header.size() + body.size());
  request_ += header;
  request_ += body;
}

std::string XmlRpcClient::generateHeader(const std::string& body) {
  return http::requestHeader(uri_, host_, port_, body.size());
}

bool XmlRpcClient::maySendOnceMore() const {
  // Once part of an answer has arrived the server has taken the request, and sending it again
  // could run the method twice. sendAttempts_ limits the repeat to one per call.
  return getKeepOpen() && header_.empty() && sendAttempts_ == 0;
}

bool XmlRpcClient::sendOnceMore() {
  ++sendAttempts_;
  writeLog(4, "XmlRpcClient::readHeader: re-trying connection");
  // Replaces only the socket. request_ still holds the same bytes, and setupConnection sets
  // bytesWritten_ back to 0, so the request goes out again from its beginning.
  XmlRpcSocket::close(getfd());
  setfd(-1);
  state_ = NoConnection;
  eof_ = false;
  return setupConnection();
}

unsigned XmlRpcClient::handleEvent(unsigned eventType) {
  if (eventType == Exception) {
    // A kept connection that the server reset before it answered, as it
    // does when a request reaches a socket it has closed.
    if (state_ == ReadHeader && maySendOnceMore()) {
      if (sendOnceMore()) return WritableEvent;
      state_ = NoConnection;
      return 0;
    }
    XmlRpcSocket::takePendingError(getfd());
    std::string reason = XmlRpcSocket::errorText();
    // Nothing has been sent yet, so the error is reported as a failed connection.
    if (state_ == WriteRequest && bytesWritten_ == 0)
      writeError("Fehler in XmlRpcClient::handleEvent: keine Verbindung zum Server (%s).", reason.c_str());
    else
      writeError("Fehler in XmlRpcClient::handleEvent (Zustand %d): %s.", state_, reason.c_str());
    state_ = NoConnection;
    return 0;
  }

  // The three steps are separate tests, not alternatives: once one has advanced state_, the next
  // runs in the same event, and a body that came with its header is read without another poll.
  if (state_ == WriteRequest) {
    if (connecting_) {
      connecting_ = false;
      startDeadline(answerTimeout_);
    }
    if (!writeRequest()) {
      state_ = NoConnection;
      return 0;
    }
  }
  if (state_ == ReadHeader && !readHeader()) {
    state_ = NoConnection;
    return 0;
  }
  if (state_ == ReadResponse && !readResponse()) {
    // readResponse returns false for a finished answer as well as for a failure; Idle marks the
    // finished one and must not be overwritten.
    if (state_ != Idle) state_ = NoConnection;
    return 0;
  }
  // Usually the answer is awaited, but a partly sent request, or a repeat started inside
  // readHeader, needs the socket to be writable. The returns of 0 above go with a call that has
  // ended.
  return state_ == WriteRequest ? WritableEvent : ReadableEvent;
}

bool XmlRpcClient::writeRequest() {
  if (bytesWritten_ == 0)
    writeLog(5, "XmlRpcClient::writeRequest (attempt %d):\n%s\n", sendAttempts_ + 1, request_.c_str());
  if (!XmlRpcSocket::nbWrite(getfd(), request_, bytesWritten_)) {
    writeError("Fehler in XmlRpcClient::writeRequest: Schreibfehler (%s).",
               XmlRpcSocket::errorText().c_str());
    return false;
  }
  writeLog(3, "XmlRpcClient::writeRequest: wrote %d of %d bytes.", bytesWritten_,
           static_cast<int>(request_.size()));
  // A short write leaves state_ at WriteRequest, and the next event continues from bytesWritten_.
  // The buffers of the previous answer are emptied only when the request is completely out.
  if (bytesWritten_ == static_cast<int>(request_.size())) {
    header_.clear();
    scan_.reset();
    body_.clear();
    state_ = ReadHeader;
  }
  return true;
}

bool XmlRpcClient::readHeader() {
  // Only the header is read here: the body goes into its own text, sized
  // once from the announced length.
  bool readOk = XmlRpcSocket::nbRead(getfd(), header_, eof_, HeaderLimit + 1);
  // End of file with bytes already in header_ is no reason to repeat; it is judged below, since
  // those bytes may hold a complete header.
  if (!readOk || (eof_ && header_.empty())) {
    // A kept connection that the server closed: send once more on a new one.
    if (maySendOnceMore()) return sendOnceMore();
    writeError("Fehler in XmlRpcClient::readHeader: Lesefehler im Kopf (%s) auf fd %d.",
               XmlRpcSocket::errorText().c_str(), getfd());
    return false;
  }
  writeLog(4, "XmlRpcClient::readHeader: client has read %d bytes", static_cast<int>(header_.size()));

  std::size_t bodyStart = std::string::npos;
  if (binary_) {
    if (bin::startsFrame(header_)) {
      isFault_ = bin::frameType(header_) == bin::FaultType;
      contentLength_ = static_cast<int>(bin::frameLength(header_));
      bodyStart = bin::HeaderSize;
    }
  } else if (scan_.scan(header_)) {
    bodyStart = scan_.bodyStart();
  }

  if (bodyStart == std::string::npos) {
    if (header_.size() > HeaderLimit) {
      writeError("Fehler in XmlRpcClient::readHeader: Kopf mit mehr als %d Bytes.",
                 static_cast<int>(HeaderLimit));
      return false;
    }
    if (eof_) {
      writeError("Fehler in XmlRpcClient::readHeader: Verbindung vor dem Ende des Kopfes beendet");
      return false;
    }
    // The header is still incomplete; state_ stays at ReadHeader and the next event appends to
    // header_.
    return true;
  }

  if (!binary_ && scan_.chunked()) {
    // Chunked, as some servers answer: read with the server's chunk reader
    // and bound.
    body_.startChunked(static_cast<std::size_t>(answerLimit_ > 0 ? answerLimit_ : 0),
                       std::string_view(header_).substr(bodyStart));
    std::string().swap(header_);
    scan_.reset();
    state_ = ReadResponse;
    return true;
  }
  if (!binary_) {
    using Length = http::HeaderScan::Length;
    if (!scan_.hasLength()) {
      writeError("Fehler in XmlRpcClient::readHeader: keine Content-length angegeben");
      return false;
    }
    if (scan_.lengthState() == Length::Conflict) {
      writeError("Fehler in XmlRpcClient::readHeader: verschiedene Content-length in der Antwort.");
      return false;
    }
    // Zero is refused too, because an XML answer cannot be empty.
    if (scan_.lengthState() == Length::Invalid || scan_.length() <= 0) {
      std::string shown = scan_.lengthText();
      // The text comes from the server; control and non-ASCII bytes become "?" so that they cannot
      // disturb the log line.
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
      writeError("Fehler in XmlRpcClient::readHeader: falsche Content-length (%s).", shown.c_str());
      return false;
    }
    // A length of 5000000000 becomes 2147483647 and so stays positive for the limit check below.
    contentLength_ = clampToInt(scan_.length());
    writeLog(4, "client read content length: %d", contentLength_);
  }
  // Catches binary lengths as well: one above 2147483647 has turned negative in the int.
  // refusedLength_ records only a positive length over the limit.
  if (contentLength_ < 0 || contentLength_ > answerLimit_) {
    refusedLength_ = contentLength_ > answerLimit_ ? contentLength_ : 0;
    writeError("Fehler in XmlRpcClient::readHeader: Content-length %u ist mehr als die Grenze von %d Bytes.",
               static_cast<unsigned>(contentLength_), answerLimit_);
    return false;
  }

  body_.start(static_cast<std::size_t>(contentLength_), std::string_view(header_).substr(bodyStart));
  // The view passed to body_ points into header_, so this must come after start. The swap also
  // releases the memory, which clear would normally keep.
  std::string().swap(header_);
  scan_.reset();
  state_ = ReadResponse;
  return true;
}

bool XmlRpcClient::readResponse() {
  switch (body_.read(getfd(), eof_)) {
    case BodyRead::Error:
      if (body_.chunksRefused() == AnswerBody::Refused::Malformed)
        writeError("Fehler in XmlRpcClient::readResponse: fehlerhafte Teile (chunked) in der Antwort.");
      else if (body_.chunksRefused() == AnswerBody::Refused::TooLarge)
        writeError(
            "Fehler in XmlRpcClient::readResponse: Antwort in Teilen ist mehr als die Grenze von %d Bytes.",
            answerLimit_);
      else
        writeError("Fehler in XmlRpcClient::readResponse: Lesefehler (%s).",
                   XmlRpcSocket::errorText().c_str());
      return false;
    case BodyRead::Closed:
      writeError("Fehler in XmlRpcClient::readResponse: Verbindung vor dem Ende der Antwort beendet");
      return false;
    case BodyRead::Partial:
      return true;
    case BodyRead::Complete:
      break;
  }
  writeLog(3, "XmlRpcClient::readResponse (read %d bytes)", static_cast<int>(body_.size()));
  writeLog(5, "response:\n%s", body_.c_str());
  // Idle tells handleEvent that the false below means finished, not failed.
  state_ = Idle;
  return false;
}

namespace {

// The overloads let parseAnswer deliver either a value or its text from the same code.
bool readAnswer(std::string_view xml, int& offset, XmlRpcValue& result) {
  return result.fromXml(xml, offset);
}
bool readAnswer(std::string_view xml, int& offset, std::string& text) {
  return XmlRpcValue::xmlToText(xml, offset, text);
}

bool readBinaryAnswer(const std::string& bytes, int& offset, XmlRpcValue& result) {
  result.fromBinary(bytes, offset);
  return result.valid();
}
bool readBinaryAnswer(const std::string& bytes, int& offset, std::string& text) {
  XmlRpcValue value;
  // Binary data has no direct way to text here: it is decoded into a value first, and text keeps
  // its old content if that fails.
  if (!readBinaryAnswer(bytes, offset, value)) return false;
  text = value.toText();
  return true;
}

}  // namespace

bool XmlRpcClient::parseResponse(XmlRpcValue& result) {
  return parseAnswer(result);
}

template <class Out>
bool XmlRpcClient::parseAnswer(Out& result) {
  // A view into body_, so body_ may be cleared only after the last use of response.
  const std::string_view response = body_.view();
  int offset = 0;
  if (binary_) {
    const bool ok = readBinaryAnswer(std::string(response), offset, result);
    body_.clear();
    return ok;
  }
  if (!skipPastTag("<methodResponse>", response, offset)) {
    writeError("Fehler in XmlRpcClient::parseResponse: falsche Antwort - kein methodResponse. Antwort:\n%s",
               body_.c_str());
    return false;
  }
  // The assignment in the condition marks a fault as soon as its tag is found. A readable fault
  // still returns true with its value in result, so success alone does not mean that the method
  // succeeded.
  if ((tagFollows("<params>", response, offset) && tagFollows("<param>", response, offset)) ||
      (tagFollows("<fault>", response, offset) && (isFault_ = true))) {
    if (readAnswer(response, offset, result)) {
      body_.clear();
      return true;
    }
    writeError("Fehler in XmlRpcClient::parseResponse: falscher Wert in der Antwort. Antwort:\n%s",
               body_.c_str());
    body_.clear();
    return false;
  }
  writeError("Fehler in XmlRpcClient::parseResponse: falsche Antwort - weder param noch fault. Antwort:\n%s",
             body_.c_str());
  body_.clear();
  return false;
}

}  // namespace XmlRpc
