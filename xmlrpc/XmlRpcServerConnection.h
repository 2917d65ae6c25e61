#pragma once
// One accepted client of a server: reads a request (HTTP or "Bin"), runs the
// method and writes the answer; kept open between requests as the client
// asks. It deletes itself when it is closed.
#include <cstddef>
#include <string>

#include "xmlrpc/XmlRpcFraming.h"
#include "xmlrpc/XmlRpcSource.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

class XmlRpcServer;

class XmlRpcServerConnection : public XmlRpcSource {
 public:
  enum State : unsigned char { ReadHeader = 0, ReadRequest = 1, WriteResponse = 2 };

  XmlRpcServerConnection(int fd, XmlRpcServer* server, bool deleteOnClose = false);
  ~XmlRpcServerConnection() override;

  unsigned handleEvent(unsigned eventType) override;

 protected:
  virtual void executeRequest();

  bool readHeader();
  bool readRequest();
  bool writeResponse();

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
  std::string response_;
  int bytesWritten_ = 0;
  bool keepAlive_ = true;
  bool binary_ = false;
  bool breached_ = false;  // a bound was broken; close without an answer
  http::HeaderScan scan_;  // kept across reads so a slow header is scanned once
};

}  // namespace XmlRpc
