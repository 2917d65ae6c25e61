/*
 * Parses "address/prefix" texts into pairs of masked address and mask in host byte order, against
 * which a caller's address is then tested.
 */
#include "xmlrpc/XmlRpcNetworks.h"

#include <arpa/inet.h>
#include <cstdlib>

namespace XmlRpc {

AcceptedNetworks::AcceptedNetworks() {
  set({"127.0.0.0/8", "10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16", "169.254.0.0/16"});
}

bool AcceptedNetworks::set(const std::vector<std::string>& networks) {
  std::vector<Network> parsed;
  for (const std::string& text : networks) {
    std::size_t slash = text.find('/');
    std::string address = text.substr(0, slash);
    int prefix = 32;
    if (slash != std::string::npos) {
      std::string digits = text.substr(slash + 1);
      if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
      prefix = std::atoi(digits.c_str());
      if (prefix > 32) return false;
    }
    in_addr parsedAddress{};
    if (::inet_pton(AF_INET, address.c_str(), &parsedAddress) != 1) return false;
    // Prefix 0 is split off because shifting a 32-bit value by 32 is undefined; its mask 0 matches
    // every address. Prefix 12 gives 0xFFF00000.
    std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
    parsed.push_back({ntohl(parsedAddress.s_addr) & mask, mask});
  }
  networks_ = std::move(parsed);
  return true;
}

bool AcceptedNetworks::contains(std::uint32_t address) const {
  for (const Network& n : networks_)
    if ((address & n.mask) == n.address) return true;
  return false;
}

}  // namespace XmlRpc
