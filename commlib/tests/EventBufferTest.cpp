/*
 * Checks how event records are built from call parameters and how they are collected until the
 * host takes them. Records are joined with a semicolon and handed over in one piece, which empties
 * the buffer. An append that would reach 8000 characters is refused without harming what is
 * stored. Malformed telegram parameters raise an exception instead of giving a record.
 */
#include "commlib/EventBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ValueList.h"
#include "commlib/EventRecords.h"
#include "xmlrpc/XmlRpcException.h"

using commlib::EventBuffer;
using XmlRpc::XmlRpcValue;

namespace {

// The preset text shows whether take() wrote at all, and the '#' at index Limit shows that the
// terminator stayed within the limit.
std::string take(EventBuffer& events, int* result = nullptr) {
  std::vector<char> buffer(EventBuffer::Limit + 16, '#');
  std::strcpy(buffer.data(), "untouched");
  int r = events.take(buffer.data());
  if (result) *result = r;
  EXPECT_EQ(buffer[EventBuffer::Limit], '#');
  return buffer.data();
}

}  // namespace

TEST(EventBuffer, JoinsRecordsAndEmptiesOnTake) {
  EventBuffer events;
  int result = -1;
  EXPECT_EQ(take(events, &result), "untouched");
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(events.append("{a}"));
  EXPECT_TRUE(events.append("{b}"));
  EXPECT_EQ(take(events, &result), "{a};{b}");
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(events.hasText());
}

TEST(EventBuffer, StopsAppendingAtTheLimitAndKeepsWhatItHas) {
  EventBuffer events;
  const std::string first(5000, 'a');
  ASSERT_TRUE(events.append(first));
  // 5000 + ";" + 2999 = 8000 characters: refused, the first record stays.
  EXPECT_FALSE(events.append(std::string(2999, 'b')));
  // 5000 + 1 + 2998 gives 7999, the longest text accepted; even "d" would then add two characters
  // with its separator.
  EXPECT_TRUE(events.append(std::string(2998, 'c')));  // 7999
  EXPECT_FALSE(events.append("d"));
  EXPECT_EQ(take(events), first + ";" + std::string(2998, 'c'));
  // The buffer was just emptied, so no separator counts: 8000 alone is refused, 7999 fits.
  EXPECT_FALSE(events.append(std::string(8000, 'e')));
  EXPECT_TRUE(events.append(std::string(7999, 'e')));
}

TEST(EventRecords, DeviceEventsAndEnoceanTelegrams) {
  EXPECT_EQ(commlib::deviceEventRecord(valueList({"BidCoS-RF", "KEQ0001:1", "PRESS_SHORT", true})),
            "{\"BidCoS-RF\",\"KEQ0001:1\",\"PRESS_SHORT\",true}");
  EXPECT_EQ(commlib::deviceEventRecord(valueList({"a\"b\nc", 1})), "{\"a\\\"b\\x0ac\",1}");
  EXPECT_EQ(commlib::deviceEventRecord(XmlRpcValue()), "{}");

  struct Case {
    XmlRpcValue params;
    std::string record;
  };
  // The low byte of the type decides: 0x100 + 'F' is 326, whose low byte is 70, again 'F'. Doubles
  // get two decimals, and text under 'S' is quoted.
  const Case cases[] = {
      {valueList({"GW", "0180A3F1", "A5", 'S', "abc", 0}), "{GW,0180A3F1,A5,S,\"abc\",0}"},
      {valueList({"GW", "0180A3F1", "F6", 'I', 42, 3}), "{GW,0180A3F1,F6,I,42,3}"},
      {valueList({"GW", "0180A3F1", "D5", 'X', -1, 3}), "{GW,0180A3F1,D5,X,-1,3}"},
      {valueList({"GW", "0180A3F1", "A5", 0x100 + 'F', 21.5, 9}), "{GW,0180A3F1,A5,F,21.50,9}"},
      {valueList({"G\"W", "a\\b", "k\r", 'S', "x\"y\n", 0}), "{G\\\"W,a\\\\b,k\\x0d,S,\"x\\\"y\\x0a\",0}"},
  };
  for (const Case& c : cases) EXPECT_EQ(commlib::enoceanRecord(c.params), c.record);

  const XmlRpcValue wrong[] = {
      valueList({"GW", "dev", "A5", 'S', 5, 0}),    // S wants a string
      valueList({"GW", "dev", "A5", 'F', 5, 0}),    // F wants a double
      valueList({"GW", "dev", "A5", "S", "x", 0}),  // type is an int
      valueList({"GW", "dev", "A5", 'I', 5}),       // too few
      valueList({"GW", "dev", "A5", 0, 5, 0}),      // zero would end the host's text
      XmlRpcValue("GW"),
  };
  for (const XmlRpcValue& p : wrong)
    EXPECT_THROW(commlib::enoceanRecord(p), XmlRpc::XmlRpcException) << p.toText();
}
