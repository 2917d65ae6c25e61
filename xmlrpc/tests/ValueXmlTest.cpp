/*
 * Pins how XmlRpcValue is written to and read from XML. Literal tables fix the exact output of
 * toXml and the forms fromXml accepts, with toText showing what was read. Further tests follow the
 * offset that fromXml takes by reference: success moves it behind the value, failure leaves it
 * where it was, and this lets a caller read values one after another. The rest covers cut,
 * misplaced and deeply nested input, and round trips through XML and the binary form.
 */
#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/XmlRpcValue.h"

using XmlRpc::XmlRpcValue;

namespace {

// Takes calendar numbers and converts them to the struct tm convention of years since 1900 and
// months from 0: 2024 and 3 become 124 and 2. Fields not set here, such as tm_isdst, stay 0.
struct tm dateTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// Gives n repeatable bytes that depend only on their index, so a shorter block is a prefix of a
// longer one. Values wrap at 256: index 37 gives 259, stored as 3.
XmlRpcValue bytes(std::size_t n) {
  XmlRpcValue::BinaryData data(n);
  for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<char>(i * 7);
  return XmlRpcValue(data);
}

// A tree holding every type, nested.
XmlRpcValue everyType() {
  XmlRpcValue v;
  v["bool"] = true;
  v["int"] = -42;
  v["double"] = 2.5;
  v["string"] = "a<b>&'\"";
  v["empty"] = "";
  v["time"] = XmlRpcValue(dateTime(2024, 3, 15, 10, 20, 30));
  v["bytes"] = bytes(60);
  v["list"][0] = 1;
  v["list"][1]["x&y"] = "nested";
  v["list"][2].ensureArray(0);
  v["list"][3]["s"]["t"] = false;
  return v;
}

}  // namespace

TEST(ValueXml, WritesEachTypeByteExact) {
  XmlRpcValue array;
  array[0] = 1;
  array[1] = "two";
  XmlRpcValue st;
  st["b"] = 2;
  // Set after "b" but written before it, since members come out in name order. The third name
  // shows that names are escaped like string text.
  st["a"] = "x";
  st["x&y"] = true;
  // An unset value writes nothing, not even an empty value element. Strings are written without a
  // string tag. The bytes "abcd" show the padding: "abc" becomes YWJj and the single byte left
  // over becomes ZA==.
  struct Case {
    XmlRpcValue value;
    std::string xml;
  } cases[] = {
      {XmlRpcValue(), ""},
      {XmlRpcValue(true), "<value><boolean>1</boolean></value>"},
      {XmlRpcValue(false), "<value><boolean>0</boolean></value>"},
      {XmlRpcValue(7), "<value><i4>7</i4></value>"},
      {XmlRpcValue(-2147483647 - 1), "<value><i4>-2147483648</i4></value>"},
      {XmlRpcValue(2.5), "<value><double>2.500000</double></value>"},
      {XmlRpcValue(-0.125), "<value><double>-0.125000</double></value>"},
      {XmlRpcValue("<a&b>"), "<value>&lt;a&amp;b&gt;</value>"},
      {XmlRpcValue("'q\""), "<value>&apos;q&quot;</value>"},
      {XmlRpcValue(""), "<value></value>"},
      {XmlRpcValue(dateTime(2024, 3, 5, 7, 8, 9)),
       "<value><dateTime.iso8601>20240305T07:08:09</dateTime.iso8601></value>"},
      {XmlRpcValue(XmlRpcValue::BinaryData{'a', 'b', 'c', 'd'}), "<value><base64>YWJjZA==</base64></value>"},
      {array, "<value><array><data><value><i4>1</i4></value><value>two</value></data></array></value>"},
      {st,
       "<value><struct><member><name>a</name><value>x</value></member>"
       "<member><name>b</name><value><i4>2</i4></value></member>"
       "<member><name>x&amp;y</name><value><boolean>1</boolean></value></member>"
       "</struct></value>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.toXml(), c.xml);
}

TEST(ValueXml, LargeDoublesAreWrittenInFull) {
  // With six decimals this number takes 301 digits, a point and 6 more digits, 308 characters in
  // all, so a small fixed buffer could not hold it.
  std::string xml = XmlRpcValue(1e300).toXml();
  int offset = 0;
  XmlRpcValue back;
  ASSERT_TRUE(back.fromXml(xml, offset));
  // Exact comparison is fair here, because the digits written in full identify one double.
  EXPECT_EQ(static_cast<double>(back), 1e300);
}

TEST(ValueXml, Base64BreaksLinesAfterEvery72Characters) {
  // Cuts the fixed tags off both ends and leaves the base64 text with its line breaks.
  auto text = [](std::size_t n) {
    std::string xml = bytes(n).toXml();
    const std::string open = "<value><base64>", close = "</base64></value>";
    return xml.substr(open.size(), xml.size() - open.size() - close.size());
  };
  // Three bytes make four characters, so 54 bytes fill 72 characters and a line break makes 73. 55
  // bytes add a padded group: 76 characters and one break, 77. 108 bytes give 144 characters and
  // two breaks, 146. 53 bytes also reach 72 characters, but the last group is padded and no break
  // follows it.
  std::string b54 = text(54), b55 = text(55), b108 = text(108), b53 = text(53);
  EXPECT_EQ(b54.size(), 73u);
  EXPECT_EQ(b54[72], '\n');
  EXPECT_EQ(b55.size(), 77u);
  EXPECT_EQ(b55.substr(0, 73), b54);
  EXPECT_EQ(b55.substr(75), "==");
  EXPECT_EQ(b108.size(), 146u);
  EXPECT_EQ(b108[145], '\n');
  EXPECT_EQ(b53.find('\n'), std::string::npos);
  EXPECT_EQ(text(0), "");
}

TEST(ValueXml, ReadsEachForm) {
  // Numbers may have leading space and a plus sign, and reading stops at the first character that
  // does not fit: "12abc" gives 12. Named entities are decoded while &#65; stays as written. In
  // "YW Jj ZA" the spaces are skipped, YWJj gives 616263 and the two characters left add no byte.
  // A member without a name is stored under the empty name.
  struct Case {
    std::string xml;
    std::string text;  // expected text form
  } cases[] = {
      {"<value>abc</value>", "\"abc\""},
      {"<value></value>", "\"\""},
      {"<value>  </value>", "\"  \""},
      {"<value> x </value>", "\" x \""},
      {"<value><string>a&amp;b</string></value>", "\"a&b\""},
      {"<value><string></string></value>", "\"\""},
      {"<value>a&#65;&lt;</value>", "\"a&#65;<\""},
      {"<value><int>-3</int></value>", "-3"},
      {"<value><i4>-3</i4></value>", "-3"},
      {"<value><i4> +12</i4></value>", "12"},
      {"<value><i4>12abc</i4></value>", "12"},
      {"<value><boolean>1</boolean></value>", "true"},
      {"<value><boolean>0</boolean></value>", "false"},
      {"<value><double>2.5</double></value>", "2.500000"},
      {"<value><double>-1e3</double></value>", "-1000.000000"},
      {"<value><dateTime.iso8601>20240315T10:20:30</dateTime.iso8601></value>", "20240315T10:20:30"},
      {"<value><base64>YWJj\r\nZA==</base64></value>", "x61626364"},
      {"<value><base64>YW Jj ZA</base64></value>", "x616263"},  // partial group: nothing
      {"<value><base64></base64></value>", "x"},
      {"<value><array><data></data></array></value>", "{}"},
      {"  <value>\n<array>\n<data>\n<value><i4>1</i4></value>\n<value>b</value>\n</data>\n</array>\n</value>",
       "{1,\"b\"}"},
      {"<value><struct></struct></value>", "[]"},
      {"<value><struct><member><name>a</name><value><i4>1</i4></value></member>"
       "<member><name>a</name><value><i4>2</i4></value></member></struct></value>",
       "[a:1]"},  // the first of two equal names wins
      {"<value><struct>\n<member>\n<name>x&amp;y</name>\n<value>v</value>\n</member>\n</struct></value>",
       "[x&y:\"v\"]"},
      {"<value><struct><member><value><i4>1</i4></value></member></struct></value>", "[:1]"},
      // No closing tag: the read still succeeds.
      {"<value><i4>12", "12"},
      {"<value><array><data><value><i4>1</i4></value>", "{1}"},
      // An element that cannot be read ends the array.
      {"<value><array><data><value><i4>1</i4></value><value><i4>x</i4></value></data></array></value>",
       "{1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    int offset = 0;
    XmlRpcValue v;
    ASSERT_TRUE(v.fromXml(c.xml, offset));
    EXPECT_EQ(v.toText(), c.text);
    // A successful read must move forward, or a caller reading values in a loop would stay on the
    // same one.
    EXPECT_GT(offset, 0);
    EXPECT_LE(static_cast<std::size_t>(offset), c.xml.size());
  }
}

TEST(ValueXml, CdataSectionsAreStringText) {
  // Sections may stand next to plain text or each other, and the pieces are joined in order.
  // Entities are decoded outside a section but kept as written inside it.
  struct Case {
    std::string xml;
    std::string text;
  } cases[] = {
      {"<value><![CDATA[a<b & c]]></value>", "a<b & c"},
      {"<value><string><![CDATA[a<b & c]]></string></value>", "a<b & c"},
      {"<value> <![CDATA[x]]></value>", " x"},
      {"<value><string>&lt;<![CDATA[&amp;]]>&gt;</string></value>", "<&amp;>"},  // no decoding inside
      {"<value><![CDATA[]]></value>", ""},
      {"<value><![CDATA[1]]><![CDATA[2]]></value>", "12"},
      {"<value><![CDATA[</value>]]></value>", "</value>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    int offset = 0;
    XmlRpcValue v;
    ASSERT_TRUE(v.fromXml(c.xml, offset));
    ASSERT_EQ(v.getType(), XmlRpcValue::TypeString);
    EXPECT_EQ(static_cast<std::string>(v), c.text);
    // The sample with a closing value tag inside its section matters most here: a reader that
    // stopped at the first such tag would end too early.
    EXPECT_EQ(static_cast<std::size_t>(offset), c.xml.size());
  }
  // An unclosed section is no value.
  const std::string open = "<value><![CDATA[abc</value>";
  int offset = 0;
  XmlRpcValue v;
  EXPECT_FALSE(v.fromXml(open, offset));
  EXPECT_EQ(offset, 0);
  // A CDATA string inside a struct, as the RPC libraries of home-automation
  // peers send it.
  const std::string member =
      "<value><struct><member><name>NAME</name><value><![CDATA[Tür & Tor <1>]]></value></member>"
      "<member><name>N</name><value><i4>2</i4></value></member></struct></value>";
  offset = 0;
  ASSERT_TRUE(v.fromXml(member, offset));
  EXPECT_EQ(static_cast<std::string>(v["NAME"]), "Tür & Tor <1>");
  EXPECT_EQ(static_cast<int>(v["N"]), 2);
}

TEST(ValueXml, DateTimeFromXmlPassesThroughTheBinaryForm) {
  const std::string xml = "<value><dateTime.iso8601>20240315T10:20:30</dateTime.iso8601></value>";
  int offset = 0;
  XmlRpcValue fromXml;
  ASSERT_TRUE(fromXml.fromXml(xml, offset));
  // The fields must be the calendar numbers from the XML, not shifted by a time zone.
  const struct tm& t = fromXml;
  EXPECT_EQ(t.tm_year, 2024 - 1900);
  EXPECT_EQ(t.tm_mon, 3 - 1);
  // Code 5 and the UTC seconds of 2024-03-15 10:20:30 (1710498030).
  const std::string bytes = fromXml.toBinary();
  // The explicit length of 8 is needed because the text starts with zero bytes. Both numbers have
  // their high byte first: 65 F4 20 EE is 1710498030.
  ASSERT_EQ(bytes, std::string("\0\0\0\x05\x65\xF4\x20\xEE", 8));
  offset = 0;
  XmlRpcValue back;
  ASSERT_TRUE(back.fromBinary(bytes, offset));
  EXPECT_EQ(back.toXml(), xml);
  EXPECT_EQ(back.toText(), "20240315T10:20:30");
  // In a request's parameter array the value keeps its place.
  XmlRpcValue params;
  // The date stands between two other values, so reading too many or too few bytes for it would
  // spoil the 3 that follows.
  params[0] = "a";
  params[1] = fromXml;
  params[2] = 3;
  offset = 0;
  XmlRpcValue paramsBack;
  ASSERT_TRUE(paramsBack.fromBinary(params.toBinary(), offset));
  EXPECT_EQ(paramsBack.toXml(), params.toXml());
}

TEST(ValueXml, ReadMovesBehindTheValueElement) {
  const std::string xml = "<param><value><i4>5</i4></value></param><value>next</value>";
  // Skips the 7 characters of the opening param tag; a read has to start at the value element or
  // at white space before it.
  int offset = 7;
  XmlRpcValue v(xml, offset);
  EXPECT_EQ(static_cast<int>(v), 5);
  EXPECT_EQ(xml.substr(offset), "</param><value>next</value>");
  // The closing param tag is 8 characters long. The constructor moves the offset just as fromXml
  // does, so the second read starts where this leaves it.
  offset += 8;
  XmlRpcValue next(xml, offset);
  EXPECT_EQ(static_cast<std::string>(next), "next");
  EXPECT_EQ(static_cast<std::size_t>(offset), xml.size());
}

TEST(ValueXml, BadInputFailsAndKeepsThePosition) {
  // Some of these are close to accepted forms: a missing closing tag is allowed after an i4 number
  // but not after a date or base64 text, and an array must have its data element even when it is
  // empty.
  const char* cases[] = {
      "",
      "abc",
      "<valu",
      "<value",
      "<Value><i4>1</i4></Value>",
      "<values><i4>1</i4></values>",
      "<value>",  // string without a following '<'
      "<value>abc",
      "<value><boolean>2</boolean></value>",
      "<value><boolean>-1</boolean></value>",
      "<value><boolean>x</boolean></value>",
      "<value><i4>x</i4></value>",
      "<value><i4></i4></value>",
      "<value><i4>99999999999</i4></value>",  // beyond 32 bits
      "<value><int>-2147483649</int></value>",
      "<value><double>abc</double></value>",
      "<value><double></double></value>",
      "<value><dateTime.iso8601>2024-03-15</dateTime.iso8601></value>",
      "<value><dateTime.iso8601>20240315T10:20</dateTime.iso8601></value>",
      "<value><dateTime.iso8601>20240315T10:20:30",
      "<value><base64>YWJj",
      "<value><array><value><i4>1</i4></value></array></value>",  // no <data>
      "<value><array></array></value>",
      "<value><struct><member><name>a</name><value><i4>x</i4></value></member></struct></value>",
      "<value><struct><member><name>a</name></member></struct></value>",
      "<value><struct><member><name>a</name><value><i4>1</i4></value></member>"
      "<member><name>b</name></member></struct></value>",
      "<value><nil/></value>",
      "<value><i8>5</i8></value>",
      "<value><i4",
      "<value><double>",
      "<value><array><data/></array></value>",
  };
  for (const char* xml : cases) {
    SCOPED_TRACE(xml);
    // The two spaces give two valid starting points. After a failure the offset must equal the one
    // passed in, not 0 and not the position behind the skipped spaces.
    const std::string text = std::string("  ") + xml;
    for (int start : {0, 2}) {
      int offset = start;
      // Starting with a valid 7 shows that a failed read also clears the old value.
      XmlRpcValue v(7);
      EXPECT_FALSE(v.fromXml(text, offset));
      EXPECT_EQ(offset, start);
      EXPECT_FALSE(v.valid());
    }
  }
}

TEST(ValueXml, PositionOutsideTheTextFails) {
  // The text has 16 characters, so 16 is the position just behind its end, and 17 and 1000 lie
  // beyond it.
  const std::string xml = "<value>a</value>";
  for (int offset : {-1, 16, 17, 1000}) {
    int at = offset;
    XmlRpcValue v;
    EXPECT_FALSE(v.fromXml(xml, at));
    EXPECT_EQ(at, offset);
  }
}

TEST(ValueXml, EveryPrefixOfATreeIsReadSafely) {
  // Each cut of a valid tree either fails, leaving the position, or reads
  // something without leaving the text.
  const std::string xml = everyType().toXml();
  // Runs from the empty text up to and including the whole tree, so cuts fall inside tags,
  // entities, numbers and base64 groups.
  for (std::size_t cut = 0; cut <= xml.size(); ++cut) {
    const std::string prefix = xml.substr(0, cut);
    int offset = 0;
    XmlRpcValue v;
    bool ok = v.fromXml(prefix, offset);
    // Both results are allowed, since some cut texts still read: "<value><i4>12" gives 12.
    if (ok)
      EXPECT_LE(static_cast<std::size_t>(offset), prefix.size());
    else
      EXPECT_EQ(offset, 0);
  }
}

TEST(ValueXml, RoundTripKeepsTheTree) {
  const XmlRpcValue original = everyType();
  const std::string xml = original.toXml();
  int offset = 0;
  XmlRpcValue back;
  ASSERT_TRUE(back.fromXml(xml, offset));
  EXPECT_EQ(static_cast<std::size_t>(offset), xml.size());
  // Equal XML covers the whole tree at once; the checks below look at what was stored, which equal
  // XML alone does not show.
  EXPECT_EQ(back.toXml(), xml);
  EXPECT_TRUE(back["list"][1].hasMember("x&y"));  // member names are decoded
  EXPECT_EQ(back["bytes"].size(), 60);
  const struct tm& t = back["time"];
  EXPECT_EQ(t.tm_year, 2024 - 1900);
  EXPECT_EQ(t.tm_mon, 3 - 1);
  // The reader marks daylight saving as unknown with -1, whereas dateTime left 0 in the original.
  // The XML does not carry this field, so the comparison above cannot see it.
  EXPECT_EQ(t.tm_isdst, -1);
}

TEST(ValueXml, DeepNestingIsRefused) {
  // Wraps one number in the given count of arrays, with each tag closed, so depth is the one thing
  // that can make the read fail.
  auto nested = [](int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<value><array><data>";
    xml += "<value><i4>1</i4></value>";
    for (int i = 0; i < depth; ++i) xml += "</data></array></value>";
    return xml;
  };
  int offset = 0;
  XmlRpcValue v;
  // Together with the refusal below this places the limit somewhere from 100 up to 100000 levels;
  // the exact number is not fixed here.
  EXPECT_TRUE(v.fromXml(nested(100), offset));
  // A hostile depth neither overflows the stack nor reads as a value.
  offset = 0;
  EXPECT_FALSE(v.fromXml(nested(100000), offset));
  EXPECT_EQ(offset, 0);
}
