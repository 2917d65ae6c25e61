/*
 * Checks how a key and value become telegram text for a device, and how an address splits into
 * unit and device. Each case runs commandsFor, then commandText for every command it returned, and
 * compares the strings in order.
 */
#include <gtest/gtest.h>

#include "links/fhz2000/FhzCommands.h"

namespace links::fhz {
namespace {

using XmlRpc::XmlRpcValue;

// A key may give several telegrams (FHTKOFFER gives two) or none, so the result is a list, empty
// for an unknown key or a value of the wrong type.
std::vector<std::string> texts(const std::string& key, XmlRpcValue value, const std::string& device) {
  std::vector<std::string> out;
  for (const FhzCommand& c : commandsFor(key, value)) out.push_back(commandText(c, device));
  return out;
}

TEST(FhzCommandsTest, EveryKeyGivesItsTelegrams) {
  struct Case {
    const char* key;
    XmlRpcValue value;
    std::vector<std::string> texts;
  } cases[] = {
      {"ISTATE", 1, {"fs12340111"}},
      {"ISTATE", 0, {"fs12340100"}},
      {"SHUTSTATE", 5, {"fs12340111"}},
      {"FS20", 17, {"fs12340111"}},
      {"FS20", 0x1101, {"fs1234011101"}},
      {"ILEVEL", 8, {"fs12340108"}},
      {"STOP", 0, {"fs12340112"}},
      {"PRESS", 1, {"fs12340111"}},
      {"PRESS", 20, {"fs12340114"}},
      {"FHTMODE", 1, {"fh1234013E0001"}},
      {"FHTKOFFER", 0x1234, {"fh1234013F0012", "fh123401400034"}},
      {"FHTCMD", 0x4129, {"fh12340141 0029"}},
      {"SETPOINT", 21.5, {"fh12340141002B"}},
      {"SETPOINT", 21, {}},
      {"FS20", 17.0, {}},
      {"FS20", "17", {}},
      {"UNKNOWN", 1, {}},
  };
  // SETPOINT counts in half degrees: 21.5 becomes 43, sent as 2B, while the integer 21 gives
  // nothing.
  for (Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> want;
    for (std::string t : c.texts) {
      // Blanks in the table only separate digits for the reader, so they are removed from the copy
      // before comparing.
      t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
      want.push_back(t);
    }
    EXPECT_EQ(texts(c.key, c.value, "123401"), want);
  }
  // A five-digit device gives an empty text, not a shortened telegram.
  XmlRpcValue v = 17;
  EXPECT_EQ(commandText(commandsFor("FS20", v)[0], "12345"), "");
}

// The first colon splits: "LAN1:12:34" keeps "12:34" as device, and without a colon both parts
// stay empty.
TEST(FhzCommandsTest, AddressNamesAUnitOrEveryUnit) {
  struct Case {
    const char* address;
    const char* unit;
    const char* device;
  } cases[] = {
      {"LAN1:123401", "LAN1", "123401"},
      {":123401", "", "123401"},
      {"123401", "", ""},
      {"LAN1:12:34", "LAN1", "12:34"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const FhzAddress a = splitFhzAddress(c.address);
    EXPECT_EQ(a.unit, c.unit) << c.address;
    EXPECT_EQ(a.device, c.device) << c.address;
  }
}

}  // namespace
}  // namespace links::fhz
