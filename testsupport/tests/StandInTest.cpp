/*
 * Runs a recording script as a child and checks what it answers and what it recorded. Calls with
 * known parameters go out first, then takeCalls() fetches the records, which are compared by type
 * name and by value. A second fetch shows that the first one emptied the list.
 */
#include "testsupport/StandIn.h"

#include <gtest/gtest.h>

using testsupport::params;
using XmlRpc::XmlRpcValue;

namespace {

// A record's parameters as "type:text" entries.
std::vector<std::string> types(const XmlRpcValue& record) {
  std::vector<std::string> out;
  const XmlRpcValue& ps = record[1];
  // Takes element 0, the type name, of each [type, value] pair; the values are left out.
  for (int i = 0; i < ps.size(); ++i) out.push_back(static_cast<const std::string&>(ps[i][0]));
  return out;
}

}  // namespace

TEST(StandIn, RecordsEveryCallWithTheXmlRpcTypesAndHandsThemOverOnce) {
  testsupport::StandIn standIn("testsupport/tests/RecordingStandIn.py", {"60"});
  ASSERT_TRUE(standIn.running());
  XmlRpcValue array;
  array.ensureArray(1);
  array[0] = 1;
  XmlRpcValue strukt;
  strukt["k"] = "v";
  XmlRpcValue binary(std::vector<char>{'a', 'b'});
  struct tm when {};
  // tm_year counts from 1900 and months start at 0, but days start at 1, so the day can't be left
  // at zero.
  when.tm_year = 126;
  when.tm_mday = 1;
  EXPECT_EQ(static_cast<int>(standIn.call(
                "note", params({7, true, 2.5, "Text", array, strukt, binary, XmlRpcValue(when)}))),
            1);
  EXPECT_EQ(static_cast<int>(standIn.call("add", params({2, 3}))), 5);
  EXPECT_FALSE(standIn.call("unknown").valid()) << "a fault answers an invalid value";

  XmlRpcValue calls = standIn.takeCalls();
  // Three calls were made, but the one that answered a fault is not among the records.
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(static_cast<std::string&>(calls[0][0]), "note");
  EXPECT_EQ(types(calls[0]), (std::vector<std::string>{"int", "boolean", "double", "string", "array",
                                                       "struct", "base64", "dateTime.iso8601"}));
  // Reads as: first call, its parameters, the first of them, its value.
  EXPECT_EQ(static_cast<int>(calls[0][1][0][1]), 7);
  EXPECT_EQ(static_cast<std::string&>(calls[0][1][3][1]), "Text");
  EXPECT_EQ(static_cast<std::string&>(calls[1][0]), "add");
  EXPECT_EQ(types(calls[1]), (std::vector<std::string>{"int", "int"}));
  EXPECT_EQ(standIn.takeCalls().size(), 0) << "handed over once";
}

TEST(StandIn, AScriptThatSaysNoPortIsNotRunning) {
  // The script does not exist, so no "PORT " line comes; the 10 s are just the upper limit of the
  // wait.
  testsupport::StandIn standIn("testsupport/tests/NoSuchStandIn.py", {}, {}, std::chrono::seconds(10));
  EXPECT_FALSE(standIn.running());
}
