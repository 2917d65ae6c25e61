/*
 * Checks which IPv4 addresses the server takes connections from. The first tests ask an address
 * list directly, without sockets; the last runs a server whose list leaves out its own loopback
 * client. That list is set before the thread starts, because afterwards only the thread may touch
 * the server.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include "xmlrpc/XmlRpcNetworks.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/tests/PeerSupport.h"

using namespace XmlRpc;

namespace {

std::uint32_t ip(const char* text) {
  in_addr a{};
  inet_pton(AF_INET, text, &a);
  return ntohl(a.s_addr);
}

}  // namespace

TEST(ServerNetworks, DefaultTakesLoopbackPrivateAndLinkLocalOnly) {
  AcceptedNetworks networks;
  for (const char* accepted : {"127.0.0.1", "127.200.1.1", "10.1.2.3", "172.16.0.1", "172.31.255.255",
                               "192.168.178.20", "169.254.10.10"})
    EXPECT_TRUE(networks.contains(ip(accepted))) << accepted;
  for (const char* refused :
       {"8.8.8.8", "172.32.0.1", "172.15.255.255", "192.169.0.1", "11.0.0.1", "0.0.0.0"})
    EXPECT_FALSE(networks.contains(ip(refused))) << refused;
}

TEST(ServerNetworks, SettingReplacesTheListOrRefusesAMalformedOne) {
  AcceptedNetworks networks;
  ASSERT_TRUE(networks.set({"192.0.2.0/24", "198.51.100.7"}));
  EXPECT_TRUE(networks.contains(ip("192.0.2.99")));
  EXPECT_TRUE(networks.contains(ip("198.51.100.7")));
  EXPECT_FALSE(networks.contains(ip("198.51.100.8")));
  EXPECT_FALSE(networks.contains(ip("127.0.0.1")));
  for (const char* bad : {"192.0.2.0/33", "192.0.2/24", "host/8", "10.0.0.0/", "10.0.0.0/-1", ""})
    EXPECT_FALSE(networks.set({"10.0.0.0/8", bad})) << bad;
  EXPECT_TRUE(networks.contains(ip("192.0.2.1")));  // unchanged
  ASSERT_TRUE(networks.set({"0.0.0.0/0"}));
  EXPECT_TRUE(networks.contains(ip("8.8.8.8")));
}

TEST(ServerNetworks, ConnectionFromAnotherNetworkIsClosedUnanswered) {
  peer::ErrorCapture errors;
  XmlRpcServer server;
  server.enableIntrospection(true);
  ASSERT_TRUE(server.setAcceptedNetworks({"10.0.0.0/8"}));
  peer::ServerThread thread(server);
  ASSERT_GT(thread.start(), 0);
  peer::RawSocket socket(thread.port());
  // The result is not asserted, since the server may close the connection before the request is
  // out.
  socket.send(peer::httpPost(peer::methodCall("system.listMethods")));
  EXPECT_TRUE(socket.closedByPeer());
  EXPECT_TRUE(errors.contains(
      "XmlRpcServer::acceptConnection: Verbindung von 127.0.0.1 abgewiesen (kein zugelassenes Netz)."));
}
