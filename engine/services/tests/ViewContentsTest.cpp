// View contents of the command channel, and the client's parse of them.
#include "engine/services/ViewContents.h"

#include <gtest/gtest.h>

#include "engine/core/interp/tests/InterpFixture.h"
#include "visuclient/model/ViewContents.h"

namespace engine::services {
namespace {

using interp::testing::House;

// Builds a small house in memory, has its view contents written as text and compares that text or
// the client model parsed from it. SetUp gives two views and four objects: ZAHL lies on both
// views, NOTIZ on Wohnen, AUS on Keller, and LISTE on no plan but in the list block of Wohnen. The
// numbers that addObject returns are kept because they appear in the expected texts.
struct ViewHouse : ::testing::Test {
  House h;
  std::int32_t number = -1, text = -1, hiddenOne = -1, listed = -1;

  void SetUp() override {
    number = h.addObject("ZAHL", ValueRecord::integer(7), 'N');
    ObjectRecord& n = h.obj(number);
    // The maximum is below the minimum on purpose: the answer passes both on unchanged as MI=10
    // and MA=5, and the correction is left to the client's parse.
    n.minValue = 10;
    n.maxValue = 5;
    // The second field of a plan names the look to use. For Wohnen that is Look2, the second of
    // the looks below, which tells a choice by name apart from taking the first one.
    n.plans = {"Wohnen;Look2;10;20;50;60", "Keller;Look1;1;2;3;4"};
    n.visuForms = {"Look1;P;0", "Look2;G;1;CL=255"};
    n.unit = "kWh";
    text = h.addObject("NOTIZ", ValueRecord::textValue("Hallo Welt"));
    h.obj(text).plans = {"Wohnen;Look1;0;0;10;10"};
    hiddenOne = h.addObject("AUS", ValueRecord::integer(0));
    h.obj(hiddenOne).plans = {"Keller;Look1;0;0;10;10"};
    listed = h.addObject("LISTE", ValueRecord::list(1));
    h.obj(listed).typeInfo = "1Z:Aus;2Z:Ein;";
    h.tables.views.resize(2);
    h.tables.views[0].name = "Wohnen;30;30;610;450;;16777215";
    h.tables.views[1].name = "Keller;30;30;610;450;;16777215";
    h.tables.views[0].listObjectCount = 1;
    h.tables.views[0].listValues = "1;2;3;2;0;20;8;0;0;16777215;Tahoma;160";
    h.tables.views[0].listColumnWidths = "100;50";
    h.tables.views[0].listHeadlines = "Name;Wert";
    h.tables.views[0].listObjects = {{listed, 1, {0}}};
  }
};

TEST_F(ViewHouse, OneViewListsItsObjectsWithPlacementLookAndListBlock) {
  const std::string answer = viewContents(h.interp(), "Wohnen", true);
  const std::string n = std::to_string(number), t = std::to_string(text), l = std::to_string(listed);
  // ZAHL has two plans and two looks, but only the plan of Wohnen and the look it names appear.
  // NOTIZ has a plan naming Look1 but no looks of its own, so it gets PL and no VI. LISTE has
  // neither and is there because of its list row.
  EXPECT_EQ(answer,
            "Wohnen=[" + n +
                "&ZAHL& &N&0&0&0&0&0&0;0&3&7&OU=[kWh]&PL=[Wohnen;Look2;10;20;50;60]&VI=[Look2;G;1;CL=255]"
                "&MI=10&MA=5]"
                "[" +
                t +
                "&NOTIZ& &U&0&0&0&0&0&0;0&5&'Hallo Welt'&PL=[Wohnen;Look1;0;0;10;10]]"
                "[" +
                l +
                "&LISTE& &U&0&0&0&0&0&0;0&2&1&TI=[1Z:Aus;2Z:Ein;]]"
                "[LI=[0&1;2;3;2;0;20;8;0;0;16777215;Tahoma;160&100;50&Name;Wert&1&(" +
                l +
                ";1;0=2[1Z:Aus;2Z:Ein;]\x07)]]"
                "]");
  // The shown mark of the list row is cleared once the view is answered.
  EXPECT_EQ(h.obj(listed).onShownView, 0);
}

TEST_F(ViewHouse, NamesThatMatchNothingAndViewsWithoutObjects) {
  EXPECT_EQ(viewContents(h.interp(), "Garten", true), "View not found");
  // A name is the view line's first field, not a prefix of it.
  EXPECT_EQ(viewContents(h.interp(), "Wohn", true), "View not found");
  h.tables.views.push_back({});
  // A view without objects and list block is still found: the answer is its name, = and the
  // closing ], not the error text.
  h.tables.views.back().name = "Leer;1;1;1;1";
  EXPECT_EQ(viewContents(h.interp(), "Leer", true), "Leer=]");
}

TEST_F(ViewHouse, AllObjectsTakeTheFirstLookAndNoPlacement) {
  const std::string answer = viewContents(h.interp(), "", false);
  // Look1 is the first look of ZAHL, whereas the answer for Wohnen gives Look2.
  EXPECT_NE(answer.find("&VI=[Look1;P;0]&MI=10"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("&PL=["), std::string::npos) << answer;
  EXPECT_EQ(answer.find("[LI="), std::string::npos) << answer;
  EXPECT_NE(answer.find("&AUS&"), std::string::npos);
}

TEST_F(ViewHouse, ClientParsesTheAnswerIntoItsModel) {
  visu::VisuModel model;
  ASSERT_TRUE(
      visu::ParseViewContents(model, viewContents(h.interp(), "Wohnen", true), 0, visu::kItemsOfView));
  visu::TPSObj* n = model.FindObject(number);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->ObjNam, "ZAHL");
  EXPECT_EQ(n->ValDataList.at(0).Value.asInt(), 7);
  // A maximum not above the minimum gives minimum + 100.
  EXPECT_EQ(n->minVal, 10);
  EXPECT_EQ(n->maxVal, 110);
  // The placement from the answer is the second entry, so two must exist before index 1 is read.
  // Its Top of 20 is the fourth field of the plan Wohnen;Look2;10;20;50;60.
  ASSERT_GE(n->Views.size(), 2u);
  EXPECT_EQ(n->Views[1].Name, "Wohnen");
  EXPECT_EQ(n->Views[1].Top, 20);
  ASSERT_EQ(n->VisuForm.size(), 1u);
  EXPECT_EQ(n->VisuForm[0].VisuName, "Look2");
  EXPECT_EQ(n->VisuForm[0].VisuType, 'G');
  visu::TPSObj* t = model.FindObject(text);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ValDataList.at(0).Value.asString, "Hallo Welt");
  EXPECT_NE(model.FindObject(listed), nullptr);
  // AUS has a plan on Keller only, so the answer for Wohnen must not bring it.
  EXPECT_EQ(model.FindObject(hiddenOne), nullptr);
}

TEST_F(ViewHouse, ClimateObjectShowsThreeParts) {
  const std::int32_t a = h.addVariable("A", ValueRecord::realValue(19.5));
  const std::int32_t b = h.addVariable("B", ValueRecord::integer(3));
  const std::int32_t room = h.addObject("RAUM", ValueRecord::realValue(21.0));
  ObjectRecord& o = h.obj(room);
  o.devCode = 10016;
  o.device = std::make_unique<DeviceRecord>();
  RoomClimateRecord r;
  // p5, p6 and p7 all point to B, so the third part is 3 whichever of them is read.
  r.p0 = a;
  r.p5 = b;
  r.p6 = b;
  r.p7 = b;
  o.device->extension = r;
  // The parts are the object's own value 21.00, then A as 19.50, then B, joined by %. With
  // value_or an absent value fails as a plain text difference.
  EXPECT_EQ(contentsValueText(h.interp(), o).value_or("-"), "21.00%19.50%3");
  // Without a device the composite value is absent.
  o.device.reset();
  EXPECT_FALSE(contentsValueText(h.interp(), o));
}

TEST_F(ViewHouse, ListValuesOfAView) {
  const std::int32_t v = h.valueIndex(listed);
  const std::string own = "O(" + std::to_string(listed) + ")=1;";
  // With the mark set the row is reported under its object's number as O(...), without it under
  // the variable's number as V(...). The value 1 is the same in both.
  h.var(v).usesOwnerTypeInfo = 1;
  h.tables.views[0].listObjects = {{listed, 1, {v}}};
  EXPECT_EQ(listValues(h.interp(), 0), "[" + own + "];");
  h.var(v).usesOwnerTypeInfo = 0;
  EXPECT_EQ(listValues(h.interp(), 0), "[V(" + std::to_string(v) + ")=1;];");
  // View 1 exists but has no list rows, which gives empty brackets. The numbers 2 and -1 lie
  // outside the two views and give an empty text.
  EXPECT_EQ(listValues(h.interp(), 1), "[];");
  EXPECT_EQ(listValues(h.interp(), 2), "");
  EXPECT_EQ(listValues(h.interp(), -1), "");
}

}  // namespace
}  // namespace engine::services
