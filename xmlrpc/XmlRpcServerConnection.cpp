#include "xmlrpc/XmlRpcServerConnection.h"

#include <algorithm>
#include <climits>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string_view>

#include "xmlrpc/CLocaleNumbers.h"
#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcFraming.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

namespace {

constexpr char Multicall[] = "system.multicall";

// A multicall longer than the server allows: the whole request is answered
// with a fault.
struct MulticallTooLong {
  int entries;
};

// A request or an answer of this size leaves many freed blocks behind
// (the values of a long multicall); they go back to the system at once.
constexpr std::size_t kTrimAfterBytes = 256 * 1024;

// An answer of at most this size that left whole in the pass it was made
// has gone out at once (it fits a first send window); a client that closes
// after it has read it.
constexpr std::size_t kUncheckedAnswerBytes = 8 * 1024;

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// A parameter nested deeper than the value reader takes.
struct NestingTooDeep {};

// A caller's text inside a fault: entities read once, bytes that XML
// cannot carry written as "\xNN", and at most 256 characters.
std::string faultText(const std::string& raw) {
  constexpr std::size_t kMax = 256;
  static constexpr char hex[] = "0123456789ABCDEF";
  const std::string text = decodeEntities(raw);
  std::string out;
  for (unsigned char c : text) {
    if (out.size() >= kMax) {
      out += "...";
      break;
    }
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

XmlRpcValue faultValue(int code, const std::string& message) {
  XmlRpcValue fault;
  fault["faultCode"] = code;
  fault["faultString"] = XmlRpcValue(message);
  return fault;
}

}  // namespace

XmlRpcServerConnection::XmlRpcServerConnection(int fd, XmlRpcServer* server, bool deleteOnClose)
    : XmlRpcSource(fd, deleteOnClose), server_(server) {
  writeLog(2, "XmlRpcServerConnection: new socket %d.", fd);
  lastInputMs_ = phaseStartMs_ = monotonicMs();
}

XmlRpcServerConnection::~XmlRpcServerConnection() {
  writeLog(4, "XmlRpcServerConnection dtor.");
  releaseRequest();
  server_->removeConnection(this);
}

void XmlRpcServerConnection::releaseRequest() {
  server_->releaseBody(reservedBody_);
  reservedBody_ = 0;
  // The buffers go back at once; a kept-open connection holds nothing.
  std::string().swap(header_);
  std::string().swap(request_);
  std::string().swap(raw_);
  chunks_.reset();
}

unsigned XmlRpcServerConnection::handleEvent(unsigned) {
  writeLog(5, "XmlRpcServerConnection: handleEvent.");
  for (;;) {
    const std::size_t before = header_.size() + request_.size() + raw_.size();
    const bool wasIdle = idle();
    bool ok = true;
    if (state_ == ReadHeader) ok = readHeader();
    if (ok && state_ == ReadRequest) ok = chunks_ ? readChunkedRequest() : readRequest();
    const std::int64_t now = monotonicMs();
    if (header_.size() + request_.size() + raw_.size() != before || state_ == WriteResponse)
      lastInputMs_ = now;
    if (wasIdle && !idle()) phaseStartMs_ = now;
    bool answered = false;
    if (ok && state_ == WriteResponse) {
      ok = writeResponse();
      answered = ok && state_ == ReadHeader;
    }
    if (!ok) return 0;
    // A request sent ahead with this one is taken at once: no further
    // readable event may come for it.
    if (!answered || header_.empty()) return state_ == WriteResponse ? WritableEvent : ReadableEvent;
  }
}

bool XmlRpcServerConnection::refuse(int status, const char* reason, const std::string& extraLine) {
  response_ = http::refusalResponse(status, reason, extraLine);
  bytesWritten_ = 0;
  keepAlive_ = false;
  std::string().swap(header_);
  scan_.reset();
  phaseStartMs_ = monotonicMs();
  state_ = WriteResponse;
  return true;
}

bool XmlRpcServerConnection::readHeader() {
  const XmlRpcServer::Limits& limits = server_->limits();
  bool eof = false;
  std::size_t cap = static_cast<std::size_t>(limits.headerBytes) + 1;
  if (!XmlRpcSocket::nbRead(getfd(), header_, eof, cap)) {
    if (!header_.empty())
      server_->errors().error("XmlRpcServerConnection::readHeader: Lesefehler im Kopf (%s).",
                              XmlRpcSocket::errorText().c_str());
    return false;
  }
  writeLog(4, "XmlRpcServerConnection::readHeader: read %d bytes.", static_cast<int>(header_.size()));

  // The framing is that of this request: "Bin" once its eight bytes are in.
  std::size_t bodyStart = bin::HeaderSize;
  binary_ = bin::startsFrame(header_);
  const std::size_t magicBytes = std::min<std::size_t>(header_.size(), 3);
  const bool maybeBinary = !binary_ && header_.size() < bin::HeaderSize && !header_.empty() &&
                           header_.compare(0, magicBytes, bin::Magic, magicBytes) == 0;
  if (binary_) {
    std::uint32_t length = bin::frameLength(header_);
    if (length > static_cast<std::uint32_t>(limits.bodyBytes)) {
      server_->errors().error(
          "XmlRpcServerConnection::readHeader: Anfrage mit %u Bytes ist mehr als die Grenze von %d Bytes.",
          length, limits.bodyBytes);
      return false;
    }
    contentLength_ = static_cast<int>(length);
    keepAlive_ = true;
    if (eof) checkQueueOnClose_ = true;
  } else {
    if (maybeBinary || !scan_.scan(header_)) {
      if (header_.size() > static_cast<std::size_t>(limits.headerBytes)) {
        server_->errors().error("XmlRpcServerConnection::readHeader: Kopf mit mehr als %d Bytes.",
                                limits.headerBytes);
        return false;
      }
      if (!eof) return true;
      writeLog(4, "XmlRpcServerConnection::readHeader: EOF");
      if (!header_.empty()) {
        server_->errors().error(
            "XmlRpcServerConnection::readHeader: Verbindung vor dem Ende des Kopfes beendet");
      } else if (!checkQueueOnClose_ || XmlRpcSocket::allAcknowledged(getfd())) {
        // The client has closed between requests and holds every answer:
        // nothing is left to hand over, and the closing handshake (the
        // larger part of a call on a new connection) is skipped. Small
        // answers that each went out whole in the pass they were made,
        // before the client's end of input came, are what the client read
        // before it closed; after any other, or an end of input that came
        // with a request, the socket's queue must be empty.
        XmlRpcSocket::resetOnClose(getfd());
      }
      return false;
    }
    if (eof) checkQueueOnClose_ = true;
    bodyStart = scan_.bodyStart();
    if (bodyStart > static_cast<std::size_t>(limits.headerBytes)) {
      server_->errors().error("XmlRpcServerConnection::readHeader: Kopf mit mehr als %d Bytes.",
                              limits.headerBytes);
      return false;
    }
    if (!checkFraming()) return true;  // refused: the answer is set
    const bool chunked = scan_.chunked();
    const bool http10 = scan_.http10();
    keepAlive_ = http10 ? scan_.connectionKeepAlive() : !scan_.connectionClose();
    // A client that waits for leave to send its body gets it now.
    if (!http10 && header_.size() == bodyStart && scan_.expectsContinue()) {
      static const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
      int written = 0;
      XmlRpcSocket::nbWrite(getfd(), proceed, written);
    }
    if (chunked) {
      chunks_ = std::make_unique<http::ChunkedBody>(static_cast<std::size_t>(limits.bodyBytes));
      raw_.assign(header_, bodyStart);
      std::string().swap(header_);
      scan_.reset();
      state_ = ReadRequest;
      return true;
    }
    const long length = scan_.length();
    if (length > limits.bodyBytes) {
      server_->errors().error(
          "XmlRpcServerConnection::readHeader: Content-length %ld ist mehr als die Grenze von %d Bytes.",
          length, limits.bodyBytes);
      return false;
    }
    contentLength_ = static_cast<int>(length);
    writeLog(3, "XmlRpcServerConnection::readHeader: specified content length is %d.", contentLength_);
    writeLog(3, "KeepAlive: %d", keepAlive_);
  }

  if (!server_->growBody(0, static_cast<std::size_t>(contentLength_))) {
    server_->errors().error(
        "XmlRpcServerConnection::readHeader: Anfrage mit %d Bytes abgewiesen: Anfragen belegen schon %zu "
        "Bytes.",
        contentLength_, server_->reservedBodyBytes());
    return false;
  }
  reservedBody_ = static_cast<std::size_t>(contentLength_);
  // Room for the body and the rest of the read that ends it: no second
  // block of twice the size while the last bytes come in.
  request_.reserve(reservedBody_ + 4096);
  request_.assign(header_, bodyStart);
  std::string().swap(header_);
  scan_.reset();
  state_ = ReadRequest;
  return true;
}

bool XmlRpcServerConnection::checkFraming() {
  auto shown = [](std::string_view text) {
    // The caller's word in the line: at most 16 characters, printable.
    std::string out(text.substr(0, 16));
    for (char& c : out)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    return out;
  };
  if (scan_.malformed()) {
    server_->errors().error("XmlRpcServerConnection::readHeader: fehlerhafte Zeile im Kopf.");
    return refuse(400, "Bad Request"), false;
  }
  using Length = http::HeaderScan::Length;
  switch (scan_.lengthState()) {
    case Length::Conflict:
      server_->errors().error(
          "XmlRpcServerConnection::readHeader: verschiedene Content-length im selben Kopf.");
      return refuse(400, "Bad Request"), false;
    case Length::Invalid:
      server_->errors().error("XmlRpcServerConnection::readHeader: falsche Content-length (%s).",
                              shown(scan_.lengthText()).c_str());
      return refuse(400, "Bad Request"), false;
    case Length::Valid:
      if (scan_.chunked()) {
        server_->errors().error(
            "XmlRpcServerConnection::readHeader: Content-length und Transfer-Encoding chunked zugleich.");
        return refuse(400, "Bad Request"), false;
      }
      if (scan_.length() < 1) {
        server_->errors().error("XmlRpcServerConnection::readHeader: falsche Content-length (%ld).",
                                scan_.length());
        return refuse(400, "Bad Request"), false;
      }
      return true;
    case Length::None:
      break;
  }
  if (scan_.chunked()) return true;
  // A request without a body to call with is answered at once: a GET or
  // HEAD with 405, a POST with 411.
  const std::string_view method = http::requestMethod(header_);
  if (method != "POST") {
    server_->errors().error("XmlRpcServerConnection::readHeader: Anfrage \"%s\" ohne Rumpf abgewiesen.",
                            shown(method).c_str());
    return refuse(405, "Method Not Allowed", "Allow: POST"), false;
  }
  server_->errors().error("XmlRpcServerConnection::readHeader: keine Content-length angegeben");
  return refuse(411, "Length Required"), false;
}

bool XmlRpcServerConnection::readRequest() {
  bool eof = false;
  switch (readBody(getfd(), request_, static_cast<std::size_t>(contentLength_), eof)) {
    case BodyRead::Error:
      server_->errors().error("XmlRpcServerConnection::readRequest: Lesefehler (%s).",
                              XmlRpcSocket::errorText().c_str());
      return false;
    case BodyRead::Closed:
      server_->errors().error(
          "XmlRpcServerConnection::readRequest: Verbindung vor dem Ende der Anfrage beendet");
      return false;
    case BodyRead::Partial:
      return true;
    case BodyRead::Complete:
      if (eof) checkQueueOnClose_ = true;
      break;
  }
  writeLog(3, "XmlRpcServerConnection::readRequest read %d bytes.", static_cast<int>(request_.size()));
  // Bytes behind the content length begin the next request.
  if (request_.size() > static_cast<std::size_t>(contentLength_)) {
    ahead_.assign(request_, static_cast<std::size_t>(contentLength_));
    request_.resize(static_cast<std::size_t>(contentLength_));
  }
  state_ = WriteResponse;
  return true;
}

bool XmlRpcServerConnection::roomForChunks() {
  const std::size_t bodyMax = static_cast<std::size_t>(server_->limits().bodyBytes);
  // The chunks in raw_ add at most their bytes, and never pass the body bound.
  const std::size_t upTo = std::min(request_.size() + raw_.size(), bodyMax);
  if (upTo <= request_.capacity()) return true;
  // Half as much again each time, at most the body bound: the room is made
  // exactly, as the string's own growth would double it.
  const std::size_t room = std::max(upTo, std::min(request_.capacity() + request_.capacity() / 2, bodyMax));
  if (!server_->growBody(reservedBody_, room)) return false;
  std::string bigger;
  bigger.reserve(room);
  bigger.append(request_);
  request_.swap(bigger);
  reservedBody_ = room;
  return true;
}

bool XmlRpcServerConnection::readChunkedRequest() {
  bool eof = false;
  if (!XmlRpcSocket::nbRead(getfd(), raw_, eof, raw_.size() + 65536)) {
    server_->errors().error("XmlRpcServerConnection::readRequest: Lesefehler (%s).",
                            XmlRpcSocket::errorText().c_str());
    return false;
  }
  // Every byte the body holds counts against the shared bound before it is taken.
  if (!roomForChunks()) {
    server_->errors().error(
        "XmlRpcServerConnection::readRequest: Anfrage in Teilen mit %zu Bytes abgewiesen: Anfragen belegen "
        "schon %zu Bytes.",
        request_.size() + raw_.size(), server_->reservedBodyBytes());
    return false;
  }
  std::size_t taken = 0;
  const http::ChunkedBody::Status status = chunks_->feed(raw_, taken, request_);
  raw_.erase(0, taken);
  switch (status) {
    case http::ChunkedBody::Status::Malformed:
      server_->errors().error("XmlRpcServerConnection::readRequest: fehlerhafte Teile (chunked) im Rumpf.");
      return refuse(400, "Bad Request");
    case http::ChunkedBody::Status::TooLarge:
      server_->errors().error(
          "XmlRpcServerConnection::readRequest: Anfrage in Teilen ist mehr als die Grenze von %d Bytes.",
          server_->limits().bodyBytes);
      return false;
    case http::ChunkedBody::Status::More:
      if (!eof) return true;
      server_->errors().error(
          "XmlRpcServerConnection::readRequest: Verbindung vor dem Ende der Anfrage beendet");
      return false;
    case http::ChunkedBody::Status::Done:
      if (eof) checkQueueOnClose_ = true;
      break;
  }
  chunks_.reset();
  ahead_ = std::move(raw_);
  std::string().swap(raw_);
  state_ = WriteResponse;
  return true;
}

bool XmlRpcServerConnection::writeResponse() {
  const bool made = response_.empty();
  if (made) {
    const bool large = request_.size() >= kTrimAfterBytes;
    executeRequest();
    releaseRequest();
    if (large) returnFreedMemory();
    phaseStartMs_ = monotonicMs();
    bytesWritten_ = 0;
    if (breached_) return false;
    if (response_.empty()) {
      server_->errors().error("XmlRpcServerConnection::writeResponse: leere Antwort.");
      return false;
    }
  }
  if (!XmlRpcSocket::nbWrite(getfd(), response_, bytesWritten_)) {
    server_->errors().error("XmlRpcServerConnection::writeResponse: Schreibfehler (%s).",
                            XmlRpcSocket::errorText().c_str());
    return false;
  }
  writeLog(3, "XmlRpcServerConnection::writeResponse: wrote %d of %d bytes.", bytesWritten_,
           static_cast<int>(response_.size()));
  // An answer that waited for room, or one larger than a first send
  // window, may still be on its way when the client's end of input comes.
  if (!made || bytesWritten_ != static_cast<int>(response_.size()) ||
      response_.size() > kUncheckedAnswerBytes)
    checkQueueOnClose_ = true;
  if (bytesWritten_ == static_cast<int>(response_.size())) {
    releaseRequest();
    const bool large = response_.size() >= kTrimAfterBytes;
    std::string().swap(response_);
    if (large) returnFreedMemory();
    state_ = ReadHeader;
    lastInputMs_ = monotonicMs();
    header_.swap(ahead_);
    std::string().swap(ahead_);
    return keepAlive_;
  }
  return true;
}

void XmlRpcServerConnection::executeRequest() {
  XmlRpcValue params;
  XmlRpcValue result;
  std::string name;
  const XmlRpcServer::CallerScope caller(*server_, peerAddress_);
  try {
    name = readCall(params);
    writeLog(2, "XmlRpcServerConnection::executeRequest: server calling method '%s'", name.c_str());
    if (runMethod(name, params, result) || runMulticall(name, params, result))
      generateResponse(result);
    else
      generateFault(faultText(name) + ": unknown method name", -1);
  } catch (const XmlRpcException& fault) {
    writeLog(2, "XmlRpcServerConnection::executeRequest: fault %s.", fault.getMessage().c_str());
    generateFault(fault.getMessage(), fault.getCode());
  } catch (const MulticallTooLong& breach) {
    server_->errors().error(
        "XmlRpcServerConnection::executeRequest: system.multicall mit %d Aufrufen, mehr als die Grenze von "
        "%d.",
        breach.entries, server_->limits().multicallEntries);
    generateFault(std::string(Multicall) + ": " + std::to_string(breach.entries) +
                      " calls, more than the limit of " + std::to_string(server_->limits().multicallEntries),
                  -1);
  } catch (const NestingTooDeep&) {
    server_->errors().error(
        "XmlRpcServerConnection::executeRequest: Anfrage tiefer als %d Ebenen verschachtelt.",
        detail::kMaxValueDepth);
    response_.clear();
    breached_ = true;
  } catch (const std::exception& error) {
    server_->errors().error("XmlRpcServerConnection::executeRequest: Methode '%s' fehlgeschlagen: %s",
                            name.c_str(), error.what());
    generateFault(error.what(), -1);
  } catch (...) {
    server_->errors().error(
        "XmlRpcServerConnection::executeRequest: Methode '%s' mit unbekannter Ausnahme fehlgeschlagen",
        name.c_str());
    generateFault("unknown exception", -1);
  }
}

std::string XmlRpcServerConnection::readCall(XmlRpcValue& params) {
  if (binary_) return bin::decodeCall(request_, params);

  int offset = 0;
  std::string name = tagContent("<methodName>", request_, offset);
  if (!name.empty() && skipPastTag("<params>", request_, offset)) {
    int n = 0;
    while (tagFollows("<param>", request_, offset)) {
      XmlRpcValue value;
      bool tooDeep = false;
      if (!value.fromXml(request_, offset, tooDeep) && tooDeep) throw NestingTooDeep{};
      params[n++] = std::move(value);
      tagFollows("</param>", request_, offset);
    }
    tagFollows("</params>", request_, offset);
  }
  return name;
}

bool XmlRpcServerConnection::runMethod(const std::string& name, XmlRpcValue& params, XmlRpcValue& result) {
  XmlRpcServerMethod* method = server_->lookupMethod(name);
  if (method == nullptr) return false;
  method->execute(params, result);
  if (!result.valid()) result = XmlRpcValue(std::string());
  return true;
}

bool XmlRpcServerConnection::runMulticall(const std::string& name, XmlRpcValue& params, XmlRpcValue& result) {
  if (name != Multicall) return false;
  if (params.size() != 1 || params[0].getType() != XmlRpcValue::TypeArray)
    throw XmlRpcException(std::string(Multicall) + ": Invalid argument (expected an array)");

  XmlRpcValue& calls = params[0];
  const int n = calls.size();
  if (n > server_->limits().multicallEntries) throw MulticallTooLong{n};

  result.invalidate();
  result.ensureArray(n);
  for (int i = 0; i < n; ++i) {
    XmlRpcValue& call = calls[i];
    if (call.getType() != XmlRpcValue::TypeStruct || !call.hasMember("methodName") ||
        !call.hasMember("params")) {
      result[i] =
          faultValue(-1, std::string(Multicall) +
                             ": Invalid argument (expected a struct with members methodName and params)");
      continue;
    }
    std::string methodName = static_cast<std::string&>(call["methodName"]);
    XmlRpcValue& callParams = call["params"];
    XmlRpcValue answer;
    answer.ensureArray(1);
    try {
      if (runMethod(methodName, callParams, answer[0]) || runMulticall(methodName, callParams, answer[0]))
        result[i] = std::move(answer);
      else
        result[i] = faultValue(-1, faultText(methodName) + ": unknown method name");
    } catch (const XmlRpcException& fault) {
      result[i] = faultValue(fault.getCode(), fault.getMessage());
    } catch (const MulticallTooLong&) {
      throw;
    } catch (const std::exception& error) {
      server_->errors().error("XmlRpcServerConnection::executeRequest: Methode '%s' fehlgeschlagen: %s",
                              methodName.c_str(), error.what());
      result[i] = faultValue(-1, error.what());
    } catch (...) {
      server_->errors().error(
          "XmlRpcServerConnection::executeRequest: Methode '%s' mit unbekannter Ausnahme fehlgeschlagen",
          methodName.c_str());
      result[i] = faultValue(-1, "unknown exception");
    }
  }
  return true;
}

void XmlRpcServerConnection::generateResponse(const XmlRpcValue& result) {
  if (binary_) {
    response_ = bin::frame(bin::AnswerType, result.toBinary());
    return;
  }
  const bool broken = server_->breakParamLines();
  std::string body = "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>";
  if (broken) body += "\r\n\t";
  body += result.toXml();
  if (broken) body += "\r\n";
  body += "</param></params></methodResponse>\r\n";
  response_ = http::responseHeader(body.size(), !keepAlive_) + body;
  writeLog(5, "XmlRpcServerConnection::generateResponse:\n%s\n", response_.c_str());
}

void XmlRpcServerConnection::generateFault(const std::string& message, int code) {
  XmlRpcValue fault = faultValue(code, message);
  if (binary_) {
    response_ = bin::frame(bin::FaultType, fault.toBinary());
    return;
  }
  std::string body = "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t" + fault.toXml() +
                     "\r\n</fault></methodResponse>\r\n";
  response_ = http::responseHeader(body.size(), !keepAlive_) + body;
}

}  // namespace XmlRpc
