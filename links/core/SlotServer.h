#pragma once
// The device-side TCP server of the LAN interface programs: a fixed number
// of client slots watched with poll on one thread, callbacks for connect,
// data and disconnect, and one slot per peer address (a device that
// connects again keeps only its newest connection; the take-over is logged
// once a minute per address).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/LineThrottle.h"
#include "xmlrpc/XmlRpcNetworks.h"

namespace links {

class SlotHandler {
 public:
  virtual ~SlotHandler() = default;
  virtual void onConnect(int slot, const std::string& address) = 0;
  virtual void onData(int slot, const char* bytes, int count) = 0;
  virtual void onDisconnect(int slot) = 0;
  // Time-bound work (connections that outstay their time), on the server
  // thread before each wait: the milliseconds until the next call is due,
  // -1 when none is.
  virtual int onTick() { return -1; }
};

struct SlotServerOptions {
  std::string bindAddress = "0.0.0.0";
  int port = 0;  // 0 picks a free port
  int slots = 6;
  int blockSize = 256;
  int backlog = 5;
  XmlRpc::AcceptedNetworks networks;  // peers outside are refused
};

class SlotServer {
 public:
  // Result codes of open() and run().
  static constexpr int kOk = 1;
  static constexpr int kSocketFailed = -102;
  static constexpr int kBindFailed = -103;
  static constexpr int kListenFailed = -105;
  static constexpr int kPollFailed = -107;

  using LogLine = std::function<void(const std::string& line)>;

  SlotServer();
  ~SlotServer();
  SlotServer(const SlotServer&) = delete;
  SlotServer& operator=(const SlotServer&) = delete;

  // Console lines of the server (new peers, refusals); default: stdout.
  // Each kind of line is throttled (LineThrottle).
  void setLog(LogLine log) { lines_.setSink(std::move(log)); }
  // A line of the handler, throttled by its kind with the server's own
  // lines; on the server thread (from a callback) only.
  void log(const std::string& kind, const std::string& line) { lines_.write(kind, line); }

  // Opens the listening socket; after run() has returned, open() may be
  // called again (the old sockets are closed first).
  int open(const SlotServerOptions& options);
  int port() const { return port_; }
  // Serves until stop(); kOk then, kPollFailed on a poll error. Closes every
  // socket before it returns.
  int run(SlotHandler& handler);
  // From any thread: run() returns at its next wake-up.
  void stop();

  // From any thread; false when the slot is free or the send failed.
  bool send(int slot, const void* bytes, std::size_t count);
  // Closes the slot's connection (from a callback too); on-disconnect follows.
  void drop(int slot);
  int usedSlots() const;
  std::string peerAddress(int slot) const;

 private:
  struct Slot {
    int fd = -1;
    std::string address;
    bool dropRequested = false;
  };

  void acceptOne(SlotHandler& handler);
  void readSlot(int slot, SlotHandler& handler);
  void closeSlot(int slot, SlotHandler* handler);
  void noteTakeover(const std::string& address);
  void closeEverything();

  SlotServerOptions options_;
  platform::LineThrottle lines_;
  int listenFd_ = -1;
  int wakeRead_ = -1, wakeWrite_ = -1;
  int port_ = -1;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;  // slots_ fds and addresses
  std::vector<Slot> slots_;
  std::vector<char> block_;
  std::map<std::string, std::int64_t> takeoverLogged_;  // address, when its last take-over was logged
};

}  // namespace links
