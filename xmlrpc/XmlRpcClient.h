#pragma once
// Makes XML-RPC calls, one at a time, to the server named by a URL: HTTP/1.1
// POST, or the compact "Bin" framing for schemes that contain "bin". The
// connection is kept between calls on the same client.
#include <chrono>
#include <functional>
#include <string>

#include "xmlrpc/AnswerBody.h"
#include "xmlrpc/XmlRpcDispatch.h"
#include "xmlrpc/XmlRpcFraming.h"
#include "xmlrpc/XmlRpcSource.h"
#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

class XmlRpcClient : public XmlRpcSource {
 public:
  enum ConnectionState : unsigned char {
    NoConnection = 0,
    WriteRequest = 2,
    ReadHeader = 3,
    ReadResponse = 4,
    Idle = 5,
  };

  explicit XmlRpcClient(const char* url);
  ~XmlRpcClient() override;

  // True when an answer was received and read into result (the fault struct
  // when isFault()); false when the call failed or timed out.
  bool execute(const char* method, const XmlRpcValue& params, XmlRpcValue& result);
  bool isFault() const { return isFault_; }
  // The same call with the answer (or the fault struct) read straight into
  // its text form (XmlRpcValue::toText), without making its values: for
  // long answers that are passed on as text.
  bool executeText(const char* method, const XmlRpcValue& params, std::string& text);
  // The same call with its methodCall body made beforehand by encodeCall,
  // so that one body can go to many servers; the HTTP header is this
  // client's. False at once for the "Bin" framing.
  bool executeEncoded(const std::string& callBody, XmlRpcValue& result);
  // The XML methodCall body that execute sends for method and params.
  static std::string encodeCall(const char* method, const XmlRpcValue& params);

  void close() override;
  unsigned handleEvent(unsigned eventType) override;

  // Bounds, in milliseconds, for making the connection and for the answer
  // once connected; 0 or less waits without limit.
  void setConnectTimeout(int milliseconds) { connectTimeout_ = milliseconds; }
  void setAnswerTimeout(int milliseconds) { answerTimeout_ = milliseconds; }
  int connectTimeout() const { return connectTimeout_; }
  int answerTimeout() const { return answerTimeout_; }
  // The bounds that new clients start with (5000 and 10000 ms).
  static void setDefaultTimeouts(int connectMilliseconds, int answerMilliseconds);
  static int defaultConnectTimeout();
  static int defaultAnswerTimeout();

  // Largest answer body accepted (default 16 MiB); the answer header is
  // bounded to 64 KiB.
  void setAnswerLimit(int bytes) { answerLimit_ = bytes; }
  int answerLimit() const { return answerLimit_; }
  // The announced body length of the last call's answer when it was
  // refused for being above the limit; 0 otherwise.
  int refusedLength() const { return refusedLength_; }

  const std::string& host() const { return host_; }
  int port() const { return port_; }
  const std::string& uri() const { return uri_; }
  const std::string& localPath() const { return localPath_; }
  bool binary() const { return binary_; }
  ConnectionState state() const { return state_; }

 protected:
  virtual bool doConnect();
  virtual bool setupConnection();
  virtual void generateRequest(const char* method, const XmlRpcValue& params);
  virtual std::string generateHeader(const std::string& body);
  virtual bool writeRequest();
  virtual bool readHeader();
  virtual bool readResponse();
  virtual bool parseResponse(XmlRpcValue& result);

 private:
  using Clock = std::chrono::steady_clock;

  void startDeadline(int milliseconds);
  // Whether the request may go once more on a new connection: the kept one
  // ended before any answer, on the call's first attempt.
  bool maySendOnceMore() const;
  bool sendOnceMore();
  void requestFromBody(const std::string& body);
  // One call: makeRequest once the connection is set up, parse on the
  // whole answer.
  bool runCall(const char* method, const std::function<void()>& makeRequest,
               const std::function<bool()>& parse);
  // The answer into a value (Out XmlRpcValue) or its text form (std::string).
  template <class Out>
  bool parseAnswer(Out& result);
  bool peerHasClosed();

  ConnectionState state_ = NoConnection;
  std::string host_;
  std::string localPath_;
  std::string uri_;
  int port_ = 80;

  std::string request_;
  std::string header_;
  http::HeaderScan scan_;
  AnswerBody body_;

  int sendAttempts_ = 0;
  int bytesWritten_ = 0;

  bool executing_ = false;
  bool eof_ = false;
  bool isFault_ = false;
  bool binary_ = false;

  int contentLength_ = 0;
  int answerLimit_ = 16 * 1024 * 1024;
  int refusedLength_ = 0;

  int connectTimeout_;
  int answerTimeout_;
  bool connecting_ = false;  // connect started, not yet writable
  bool hasDeadline_ = false;
  Clock::time_point deadline_;

  XmlRpcDispatch dispatch_;
};

}  // namespace XmlRpc
