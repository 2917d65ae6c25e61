/*
 * Checks how the connection form prepares the list of own addresses and how its input reaches the
 * configuration.
 */
#include "visuclient/core/ConnectForm.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectForm, OwnAddressIsCheckedOrAdded) {
  visu::TConfig c;
  c.IPAdrOwn = "10.0.0.9";
  c.IPPortOwn = 0;
  // The configured address is missing from the host's list, so it is appended and checked; port 0
  // becomes 3100.
  auto list = visu::ListHostAddresses(c, {"127.0.0.1", "192.168.1.4"});
  EXPECT_EQ(list, (std::vector<visu::HostAddress>{
                      {"127.0.0.1", false}, {"192.168.1.4", false}, {"10.0.0.9", true}}));
  EXPECT_EQ(c.IPPortOwn, 3100);

  c.IPAdrCent = "localhost";
  list = visu::ListHostAddresses(c, {"192.168.1.4"});
  EXPECT_EQ(c.IPAdrOwn, "localhost");
  // Once the central is no longer "localhost", the own address "localhost" is dropped, and the
  // only host address is checked.
  c.IPAdrCent = "192.168.1.2";
  list = visu::ListHostAddresses(c, {"192.168.1.4"});
  EXPECT_EQ(c.IPAdrOwn, "");
  EXPECT_EQ(list, (std::vector<visu::HostAddress>{{"192.168.1.4", true}}));
}

TEST(ConnectForm, AddressWithPortAndInvalidPorts) {
  visu::TConfig c;
  // The port in the address text, 2111, wins over the port field with 2110.
  visu::ConnectFormInput in{"192.168.1.2:2111", "2110", "3100", {{"192.168.1.4", true}}, true};
  EXPECT_EQ(visu::ApplyConnectForm(in, c), visu::ConnectFormField::None);
  EXPECT_EQ(c.IPAdrCent, "192.168.1.2");
  EXPECT_EQ(c.IPPortCent, 2111);
  EXPECT_EQ(c.IPAdrOwn, "192.168.1.4");
  EXPECT_TRUE(c.AutoConnect);

  visu::TConfig d;
  // An invalid port returns its field, and AutoConnect stays false although the input asks for it.
  EXPECT_EQ(visu::ApplyConnectForm({"h", "21x", "3100", {}, true}, d), visu::ConnectFormField::CentralPort);
  EXPECT_EQ(visu::ApplyConnectForm({"h", "2110", "", {}, true}, d), visu::ConnectFormField::OwnPort);
  EXPECT_FALSE(d.AutoConnect);
}

}  // namespace
