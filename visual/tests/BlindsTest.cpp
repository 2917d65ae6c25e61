/*
 * Checks the blinds element by counting pixels in grabbed images and by clicking through its input
 * panel. One group of checks feeds levels and compares silver with white rows. The others open the
 * panel with a click, edit its fields and press a button, then look at size, levels and reports.
 * An element must have been grabbed, and so shown, before it is clicked, because visibility counts
 * only for shown widgets.
 */
#include "visual/Blinds.h"

#include <gtest/gtest.h>

#include "visual/tests/ElementTesting.h"

namespace visual {
namespace {

using platform::qt::fromBgr;
using platform::qt::harness::mouseClick;
using testing::countColour;
using testing::grabbed;

class BlindsElement : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
};

TEST_F(BlindsElement, SilverRowsByLevel) {
  TJaloPn j;
  j.resize(120, 80);
  j.NoValue = j.NoHeadline = true;
  j.Init();
  const auto inner = [&] {
    const Rect r = j.LastPicture().inner;
    return QRect(r.left, r.top, r.width(), r.height());
  };
  j.SetLevels(100, -1);
  QImage image = grabbed(&j);
  // Taken once after the first grab and reused for the later images, which holds only while the
  // element keeps its size.
  QRect area = inner();
  EXPECT_EQ(countColour(image, Qt::white, area), area.width() * area.height());
  j.SetLevels(0, -1);
  image = grabbed(&j);
  EXPECT_EQ(countColour(image, fromBgr(clSilver), area), area.width() * area.height());
  j.SetLevels(50, -1);
  image = grabbed(&j);
  // Half a level fills half the rows, rounded down: an inner height of 75 would give 37 silver
  // rows.
  EXPECT_EQ(countColour(image, fromBgr(clSilver), area), area.width() * (area.height() / 2));
  // Slats draw white lines into the silver rows.
  j.SetLevels(0, 50);
  image = grabbed(&j);
  EXPECT_LT(countColour(image, fromBgr(clSilver), area), area.width() * area.height());
  EXPECT_GT(countColour(image, Qt::white, area), 0);
}

TEST_F(BlindsElement, InputPanelEnlargesAndRestores) {
  TJaloPn j;
  j.setGeometry(10, 10, 120, 40);
  j.Init();
  std::vector<std::pair<int, int>> reports;
  j.InputEvent = [&](TJaloPn* sender, int level, int slats) {
    EXPECT_EQ(sender, &j);
    reports.emplace_back(level, slats);
  };
  grabbed(&j);
  mouseClick(&j);
  ASSERT_NE(j.PnInput, nullptr);
  EXPECT_TRUE(j.PnInput->isVisible());
  EXPECT_EQ(j.size(), QSize(200, 80));
  EXPECT_EQ(j.PnInput->pos(), QPoint(0, 0));
  EXPECT_FALSE(j.SELevelSlatsInp->isVisible());
  EXPECT_EQ(j.LbLevelSlats->text(), QStringLiteral("Lamellen"));
  EXPECT_EQ(j.BtInputCancel->text(), QStringLiteral("Abbruch"));
  // No level was set before, so this is the level a new element starts with.
  EXPECT_EQ(j.SELevelInp->value(), 60);
  j.SELevelInp->setValue(25);
  mouseClick(j.BtInputOK);
  EXPECT_FALSE(j.PnInput->isVisible());
  EXPECT_EQ(j.size(), QSize(120, 40));
  ASSERT_EQ(reports.size(), 1u);
  // Slats of -1 mean there are none, which is also why the slat field stayed hidden.
  EXPECT_EQ(reports[0], std::make_pair(25, -1));
  EXPECT_EQ(j.Level, 25);

  mouseClick(&j);
  EXPECT_EQ(j.size(), QSize(200, 80));
  j.SELevelInp->setValue(90);
  mouseClick(j.BtInputCancel);
  EXPECT_EQ(j.size(), QSize(120, 40));
  EXPECT_EQ(j.Level, 25);
  EXPECT_EQ(reports.size(), 1u);

  // Without a handler "OK" only takes and shows the levels.
  j.InputEvent = nullptr;
  mouseClick(&j);
  j.SELevelInp->setValue(70);
  mouseClick(j.BtInputOK);
  EXPECT_EQ(j.Level, 70);
  EXPECT_EQ(reports.size(), 1u);

  // NoInput: a click does nothing.
  TJaloPn fixed;
  fixed.resize(120, 40);
  fixed.NoInput = true;
  fixed.Init();
  grabbed(&fixed);
  mouseClick(&fixed);
  EXPECT_EQ(fixed.PnInput, nullptr);
  EXPECT_EQ(fixed.size(), QSize(120, 40));
}

TEST_F(BlindsElement, SlatInputAndTexts) {
  TJaloPn j;
  j.resize(240, 80);
  j.LevelSlats = 30;
  j.TopText = "Rollo";
  j.Init();
  grabbed(&j);
  mouseClick(&j);
  ASSERT_TRUE(j.SELevelSlatsInp->isVisible());
  EXPECT_EQ(j.SELevelInp->x(), 20);
  // Counted from a width of 200 although the element is 240 wide.
  EXPECT_EQ(j.SELevelSlatsInp->x(), 200 - 70);
  // QRect::right() is the last pixel inside, hence the + 1: the label ends at 125, five pixels
  // before the field at 130.
  EXPECT_EQ(j.LbLevelSlats->geometry().right() + 1, j.SELevelSlatsInp->x() - 5);
  j.SELevelSlatsInp->setValue(80);
  mouseClick(j.BtInputOK);
  EXPECT_EQ(j.LevelSlats, 80);
  EXPECT_EQ(j.size(), QSize(240, 80));  // large enough: not enlarged
}

}  // namespace
}  // namespace visual
