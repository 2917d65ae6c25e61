/*
 * Checks how a module's new address reaches its channels, and how composite dialogs cut their
 * parts and store IP data. moduleWith builds a bare module whose own address is "OLD", the call
 * under test alters it in place, and addresses reads the channel addresses back in list order for
 * comparison. The tests share no state, since each one builds its own modules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "configurator/hardware/core/CompositeModules.h"
#include "configurator/hardware/core/ModuleAddressChange.h"

namespace hardware {
namespace {

model::TPSModul moduleWith(const std::vector<std::string>& addresses, std::uint32_t id = 6051,
                           int sys = 6000) {
  model::TPSModul m;
  m.ModID = id;
  m.SysID = static_cast<std::uint16_t>(sys);
  m.AdrS = "OLD";
  for (const std::string& a : addresses) {
    auto d = std::make_unique<model::TDevice>();
    d->AdrS = a;
    m.DeviceList.push_back(std::move(d));
  }
  return m;
}

std::vector<std::string> addresses(const model::TPSModul& m) {
  std::vector<std::string> out;
  for (const auto& d : m.DeviceList) out.push_back(d->AdrS);
  return out;
}

TEST(ModuleAddressChange, DevicesFollowTheRule) {
  struct Case {
    DeviceAddressRule rule;
    std::vector<std::string> before, after;
  };
  // Suffix keeps at most three characters after the colon and writes "?" where there was no colon;
  // the old prefix is not compared, so "X:" becomes "NEW:". Position numbers by place in the list,
  // so the third channel gets 3 without having had a number. Plain drops the suffix.
  const Case cases[] = {
      {DeviceAddressRule::Suffix,
       {"OLD:12", "OLD", "OLD:12345", "X:"},
       {"NEW:12", "NEW:?", "NEW:123", "NEW:"}},
      {DeviceAddressRule::Position, {"OLD:1", "OLD:2", "OLD"}, {"NEW:1", "NEW:2", "NEW:3"}},
      {DeviceAddressRule::Plain, {"OLD:1", "OLD"}, {"NEW", "NEW"}},
  };
  for (const Case& c : cases) {
    model::TPSModul m = moduleWith(c.before);
    ASSERT_TRUE(ChangeDeviceAddresses(m, "NEW", c.rule));
    EXPECT_EQ(addresses(m), c.after);
    EXPECT_EQ(m.AdrS, "NEW");
    EXPECT_EQ(m.SerNo, "NEW");
  }
}

// Index 16 is the seventeenth channel: "OLD:17" becomes "@NEW:17", while index 15 still gives
// "NEW:16".
TEST(ModuleAddressChange, AtSignFromTheSeventeenthDevice) {
  std::vector<std::string> before;
  for (int i = 1; i <= 32; ++i) before.push_back("OLD:" + std::to_string(i));
  before[20] = "OLD";  // without ":" no "@"
  model::TPSModul m = moduleWith(before, 6320);
  ASSERT_TRUE(ChangeDeviceAddresses(m, "NEW", DeviceAddressRule::AtFrom17));
  EXPECT_EQ(m.DeviceList[15]->AdrS, "NEW:16");
  EXPECT_EQ(m.DeviceList[16]->AdrS, "@NEW:17");
  EXPECT_EQ(m.DeviceList[20]->AdrS, "NEW:?");
  EXPECT_EQ(m.DeviceList[31]->AdrS, "@NEW:32");
}

TEST(ModuleAddressChange, EmptyBlankOrSeparatingEntryChangesNothing) {
  // ";" would split the address's line in the project file.
  for (const std::string entry : {"", "   ", "\t", "abc;d", "LEQ1\r\n2"}) {
    model::TPSModul m = moduleWith({"OLD:1"});
    // SerNo gets a known value first, so a refused entry that still wrote the serial number would
    // show.
    m.SerNo = "S";
    EXPECT_FALSE(ChangeDeviceAddresses(m, entry, DeviceAddressRule::Suffix));
    EXPECT_EQ(m.AdrS, "OLD");
    EXPECT_EQ(m.SerNo, "S");
    EXPECT_EQ(m.DeviceList[0]->AdrS, "OLD:1");
  }
}

// The last index is capped at the channel count minus one: with 15 channels 12..18 becomes 12..14,
// with 13 a single channel is left, and with 12 the part starts past the end and yields no range.
// A range of -1 passes through even without channels.
TEST(CompositeModules, RangesAreClampedToTheDeviceList) {
  const PartRange r{ModuleDialog::BinAktor, 12, 18};
  EXPECT_EQ(ClampPartRange(r, 19)->last, 18);
  const auto cut = ClampPartRange(r, 15);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->first, 12);
  EXPECT_EQ(cut->last, 14);
  EXPECT_EQ(ClampPartRange(r, 13)->last, 12);
  EXPECT_FALSE(ClampPartRange(r, 12));
  EXPECT_FALSE(ClampPartRange(r, 0));
  const auto all = ClampPartRange(PartRange{ModuleDialog::AnalogSensor, -1, -1}, 0);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->first, -1);
}

TEST(CompositeModules, IpPanelStoresAddressAndPort) {
  EXPECT_EQ(ShownIpPort(0), "2150");
  EXPECT_EQ(ShownIpPort(8080), "8080");
  model::TPSModul m = moduleWith({"A:1", "A:2"}, 1001, model::SysIP);
  m.AdrS = "MOD";
  StoreIpPanel(m, "192.168.0.9", "2150");
  EXPECT_EQ(m.IPAdr, "192.168.0.9");
  EXPECT_EQ(m.IPPort, 2150);
  // Each channel takes the module's own address and so loses its ":1" or ":2"; the typed host goes
  // to AdrSOutput.
  for (const auto& d : m.DeviceList) {
    EXPECT_EQ(d->AdrS, "MOD");
    EXPECT_EQ(d->AdrSOutput, "192.168.0.9");
    EXPECT_EQ(d->IPPort, 2150);
  }
  StoreIpPanel(m, "h", "x1");  // no number
  EXPECT_EQ(m.IPPort, 2150);
  // 7 differs from the default 2150, so keeping the old port can be told from falling back to the
  // default.
  m.IPPort = 7;
  StoreIpPanel(m, "h", " ");  // blank keeps the port
  EXPECT_EQ(m.IPPort, 7);
  model::TPSModul other = moduleWith({"A:1"}, 1001, model::SysHomeMatic);
  StoreIpPanel(other, "h", "99");
  EXPECT_EQ(other.IPPort, 99);
  EXPECT_EQ(other.DeviceList[0]->AdrS, "A:1");  // devices only for system 10000
  EXPECT_EQ(other.DeviceList[0]->IPPort, 0);
}

}  // namespace
}  // namespace hardware
