/*
 * Pins down the binary form of XmlRpcValue and its reader. A value starts with a four-byte type
 * code, high byte first; strings, binary data, arrays and structs then carry a four-byte length or
 * count. Writing is all or nothing: one part that cannot be written empties the whole result.
 * Reading moves the offset past the value on success; on failure the offset stays and the value
 * ends up invalid. The helpers build raw bytes, dates and a mixed tree, and show bytes as hex
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "xmlrpc/XmlRpcValue.h"

using XmlRpc::XmlRpcValue;

namespace {

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned so that bytes from 0x80 up give a table index from 0 to 15; 0xFE
  // becomes "FE". A signed char could give a negative index.
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// Taking ints keeps zero bytes, and lets values such as 0xff be listed without a narrowing error.
std::string raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// struct tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2. The
// weekday is left at zero.
struct tm utc(int year, int month, int day, int hour, int minute, int second) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// Covers the scalar types plus nesting, a zero byte inside a string and an empty array. 0.375 is a
// short binary fraction, so it survives the reduced mantissa exactly and the trees can be compared
// as text.
XmlRpcValue tree() {
  XmlRpcValue v;
  v["b"] = true;
  v["i"] = -7;
  v["d"] = 0.375;
  v["s"] = std::string("a\0b", 3);
  v["t"] = XmlRpcValue(utc(2024, 3, 15, 10, 20, 30));
  v["x"] = XmlRpcValue(XmlRpcValue::BinaryData{'\x00', '\xff'});
  v["list"][0] = "one";
  v["list"][1]["k"] = 2;
  v["list"][2].ensureArray(0);
  return v;
}

}  // namespace

TEST(ValueBinary, WritesEachTypeByteExact) {
  struct Case {
    XmlRpcValue value;
    std::string bytes;
  } cases[] = {
      {XmlRpcValue(1), "00 00 00 01 00 00 00 01"},
      {XmlRpcValue(-2), "00 00 00 01 FF FF FF FE"},
      {XmlRpcValue(true), "00 00 00 02 01"},
      {XmlRpcValue(false), "00 00 00 02 00"},
      {XmlRpcValue("ab"), "00 00 00 03 00 00 00 02 61 62"},
      {XmlRpcValue(""), "00 00 00 03 00 00 00 00"},
      // 0.75 = 0.75 * 2^0; 0.75 * 2^30 = 0x30000000
      {XmlRpcValue(0.75), "00 00 00 04 30 00 00 00 00 00 00 00"},
      // -3 = -0.75 * 2^2
      {XmlRpcValue(-3.0), "00 00 00 04 D0 00 00 00 00 00 00 02"},
      {XmlRpcValue(0.0), "00 00 00 04 00 00 00 00 00 00 00 00"},
      {XmlRpcValue(utc(1970, 1, 1, 0, 0, 1)), "00 00 00 05 00 00 00 01"},
      {XmlRpcValue(XmlRpcValue::BinaryData{'\x01', '\x02'}), "00 00 00 06 00 00 00 02 01 02"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(c.value.toBinary()), c.bytes);

  XmlRpcValue array;
  array[0] = 1;
  array[1] = true;
  // An array is code 00 00 01 00, the count 2, and then the elements, which bring their own type
  // codes.
  EXPECT_EQ(hex(array.toBinary()), "00 00 01 00 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00 02 01");
  XmlRpcValue st;
  st["b"] = 1;
  st["a"] = false;
  // Members come out sorted by name: "a" precedes "b" although it was added later. Names have a
  // length but no type code.
  EXPECT_EQ(hex(st.toBinary()),
            "00 00 01 01 00 00 00 02 00 00 00 01 61 00 00 00 02 00 00 00 00 01 62 00 00 00 01 00 00 00 01");
}

TEST(ValueBinary, InvalidAnywhereGivesNoBytes) {
  XmlRpcValue array;
  array[2] = 1;  // elements 0 and 1 are invalid
  XmlRpcValue st;
  st["a"] = 1;
  // The bare access is enough to add an invalid member, and that one gap must empty the output.
  // The same is done two levels further down in deep.
  st["b"];
  XmlRpcValue deep = tree();
  deep["list"][1]["gap"];
  XmlRpcValue cases[] = {XmlRpcValue(),
                         array,
                         st,
                         deep,
                         XmlRpcValue(std::numeric_limits<double>::infinity()),
                         XmlRpcValue(std::nan(""))};
  for (const XmlRpcValue& v : cases) EXPECT_EQ(v.toBinary(), "");
}

TEST(ValueBinary, RoundTripKeepsTheTree) {
  const XmlRpcValue original = tree();
  // The text around the value shows that reading starts at the given offset 3 and stops exactly at
  // the value's end, 4 bytes before the end of the buffer.
  const std::string bytes = "pre" + original.toBinary() + "post";
  int offset = 3;
  XmlRpcValue back;
  ASSERT_TRUE(back.fromBinary(bytes, offset));
  EXPECT_EQ(static_cast<std::size_t>(offset), bytes.size() - 4);
  EXPECT_EQ(back.toText(), original.toText());
  EXPECT_EQ(back["s"].size(), 3);  // zero bytes survive
  const struct tm& t = back["t"];
  EXPECT_EQ(t.tm_year, 124);
  EXPECT_EQ(t.tm_mon, 2);
  EXPECT_EQ(t.tm_mday, 15);
  EXPECT_EQ(t.tm_hour, 10);
  EXPECT_EQ(t.tm_wday, 5);  // a Friday, filled in by the conversion
}

TEST(ValueBinary, DateTimeDoesNotDependOnTheTimeZone) {
  // Fields written are the fields read, whatever zone the process is in.
  const char* previous = getenv("TZ");
  // The text is copied because the pointer from getenv may no longer be valid after setenv.
  std::string saved = previous ? previous : "";
  // In this zone 1 July is two hours ahead of UTC. A conversion through local time would give 7200
  // seconds less than the number expected below.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  XmlRpcValue v(utc(2024, 7, 1, 12, 0, 0));
  std::string bytes = v.toBinary();
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // The old zone is back before the first check, so a failing assertion cannot leave the process
  // in the wrong zone. The value was written in one zone and is read in another.
  tzset();
  EXPECT_EQ(hex(bytes), "00 00 00 05 66 82 9A 40");  // 1719835200
  int offset = 0;
  XmlRpcValue back;
  ASSERT_TRUE(back.fromBinary(bytes, offset));
  EXPECT_EQ(static_cast<const struct tm&>(back).tm_hour, 12);
}

TEST(ValueBinary, DoublesKeepThirtyBitsOfMantissa) {
  for (double d : {2.5, -0.375, 1e-300, 123456.75, -1e300, 0.1}) {
    int offset = 0;
    XmlRpcValue back;
    ASSERT_TRUE(back.fromBinary(XmlRpcValue(d).toBinary(), offset));
    // The mantissa is at least 0.5 and is stored in steps of 2^-30, so the relative error stays
    // within 2^-29. 0.1 is 0.8 * 2^-3 and has no exact form, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(back), d, std::ldexp(std::fabs(d), -29));
  }
}

TEST(ValueBinary, DuplicateStructNamesKeepTheLast) {
  const std::string bytes = raw({0, 0, 1, 1, 0,   0, 0, 2,                   // struct, 2 members
                                 0, 0, 0, 1, 'a', 0, 0, 0, 1, 0, 0, 0, 1,    // a = 1
                                 0, 0, 0, 1, 'a', 0, 0, 0, 1, 0, 0, 0, 2});  // a = 2
  int offset = 0;
  XmlRpcValue v;
  ASSERT_TRUE(v.fromBinary(bytes, offset));
  // The count in the bytes says 2, yet one member remains, because the second "a" overwrites the
  // first.
  EXPECT_EQ(v.toText(), "[a:2]");
}

// The writer uses 1 for true, but the reader also accepts other non-zero bytes, here 0x7f.
TEST(ValueBinary, AnyNonZeroByteIsTrue) {
  int offset = 0;
  XmlRpcValue v;
  ASSERT_TRUE(v.fromBinary(raw({0, 0, 0, 2, 0x7f}), offset));
  EXPECT_TRUE(static_cast<bool>(v));
}

// The rows break off or falsify one field each. Code 7 is the in-memory type code of arrays and is
// unknown here, since the binary form uses 0x100 for them. A count such as 0x7fffffff with nothing
// behind it must be refused by comparing it with the remaining bytes, not by trying to allocate.
TEST(ValueBinary, BadInputFailsAndKeepsThePosition) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"three bytes", raw({0, 0, 0})},
      {"unknown code", raw({0, 0, 0, 7, 0, 0, 0, 1})},
      {"code zero", raw({0, 0, 0, 0})},
      {"int with three payload bytes", raw({0, 0, 0, 1, 0, 0, 1})},
      {"bool without its byte", raw({0, 0, 0, 2})},
      {"string longer than the rest", raw({0, 0, 0, 3, 0, 0, 0, 3, 'a', 'b'})},
      {"negative string length", raw({0, 0, 0, 3, 0xff, 0xff, 0xff, 0xff, 'a'})},
      {"base64 longer than the rest", raw({0, 0, 0, 6, 0, 0, 0, 9})},
      {"double without exponent", raw({0, 0, 0, 4, 0x30, 0, 0, 0})},
      {"date without seconds", raw({0, 0, 0, 5, 0})},
      {"array count beyond the rest", raw({0, 0, 1, 0, 0x7f, 0xff, 0xff, 0xff})},
      {"negative array count", raw({0, 0, 1, 0, 0x80, 0, 0, 0})},
      {"array one element short", raw({0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5})},
      {"array with a bad element", raw({0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 5})},
      {"struct name beyond the rest", raw({0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 9, 'a'})},
      {"struct member missing", raw({0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 'a'})},
      {"negative member count", raw({0, 0, 1, 1, 0xff, 0xff, 0xff, 0xfe})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two bytes in front make the start 2, so an offset wrongly reset to 0 would show. The value
    // begins as 5 to prove that a failed read also discards the old content.
    const std::string bytes = "xx" + c.bytes;
    int offset = 2;
    XmlRpcValue v(5);
    EXPECT_FALSE(v.fromBinary(bytes, offset));
    EXPECT_EQ(offset, 2);
    EXPECT_FALSE(v.valid());
  }
  // A negative start is refused even though the bytes themselves are well formed.
  int offset = -1;
  XmlRpcValue v;
  EXPECT_FALSE(v.fromBinary(XmlRpcValue(1).toBinary(), offset));
  EXPECT_EQ(offset, -1);
}

TEST(ValueBinary, EveryTruncationFails) {
  const std::string bytes = tree().toBinary();
  // With no bytes the loop below would not run and the test would pass without checking anything.
  ASSERT_FALSE(bytes.empty());
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    // Copy into a buffer of exactly the cut size so that AddressSanitizer
    // sees any read past it.
    const std::string prefix(bytes.data(), cut);
    int offset = 0;
    XmlRpcValue v;
    EXPECT_FALSE(v.fromBinary(prefix, offset)) << "cut at " << cut;
    EXPECT_EQ(offset, 0);
  }
}

TEST(ValueBinary, DeepNestingIsRefused) {
  std::string bytes;
  // Builds 100000 arrays nested in one another, each with a count of 1. Reading them by recursion
  // without a limit could use up the stack.
  for (int i = 0; i < 100000; ++i) bytes += raw({0, 0, 1, 0, 0, 0, 0, 1});
  // The innermost int completes the input, so the refusal comes from the depth and not from
  // missing bytes.
  bytes += raw({0, 0, 0, 1, 0, 0, 0, 1});
  int offset = 0;
  XmlRpcValue v;
  EXPECT_FALSE(v.fromBinary(bytes, offset));
  EXPECT_EQ(offset, 0);
}
