#pragma once
// One HTTP GET over plain TCP or TLS; the answer comes back whole, status
// line, header and body as the server sent them. One object per request.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class ChttpsRequest {
 public:
  // Texts that Get answers in place of an answer.
  static constexpr const char* kInvalidSocket = "*ERROR - Invalid Socket";
  static constexpr const char* kSendingData = "*ERROR - Sending Data";

  // Waits: connect and each handshake wait, each send wait, each receive wait.
  static constexpr int kConnectTimeoutMs = 30000;
  static constexpr int kSendTimeoutMs = 4000;
  static constexpr int kReceiveTimeoutMs = 6000;
  // Answers are read to this size at most.
  static constexpr std::size_t kMaxAnswer = 16u << 20;

  ChttpsRequest();
  virtual ~ChttpsRequest();

  // url: "http://", "https://" (any case) or no scheme; port 0 leaves it to
  // the URL or the scheme. A new zero-terminated text that the caller
  // releases with free(): the answer or one of the error texts. Null when
  // the URL's length is outside 8 to 2048 characters or it holds a control
  // character (nothing is sent).
  char* Get(const char* url, int port);
  // The same as an owned string that may hold zero bytes.
  std::optional<std::string> Fetch(const std::string& url, int port);

  // A flag that ends every wait of the request at once while it is set.
  void setCancel(const std::atomic<bool>* flag) { cancel_ = flag; }

  // The parts of the last request (for callers and tests).
  const std::string& host() const { return host_; }
  std::uint16_t port() const { return port_; }
  bool secure() const { return secure_; }
  const std::string& requestText() const { return request_; }

 private:
  bool parseUrl(const std::string& url, int port);

  std::string localHost_;
  std::string host_;
  std::uint16_t port_ = 0;
  bool secure_ = false;
  bool portValid_ = true;
  std::string request_;
  const std::atomic<bool>* cancel_ = nullptr;
};
