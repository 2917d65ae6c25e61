/*
 * Registers hosts by role, host text and port, then asks whether a caller, given as sender address
 * and own address, is accepted for a role. Acceptance looks at addresses only, while the port
 * tells registrations of one host apart.
 */
#include "commlib/TrustedPeers.h"

#include <gtest/gtest.h>

using commlib::Caller;
using commlib::TrustedPeers;

namespace {

constexpr std::uint32_t ip(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(c) << 8 | static_cast<std::uint32_t>(d);
}

}  // namespace

TEST(TrustedPeers, AcceptsOnlyTheRegisteredSendersOfEachRole) {
  struct Case {
    const char* name;
    const char* host;  // registered as engine; null for none
    Caller caller;
    bool engine;  // accepted as engine
  };
  const Caller loopback{ip(127, 0, 0, 1), ip(127, 0, 0, 1)};
  // For a local engine, a sender equal to the own address counts as this machine, as does any of
  // the loopback addresses tried. The ending ".invalid" is reserved, so that name should not
  // resolve anywhere.
  const Case cases[] = {
      {"nothing registered", nullptr, loopback, false},
      {"same loopback address", "127.0.0.1", loopback, true},
      {"localhost and another loopback address", "localhost", {ip(127, 0, 0, 5), ip(127, 0, 0, 1)}, true},
      {"a remote engine", "10.1.2.3", {ip(10, 1, 2, 3), ip(10, 1, 2, 1)}, true},
      {"another remote host", "10.1.2.3", {ip(10, 1, 2, 4), ip(10, 1, 2, 1)}, false},
      {"loopback is not the remote engine", "10.1.2.3", loopback, false},
      {"this machine through its own address", "127.0.0.1", {ip(10, 1, 2, 1), ip(10, 1, 2, 1)}, true},
      {"a remote host to a local engine", "127.0.0.1", {ip(10, 9, 9, 9), ip(10, 1, 2, 1)}, false},
      {"a host text that does not resolve", "no-such-host.invalid", loopback, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrustedPeers peers;
    if (c.host) peers.add(TrustedPeers::Engine, c.host, 2110);
    EXPECT_EQ(peers.accepts(TrustedPeers::Engine, c.caller), c.engine);
    // Being registered as engine must not open the other role.
    EXPECT_FALSE(peers.accepts(TrustedPeers::DeviceSource, c.caller));
  }
}

TEST(TrustedPeers, RemovingOneRegistrationKeepsTheOthersOfTheSameHost) {
  TrustedPeers peers;
  const Caller central{ip(192, 168, 1, 20), ip(192, 168, 1, 5)};
  peers.add(TrustedPeers::DeviceSource, "192.168.1.20", 2001);
  peers.add(TrustedPeers::DeviceSource, "192.168.1.20", 2010);
  // The other registration, on port 2010, must keep the host accepted until it is removed too.
  peers.remove(TrustedPeers::DeviceSource, "192.168.1.20", 2001);
  EXPECT_TRUE(peers.accepts(TrustedPeers::DeviceSource, central));
  peers.remove(TrustedPeers::DeviceSource, "192.168.1.20", 2010);
  EXPECT_FALSE(peers.accepts(TrustedPeers::DeviceSource, central));
}
