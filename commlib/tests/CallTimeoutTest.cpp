// A peer that takes the connection and never answers holds no export for
// longer than the client's time-outs.
#include <gtest/gtest.h>

#include <chrono>

#include "commlib/CentralCalls.h"
#include "commlib/EngineCalls.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/tests/PeerSupport.h"

TEST(CallTimeout, ASilentPeerCountsAsNoAnswer) {
  XmlRpc::XmlRpcClient::setDefaultTimeouts(300, 300);
  peer::Listener silent;  // connections wait in its backlog, unread
  commlib::TrustedPeers peers;
  char buffer[64] = "keep";
  auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(commlib::comTaskrunner(peers, buffer, 1000, 64, "127.0.0.1", silent.port()), -1);
  EXPECT_EQ(commlib::taskRSetObjValue(11, 1, "1", "127.0.0.1", silent.port()), -2);
  EXPECT_EQ(commlib::deviceList(buffer, 64, 1, "127.0.0.1", silent.port()), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
  EXPECT_STREQ(buffer, "ERROR: no Connection");
  XmlRpc::XmlRpcClient::setDefaultTimeouts(5000, 10000);
}
