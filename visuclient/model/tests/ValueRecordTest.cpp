/*
 * Checks how a value record from the engine or the operator is written into an object's slots. The
 * device code decides how the text is split and which fields are required, and the value type
 * decides how a single value is read. Several codes write slot by slot, so a refused record can
 * leave earlier slots changed; the expected slots record exactly how far each one got.
 */
#include "visuclient/model/ValueRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ModelFixtures.h"

namespace {

using visu::TValueType;
using visutest::MakeObject;
using visutest::SlotNumber;

// The two formats differ only in the decimal separator, which shows that records are read with
// either one.
const visu::ClientFormat kComma{',', ':', '.'};
const visu::ClientFormat kPoint{'.', ':', '.'};

TEST(ApplyValueRecord, ByDeviceCode) {
  struct Case {
    std::uint16_t devCode;
    TValueType valType;
    std::string text;
    const visu::ClientFormat* format;
    bool ok;
    // A slot number missing here is not checked at all.
    std::map<int, double> slots;  // slots not named keep their start value
  };
  constexpr auto I = TValueType::TypeInt;
  constexpr auto D = TValueType::TypeDouble;
  // For 1301 hexadecimal fields are halved, 0xC8 = 200 giving 100, while decimal fields are taken
  // as they are. 1410 sets slot 0 to 1 itself and puts the two fields into slots 1 and 2. 10010
  // and 10016 refuse a record with fewer than three fields before writing anything. 1400 and 10020
  // skip an unreadable field and still succeed, whereas 10012 stops at it and keeps what was
  // written before.
  const std::vector<Case> cases = {
      {1301, I, "0xC8,0x64", &kComma, true, {{0, 100}, {1, 50}}},
      {1301, I, "\"5,3\"", &kComma, true, {{0, 5}, {1, 3}}},
      {1301, I, "5", &kComma, true, {{0, 5}, {1, 0}}},
      {1301, I, "x,3", &kComma, false, {{0, 0}, {1, 0}}},
      {1301, I, "5,y", &kComma, false, {{0, 5}, {1, 0}}},
      {1301, I, "7,0x64", &kComma, false, {{0, 0}}},  // hexadecimal text without "0x" in field 1
      {1302, I, "12", &kComma, true, {{0, 12}, {1, -1}}},
      {1400, I, "1%2%3%4%5%6", &kComma, true, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}},
      {1400, I, "9%x%7", &kComma, true, {{0, 9}, {1, 0}, {2, 7}}},
      {1410, I, "7%8", &kComma, true, {{0, 1}, {1, 7}, {2, 8}}},
      {1250, I, "2%30", &kComma, true, {{0, 2}, {1, 30}}},
      {1260, I, "1%2%3", &kComma, true, {{0, 1}, {1, 2}, {2, 3}}},
      {10010, D, "21.5%1%19,5", &kComma, true, {{0, 21.5}, {1, 1}, {2, 19.5}}},
      {10010, D, "21,5%1%19,5", &kPoint, true, {{0, 21.5}, {1, 1}, {2, 19.5}}},
      {10010, D, "21,5%1", &kComma, false, {{0, 0}, {1, 0}}},
      {10010, D, "21,5%x%3", &kComma, false, {{0, 21.5}, {1, 0}, {2, 0}}},  // set before the error, kept
      {10011, D, "1%2%3%4%5", &kComma, true, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {10014, D, "1%2%3%4%5", &kComma, true, {{3, 4}, {4, 5}}},
      {10012, D, "1%2%3%x%5", &kComma, false, {{2, 3}, {3, 0}, {4, 0}}},
      {10016, D, "1,5%2,5%3", &kComma, true, {{0, 1.5}, {1, 2.5}, {2, 3}}},
      {10016, D, "1%2", &kComma, false, {{0, 0}, {1, 0}}},
      {10060, D, "4.5%9", &kComma, true, {{0, 4.5}, {1, 0}}},
      {10020, D, "1%2%x%4%5", &kComma, true, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}}},
      {10020, D, "x%2", &kComma, true, {{0, 0}, {1, 2}}},  // no number: the slot stays
      {1001, I, "42", &kComma, true, {{0, 42}}},
      {1001, I, "4x", &kComma, false, {{0, 0}}},
      {1001, D, "21.5", &kComma, true, {{0, 21.5}}},
      {1001, D, "21,5", &kPoint, true, {{0, 21.5}}},
      {1001, D, "\"7,25\"", &kComma, true, {{0, 7.25}}},
      {1001, D, "1.000,5", &kComma, false, {{0, 0}}},
      {1001, D, "", &kComma, false, {{0, 0}}},
      {1001, TValueType::TypeBool, "1", &kComma, false, {}},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps partly written slots from reaching the next one.
    visu::TPSObj obj = MakeObject(c.devCode, c.valType);
    EXPECT_EQ(visu::ApplyValueRecord(obj, c.text, visu::kApplyPushed, *c.format), c.ok)
        << c.devCode << " " << c.text;
    // Refresh is set for refused records as well, since they may have changed some slots.
    EXPECT_TRUE(obj.Refresh);
    EXPECT_FALSE(obj.NewValue);
    for (const auto& [slot, value] : c.slots)
      EXPECT_DOUBLE_EQ(SlotNumber(obj, slot), value) << c.devCode << " " << c.text << " slot " << slot;
  }
}

TEST(ApplyValueRecord, StatesAndTexts) {
  // Operator records carry the state text, pushed ones its number. States count from 0 in list
  // order, so "an", the second entry, is 1.
  visu::TPSObj state = MakeObject(1001, TValueType::TypeUser);
  state.TypInfo = "1Z:aus;2Z:an";
  EXPECT_TRUE(visu::ApplyValueRecord(state, "an", visu::kApplyOperator, kComma));
  EXPECT_EQ(state.ValDataList[0].Value.asUser(), 1);
  EXPECT_TRUE(visu::ApplyValueRecord(state, "zu", visu::kApplyOperator, kComma));  // no state: 0
  EXPECT_EQ(state.ValDataList[0].Value.asUser(), 0);
  EXPECT_TRUE(visu::ApplyValueRecord(state, "1", visu::kApplyPushed, kComma));
  EXPECT_EQ(state.ValDataList[0].Value.asUser(), 1);
  // A state text in a pushed record is no number: it is refused and the slot keeps its 1.
  EXPECT_FALSE(visu::ApplyValueRecord(state, "an", visu::kApplyPushed, kComma));
  EXPECT_EQ(state.ValDataList[0].Value.asUser(), 1);

  visu::TPSObj text = MakeObject(1001, TValueType::TypeString);
  // Text values lose their enclosing quotes before they are stored.
  EXPECT_TRUE(visu::ApplyValueRecord(text, "\"Guten Morgen\"", visu::kApplyPushed, kComma));
  EXPECT_EQ(text.ValDataList[0].Value.asString, "Guten Morgen");
  EXPECT_TRUE(visu::ApplyValueRecord(text, "\"\"", visu::kApplyPushed, kComma));  // too short to unquote
  EXPECT_EQ(text.ValDataList[0].Value.asString, "\"\"");

  visu::TPSObj none;  // an object without slots is refused, not written
  EXPECT_FALSE(visu::ApplyValueRecord(none, "1", visu::kApplyPushed, kComma));
  // The code with several slots must refuse the empty slot list too, not just the single-value
  // path tested above.
  none.DevCode = 1400;
  EXPECT_FALSE(visu::ApplyValueRecord(none, "1%2", visu::kApplyPushed, kComma));
}

}  // namespace
