/*
 * Tables of input and expected outcome fix how values change type. convertValue rewrites a record
 * in place and returns 1 or 0, while getValueAs and makeValueText read a holder and hand back a
 * record. Small builders make the records and holders, and expectValue compares the outcomes. The
 * two routes treat some inputs differently, so each has its own table. The last tests cover
 * parsing by a record's own type and the lookups between item texts and indexes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/ItemList.h"
#include "engine/core/ValueConvert.h"
#include "platform/tests/FakeTimeSource.h"

using namespace engine;
using platform::testing::utcOf;

namespace {

using VT = ValueType;

// Item numbers in the list text start at 1 but indexes at 0: in the default list, index 1 is
// "Ein".
ValueHolder listHolder(ItemListKind kind, std::string list = "1Z:Aus;2Z:Ein;") {
  ValueHolder h;
  h.itemListKind = kind;
  h.itemList = std::move(list);
  return h;
}

// Both hold the same items but differ for an unknown text: converting "Zu" to a list value
// succeeds with index 0 for the object list and fails for the type list. Table rows keep pointers
// to these holders.
const ValueHolder kObjectList = listHolder(ItemListKind::Object);
const ValueHolder kTypeList = listHolder(ItemListKind::Type);

ValueRecord text(const char* t) {
  return ValueRecord::textValue(t);
}
// Needed for two expectations: a failed conversion that keeps its source text beside a zero
// payload, and a text record whose text is null, not empty.
ValueRecord withText(ValueRecord r, std::optional<std::string> t) {
  r.text = std::move(t);
  return r;
}

// Prints every payload field whatever the type, so a value stored in the wrong one shows up. Null
// text appears without quotes.
std::string describe(const ValueRecord& r) {
  return "type " + std::to_string(static_cast<int>(r.type)) + " number " + std::to_string(r.number) +
         " real " + std::to_string(r.real) + " text " + (r.text ? '"' + *r.text + '"' : std::string("null"));
}

// Compares only the payload the record's type uses.
void expectValue(const ValueRecord& actual, const ValueRecord& expected, const std::string& what) {
  EXPECT_EQ(actual.type, expected.type) << what << ": " << describe(actual);
  if (expected.type == VT::Real) {
    EXPECT_DOUBLE_EQ(actual.real, expected.real) << what;
  } else if (expected.type != VT::Text && expected.type != VT::None) {
    EXPECT_EQ(actual.number, expected.number) << what << ": " << describe(actual);
  }
  // The text is compared for every type, so a row notices a source text left behind after success
  // or lost after a failure.
  EXPECT_EQ(actual.text, expected.text) << what << ": " << describe(actual);
}

// One row for convertValue. The holder is not owned, and null means converting without an item
// list; result is the expected return value.
struct ConvertCase {
  ValueRecord from;
  VT target;
  const ValueHolder* holder;
  int result;
  ValueRecord expected;
};

// A failed row still expects the target type, with payload 0 and the source text kept:
// "3000000000" is beyond int and ends as integer 0 with its text. Odd input can also succeed:
// "wahr" gives false because the capitals count, and "32.1.2021" gives date 0. In "1.000.000" the
// point does not group thousands, so the result is 1.
TEST(ConvertValueTest, FromText) {
  // A double can hold a number of this size, about 1.1e30, yet the row expects a refusal, so range
  // is not the reason.
  const std::string longNumber(31, '1');
  const ConvertCase cases[] = {
      {text("12,5"), VT::Real, nullptr, 1, ValueRecord::realValue(12.5)},
      {text("1.000.000"), VT::Real, nullptr, 1, ValueRecord::realValue(1.0)},
      {text("-0,25"), VT::Real, nullptr, 1, ValueRecord::realValue(-0.25)},
      {text("abc"), VT::Real, nullptr, 0, withText(ValueRecord::realValue(0.0), "abc")},
      {text(""), VT::Real, nullptr, 0, withText(ValueRecord::realValue(0.0), "")},
      {text("nan"), VT::Real, nullptr, 0, withText(ValueRecord::realValue(0.0), "nan")},
      {text(longNumber.c_str()), VT::Real, nullptr, 0, withText(ValueRecord::realValue(0.0), longNumber)},
      {text("WAHR"), VT::Boolean, nullptr, 1, ValueRecord::boolean(true)},
      {text("wahr"), VT::Boolean, nullptr, 1, ValueRecord::boolean(false)},
      {text("Ein"), VT::List, &kTypeList, 1, ValueRecord::list(1)},
      {text("ein"), VT::List, &kTypeList, 1, ValueRecord::list(1)},
      {text("Zu"), VT::List, &kTypeList, 0, withText(ValueRecord::list(0), "Zu")},
      {text("Zu"), VT::List, &kObjectList, 1, ValueRecord::list(0)},
      {text("Ein"), VT::List, nullptr, 0, withText(ValueRecord::list(0), "Ein")},
      {text("42abc"), VT::Integer, nullptr, 1, ValueRecord::integer(42)},
      {text(" -17"), VT::Integer, nullptr, 1, ValueRecord::integer(-17)},
      {text("2147483647"), VT::Integer, nullptr, 1, ValueRecord::integer(INT_MAX)},
      {text("3000000000"), VT::Integer, nullptr, 0, withText(ValueRecord::integer(0), "3000000000")},
      {text(""), VT::Integer, nullptr, 0, withText(ValueRecord::integer(0), "")},
      {text("7:05"), VT::Time, nullptr, 1, ValueRecord::time(25500)},
      {text("31.12.2021"), VT::Date, nullptr, 1, ValueRecord::date(utcOf(2021, 12, 31))},
      {text("32.1.2021"), VT::Date, nullptr, 1, ValueRecord::date(0)},
      {text(""), VT::Date, nullptr, 1, ValueRecord::date(0)},
      {text("31.12.2021 23:59:58"), VT::DateTime, nullptr, 1,
       ValueRecord::dateTime(utcOf(2021, 12, 31, 23, 59, 58))},
  };
  for (const auto& c : cases) {
    ValueRecord v = c.from;
    const std::string what = describe(c.from) + " -> " + std::to_string(static_cast<int>(c.target));
    // The call overwrites its record, so each row converts a copy and keeps the source intact.
    EXPECT_EQ(convertValue(c.target, v, c.holder), c.result) << what;
    expectValue(v, c.expected, what);
  }
}

// Without a holder a list value becomes its number; with one it becomes the item's text. Index 5
// has no item, so that row expects failure and a null text. Reals get two decimals and a point.
TEST(ConvertValueTest, ToText) {
  const ConvertCase cases[] = {
      {ValueRecord::boolean(true), VT::Text, nullptr, 1, text("WAHR")},
      {ValueRecord::boolean(false), VT::Text, nullptr, 1, text("FALSCH")},
      {ValueRecord::list(1), VT::Text, &kObjectList, 1, text("Ein")},
      {ValueRecord::list(1), VT::Text, nullptr, 1, text("1")},
      {ValueRecord::list(5), VT::Text, &kObjectList, 0, withText(ValueRecord::textValue(""), std::nullopt)},
      {ValueRecord::integer(-7), VT::Text, nullptr, 1, text("-7")},
      {ValueRecord::realValue(3.14159), VT::Text, nullptr, 1, text("3.14")},
      {ValueRecord::time(25500), VT::Text, nullptr, 1, text("07:05:00")},
      {ValueRecord::date(utcOf(2021, 12, 31)), VT::Text, nullptr, 1, text("31.12.2021")},
      {ValueRecord::dateTime(utcOf(2021, 12, 31, 23, 59, 58)), VT::Text, nullptr, 1,
       text("31.12.2021 23:59:58")},
  };
  for (const auto& c : cases) {
    ValueRecord v = c.from;
    const std::string what = describe(c.from) + " -> text";
    EXPECT_EQ(convertValue(c.target, v, c.holder), c.result) << what;
    expectValue(v, c.expected, what);
  }
}

// Dates become reals in days, so date-time 129600 gives 129600 / 86400 = 1.5, while a time stays
// in seconds. The way back drops the fraction first: 1.5 as a time is 1 * 86400. Reals are cut
// toward zero, so 0.4 is false as a boolean, and 1e12 stops at INT_MAX. Boolean to date succeeds
// with 0.
TEST(ConvertValueTest, BetweenNumbersAndTimes) {
  const std::int64_t lateEvening = utcOf(2021, 12, 31, 23, 59, 58);
  // The 2040 row expects the integer 2208988800, above INT_MAX: a date-time keeps its full 64-bit
  // value where a large real is limited.
  const ConvertCase cases[] = {
      {ValueRecord::realValue(2.9), VT::Integer, nullptr, 1, ValueRecord::integer(2)},
      {ValueRecord::realValue(-2.9), VT::Integer, nullptr, 1, ValueRecord::integer(-2)},
      {ValueRecord::realValue(1e12), VT::Integer, nullptr, 1, ValueRecord::integer(INT_MAX)},
      {ValueRecord::realValue(-2.9), VT::List, nullptr, 1, ValueRecord::list(-2)},
      {ValueRecord::realValue(0.4), VT::Boolean, nullptr, 1, ValueRecord::boolean(false)},
      {ValueRecord::realValue(-1.5), VT::Boolean, nullptr, 1, ValueRecord::boolean(true)},
      {ValueRecord::integer(5), VT::Boolean, nullptr, 1, ValueRecord::boolean(true)},
      {ValueRecord::list(0), VT::Boolean, nullptr, 1, ValueRecord::boolean(false)},
      {ValueRecord::boolean(true), VT::Integer, nullptr, 1, ValueRecord::integer(1)},
      {ValueRecord::boolean(true), VT::Real, nullptr, 1, ValueRecord::realValue(1.0)},
      {ValueRecord::list(3), VT::Real, nullptr, 1, ValueRecord::realValue(3.0)},
      {ValueRecord::time(3600), VT::Real, nullptr, 1, ValueRecord::realValue(3600.0)},
      {ValueRecord::date(utcOf(1970, 1, 2)), VT::Real, nullptr, 1, ValueRecord::realValue(1.0)},
      {ValueRecord::dateTime(129600), VT::Real, nullptr, 1, ValueRecord::realValue(1.5)},
      {ValueRecord::realValue(1.5), VT::Time, nullptr, 1, ValueRecord::time(86400)},
      {ValueRecord::integer(90), VT::Time, nullptr, 1, ValueRecord::time(90)},
      {ValueRecord::dateTime(lateEvening), VT::Time, nullptr, 1, ValueRecord::time(86398)},
      {ValueRecord::date(utcOf(2021, 12, 31)), VT::Time, nullptr, 1, ValueRecord::time(0)},
      {ValueRecord::dateTime(lateEvening), VT::Date, nullptr, 1, ValueRecord::date(utcOf(2021, 12, 31))},
      {ValueRecord::time(25500), VT::Date, nullptr, 1, ValueRecord::date(0)},
      {ValueRecord::integer(1640995200), VT::DateTime, nullptr, 1, ValueRecord::dateTime(1640995200)},
      {ValueRecord::date(utcOf(2021, 12, 31)), VT::DateTime, nullptr, 1,
       ValueRecord::dateTime(utcOf(2021, 12, 31))},
      {ValueRecord::dateTime(utcOf(2040, 1, 1)), VT::Integer, nullptr, 1,
       ValueRecord{VT::Integer, utcOf(2040, 1, 1), 0.0, {}}},
      {ValueRecord::boolean(true), VT::Date, nullptr, 1, ValueRecord::date(0)},
      {ValueRecord::list(4), VT::DateTime, nullptr, 1, ValueRecord::dateTime(0)},
      {ValueRecord::integer(7), VT::None, nullptr, 1, ValueRecord{}},
      {ValueRecord{}, VT::Integer, nullptr, 0, ValueRecord::integer(0)},
      {ValueRecord::integer(7), VT::Integer, nullptr, 1, ValueRecord::integer(7)},
  };
  for (const auto& c : cases) {
    ValueRecord v = c.from;
    const std::string what = describe(c.from) + " -> " + std::to_string(static_cast<int>(c.target));
    EXPECT_EQ(convertValue(c.target, v, c.holder), c.result) << what;
    expectValue(v, c.expected, what);
  }
}

ValueHolder holderOf(ValueRecord v, ItemListKind kind = ItemListKind::Type) {
  ValueHolder h = listHolder(kind);
  h.value = std::move(v);
  return h;
}

struct GetCase {
  ValueHolder holder;
  VT requested;
  ValueRecord expected;
};

// Some rows part from convertValue: real 0.1 is true here, and an unknown text asked for as a type
// list comes back as text. As a boolean, null text is false but empty text is true. Numbers asked
// for as dates count days, so 2.7 gives 2 * 86400. Asking for None returns the value as it is.
TEST(GetValueAsTest, Table) {
  const GetCase cases[] = {
      {holderOf(ValueRecord::realValue(3.14159)), VT::Text, text("3,14")},
      {holderOf(ValueRecord::realValue(0.1)), VT::Boolean, ValueRecord::boolean(true)},
      {holderOf(ValueRecord::realValue(0.0)), VT::Boolean, ValueRecord::boolean(false)},
      {holderOf(ValueRecord::realValue(2.7)), VT::Date, ValueRecord::date(2 * 86400)},
      {holderOf(text("Ein"), ItemListKind::Object), VT::List, ValueRecord::list(1)},
      {holderOf(text("Zu"), ItemListKind::Type), VT::List, text("Zu")},
      {holderOf(withText(text(""), std::nullopt), ItemListKind::Type), VT::List, text("")},
      {holderOf(withText(text(""), std::nullopt)), VT::Boolean, ValueRecord::boolean(false)},
      {holderOf(text("")), VT::Boolean, ValueRecord::boolean(true)},
      {holderOf(withText(text(""), std::nullopt)), VT::Integer, ValueRecord::integer(0)},
      {holderOf(withText(text(""), std::nullopt)), VT::Text, text("")},
      {holderOf(text("99999999999")), VT::Integer, ValueRecord::integer(0)},
      {holderOf(text("2,5")), VT::Real, ValueRecord::realValue(2.5)},
      {holderOf(text("32.1.2021")), VT::Date, ValueRecord::date(0)},
      {holderOf(text("7:05")), VT::Time, ValueRecord::time(25500)},
      {holderOf(ValueRecord::list(1)), VT::Text, text("Ein")},
      {holderOf(ValueRecord::list(7)), VT::Text, withText(text(""), std::nullopt)},
      {holderOf(ValueRecord::boolean(true)), VT::Text, text("WAHR")},
      {holderOf(ValueRecord::integer(3)), VT::Date, ValueRecord::date(3 * 86400)},
      {holderOf(ValueRecord::integer(3)), VT::Text, text("3")},
      {holderOf(ValueRecord::dateTime(1640995200)), VT::Integer, ValueRecord::integer(1640995200)},
      {holderOf(ValueRecord::date(utcOf(1970, 1, 3))), VT::Real, ValueRecord::realValue(2.0)},
      {holderOf(ValueRecord::dateTime(utcOf(2021, 7, 1, 8, 5, 9))), VT::Time, ValueRecord::time(29109)},
      {holderOf(ValueRecord::time(25500)), VT::DateTime, ValueRecord::dateTime(25500)},
      {holderOf(ValueRecord::time(25500)), VT::Boolean, ValueRecord::boolean(false)},
      {holderOf(ValueRecord::boolean(true)), VT::Time, ValueRecord::time(0)},
      {holderOf(ValueRecord::integer(-4)), VT::None, ValueRecord::integer(-4)},
  };
  for (const auto& c : cases) {
    const std::string what =
        describe(c.holder.value) + " as " + std::to_string(static_cast<int>(c.requested));
    // Unlike convertValue, getValueAs must leave the stored value as it was, so a copy is compared
    // afterwards.
    const ValueRecord before = c.holder.value;
    expectValue(getValueAs(c.holder, c.requested, false), c.expected, what);
    EXPECT_EQ(c.holder.value, before) << what;
  }
}

// getValueAs formats with the holder's own decimals, makeValueText with the owner's. The steps
// share one holder, so each depends on the assignments before it.
TEST(GetValueAsTest, DecimalsAndDecimalPoint) {
  ValueHolder h = holderOf(ValueRecord::realValue(3.14159));
  h.ownerDecimals = 2;
  EXPECT_EQ(makeValueText(h, 0, true).text, "3.14");
  EXPECT_EQ(getValueAs(h, VT::Text, false).text, "3,14");
  EXPECT_EQ(getValueAs(h, VT::Text, true).text, "3.14");

  // With -1 the value shows the digits it has, without added zeros. A setting that is too large is
  // cut back: 12 yields nine decimals.
  h.decimals = -1;
  EXPECT_EQ(getValueAs(h, VT::Text, false).text, "3,14159");
  h.decimals = 12;
  EXPECT_EQ(getValueAs(h, VT::Text, true).text, "3.141590000");

  // makeValueText takes the owner's decimals, 2 without an owner.
  h.ownerDecimals = 0;
  EXPECT_EQ(makeValueText(h, 0, true).text, "3");
  h.ownerDecimals = -1;
  EXPECT_EQ(makeValueText(h, 0, true).text, "3.14159");
  h.ownerDecimals.reset();
  EXPECT_EQ(makeValueText(h, 0, true).text, "3.14");
  h.value = ValueRecord::realValue(2.5);
  h.ownerDecimals = -1;
  EXPECT_EQ(makeValueText(h, 0, true).text, "2.5");
  h.value = ValueRecord::realValue(4.0);
  EXPECT_EQ(makeValueText(h, 0, true).text, "4");
}

// The last flag asks for text. Without it a list value comes back as a list record with no text,
// while a text value still brings its own.
TEST(MakeValueTextTest, ListModesAndCopies) {
  ValueHolder h = holderOf(ValueRecord::list(1), ItemListKind::Object);
  EXPECT_EQ(makeValueText(h, 0, true).text, "Ein");
  EXPECT_EQ(makeValueText(h, kListAsNumbers, true).text, "1");
  const ValueRecord plain = makeValueText(h, 0, false);
  EXPECT_EQ(plain.type, VT::List);
  EXPECT_EQ(plain.number, 1);
  EXPECT_FALSE(plain.text.has_value());

  h.value = text("Hallo");
  EXPECT_EQ(makeValueText(h, 0, false).text, "Hallo");
  h.value = ValueRecord::dateTime(utcOf(2021, 12, 31, 23, 59, 58));
  EXPECT_EQ(makeValueText(h, 0, true).text, "31.12.2021 23:59:58");
}

// Each starting value differs from the expected one, so a call that did nothing would fail every
// row. An integer beyond int becomes 0 and does not keep the old 9. The point does not divide a
// time here: "07.30" is 7 seconds, while "7:30" is 7 * 3600 + 30 * 60 = 27000.
TEST(SetValueFromTextTest, ParsesByOwnType) {
  struct Case {
    ValueRecord value;
    const char* text;
    ValueRecord expected;
  };
  const Case cases[] = {
      {ValueRecord::boolean(false), "WAHR", ValueRecord::boolean(true)},
      {ValueRecord::boolean(true), "FALSCH", ValueRecord::boolean(false)},
      {ValueRecord::list(0), "3", ValueRecord::list(3)},
      {ValueRecord::integer(9), "12x", ValueRecord::integer(12)},
      {ValueRecord::integer(9), "99999999999", ValueRecord::integer(0)},
      {ValueRecord::realValue(0), "2,5", ValueRecord::realValue(2.5)},
      {text("alt"), "neu", text("neu")},
      {ValueRecord::time(0), "7:30", ValueRecord::time(27000)},
      {ValueRecord::time(0), "07.30", ValueRecord::time(7)},
      {ValueRecord::date(0), "1.7.2021", ValueRecord::date(utcOf(2021, 7, 1))},
      {ValueRecord::dateTime(0), "01.07.2021 08:05:09", ValueRecord::dateTime(utcOf(2021, 7, 1, 8, 5, 9))},
  };
  for (const auto& c : cases) {
    ValueRecord v = c.value;
    setValueFromText(v, c.text);
    expectValue(v, c.expected, c.text);
  }
}

// A text that matches no item gives type None with the type list and index 0 with the object list.
// There a number is taken as the index even past the end: "5" gives 5 with two items. Case is
// ignored, also for the bytes 0xDC and 0xFC.
TEST(ItemListTest, IndexFromText) {
  // A hex escape swallows every hex digit that follows. These strings work because the next letter
  // is r or R; one from a to f would change the byte.
  const ValueHolder doors = listHolder(ItemListKind::Type, "1Z:T\xFCr auf;2Z:T\xFCr zu;");
  struct Case {
    const char* text;
    const ValueHolder* holder;
    VT type;
    std::int64_t index;
  };
  const Case cases[] = {
      {"Ein", &kTypeList, VT::List, 1},    {"Aus", &kTypeList, VT::List, 0},
      {"EIN", &kTypeList, VT::List, 1},    {"Zu", &kTypeList, VT::None, 0},
      {"Zu", &kObjectList, VT::List, 0},   {"5", &kObjectList, VT::List, 5},
      {"", &kTypeList, VT::None, 0},       {"T\xDCR ZU", &doors, VT::List, 1},
      {"t\xFCr auf", &doors, VT::List, 0},
  };
  for (const auto& c : cases) {
    const ValueRecord r = listIndexFromText(c.text, *c.holder);
    EXPECT_EQ(r.type, c.type) << c.text;
    // Rows that expect None leave the number open, so their index 0 is not checked.
    if (c.type == VT::List) {
      EXPECT_EQ(r.number, c.index) << c.text;
    }
  }
}

TEST(ItemListTest, ItemText) {
  std::string eleven;
  // Builds "1Z:a;" up to "11Z:k;", so that indexes 0 and 10 show whether item 1 is told apart from
  // item 11.
  for (int i = 1; i <= 11; ++i) eleven += std::to_string(i) + "Z:" + char('a' + i - 1) + ";";
  const ValueHolder many = listHolder(ItemListKind::Type, eleven);
  // The closing semicolon is left out, and the last item must still be found.
  const ValueHolder open = listHolder(ItemListKind::Object, "1Z:Aus;2Z:Ein");
  EXPECT_EQ(listItemText(0, kTypeList), "Aus");
  EXPECT_EQ(listItemText(1, kTypeList), "Ein");
  EXPECT_EQ(listItemText(2, kTypeList), std::nullopt);
  EXPECT_EQ(listItemText(-1, kTypeList), std::nullopt);
  EXPECT_EQ(listItemText(0, many), "a");
  EXPECT_EQ(listItemText(10, many), "k");
  EXPECT_EQ(listItemText(1, open), "Ein");
  EXPECT_EQ(listItemText(0, ValueHolder{}), std::nullopt);
}

}  // namespace
