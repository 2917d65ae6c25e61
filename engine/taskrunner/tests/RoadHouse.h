#pragma once
// A house of switches and lights in the form OVCompile writes: switch k
// reports on "LEQ<2000000+k>:1", its macro sets light k to its own value,
// and light k is an output on "LEQ<3000000+k>:1". Every device sits on the
// central's bus `bus`, which is also the central's port.
#include <string>

#include "xmlrpc/XmlRpcServer.h"

namespace engine::testing {

struct RoadHouse {
  int pairs = 500;   // two devices each
  int shellies = 0;  // objects of Shelly devices "shelly<k>", key "relay", after the pairs
  int bus = 2001;
  std::string central = "127.0.0.1";
};

// The scrambled bytes of the file; the engine's server takes a free port.
std::string makeRoadHouse(const RoadHouse& house);

std::string switchAddress(int pair);
std::string lightAddress(int pair);
std::string shellyAddress(int k);
// The object of Shelly k in a house of `pairs` pairs.
inline int shellyObject(int pairs, int k) {
  return 2 * pairs + k;
}
// The pair of a light's address; -1 for none of this house.
int pairOfLight(const std::string& address, int pairs);

// The central listens on a port that can also be a bus (1931 to 9999): the
// first of that range, from a random start, that it can bind and keep.
bool listenAsCentral(XmlRpc::XmlRpcServer& central);
// The "event" id that names the bus.
std::string eventIdOfBus(int bus);

}  // namespace engine::testing
