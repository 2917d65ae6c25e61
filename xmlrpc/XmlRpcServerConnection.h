#pragma once
// One accepted client of a server: reads a request (HTTP or "Bin"), runs the
// method and writes the answer; kept open between requests as the client
// asks, and requests sent ahead (pipelined) are answered in order. An HTTP
// body comes with a Content-length or in chunks; "Expect: 100-continue" is
// answered at once, and what is not a POST with a body is refused with its
// HTTP status. It deletes itself when it is closed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "xmlrpc/HttpChunked.h"
#include "xmlrpc/XmlRpcFraming.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcSource.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

class XmlRpcServerConnection : public XmlRpcSource {
 public:
  enum State : unsigned char { ReadHeader = 0, ReadRequest = 1, WriteResponse = 2 };

  XmlRpcServerConnection(int fd, XmlRpcServer* server, bool deleteOnClose = false);
  ~XmlRpcServerConnection() override;

  unsigned handleEvent(unsigned eventType) override;

  // Waiting for the client: nothing or part of a request has arrived.
  bool waitingForInput() const { return state_ != WriteResponse; }
  // Between requests, with nothing of the next one yet.
  bool idle() const { return state_ == ReadHeader && header_.empty(); }
  std::int64_t lastInputMs() const { return lastInputMs_; }
  // The IPv4 address of the client (host order), 0 when unknown.
  void setPeerAddress(std::uint32_t address) { peerAddress_ = address; }
  std::uint32_t peerAddress() const { return peerAddress_; }
  // When the server closes the connection unless it moves on: the idle
  // time after the last request, or the request time after its first byte
  // (or after the answer was begun).
  std::int64_t deadline(const XmlRpcServer::Limits& limits) const {
    return idle() ? lastInputMs_ + limits.idleMs : phaseStartMs_ + limits.requestMs;
  }

 protected:
  virtual void executeRequest();

  bool readHeader();
  bool readRequest();
  bool readChunkedRequest();
  // Room in the request for the chunks read so far, counted against the
  // server's bound first; false when the bound refuses it.
  bool roomForChunks();
  // Refuses a header whose framing is broken or missing (400, 405, 411);
  // false when it did.
  bool checkFraming();
  bool writeResponse();
  // Answers the HTTP status and closes the connection; no method runs.
  bool refuse(int status, const char* reason, const std::string& extraLine = {});

  // Method name and parameters of the request; an empty name when the
  // request cannot be read.
  std::string readCall(XmlRpcValue& params);
  bool runMethod(const std::string& name, XmlRpcValue& params, XmlRpcValue& result);
  bool runMulticall(const std::string& name, XmlRpcValue& params, XmlRpcValue& result);
  void generateResponse(const XmlRpcValue& result);
  void generateFault(const std::string& message, int code);

 private:
  XmlRpcServer* server_;
  State state_ = ReadHeader;
  std::string header_;
  int contentLength_ = 0;
  std::string request_;
  std::string ahead_;  // bytes behind the request: the start of the next one
  std::string response_;
  std::unique_ptr<http::ChunkedBody> chunks_;  // while a chunked body is read
  std::string raw_;                            // its bytes as read
  int bytesWritten_ = 0;
  bool keepAlive_ = true;
  bool binary_ = false;             // this request came "Bin"-framed
  bool checkQueueOnClose_ = false;  // an answer may be unread at the client's close
  bool breached_ = false;           // a bound was broken; close without an answer
  http::HeaderScan scan_{true};     // kept across reads so a slow header is scanned once
  std::int64_t lastInputMs_ = 0;
  std::int64_t phaseStartMs_ = 0;
  std::size_t reservedBody_ = 0;  // the request's room, counted against the server's total bound
  std::uint32_t peerAddress_ = 0;
  void releaseRequest();
};

}  // namespace XmlRpc
