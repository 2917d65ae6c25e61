/*
 * Decides whether a caller's IPv4 address belongs to a peer recorded for a role. Adding a peer
 * resolves its host text once and notes whether it is this machine; checking a caller uses only
 * these stored results. The maps are guarded by one mutex, and lookups run before it is taken, so
 * a slow name server does not hold up the check.
 */
#include "commlib/TrustedPeers.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace commlib {

bool TrustedPeers::isLoopback(std::uint32_t address) {
  // The top byte decides: 0x7F000001 >> 24 is 127.
  return (address >> 24) == 127;
}

std::vector<std::uint32_t> TrustedPeers::resolve(const std::string& host) {
  std::vector<std::uint32_t> out;
  if (host.empty()) return out;
  in_addr numeric{};
  if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
    out.push_back(ntohl(numeric.s_addr));
    return out;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Fixing the socket type keeps getaddrinfo from listing an address once per type; the find below
  // drops remaining duplicates.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return out;
  for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
    std::uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
    if (std::find(out.begin(), out.end(), address) == out.end()) out.push_back(address);
  }
  ::freeaddrinfo(list);
  return out;
}

bool TrustedPeers::isThisMachine(std::uint32_t address) {
  if (isLoopback(address)) return true;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  // An interface may have no address, and other families must not be read as sockaddr_in.
  for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next)
    if (a->ifa_addr != nullptr && a->ifa_addr->sa_family == AF_INET)
      found = ntohl(reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr) == address;
  ::freeifaddrs(list);
  return found;
}

void TrustedPeers::add(Role role, const std::string& host, int port) {
  Entry entry;
  entry.addresses = resolve(host);
  for (std::uint32_t address : entry.addresses)
    entry.thisMachine = entry.thisMachine || isThisMachine(address);
  std::lock_guard<std::mutex> lock(mutex_);
  // A host that no longer resolves loses its earlier entry; otherwise the new addresses replace
  // the old ones under the same host text and port.
  if (entry.addresses.empty())
    peers_[role].erase({host, port});
  else
    peers_[role][{host, port}] = std::move(entry);
}

void TrustedPeers::remove(Role role, const std::string& host, int port) {
  std::lock_guard<std::mutex> lock(mutex_);
  peers_[role].erase({host, port});
}

void TrustedPeers::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& map : peers_) map.clear();
}

bool TrustedPeers::accepts(Role role, const Caller& caller) const {
  // A call over loopback, or one whose source is the address it came in
  // on, comes from this machine.
  const bool fromThisMachine = isLoopback(caller.peer) || (caller.peer != 0 && caller.peer == caller.local);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [key, entry] : peers_[role]) {
    if (fromThisMachine && entry.thisMachine) return true;
    if (std::find(entry.addresses.begin(), entry.addresses.end(), caller.peer) != entry.addresses.end())
      return true;
  }
  return false;
}

}  // namespace commlib
