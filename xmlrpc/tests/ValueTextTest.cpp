/*
 * Pins the text form of XmlRpcValue, and checks that two ways of getting it from XML agree. Values
 * built in code are compared with literal texts through toText. XML samples, good and bad, then go
 * both through fromXml followed by toText and through xmlToText directly. The first route is the
 * reference: success flag, offset and text must match, so no expected texts are listed for those
 * samples.
 */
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
  // Writing index 1 of an unset value makes a two-element array; element 0 stays unset and prints
  // as nil.
  gap[1] = 1;
  XmlRpcValue emptyArray, emptyStruct;
  emptyArray.ensureArray(0);
  // Access alone creates the member, so this struct has one unset member and prints as [k:nil].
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

// The text read straight from XML is the text of the value read from it:
// members in name order, the first of equal names, an array cut at a bad
// element; a failed read leaves text and offset as they were.
TEST(ValueText, ReadFromXmlAsTheValueGivesIt) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<value><array><data>";
  // The large struct lists TYPE, ADDRESS, TYPE, CHILDREN, P, so its text cannot simply follow the
  // input: it must come out as [ADDRESS:"X1",CHILDREN:{"X1:0","X1:1"},P:[a:[],b:2],TYPE:"HM"],
  // with the second TYPE dropped.
  const std::string cases[] = {
      "<value><boolean>1</boolean></value>",
      "<value><i4>-3</i4></value>",
      "<value><int>7</int></value>",
      "<value><double>1.25</double></value>",
      "<value><string>a&lt;b&amp;\"q\"\n</string></value>",
      "<value>bare<![CDATA[<raw>]]>text</value>",
      "<value></value>",
      "<value><dateTime.iso8601>20240305T07:08:09</dateTime.iso8601></value>",
      "<value><base64>AB8=</base64></value>",
      "<value><struct><member><name>TYPE</name><value>HM</value></member>"
      "<member><name>ADDRESS</name><value>X1</value></member>"
      "<member><name>TYPE</name><value>second</value></member>"
      "<member><name>CHILDREN</name><value><array><data><value>X1:0</value><value>X1:1</value>"
      "</data></array></value></member>"
      "<member><name>P</name><value><struct><member><name>b</name><value><i4>2</i4></value></member>"
      "<member><name>a</name><value><struct></struct></value></member></struct></value></member>"
      "</struct></value>",
      "<value><array><data><value><i4>1</i4></value><value><i4>x</i4></value><value><i4>3</i4></value>"
      "</data></array></value>",
      "<value><array><data></data></array></value>",
      "<value><struct><member><name>a</name><value><i4>1</i4></value></member>"
      "<member><name>b</name><value><i4>bad</i4></value></member></struct></value>",
      "<value><array><data><value><struct><member><name>a</name><value><boolean>2</boolean></value>"
      "</member></struct></value></data></array></value>",
      "<value><array><data><value><string>cut",
      "<param>",
      deep,
  };
  for (const std::string& xml : cases) {
    // The deep sample alone is 200 times 20, or 4000, characters, so the trace is shortened.
    SCOPED_TRACE(xml.substr(0, 80));
    int treeOffset = 0;
    XmlRpcValue value;
    const bool treeOk = value.fromXml(xml, treeOffset);
    int textOffset = 0;
    // Text already present shows that xmlToText appends on success and takes back partial output
    // on failure.
    std::string text = "before:";
    const bool textOk = XmlRpcValue::xmlToText(xml, textOffset, text);
    EXPECT_EQ(textOk, treeOk);
    EXPECT_EQ(textOffset, treeOffset);
    EXPECT_EQ(text, treeOk ? "before:" + value.toText() : "before:");
  }
}
