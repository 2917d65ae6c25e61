// The FS20 address field typed into as a user would.
#include "configurator/hardware/ui/TELVSpezInp.h"

#include <gtest/gtest.h>

#include <QTest>

#include "configurator/hardware/ui/tests/NoticeRecorder.h"
#include "platform/qt/testing/RecordingBeeper.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace hardware {
namespace {

using platform::qt::Beep;
using Notices = std::vector<std::pair<int, int>>;

// The field is shown and focused before each test, so that key clicks reach it as they would from
// a keyboard. The recorder collects what the field tells its parent as pairs, and the beeper
// collects the sounds.
class ElvField : public ::testing::Test {
 protected:
  void SetUp() override {
    field.show();
    field.setFocus();
    platform::qt::harness::processEvents();
  }
  // Members are built in order of declaration, so this one stands before the field: a QWidget
  // needs a QApplication to exist already. The comma expression merely gives the call a value to
  // initialise with.
  bool app_ = (platform::qt::harness::ensureApplication(), true);
  TELVSpezInp field;
  testing::ElvNoticeRecorder parent;
  platform::qt::harness::RecordingBeeper beeper;
};

TEST_F(ElvField, AFiveFirstBecomesAFourSelectedAndReported) {
  field.Init(3, 1, &parent);
  EXPECT_TRUE(field.FS20Adr());
  EXPECT_EQ(field.inputMask(), ">0000 0000 - 0000;_");
  field.setCursorPosition(0);
  QTest::keyClicks(&field, "5");
  EXPECT_EQ(field.Value(), "4");
  EXPECT_EQ(field.selectionStart(), 0);
  EXPECT_EQ(field.selectedText(), "4");
  EXPECT_EQ(beeper.beeps, std::vector<Beep>{Beep::Error});
  // The first number is the one given to Init, the second is 1 for a wrong digit and 0 once a good
  // one has replaced it.
  EXPECT_EQ(parent.notices, (Notices{{3, 1}}));
  QTest::keyClicks(&field, "3");
  EXPECT_EQ(field.Value(), "3");  // the selected digit is typed over
  EXPECT_EQ(parent.notices, (Notices{{3, 1}, {3, 0}}));
}

TEST_F(ElvField, WrongDigitsAfterTheLiteralsAreSelectedWhereTheyShow) {
  field.Init(1, 1, &parent);
  field.setCursorPosition(0);
  QTest::keyClicks(&field, "12341");
  QTest::keyClicks(&field, "9");
  EXPECT_EQ(field.Value(), "123414");
  // The sixth digit shows at position 6, not 5, because the mask puts a blank after the first
  // four.
  EXPECT_EQ(field.selectionStart(), 6);
  field.SetValue("12341234");
  // Two blanks and a dash follow the eighth digit, so the ninth digit stands at 12: "1234 1234 - "
  // is twelve characters long.
  field.setCursorPosition(12);
  QTest::keyClicks(&field, "0");
  EXPECT_EQ(field.Value(), "123412341");
  EXPECT_EQ(field.selectionStart(), 12);
  // Text keeps the literals and shows the three missing digits as blanks, while Value holds the
  // bare digits.
  EXPECT_EQ(field.Text(), "1234 1234 - 1   ");
}

TEST_F(ElvField, LeavingWithElevenDigitsSetsError) {
  field.Init(2, 1, &parent);
  field.MaskEditExit();
  EXPECT_FALSE(field.Error());
  EXPECT_TRUE(parent.notices.empty());  // empty: nothing reported
  field.SetValue("12341341144");
  // Drops whatever SetValue reported, so that the next check sees the notice of leaving alone.
  parent.notices.clear();
  field.MaskEditExit();
  EXPECT_TRUE(field.Error());
  EXPECT_EQ(parent.notices, (Notices{{2, 1}}));
  field.SetValue("123413411442");
  field.MaskEditExit();
  EXPECT_FALSE(field.Error());
  EXPECT_EQ(field.Text(), "1234 1341 - 1442");
}

TEST_F(ElvField, FhtCodesAndPlainFields) {
  field.Init(1, 3, &parent);
  EXPECT_EQ(field.inputMask(), ">0000;_");
  field.setCursorPosition(0);
  // Here 0 is a good digit, unlike in the FS20 field, and the letter is dropped by the mask
  // without a notice to the parent.
  QTest::keyClicks(&field, "10a31");
  EXPECT_EQ(field.Value(), "1031");
  EXPECT_TRUE(parent.notices.empty());
  TELVSpezInp plain;
  // A second argument of 9 gives the field no mask, so it holds plain text.
  plain.Init(1, 9, &parent);
  EXPECT_TRUE(plain.inputMask().isEmpty());
  plain.SetValue("5");
  EXPECT_EQ(plain.Value(), "5");
}

}  // namespace
}  // namespace hardware
