#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/XmlRpcValue.h"

using XmlRpc::XmlRpcValue;

TEST(ValueText, WritesEachType) {
  struct tm t {};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 3 - 1;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  XmlRpcValue st;
  st["b"] = 2;
  st["a"] = "x\ny";
  XmlRpcValue array;
  array[0] = 1;
  array[1] = "s";
  array[2][0] = false;
  XmlRpcValue gap;
  gap[1] = 1;
  XmlRpcValue emptyArray, emptyStruct;
  emptyArray.ensureArray(0);
  emptyStruct["k"];
  struct Case {
    XmlRpcValue value;
    std::string text;
  } cases[] = {
      {XmlRpcValue(), "nil"},
      {XmlRpcValue(true), "true"},
      {XmlRpcValue(false), "false"},
      {XmlRpcValue(-17), "-17"},
      {XmlRpcValue(2.5), "2.500000"},
      {XmlRpcValue(t), "20240305T07:08:09"},
      {XmlRpcValue("say \"hi\"\\ \r\n"), "\"say \\\"hi\\\"\\\\ \\x0d\\x0a\""},
      {XmlRpcValue(std::string("ab\0cd", 5)), "\"ab\""},
      {XmlRpcValue(""), "\"\""},
      {XmlRpcValue(XmlRpcValue::BinaryData{'\x00', '\x1f', '\xab'}), "x001FAB"},
      {XmlRpcValue(XmlRpcValue::BinaryData{}), "x"},
      {array, "{1,\"s\",{false}}"},
      {gap, "{nil,1}"},
      {emptyArray, "{}"},
      {emptyStruct, "[k:nil]"},
      {st, "[a:\"x\\x0ay\",b:2]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.toText(), c.text);
}
