/*
 * Passes each table row through shellyMessageText(), which joins topic and payload into one text,
 * and then through parseShellyMessage(), comparing the events in order. A second test hands the
 * parser texts made by hand, to pin down length limits and odd remainders. Both work in memory,
 * without network or child processes.
 */
#include <gtest/gtest.h>

#include "links/shelly/ShellyMessage.h"
#include "links/shelly/tests/ShellyCases.h"

namespace links::shelly {
namespace {

// Returns the second topic segment: "shellies/shelly1-AB12/relay/0" gives "shelly1-AB12".
std::string idOf(const std::string& topic) {
  const std::size_t a = topic.find('/') + 1;
  return topic.substr(a, topic.find('/', a) - a);
}

TEST(ShellyMessageTest, EveryRuleOfTheTopicTable) {
  for (const auto& c : shellytest::shellyCases()) {
    SCOPED_TRACE(c.topic + " " + c.payload);
    const auto events = parseShellyMessage(shellyMessageText(c.topic, c.payload));
    // Must be fatal, as the loop below indexes c.events by the parser's count.
    ASSERT_EQ(events.size(), c.events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
      const LinkEvent& e = events[i].event;
      const shellytest::Expected& x = c.events[i];
      EXPECT_EQ(e.address, idOf(c.topic));
      EXPECT_EQ(e.key, x.key);
      EXPECT_EQ(e.type, x.type);
      EXPECT_EQ(events[i].always, x.always);
      switch (x.type) {
        case 'I':
          EXPECT_EQ(e.intValue, std::stoi(x.value));
          break;
        case 'F':
          EXPECT_DOUBLE_EQ(e.realValue, std::stod(x.value));
          break;
        default:
          EXPECT_EQ(e.textValue, x.value);
      }
    }
  }
}

TEST(ShellyMessageTest, TextKeepsPrintableBytesOnlyAndIsBounded) {
  // The "shellies" prefix is dropped and the payload follows the topic without a separator.
  EXPECT_EQ(shellyMessageText("shellies/a1/relay/0", "o\r\nn\x01"), "/a1/relay/0on");
  EXPECT_EQ(shellyMessageText("shellies/a1/status", std::string(5000, 'x')).size(), 4095u);
  EXPECT_EQ(shellyMessageText("shellies", "x"), "");
  // A number text too long to read gives no event; an unreadable
  // temperature remainder still gives one.
  EXPECT_TRUE(parseShellyMessage("/dev-1/relay/0/power" + std::string(31, '1')).empty());
  const auto t = parseShellyMessage("/dev-1/temperature" + std::string(31, '1') + "/x");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].event.key, "temperature/");
  EXPECT_EQ(t[0].event.type, 'I');
  EXPECT_EQ(t[0].event.intValue, 0);
  const auto o = parseShellyMessage("/dev-1/overtemperature1/x");
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].event.key, "overtemperature/");
  EXPECT_TRUE(parseShellyMessage("/dev-1/overtemperature_x/1").empty());
  // A device id longer than 63 characters is dropped.
  EXPECT_TRUE(parseShellyMessage("/" + std::string(64, 'd') + "/relay/0on").empty());
  // Together with the line above this fixes the limit exactly: 63 passes, 64 does not.
  EXPECT_EQ(parseShellyMessage("/" + std::string(63, 'd') + "/relay/0on").size(), 1u);
}

}  // namespace
}  // namespace links::shelly
