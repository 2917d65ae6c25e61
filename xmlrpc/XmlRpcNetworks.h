#pragma once
// The IPv4 networks a server takes calls from, as "address/prefix" texts.
#include <cstdint>
#include <string>
#include <vector>

namespace XmlRpc {

class AcceptedNetworks {
 public:
  // Loopback, the private networks and link-local.
  AcceptedNetworks();

  // Replaces the list; false (and the list unchanged) when an entry is not
  // "a.b.c.d/n" or "a.b.c.d".
  bool set(const std::vector<std::string>& networks);
  // Address in host byte order.
  bool contains(std::uint32_t address) const;

 private:
  struct Network {
    std::uint32_t address;
    std::uint32_t mask;
  };
  std::vector<Network> networks_;
};

}  // namespace XmlRpc
