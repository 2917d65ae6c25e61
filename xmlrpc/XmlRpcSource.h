#pragma once
// Base class of everything that owns a socket and is driven by a dispatcher.

namespace XmlRpc {

class XmlRpcSource {
 public:
  // Event bits of handleEvent and of the dispatcher's masks.
  enum EventBits : unsigned { ReadableEvent = 1, WritableEvent = 2, Exception = 4 };

  explicit XmlRpcSource(int fd = -1, bool deleteOnClose = false);
  // Closes the socket (never deletes: delete-on-close is cleared first).
  virtual ~XmlRpcSource();

  XmlRpcSource(const XmlRpcSource&) = delete;
  XmlRpcSource& operator=(const XmlRpcSource&) = delete;

  int getfd() const { return fd_; }
  void setfd(int fd) { fd_ = fd; }

  bool getKeepOpen() const { return keepOpen_; }
  // Keep the socket open when the dispatcher stops watching this source.
  void setKeepOpen(bool keepOpen = true) { keepOpen_ = keepOpen; }

  // Closes the socket; a delete-on-close source then deletes itself and must
  // not be touched afterwards.
  virtual void close();
  // Handles one event bit; returns the bits still wanted (0: stop watching).
  virtual unsigned handleEvent(unsigned eventType) = 0;
  // Bits watched in addition to those the source was registered with.
  virtual unsigned extraEventMask() { return 0; }

 private:
  int fd_;
  bool deleteOnClose_;
  bool keepOpen_ = false;
};

}  // namespace XmlRpc
