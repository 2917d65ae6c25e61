/*
 * Pins down how XmlRpcValue behaves in memory: typed access, indexing, members, copying,
 * assignment and moving. The common rule is that non-const access to an invalid value turns it
 * into the wanted type, while const access leaves it alone. A valid value of another type throws
 * and keeps its content. The two helpers supply a ready array and turn an expected exception into
 * its text, so that error cases fit in a table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcValue.h"

using XmlRpc::XmlRpcException;
using XmlRpc::XmlRpcValue;

namespace {

// Runs op and returns the message of the XmlRpcException it throws ("" if none).
std::string thrownMessage(const std::function<void()>& op) {
  try {
    op();
  } catch (const XmlRpcException& e) {
    // The code is checked here once for all callers. Other exception types, such as
    // std::out_of_range, are not caught and pass on to the caller.
    EXPECT_EQ(e.getCode(), -1);
    return e.getMessage();
  }
  return "";
}

// Starts from an invalid value: the first write makes it an array, and the following ones grow it
// by one element.
XmlRpcValue threeInts() {
  XmlRpcValue v;
  v[0] = 1;
  v[1] = 2;
  v[2] = 3;
  return v;
}

}  // namespace

TEST(ValueAccess, ConstructionGivesTypes) {
  struct tm t {};
  t.tm_year = 2024;
  struct Case {
    XmlRpcValue value;
    XmlRpcValue::Type type;
  } cases[] = {
      {XmlRpcValue(), XmlRpcValue::TypeInvalid},
      {XmlRpcValue(true), XmlRpcValue::TypeBoolean},
      {XmlRpcValue(7), XmlRpcValue::TypeInt},
      {XmlRpcValue(2.5), XmlRpcValue::TypeDouble},
      {XmlRpcValue("abc"), XmlRpcValue::TypeString},
      {XmlRpcValue(std::string("abc")), XmlRpcValue::TypeString},
      {XmlRpcValue(t), XmlRpcValue::TypeDateTime},
      {XmlRpcValue(XmlRpcValue::BinaryData{'a'}), XmlRpcValue::TypeBase64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.getType(), c.type);
    // Among the constructed values, only the default one counts as not valid; false or an empty
    // payload would not make a value invalid.
    EXPECT_EQ(c.value.valid(), c.type != XmlRpcValue::TypeInvalid);
  }
  // The type codes are part of the interface.
  EXPECT_EQ(int{XmlRpcValue::TypeStruct}, 8);
  EXPECT_EQ(int{XmlRpcValue::TypeArray}, 7);
  EXPECT_EQ(sizeof(XmlRpcValue::Type), 1u);
}

// A cast to a non-const reference gives an invalid value the type asked for, with false, 0 or ""
// as its first payload. This lets a caller fill a fresh value through the cast, as done for d.
TEST(ValueAccess, TypedAccessTurnsInvalidIntoTheType) {
  XmlRpcValue b, i, d, s;
  EXPECT_FALSE(static_cast<bool&>(b));
  EXPECT_EQ(static_cast<int&>(i), 0);
  static_cast<double&>(d) = 2.5;
  EXPECT_EQ(static_cast<std::string&>(s), "");
  EXPECT_EQ(b.getType(), XmlRpcValue::TypeBoolean);
  EXPECT_EQ(i.getType(), XmlRpcValue::TypeInt);
  EXPECT_EQ(d.getType(), XmlRpcValue::TypeDouble);
  EXPECT_EQ(s.getType(), XmlRpcValue::TypeString);
  EXPECT_EQ(static_cast<double&>(d), 2.5);

  // The reference writes the payload.
  XmlRpcValue n(5);
  static_cast<int&>(n) += 1;
  EXPECT_EQ(static_cast<int>(n), 6);
  static_cast<std::string&>(s) += "xy";
  EXPECT_EQ(s.size(), 2);
}

// The const cast yields an empty payload for an invalid value but does not convert it. A real type
// mismatch still throws, so only the invalid state is treated leniently.
TEST(ValueAccess, ConstTypedAccessReadsInvalidAsEmptyWithoutChange) {
  const XmlRpcValue invalid;
  EXPECT_EQ(static_cast<const int&>(invalid), 0);
  EXPECT_EQ(static_cast<const std::string&>(invalid), "");
  EXPECT_FALSE(invalid.valid());
  const XmlRpcValue text("x");
  EXPECT_EQ(thrownMessage([&] { (void)static_cast<const int&>(text); }), "type error");
}

TEST(ValueAccess, ErrorsCarryTheirTextsAndLeaveTheValue) {
  struct Case {
    const char* what;
    XmlRpcValue value;
    // The operation gets a non-const value, so the const index operator has to be chosen with
    // std::as_const. The choice matters: on an array of three, const index 3 is a range error,
    // while the non-const operator would grow the array.
    std::function<void(XmlRpcValue&)> op;
    const char* message;
  } cases[] = {
      {"int as string", XmlRpcValue(1), [](XmlRpcValue& v) { (void)static_cast<std::string&>(v); },
       "type error"},
      {"string as int", XmlRpcValue("1"), [](XmlRpcValue& v) { (void)static_cast<int&>(v); }, "type error"},
      {"bool as double", XmlRpcValue(true), [](XmlRpcValue& v) { (void)static_cast<double&>(v); },
       "type error"},
      {"double as bool", XmlRpcValue(1.0), [](XmlRpcValue& v) { (void)static_cast<bool&>(v); }, "type error"},
      {"array as int", threeInts(), [](XmlRpcValue& v) { (void)static_cast<int&>(v); }, "type error"},
      {"size of int", XmlRpcValue(1), [](XmlRpcValue& v) { (void)v.size(); }, "type error"},
      {"size of bool", XmlRpcValue(false), [](XmlRpcValue& v) { (void)v.size(); }, "type error"},
      {"size of invalid", XmlRpcValue(), [](XmlRpcValue& v) { (void)v.size(); }, "type error"},
      {"index into string", XmlRpcValue("abc"), [](XmlRpcValue& v) { (void)v[0]; },
       "type error: expected an array"},
      {"ensureArray on int", XmlRpcValue(1), [](XmlRpcValue& v) { v.ensureArray(2); },
       "type error: expected an array"},
      {"const index into int", XmlRpcValue(1), [](XmlRpcValue& v) { (void)std::as_const(v)[0]; },
       "type error: expected an array"},
      {"const index into invalid", XmlRpcValue(), [](XmlRpcValue& v) { (void)std::as_const(v)[0]; },
       "type error: expected an array"},
      {"const index 5 of three", threeInts(), [](XmlRpcValue& v) { (void)std::as_const(v)[5]; },
       "range error: array index too large"},
      {"const index 3 of three", threeInts(), [](XmlRpcValue& v) { (void)std::as_const(v)[3]; },
       "range error: array index too large"},
      {"member of array", threeInts(), [](XmlRpcValue& v) { (void)v["a"]; }, "type error: expected a struct"},
      {"member of string", XmlRpcValue("s"), [](XmlRpcValue& v) { (void)v[std::string("a")]; },
       "type error: expected a struct"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Type and XML are recorded before the operation, since a failed access must leave both the
    // type and the content as they were.
    std::string before = c.value.toXml();
    XmlRpcValue::Type type = c.value.getType();
    EXPECT_EQ(thrownMessage([&] { c.op(c.value); }), c.message);
    EXPECT_EQ(c.value.getType(), type);
    EXPECT_EQ(c.value.toXml(), before);
  }
}

TEST(ValueAccess, IndexedWritingGrowsArrays) {
  XmlRpcValue v;
  // Writing index 3 into an invalid value creates an array of four, with elements 0 to 2 invalid.
  // They count in size() but are left out of the XML.
  v[3] = 9;
  ASSERT_EQ(v.getType(), XmlRpcValue::TypeArray);
  ASSERT_EQ(v.size(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(v[i].valid());
  // Only the valid element writes a value element.
  EXPECT_EQ(v.toXml(), "<value><array><data><value><i4>9</i4></value></data></array></value>");

  v[1] = "b";  // long enough: left alone
  EXPECT_EQ(v.size(), 4);
  v.ensureArray(2);  // never shrinks
  EXPECT_EQ(v.size(), 4);
  v.ensureArray(6);
  EXPECT_EQ(v.size(), 6);
  EXPECT_EQ(static_cast<int>(v[3]), 9);
  EXPECT_EQ(static_cast<std::string>(v[1]), "b");

  XmlRpcValue empty;
  // A request for zero elements still sets the type, which is the way to get an empty array
  // instead of an invalid value.
  empty.ensureArray(0);
  EXPECT_EQ(empty.getType(), XmlRpcValue::TypeArray);
  EXPECT_EQ(empty.size(), 0);
  EXPECT_EQ(empty.toXml(), "<value><array><data></data></array></value>");
}

TEST(ValueAccess, ConstIndexReadsWithoutGrowing) {
  // The const object selects the const index operator, which returns existing elements and cannot
  // lengthen the array.
  const XmlRpcValue v = threeInts();
  EXPECT_EQ(static_cast<const int&>(v[2]), 3);
  EXPECT_EQ(v.size(), 3);
}

TEST(ValueAccess, NegativeIndexIsRejectedWithoutChange) {
  XmlRpcValue v;
  // A negative index throws the standard exception and not XmlRpcException. The value must still
  // be invalid afterwards, so the index has to be refused before the value is turned into an
  // array.
  EXPECT_THROW(v[-1], std::out_of_range);
  EXPECT_FALSE(v.valid());
  const XmlRpcValue a = threeInts();
  EXPECT_THROW(a[-1], std::out_of_range);
}

TEST(ValueAccess, MemberAccessCreatesStructAndMembers) {
  XmlRpcValue v;
  EXPECT_FALSE(v.hasMember("a"));
  EXPECT_FALSE(v.valid());  // hasMember never changes the value
  // Merely naming a member creates it: v becomes a struct and "a" exists, though still invalid.
  // Use hasMember for a query that must not add anything.
  XmlRpcValue& a = v["a"];
  EXPECT_EQ(v.getType(), XmlRpcValue::TypeStruct);
  EXPECT_FALSE(a.valid());
  EXPECT_TRUE(v.hasMember("a"));
  v[std::string("b")] = 2;
  // Assigning to an existing name replaces the member, so the size remains 2.
  v["a"] = "x";
  EXPECT_EQ(v.size(), 2);
  EXPECT_EQ(static_cast<std::string>(v["a"]), "x");
  // On a value that is no struct the query answers false instead of throwing.
  EXPECT_FALSE(XmlRpcValue(1).hasMember("a"));
}

// The unit depends on the type: bytes for strings and binary data, elements for arrays, members
// for structs. Zero bytes are counted, so "a\0b" has size 3.
TEST(ValueAccess, SizeOfEachContainerType) {
  XmlRpcValue s("abc"), b(XmlRpcValue::BinaryData{'\0', 'x'}), st;
  st["x"] = 1;
  EXPECT_EQ(s.size(), 3);
  EXPECT_EQ(b.size(), 2);
  EXPECT_EQ(threeInts().size(), 3);
  EXPECT_EQ(st.size(), 1);
  EXPECT_EQ(XmlRpcValue(std::string("a\0b", 3)).size(), 3);
}

TEST(ValueAccess, CopiesAreDeep) {
  XmlRpcValue original;
  original["list"][0] = "one";
  original["list"][1]["inner"] = 1;
  XmlRpcValue copy(original);
  XmlRpcValue assigned;
  assigned = original;
  // The changes are made below the top level, because a shallow copy would share the inner nodes
  // and show its fault only there. The original must keep "one" and 1.
  static_cast<std::string&>(copy["list"][0]) = "changed";
  assigned["list"][1]["inner"] = 2;
  EXPECT_EQ(static_cast<std::string>(original["list"][0]), "one");
  EXPECT_EQ(static_cast<int>(original["list"][1]["inner"]), 1);
  EXPECT_EQ(static_cast<std::string>(copy["list"][0]), "changed");
  EXPECT_EQ(static_cast<int>(assigned["list"][1]["inner"]), 2);
}

TEST(ValueAccess, AssignmentFromOwnTreeAndSelf) {
  XmlRpcValue v;
  v[0][0] = "deep";
  v[1] = 5;
  v = v;  // NOLINT: self-assignment changes nothing
  EXPECT_EQ(v.size(), 2);

  v = v[0];  // the element lies inside the tree being replaced
  ASSERT_EQ(v.getType(), XmlRpcValue::TypeArray);
  EXPECT_EQ(v.size(), 1);
  EXPECT_EQ(static_cast<std::string>(v[0]), "deep");

  XmlRpcValue s;
  s["a"]["b"] = 1;
  // The source is a child of the target. Its content has to be taken out before the old tree is
  // released, or the assignment would read destroyed data.
  s = std::move(s["a"]);
  EXPECT_TRUE(s.hasMember("b"));
  EXPECT_EQ(static_cast<int>(s["b"]), 1);
}

// An assignment drops the old type together with the old payload, so one variable can pass through
// several types. A null character pointer gives an empty string, not an invalid value, and clear()
// and invalidate() both lead back to the invalid state.
TEST(ValueAccess, AssignmentReplacesTypeAndValue) {
  XmlRpcValue v = threeInts();
  v = 4;
  EXPECT_EQ(v.getType(), XmlRpcValue::TypeInt);
  v = "text";
  EXPECT_EQ(v.getType(), XmlRpcValue::TypeString);
  v = true;
  EXPECT_EQ(v.getType(), XmlRpcValue::TypeBoolean);
  v = 1.5;
  EXPECT_EQ(v.getType(), XmlRpcValue::TypeDouble);
  v = static_cast<const char*>(nullptr);
  EXPECT_EQ(v.getType(), XmlRpcValue::TypeString);
  EXPECT_EQ(v.size(), 0);
  v.clear();
  EXPECT_FALSE(v.valid());
  v = 3;
  v.invalidate();
  EXPECT_FALSE(v.valid());
}

// Moving hands over the payload and leaves the source invalid, as if newly constructed, so it can
// be filled again.
TEST(ValueAccess, MovedFromValueIsInvalid) {
  XmlRpcValue a("x");
  XmlRpcValue b(std::move(a));
  EXPECT_FALSE(a.valid());  // NOLINT: the moved-from state is defined
  EXPECT_EQ(static_cast<std::string>(b), "x");
}
