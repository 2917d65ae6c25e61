/*
 * These tests check how an object's value slots take new values and how they turn into the text a
 * user sees. A test builds an object with MakeObject from a device code and a slot type, fills
 * slots directly or through a record, then reads back the change flag, the slot or the text.
 * Objects are built inside the tests and their loops, so no case sees another's state. The one
 * thing shared is the constant format.
 */
#include "visuclient/model/ValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "visuclient/model/ValueRecord.h"

namespace {

using visu::TValueType;
using visutest::MakeObject;

// Decimal sign, time separator and date separator, in that order: the expected texts below are
// "21,46", "12:00:00" and "15.03.2023".
const visu::ClientFormat kComma{',', ':', '.'};

// Only TypeDouble stores d. Other types, strings and None included, store i as an integer, so a
// string record carries the number 0 beside its text.
visu::TValData Record(TValueType type, int i, double d = 0, std::string s = {}) {
  visu::TValData r;
  r.OrgType = type;
  if (type == TValueType::TypeDouble)
    r.Value.setDouble(d);
  else
    r.Value.setInt(i);
  r.Value.asString = std::move(s);
  return r;
}

TEST(ValueText, SetObjValueIfChanged) {
  struct Case {
    std::uint16_t devCode;
    TValueType slotType;
    visu::TValData record;
    bool changed;
  };
  // The cases rely on a new object's slot starting at 0 or empty. A record of 0, 0.0 or ""
  // therefore equals the slot and leaves NewValue false, while 5, 0.5 or "x" raises it.
  const std::vector<Case> cases = {
      {1001, TValueType::TypeInt, Record(TValueType::TypeInt, 0), false},
      {1001, TValueType::TypeInt, Record(TValueType::TypeInt, 5), true},
      {1001, TValueType::TypeUser, Record(TValueType::TypeUser, 0), false},
      {1001, TValueType::TypeDouble, Record(TValueType::TypeDouble, 0, 0.0), false},
      {1001, TValueType::TypeDouble, Record(TValueType::TypeDouble, 0, 0.5), true},
      {1001, TValueType::TypeString, Record(TValueType::TypeString, 0, 0, ""), false},
      {1001, TValueType::TypeString, Record(TValueType::TypeString, 0, 0, "x"), true},
      {1001, TValueType::TypeBool, Record(TValueType::TypeBool, 0), true},  // no comparison: changed
      {17100, TValueType::TypeInt, Record(TValueType::TypeInt, 0), true},   // always sent
  };
  for (const Case& c : cases) {
    visu::TPSObj obj = MakeObject(c.devCode, c.slotType);
    visu::SetFirstValueIfChanged(obj, c.record);
    EXPECT_EQ(obj.NewValue, c.changed) << c.devCode << " " << int(c.record.OrgType);
    if (c.changed) {
      EXPECT_EQ(visu::GetFirstValue(obj).Value.asInt(), c.record.Value.asInt());
      EXPECT_EQ(visu::GetFirstValue(obj).Value.asString, c.record.Value.asString);
      EXPECT_EQ(obj.ValDataList[0].OrgType, c.slotType);  // the slot keeps its type
    }
  }
  visu::TPSObj obj = MakeObject(1001, TValueType::TypeInt);
  // NewValue alone does not prove that the slot holds the record's value: here it is raised while
  // the slot stays 0.
  visu::SetObjValueIfChanged(obj, Record(TValueType::None, 7), 0);  // changed, value not taken
  EXPECT_TRUE(obj.NewValue);
  EXPECT_EQ(obj.ValDataList[0].Value.asInt(), 0);
  visu::TPSObj small = MakeObject(1001, TValueType::TypeInt);
  visu::SetObjValueIfChanged(small, Record(TValueType::TypeInt, 7), 3);  // no such slot
  EXPECT_FALSE(small.NewValue);
}

TEST(ValueText, ObjValueToTextAndStates) {
  visu::TPSObj state = MakeObject(1001, TValueType::TypeUser);
  // Entries are numbered from 1 and values from 0, so value 1 finds "2Z:an". Value 5 would need an
  // entry "6Z:" and gives an empty text.
  state.TypInfo = "1Z:aus;2Z:an";
  state.ValDataList[0].Value.setUser(1);
  EXPECT_EQ(visu::ObjValueToText(state, kComma), "an");
  state.ValDataList[0].Value.setUser(5);
  EXPECT_EQ(visu::ObjValueToText(state, kComma), "");

  struct StateCase {
    std::string typInfo;
    std::string text;
    int value;
  };
  // The way back subtracts one from the entry number: "12Z:x" gives 11. An unknown text, an entry
  // without a number and an empty list give 0, which is also the value of the first state.
  const std::vector<StateCase> states = {
      {"1Z:aus;2Z:an", "an", 1}, {"1Z:aus;2Z:an;", "aus", 0},
      {"1Z:aus;2Z:an", "zu", 0}, {"1Z:a;12Z:x;", "x", 11},
      {"Z:x;", "x", 0},          {"", "", 0},
  };
  for (const StateCase& c : states) {
    visu::TPSObj obj = MakeObject(1001, TValueType::TypeUser);
    obj.TypInfo = c.typInfo;
    EXPECT_EQ(visu::StateTextToValue(obj, c.text), c.value) << c.typInfo << " " << c.text;
    // back() needs a string that is not empty. That holds for the empty list too, because
    // StateTextToValue has added the ";" by then.
    EXPECT_EQ(obj.TypInfo.back(), ';');  // the object keeps the closing ";"
  }

  visu::TPSObj real = MakeObject(1001, TValueType::TypeDouble);
  // Format is the number of decimals, so 21.5 is padded to "21,50".
  real.Format = 2;
  real.ValDataList[0].Value.setDouble(21.5);
  EXPECT_EQ(visu::ObjValueToText(real, kComma), "21,50");
  visu::TPSObj integer = MakeObject(1001, TValueType::TypeInt);
  integer.ValDataList[0].Value.setInt(-42);
  EXPECT_EQ(visu::ObjValueToText(integer, kComma), "-42");
  EXPECT_EQ(visu::ObjValueToText(MakeObject(1001, TValueType::None), kComma), "0");
  // The object's text has no form for a bool and shows "###", unlike SlotValueToText below, which
  // gives "true".
  EXPECT_EQ(visu::ObjValueToText(MakeObject(1001, TValueType::TypeBool), kComma), "###");
  visu::TPSObj text = MakeObject(1001, TValueType::TypeString);
  text.ValDataList[0].Value.asString = "Hallo";
  EXPECT_EQ(visu::ObjValueToText(text, kComma), "Hallo");
}

TEST(ValueText, PushedRealsShowTheObjectsDecimalsRounded) {
  struct Case {
    int format;
    const char* pushed;
    const char* shown;
  };
  // Point and comma are both read as the decimal sign. Halves round away from zero (-2.25 gives
  // -2,3), a carry reaches the whole part (19.96 gives 20,0), and a value rounded to zero loses
  // its minus sign.
  const Case cases[] = {
      {1, "19.5", "19,5"},    {1, "19,5", "19,5"},  {0, "19.5", "20"},   {0, "19.4", "19"},
      {2, "19.456", "19,46"}, {1, "19.96", "20,0"}, {1, "-0.04", "0,0"}, {1, "-2.25", "-2,3"},
  };
  for (const Case& c : cases) {
    visu::TPSObj obj = MakeObject(1001, TValueType::TypeDouble);
    // The table keeps the format as an int because a std::uint8_t would be printed as a character
    // in the failure message.
    obj.Format = static_cast<std::uint8_t>(c.format);
    ASSERT_TRUE(visu::ApplyValueRecord(obj, c.pushed, 1, kComma)) << c.pushed;
    EXPECT_EQ(visu::ObjValueToText(obj, kComma), c.shown) << c.format << " " << c.pushed;
  }
}

TEST(ValueText, SlotValueToText) {
  visu::TPSObj obj = MakeObject(10020, TValueType::TypeDouble);
  obj.Format = 2;
  auto& s = obj.ValDataList;
  // ExecType picks the form of the text. The object was made with double slots, yet slots 2 to 5
  // are shown by the type set here.
  s[0].ExecType = TValueType::TypeDouble;
  s[0].Value.setDouble(21.456);
  s[1].ExecType = TValueType::TypeDouble;
  s[1].Value.setDouble(3.25);
  s[2].ExecType = TValueType::TypeUser;
  s[2].TypInfo = "1Z:aus@2Z:an@]";  // a list cell's state list as the list block leaves it
  s[3].ExecType = TValueType::TypeBool;
  s[3].Value.setBool(true);
  s[4].ExecType = TValueType::TypeDateTime;
  // The whole part counts days and the fraction is the time of day: 45000 is 15.03.2023 and .5 is
  // noon. The same value is shown below as date with time, date alone and time alone.
  s[4].Value.setTime(45000.5);
  s[5].ExecType = TValueType::None;
  EXPECT_EQ(visu::SlotValueToText(obj, 0, kComma), "21,46");
  EXPECT_EQ(visu::SlotValueToText(obj, 1, kComma), "3,3");  // one decimal beyond slot 0
  s[2].Value.setUser(0);
  EXPECT_EQ(visu::SlotValueToText(obj, 2, kComma), "aus");  // the first state has no leading "@"
  s[2].Value.setUser(1);
  EXPECT_EQ(visu::SlotValueToText(obj, 2, kComma), "an");
  s[2].TypInfo = "1Z:aus@2Z:an]";
  EXPECT_EQ(visu::SlotValueToText(obj, 2, kComma), "an");  // the list's closing "]" is not shown
  s[2].Value.setUser(7);
  EXPECT_EQ(visu::SlotValueToText(obj, 2, kComma), "");
  EXPECT_EQ(visu::SlotValueToText(obj, 3, kComma), "true");
  EXPECT_EQ(visu::SlotValueToText(obj, 4, kComma), "15.03.2023 12:00:00");
  s[4].ExecType = TValueType::TypeDate;
  EXPECT_EQ(visu::SlotValueToText(obj, 4, kComma), "15.03.2023");
  s[4].ExecType = TValueType::TypeTime;
  EXPECT_EQ(visu::SlotValueToText(obj, 4, kComma), "12:00:00");
  EXPECT_EQ(visu::SlotValueToText(obj, 5, kComma), "");
  EXPECT_EQ(visu::SlotValueToText(obj, 6, kComma), "");  // no such slot
}

}  // namespace
