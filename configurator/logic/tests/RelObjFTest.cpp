/*
 * Checks the window that lists the macro statements using a given object. Suche() searches for
 * AktName and fills the count and the positions, with or without the window being shown. A double
 * click on an entry hands its place to the callback given to the constructor, and the search runs
 * again when the callback returns.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "configurator/logic/RelObjF.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "format/StatementMarks.h"

namespace logic::testing {
namespace {

using platform::qt::harness::processEvents;

// Keeps the callback's arguments in their order, so a test can compare them after the click.
struct GoTo {
  model::TPSObj* obj;
  int startCode, page, position, view, visuForm;
};

class RelObjF : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    const std::string m = format::AnwMark;
    // The first statement does not name "Flurlicht"; the other two do, one after leading blanks
    // and one next to the longer word "Flurlichter".
    Obj(*project, "Abend").AnwList = {m + "Dielenlicht einschalten", m + "  Flurlicht einschalten",
                                      m + "Flurlichter gleich wie  Flurlicht"};
    form = std::make_unique<TRelObjF>(*project, [this](model::TPSObj* o, int a, int b, int c, int d, int e) {
      calls.push_back({o, a, b, c, d, e});
      // Removes the last statement, so the search after the callback finds one entry instead of
      // two.
      Obj(*project, "Abend").AnwList.pop_back();  // the user edited the macro
    });
  }
  std::unique_ptr<TRelObjF> form;
  std::vector<GoTo> calls;
};

TEST_F(RelObjF, HeadersEntriesAndTheDoubleClickThroughGoToObj) {
  form->AktName = "Zaehler";
  form->Suche();
  EXPECT_EQ(form->AnzEintr, 0);
  EXPECT_EQ(RefsHeader("Zaehler", 0), "Zaehler  wird in keinem Makro verwendet");
  EXPECT_EQ(RefsHeader("Flurlicht", 2), "Flurlicht  wird in folgenden Makros verwendet:");

  form->AktName = "Flurlicht";
  form->Suche();  // before showing, as deleting windows call it
  EXPECT_EQ(form->AnzEintr, 2);
  // Positions are indexes into the statement list from zero. The callback gets them counted from
  // one: the second entry, "2", arrives as 3.
  EXPECT_EQ(form->PosList, (std::vector<std::string>{"1", "2"}));
  show(form);
  expectSound(form.get());
  EXPECT_EQ(label("HeadLab"), "Flurlicht  wird in folgenden Makros verwendet:");
  auto* list = c<QListWidget>("RelObjLB");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Abend  :  Flurlicht einschalten");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  processEvents();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].obj, &Obj(*project, "Abend"));
  EXPECT_EQ((std::vector<int>{calls[0].startCode, calls[0].page, calls[0].position, calls[0].view,
                              calls[0].visuForm}),
            (std::vector<int>{2, 1, 3, 0, 0}));
  EXPECT_EQ(form->AnzEintr, 1);  // searched again after editing
  EXPECT_EQ(list->count(), 1);
}

TEST_F(RelObjF, DeletingAnywaySetsTheCountToMinusOne) {
  form->AktName = "Flurlicht";
  form->Suche();
  // Turns the window into a question before deleting: the confirm button takes the place of the
  // heading.
  form->NoDeleteMsg = false;
  show(form);
  EXPECT_TRUE(c<QPushButton>("DelConfirmBt")->isVisible());
  EXPECT_FALSE(c<QLabel>("HeadLab")->isVisible());
  click("DelConfirmBt");
  // The -1 tells the caller that deletion was confirmed, which no real count can do.
  EXPECT_EQ(form->AnzEintr, -1);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace logic::testing
