/*
 * Checks the conversion between QColor and integers that hold blue above green above red, so
 * 0x123456 is red 0x56, green 0x34, blue 0x12. With 0xFF as the top byte, the low byte picks a
 * system colour instead.
 */
#include "platform/qt/BgrColor.h"

#include <gtest/gtest.h>

namespace platform::qt {
namespace {

TEST(BgrColor, PlainAndSystemColours) {
  EXPECT_EQ(fromBgr(0xFF0000), QColor(0, 0, 255));  // $FF0000 is blue
  EXPECT_EQ(fromBgr(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(fromBgr(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(toBgr(QColor(0x56, 0x34, 0x12)), 0x123456);
  EXPECT_EQ(fromBgr(static_cast<std::int32_t>(0xFF00000F)), QColor(0xF0, 0xF0, 0xF0));  // clBtnFace
  EXPECT_EQ(fromBgr(static_cast<std::int32_t>(0xFF000018)), QColor(0xFF, 0xFF, 0xE1));  // clInfoBk
  EXPECT_EQ(fromBgr(static_cast<std::int32_t>(0xFF000005)), QColor(Qt::white));         // clWindow
  EXPECT_EQ(fromBgr(static_cast<std::int32_t>(0xFF0000FF)), QColor(Qt::black));         // no such index
}

}  // namespace
}  // namespace platform::qt
