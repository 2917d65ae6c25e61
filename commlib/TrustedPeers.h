#pragma once
// The peers whose calls the callback server takes: the engines that this
// host signed on to (values and instructions) and the centrals, interface
// programs and gateways it registered with (device events). Peers are kept
// by the host text and port the host called; their IPv4 addresses are
// looked up when they are added. All addresses of this machine (loopback and
// its own interface addresses) count as one.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace commlib {

// Who made a call: the peer's and our own address of the connection, in
// host byte order (our own is left 0 for a peer on loopback).
struct Caller {
  std::uint32_t peer = 0;
  std::uint32_t local = 0;
};

class TrustedPeers {
 public:
  enum Role { Engine, DeviceSource };

  void add(Role role, const std::string& host, int port);
  void remove(Role role, const std::string& host, int port);
  void clear();
  bool accepts(Role role, const Caller& caller) const;

  // The IPv4 addresses of a host text (a numeric address or a name).
  static std::vector<std::uint32_t> resolve(const std::string& host);
  static bool isThisMachine(std::uint32_t address);
  // 127.0.0.0/8 (host byte order).
  static bool isLoopback(std::uint32_t address);

 private:
  using Key = std::pair<std::string, int>;
  struct Entry {
    std::vector<std::uint32_t> addresses;
    bool thisMachine = false;
  };

  mutable std::mutex mutex_;
  std::map<Key, Entry> peers_[2];
};

}  // namespace commlib
