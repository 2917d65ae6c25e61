/*
 * These tests feed engine answers, written out as text, to ParseViewContents and compare the model
 * it fills. The fixture's model has two views and a scripted port, and some tests parse two
 * answers in a row to see what a later one may change. The table tests on refused blocks and first
 * values use a new model per case, so objects cannot carry over. The last test calls the parsers
 * for a single look and a single placement directly.
 */
#include "visuclient/model/ViewContents.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "platform/testing/ScriptedPort.h"
#include "visuclient/model/Placements.h"
#include "visuclient/model/ValueText.h"

namespace {

using visu::TValueType;
using visutest::SlotNumber;

// The objects of the view "Wohnzimmer" as the engine answers them: a lamp
// with state list, picture set and a look with every key, a climate device
// with five values, a number without operator input and a hidden text.
const std::string kLamp =
    "[3&Deckenlicht&Licht Wohnzimmer&U&0&1&1001&1&0&1;0&2&1&TI=[1Z:aus;2Z:an;]&SI=[1B:RLampeAus;2B:RLampeAn;]"
    "&BI=[5]&PL=[Wohnzimmer;Lampe;10;20;120;60]&VI=[Lampe;O;0;UF=1;IN=2;ST=1;SI=1B:a~2B:b;NF=3;CC=12;RC=2;GD="
    "1;"
    "CH=65280;SV=50;NV=0;VF=2;NH=1;OS=1;PC=12632256;BI=0;BO=3;BW=2;OW=1;CL=16711680;HN=Tahoma;HS=9;HC=128;HY="
    "1;"
    "VN=Courier New;VS=12;VC=255;VY=18]]";
// The five values are separated by "%" and mix decimal point and comma on purpose. The unit's
// literal is split after \xB0 because the following C is a hex digit and would be read as part of
// the escape.
const std::string kClimate =
    "[7&Thermostat& &U&1&0&10011&2&0&0;0&4&21.5%1%19,0%3%22.5&OU=[\xB0"
    "C]&PL=[Wohnzimmer;Standard;0;0;200;120]"
    "&VI=[Standard;X;0]&DS=4]";
// The maximum of 5 lies below the minimum of 10, and both looks allow input in their third field
// although the object's kind is N. The parser has to settle both conflicts.
const std::string kNumber =
    "[9&Sollwert&Soll&N&1&0&0&0&0&0;256&4&20,5&MI=10&MA=5&PL=[Wohnzimmer;Standard;0;130;80;40]"
    "&VI=[Standard;T;0]&VI=[Gross;T;1]]";
// The text value stands in single quotes, the voice command ends in a ";" that is dropped, and the
// look has nothing but a name.
const std::string kText =
    "[12&Gruss& &S&0&0&0&0&1&0;0&5&'Guten Morgen'&VM=Guten Morgen sagen;&PL=[Wohnzimmer;Text;5;5;300;20]"
    "&VI=[Text]]";
// After the list's layout, column widths, headlines and object count comes one bracket per row:
// engine index, number of slots, then slot=type entries, each closed by \x07. So "(7;2;0=4 2=3)"
// shows slots 0 and 2 of object 7 with types 4 and 3. The literal is split after \x07 because the
// digit 2 would otherwise join the escape.
const std::string kList =
    "[LI=[0&5;6;530;3;9;24;11;255;1;16777215;Verdana;170&200;100;90;&Name;Wert;Status;&2"
    "&(3;1;0=2[1Z:aus;2Z:an;]\x07)&(7;2;0=4\x07"
    "2=3\x07)]]";
// An answer is the view's name, "=", the blocks back to back and a closing "]".
const std::string kView1010 = "Wohnzimmer=" + kLamp + kClimate + kNumber + kText + kList + "]";

class ViewContents : public ::testing::Test {
 protected:
  // The order of the two calls sets the view indexes the tests pass on: "Wohnzimmer" is 0 and
  // "Flur" is 1. The model keeps only a pointer to the port, which the fixture owns.
  void SetUp() override {
    model.Port = &port;
    model.AddView("Wohnzimmer", std::make_unique<visu::TViewInfo>());
    model.AddView("Flur", std::make_unique<visu::TViewInfo>());
  }
  // Looks an object up by the engine's index, not by its position in the model. The index must
  // belong to an object already parsed: EXPECT_NE reports a null pointer but does not leave the
  // function, and the ASSERT macros cannot be used where a value is returned.
  visu::TPSObj& Obj(int mainIdx) {
    visu::TPSObj* obj = model.FindObject(mainIdx);
    EXPECT_NE(obj, nullptr) << mainIdx;
    return *obj;
  }
  visu::VisuModel model;
  platform::testing::ScriptedPort port;
};

TEST_F(ViewContents, OneViewFillsObjectsPlacementsLooksAndList) {
  ASSERT_TRUE(visu::ParseViewContents(model, kView1010, 0, visu::kItemsOfView));
  EXPECT_TRUE(port.errors().empty());
  // The answer has five blocks, but the list block adds no object. The count is asserted because
  // the loop below reads positions 0 to 3.
  ASSERT_EQ(model.ObjectCount(), 4);
  // ObjIdx is the position in the model, while ObjIdxMain is the index the engine sent.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(model.Object(i).ObjIdx, i);
  EXPECT_EQ(model.Object(2).ObjIdxMain, 9);  // arrival order

  // The head fields arrive in a fixed order: index, name, description, kind, decimals, ValCode,
  // DevCode, HdwTyp, Unvisible and DoBeep. After the ";" follow BitInfos, the value type and the
  // value, here 0, 2 and 1.
  const visu::TPSObj& lamp = Obj(3);
  EXPECT_EQ(lamp.ObjNam, "Deckenlicht");
  EXPECT_EQ(lamp.ObjDescr, "Licht Wohnzimmer");
  EXPECT_EQ(lamp.ObjKind, 'U');
  EXPECT_EQ(lamp.ValCode, 1);
  EXPECT_EQ(lamp.DevCode, 1001);
  EXPECT_EQ(lamp.HdwTyp, 1);
  EXPECT_FALSE(lamp.Unvisible);
  EXPECT_TRUE(lamp.DoBeep);
  EXPECT_EQ(lamp.ValType, TValueType::TypeUser);
  ASSERT_EQ(lamp.ValDataList.size(), 1u);
  EXPECT_EQ(lamp.ValDataList[0].OrgType, TValueType::TypeUser);
  EXPECT_EQ(lamp.ValDataList[0].Value.asUser(), 1);
  // The answer's list ends in ";" before the bracket, and the object stores it without that last
  // ";". The picture list is treated the same way.
  EXPECT_EQ(lamp.TypInfo, "1Z:aus;2Z:an");
  EXPECT_EQ(lamp.TypInfoB, "1B:RLampeAus;2B:RLampeAn");
  EXPECT_EQ(visu::ObjValueToText(lamp, model.Format), "an");
  ASSERT_EQ(lamp.Views.size(), 2u);
  EXPECT_EQ(lamp.Views[0].Name, "");  // reserved for the all-objects view
  const visu::TObjView& p = lamp.Views[1];
  EXPECT_EQ(p.Name, "Wohnzimmer");
  EXPECT_EQ(p.VisuName, "Lampe");
  EXPECT_EQ(std::vector<int>({p.Left, p.Top, p.Width, p.Height}), std::vector<int>({10, 20, 120, 60}));

  ASSERT_EQ(lamp.VisuForm.size(), 1u);
  const visu::TVisuForm& f = lamp.VisuForm[0];
  EXPECT_EQ(f.VisuName, "Lampe");
  EXPECT_EQ(f.VisuType, 'O');
  EXPECT_FALSE(f.NoInput);
  // The numbers are collected under their keys and compared as one map, so a failure prints the
  // keys and values together instead of stopping at a bare number.
  const std::map<std::string, int> numbers = {
      {"UF", f.OutForm},          {"IN", f.ScreenInputKind},     {"NF", f.OutKindNumIdx},
      {"CC", f.PanelChars},       {"RC", f.PanelRows},           {"GD", f.GgeDir},
      {"CH", f.BarColorHigh},     {"SV", f.BarColorSwitchVal},   {"VF", f.OutValIdx},
      {"PC", f.Panel.Color},      {"BI", f.Panel.BevelInnerIdx}, {"BO", f.Panel.BevelOuterIdx},
      {"BW", f.Panel.BevelWidth}, {"OW", f.Panel.BorderWidth},   {"CL", f.BarColor},
      {"HS", f.FontHead.Size},    {"HC", f.FontHead.Color},      {"HY", f.FontHead.StyleByte},
      {"VS", f.FontVal.Size},     {"VC", f.FontVal.Color},       {"VY", f.FontVal.StyleByte},
  };
  const std::map<std::string, int> expected = {
      {"UF", 1},        {"IN", 2}, {"NF", 3},        {"CC", 12}, {"RC", 2},  {"GD", 1},   {"CH", 65280},
      {"SV", 50},       {"VF", 2}, {"PC", 12632256}, {"BI", 0},  {"BO", 3},  {"BW", 2},   {"OW", 1},
      {"CL", 16711680}, {"HS", 9}, {"HC", 128},      {"HY", 1},  {"VS", 12}, {"VC", 255}, {"VY", 18},
  };
  EXPECT_EQ(numbers, expected);
  EXPECT_TRUE(f.Stretch);
  EXPECT_FALSE(f.NoValue);  // NV=0 and VF=2
  EXPECT_TRUE(f.NoHeadline);
  EXPECT_TRUE(f.Panel.Border);
  // Inside a look ";" already separates the fields, so the picture list is sent with "~" between
  // its entries and turned back here.
  EXPECT_EQ(f.TypInfoB, "1B:a;2B:b");
  EXPECT_EQ(f.FontHead.Name, "Tahoma");
  EXPECT_EQ(f.FontVal.Name, "Courier New");
  // The style byte 18 is 16 + 2, and only the 2 is left after the conversion.
  EXPECT_EQ(visu::StyleByteToFontStyles(f.FontVal.StyleByte), 2);

  const visu::TPSObj& climate = Obj(7);
  EXPECT_EQ(climate.ObjDescr, " ");
  EXPECT_EQ(climate.Format, 1);
  // The slot count does not follow the number of values sent: five arrive, but this device code
  // gets eight slots. Slots 0 to 4 are filled in order.
  ASSERT_EQ(climate.ValDataList.size(), 8u);
  const std::vector<double> values = {21.5, 1, 19.0, 3, 22.5};
  for (int n = 0; n < 5; ++n)
    EXPECT_DOUBLE_EQ(SlotNumber(climate, n), values[static_cast<std::size_t>(n)]) << n;
  EXPECT_EQ(climate.OUnit,
            "\xB0"
            "C");
  EXPECT_EQ(climate.DevState, 4);
  EXPECT_EQ(climate.VisuForm.at(0).VisuType, 'X');
  EXPECT_EQ(climate.maxVal, 999999999);  // no "MA="

  const visu::TPSObj& number = Obj(9);
  EXPECT_EQ(number.ObjKind, 'N');
  EXPECT_EQ(number.BitInfos, 256);
  EXPECT_DOUBLE_EQ(number.ValDataList[0].Value.asDouble(), 20.5);
  EXPECT_EQ(number.minVal, 10);
  // The 5 sent is replaced by 110, which is 100 above the minimum of 10.
  EXPECT_EQ(number.maxVal, 110);  // a maximum not above the minimum
  ASSERT_EQ(number.VisuForm.size(), 2u);
  // The kind N overrides the looks, which both send 0 in the field for input.
  EXPECT_TRUE(number.VisuForm[0].NoInput);  // no operator input on any look
  EXPECT_TRUE(number.VisuForm[1].NoInput);

  const visu::TPSObj& text = Obj(12);
  EXPECT_TRUE(text.Unvisible);
  EXPECT_EQ(text.ValDataList[0].Value.asString, "Guten Morgen");
  EXPECT_EQ(text.VoiceComand, "Guten Morgen sagen");
  ASSERT_EQ(text.VisuForm.size(), 1u);
  EXPECT_EQ(text.VisuForm[0].VisuType, 'I');  // only a name: the defaults
  EXPECT_EQ(text.VisuForm[0].FontVal.Name, "Arial");
  EXPECT_EQ(text.VisuForm[0].Panel.BevelOuterIdx, 2);

  // The list belongs to the view whose index was passed to the parser, so view 0 has it and view 1
  // keeps a null pointer.
  const visu::TListInfoView* lv = model.View(0).ListInfoView.get();
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(std::vector<int>({lv->Top, lv->Left, lv->Width, lv->ColCount, lv->RowHeight, lv->FontSize,
                              lv->FontColor, lv->FontStyle, lv->BgColor, lv->Height}),
            std::vector<int>({5, 6, 530, 3, 24, 11, 255, 1, 16777215, 170}));
  EXPECT_EQ(lv->FontName, "Verdana");
  EXPECT_EQ(lv->ColsWidths, std::vector<int>({200, 100, 90}));
  EXPECT_EQ(lv->Headlines, "Name;Wert;Status;");
  EXPECT_EQ(lv->ObjCount, 2);
  // RowCount is one more than ObjCount. The 9 sent after the column count does not end up here.
  EXPECT_EQ(lv->RowCount, 3);
  ASSERT_EQ(lv->ObjectList.size(), 2u);
  EXPECT_EQ(lv->ObjectList[0].ObjIdx, 3);
  EXPECT_EQ(lv->ObjectList[0].Vars, std::vector<int>({0}));
  EXPECT_EQ(lv->ObjectList[1].ObjIdx, 7);
  EXPECT_EQ(lv->ObjectList[1].VarCount, 2);
  EXPECT_EQ(lv->ObjectList[1].Vars, std::vector<int>({0, 2}));
  EXPECT_EQ(lamp.ValDataList[0].ExecType, TValueType::TypeUser);
  // The cell's own state list is kept with "@" in place of ";" and with its closing "]".
  // SlotValueToText reads this form, while the object's TypInfo keeps the ";" form for
  // ObjValueToText.
  EXPECT_EQ(lamp.ValDataList[0].TypInfo, "1Z:aus@2Z:an@]");
  EXPECT_EQ(visu::SlotValueToText(lamp, 0, model.Format), "an");
  // A list row changes how a slot is shown, not what it holds: slot 2 still has the 19.0 read
  // above, but its type 3 makes ExecType an integer. No state list came with it, so TypInfo is
  // empty.
  EXPECT_EQ(climate.ValDataList[2].ExecType, TValueType::TypeInt);
  EXPECT_EQ(climate.ValDataList[2].TypInfo, "");
  EXPECT_EQ(model.View(1).ListInfoView, nullptr);
}

// A second answer for an engine index already in the model is merged into the existing object. The
// item below sends different data in nearly every field to show which of them get through.
TEST_F(ViewContents, KnownObjectTakesValuePlacementsLooksAndUnitOnly) {
  ASSERT_TRUE(visu::ParseViewContents(model, kView1010, 0, visu::kItemsOfView));
  const std::string again =
      "Flur=[3&X&Y&Z&9&9&1400&9&1&1;256&2&0&TI=[1Z:zu;2Z:auf;]&SI=[x]&PL=[Wohnzimmer;Lampe;1;1;1;1]"
      "&PL=[Flur;Lampe;1;2;3;4]&VI=[Lampe;B;0]&VI=[Klein;B;0]&MI=3&MA=4&DS=9&VM=x&OU=[W]]]";
  ASSERT_TRUE(visu::ParseViewContents(model, again, 1, visu::kItemsOfView));
  ASSERT_EQ(model.ObjectCount(), 4);
  const visu::TPSObj& lamp = Obj(3);
  EXPECT_EQ(lamp.ObjNam, "Deckenlicht");
  EXPECT_EQ(lamp.DevCode, 1001);
  EXPECT_EQ(lamp.ValDataList.size(), 1u);
  EXPECT_EQ(lamp.ValDataList[0].Value.asUser(), 0);  // the value changes
  EXPECT_EQ(lamp.TypInfo, "1Z:aus;2Z:an");           // the first state list stays
  EXPECT_EQ(lamp.TypInfoB, "1B:RLampeAus;2B:RLampeAn");
  EXPECT_EQ(lamp.BitInfos, 0);
  EXPECT_EQ(lamp.minVal, 0);
  EXPECT_EQ(lamp.maxVal, 999999999);
  EXPECT_EQ(lamp.DevState, 0);
  EXPECT_EQ(lamp.VoiceComand, "");
  EXPECT_EQ(lamp.OUnit, "W");
  // The three entries are the reserved one, "Wohnzimmer" and "Flur". The repeated "Wohnzimmer" is
  // dropped, not merged, so Left stays 10 and does not become 1.
  ASSERT_EQ(lamp.Views.size(), 3u);  // the same view is not placed twice
  EXPECT_EQ(lamp.Views[1].Left, 10);
  EXPECT_EQ(lamp.Views[2].Name, "Flur");
  EXPECT_EQ(lamp.Views[2].Height, 4);
  // Looks are matched by name. The second "Lampe" has kind B but is dropped, so the first one
  // keeps its kind O, and only "Klein" is added.
  ASSERT_EQ(lamp.VisuForm.size(), 2u);  // the same look is not added twice
  EXPECT_EQ(lamp.VisuForm[0].VisuType, 'O');
  EXPECT_EQ(lamp.VisuForm[1].VisuName, "Klein");
}

TEST_F(ViewContents, AllObjectsGiveUnplacedObjectsTheAllObjectsPlacement) {
  // Neither object brings a placement or a look of its own. The first entry of Views, left empty
  // when a single view is read, is filled for them here.
  const std::string all =
      "*=[3&Deckenlicht&Licht&U&0&1&1001&1&0&0;0&2&0&TI=[1Z:aus;2Z:an;]]"
      "[20&Pumpe& &U&0&0&1400&1&0&0;0&2&1%10%20%30%40%50]]";
  ASSERT_TRUE(visu::ParseViewContents(model, all, -99, visu::kItemsOfAllViews));
  for (int idx : {3, 20}) {
    const visu::TPSObj& obj = Obj(idx);
    ASSERT_EQ(obj.Views.size(), 1u);
    const visu::TObjView& p = obj.Views[0];
    EXPECT_EQ(p.Name, "Alle Objekte");
    EXPECT_EQ(p.VisuName, "Auto-Visu");
    EXPECT_EQ(std::vector<int>({p.Left, p.Top, p.Width, p.Height}), std::vector<int>({0, 0, 1, 1}));
  }
  const visu::TPSObj& pump = Obj(20);
  // The answer sends type 2, which is TypeUser. For this device code slot 0 stores an integer, and
  // only ExecType keeps the type that was sent.
  EXPECT_EQ(pump.ValDataList[0].OrgType, TValueType::TypeInt);
  EXPECT_EQ(pump.ValDataList[0].ExecType, TValueType::TypeUser);
  // The formula gives the values sent: 1 for slot 0, then 10, 20, 30, 40 and 50, since (n == 0)
  // adds 1 to the first slot alone.
  for (int n = 0; n < 6; ++n)
    EXPECT_EQ(pump.ValDataList[static_cast<std::size_t>(n)].Value.asInt(), n * 10 + (n == 0));

  // Reading the view afterwards meets object 3 as a known one. Its all-objects entry already fills
  // the first place, so the view's placement is appended and no second reserved entry appears.
  ASSERT_TRUE(visu::ParseViewContents(model, kView1010, 0, visu::kItemsOfView));
  ASSERT_EQ(Obj(3).Views.size(), 2u);  // the view's placement follows the all-objects entry
  EXPECT_EQ(Obj(3).Views[1].Name, "Wohnzimmer");
}

TEST_F(ViewContents, RefusedBlocks) {
  // A faulty block costs only itself, and reading goes on with the next one. The exception is an
  // index that is no integer, which ends the reading and makes the result false.
  struct Case {
    std::string answer;
    bool result;
    std::vector<int> objects;  // engine indexes in the model afterwards
  };
  const std::string ok3 = "[3&L& &U&0&0&0&0&0&0;0&3&1]";
  // This block stands behind the broken one in the first case. Its absence from the expected
  // objects shows that reading stopped there.
  const std::string ok4 = "[4&M& &U&0&0&0&0&0&0;0&3&2]";
  const std::vector<Case> cases = {
      {"V=" + ok3 + "[x&A& &U&0&0&0&0&0&0;0&3&1]" + ok4 + "]", false, {3}},  // index no integer: ends
      {"V=[&A&B]" + ok3 + "]", true, {3}},                                   // empty index: skipped
      {"V=[5&Kurz&nur&U]" + ok3 + "]", true, {3}},                           // head fields missing
      {"V=[5&A& &U&0&0&0&0&0&0;0]" + ok3 + "]", true, {3}},                  // ends before the value type
      {"V=[5&A& &U&0&0&70000&0&0&0;0&3&1]" + ok3 + "]", true, {3}},          // device code beyond 16 bits
      {"V=[5&A& &U&300&0&0&0&0&0;0&3&1]" + ok3 + "]", true, {3}},            // decimals beyond a byte
      {"V=[-2&A& &U&0&0&0&0&0&0;0&3&1]" + ok3 + "]", true, {3}},             // negative index
      {"V=[5&A&\"B&U&0&0&0&0&0&0;0&3&1]" + ok3 + "]", true, {5, 3}},         // odd quote in a head field
      {"", true, {}},
      {"View not found", true, {}},
      {"V=" + ok3, true, {3}},  // without the closing "]" the last block still counts
  };
  for (const Case& c : cases) {
    // No view is added and no port is set on this model, so the objects compared come from the
    // answer alone.
    visu::VisuModel m;
    EXPECT_EQ(visu::ParseViewContents(m, c.answer, 0, visu::kItemsOfView), c.result) << c.answer;
    std::vector<int> got;
    for (int i = 0; i < m.ObjectCount(); ++i) got.push_back(m.Object(i).ObjIdxMain);
    EXPECT_EQ(got, c.objects) << c.answer;
  }
  // A known object's item that ends before its value type changes nothing.
  ASSERT_TRUE(visu::ParseViewContents(model, "V=" + ok3 + "]", 0, visu::kItemsOfView));
  // The index is readable and known, but the item breaks off in the head fields. The first
  // answer's 1 must survive, and the placement at the end of the item must not be taken.
  ASSERT_TRUE(visu::ParseViewContents(model, "V=[3&a&b&c&PL=[W;S;0;0;1;1]]]", 0, visu::kItemsOfView));
  EXPECT_EQ(Obj(3).ValDataList[0].Value.asInt(), 1);
  // Without an accepted placement there is not even the reserved first entry.
  EXPECT_TRUE(Obj(3).Views.empty());
}

TEST_F(ViewContents, QuotesAndAmpersandsInsideValues) {
  // The lone double quote inside the single-quoted text must not hide the "&" separators after it,
  // or the placement and the look would be lost. In the second block the "&" belongs to a state's
  // text and must not split the list.
  const std::string answer =
      "V=[12&Gruss& &S&0&0&0&0&0&0;0&5&'Er sagte \"Hallo'&PL=[Wohnzimmer;Text;5;5;300;20]&VI=[Text;S;0]]"
      "[3&Tuer& &U&0&0&0&0&0&0;0&2&0&TI=[1Z:zu & verriegelt;2Z:offen;]&PL=[Wohnzimmer;S;0;0;1;1]]]";
  ASSERT_TRUE(visu::ParseViewContents(model, answer, 0, visu::kItemsOfView));
  const visu::TPSObj& text = Obj(12);
  EXPECT_EQ(text.ValDataList[0].Value.asString, "Er sagte \"Hallo");
  // The reserved entry plus the one placement sent, which shows that reading went on correctly
  // after the quote.
  EXPECT_EQ(text.Views.size(), 2u);
  EXPECT_EQ(text.VisuForm.size(), 1u);
  const visu::TPSObj& door = Obj(3);
  EXPECT_EQ(door.TypInfo, "1Z:zu & verriegelt;2Z:offen");
  EXPECT_EQ(door.Views.size(), 2u);
}

TEST_F(ViewContents, InitialValueByDeviceCode) {
  struct Case {
    int devCode;
    int valType;
    std::string value;
    // Expected number by slot. Slots left out are not checked, and the text cases leave the map
    // empty.
    std::map<int, double> slots;
    std::string text = {};
  };
  // The device code decides how many of the "%" parts are read and where they go. With 1410 the
  // values start at slot 1 and slot 0 is 1, so "7%8" gives 1, 7, 8. With 10014 only three parts
  // are read and slots 3 and 4 stay 0. An unreadable number gives 0, except for type 2 on code
  // 1001, where it gives -1. Text counts only inside single quotes.
  const std::vector<Case> cases = {
      {1301, 3, "5%3", {{0, 5}, {1, 3}}},
      {1301, 3, "x", {{0, 0}, {1, 0}}},
      {1400, 2, "1%2%3%4%5%6", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}},
      {1410, 2, "7%8", {{0, 1}, {1, 7}, {2, 8}}},
      {1250, 3, "2%30", {{0, 2}, {1, 30}}},
      {1260, 3, "1%2%3", {{0, 1}, {1, 2}, {2, 3}}},
      {10010, 4, "21.5%1%19,5", {{0, 21.5}, {1, 1}, {2, 19.5}}},
      {10010, 4, "x%y%z", {{0, 0}, {1, 0}, {2, 0}}},
      {10011, 4, "21.5%1%19,0%3%22.5", {{3, 3}, {4, 22.5}}},
      {10014, 4, "21.5%1%19,0%3%22.5", {{2, 19}, {3, 0}, {4, 0}}},  // the view contents read three values
      {10016, 4, "1,5%2,5%3", {{0, 1.5}, {1, 2.5}, {2, 3}}},
      {10060, 4, "4.5%9", {{0, 4.5}, {1, 9}}},
      {10020, 4, "1%2%3%4%5", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {1001, 2, "3", {{0, 3}}},
      {1001, 2, "x", {{0, -1}}},
      {1001, 3, "x", {{0, 0}}},
      {1001, 4, "21.5", {{0, 21.5}}},
      {1001, 4, "x", {{0, 0}}},
      {1001, 5, "'Hallo'", {}, "Hallo"},
      {1001, 5, "Hallo", {}, ""},
      {1001, 5, "'", {}, ""},
  };
  for (const Case& c : cases) {
    visu::VisuModel m;
    // The first "]" after the value closes the object's block and the second closes the view.
    const std::string answer = "V=[1&O& &U&0&0&" + std::to_string(c.devCode) + "&0&0&0;0&" +
                               std::to_string(c.valType) + "&" + c.value + "]]";
    // An unreadable value such as "x" does not refuse the block: the result is still true and the
    // object is still added.
    ASSERT_TRUE(visu::ParseViewContents(m, answer, 0, visu::kItemsOfView)) << answer;
    ASSERT_EQ(m.ObjectCount(), 1) << answer;
    const visu::TPSObj& obj = m.Object(0);
    for (const auto& [slot, value] : c.slots)
      EXPECT_DOUBLE_EQ(SlotNumber(obj, slot), value) << answer << " " << slot;
    if (c.valType == 5) EXPECT_EQ(obj.ValDataList[0].Value.asString, c.text) << answer;
    // Slot 0 is shown by the type the answer sent, even where the device code stores it as another
    // type. The remaining slots start with the two types equal.
    EXPECT_EQ(obj.ValDataList[0].ExecType, visu::ValueTypeFromNumber(c.valType)) << answer;
    for (std::size_t n = 1; n < obj.ValDataList.size(); ++n)
      EXPECT_EQ(obj.ValDataList[n].ExecType, obj.ValDataList[n].OrgType) << answer;
  }
}

}  // namespace

namespace {

TEST(ParseVisuForm, FieldsAndDefaults) {
  struct Case {
    std::string text;
    std::string name;
    char kind;
    bool noInput;
    bool noValue;
    std::string headFont;
    int valSize;
  };
  // The name comes first, then the kind, of which only the first letter counts ("Tx" gives T),
  // then the input lock. The key fields are read only if that third field has content, so
  // "Std;T;;HN=Tahoma" keeps Arial. VF=0 hides the value, and a later NV=0 shows it again. An
  // empty HN keeps the default font, but an unreadable VS sets the size to 0, not to the default
  // 8.
  const std::vector<Case> cases = {
      {"Std", "Std", 'I', false, false, "Arial", 8},
      {"Std;", "Std", 'I', false, false, "Arial", 8},
      {"Std;Tx", "Std", 'T', false, false, "Arial", 8},  // no third field: the rest stays default
      {"Std;T;;HN=Tahoma", "Std", 'T', false, false, "Arial", 8},
      {"Std;T;1;HN=Tahoma", "Std", 'T', true, false, "Tahoma", 8},
      {"Std;T;0;VF=0", "Std", 'T', false, true, "Arial", 8},
      {"Std;T;0;VF=-1;NV=0", "Std", 'T', false, false, "Arial", 8},        // the later key wins
      {"Std;T;0;HN=;VS=x;XX=5;AB", "Std", 'T', false, false, "Arial", 0},  // short fields are ignored
      {"Std;T;0;HN=Times \"New;VS=12", "Std", 'T', false, false, "Times \"New", 12},  // unclosed quote
  };
  for (const Case& c : cases) {
    const visu::TVisuForm f = visu::ParseVisuForm(c.text);
    EXPECT_EQ(f.VisuName, c.name) << c.text;
    EXPECT_EQ(f.VisuType, c.kind) << c.text;
    EXPECT_EQ(f.NoInput, c.noInput) << c.text;
    EXPECT_EQ(f.NoValue, c.noValue) << c.text;
    EXPECT_EQ(f.FontHead.Name, c.headFont) << c.text;
    EXPECT_EQ(f.FontVal.Size, c.valSize) << c.text;
  }
  // Each "~" becomes ";", the last one included. This parser does not drop the closing ";".
  EXPECT_EQ(visu::ParseVisuForm("A;B;0;SI=1B:x~2B:y~").TypInfoB, "1B:x;2B:y;");

  // A placement that breaks off at an unreadable number keeps the default rectangle, 10 by 10 at
  // the origin.
  const visu::TObjView v = visu::ParseObjView("Flur;Std;x");
  EXPECT_EQ(std::vector<int>({v.Left, v.Top, v.Width, v.Height}), std::vector<int>({0, 0, 10, 10}));
}

}  // namespace
