// The fields typed into as a user does: texts, notices to the parent in
// order and the recorded beeps.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include "configurator/shell/controls/ClockInp.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/controls/FloatInp.h"
#include "configurator/shell/controls/tests/Recorder.h"
#include "platform/qt/testing/RecordingBeeper.h"
#include "platform/qt/testing/WidgetTesting.h"

namespace shell {
namespace {

using platform::qt::Beep;
using Notices = std::vector<std::pair<int, int>>;
using Beeps = std::vector<Beep>;

// Gives the field tests a parent that records notices and a beeper that records sounds. Each test
// builds its own field and, where the field reports to a parent, hands the recorder to Init. A
// notice is the pair of the id given to Init and a state: 0 when the input is in order again, 1
// for a refused or corrected character, 2 for text beyond the limit.
class Fields : public ::testing::Test {
 protected:
  // Qt widgets need an application object, so it must exist before a test body creates its field.
  void SetUp() override { platform::qt::harness::ensureApplication(); }
  template <class T>
  void focus(T& field) {
    // A widget takes the focus only once it is shown, and the events are processed so that this is
    // settled before keys are sent.
    field.show();
    field.setFocus();
    platform::qt::harness::processEvents();
  }
  testing::NoticeRecorder parent;
  platform::qt::harness::RecordingBeeper beeper;
};

TEST_F(Fields, ExtInpEdtRemovesWhatItsModeRefusesAsTyped) {
  TExtInpEdt edit;
  // 5 is the id returned in the notices, 32 the length limit and 10 the mode.
  edit.Init(5, 32, 10, 1, &parent);
  focus(edit);
  QTest::keyClicks(&edit, "1abc");
  EXPECT_EQ(edit.text(), "abc");
  // The refused "1" sends state 1 and the accepted "a" sends 0; "b" and "c" change nothing and
  // send no notice.
  EXPECT_EQ(parent.notices, (Notices{{5, 1}, {5, 0}}));
  EXPECT_EQ(beeper.beeps, Beeps{Beep::Error});

  edit.clear();
  parent.notices.clear();
  edit.insert("ab-c");  // pasted
  EXPECT_EQ(edit.text(), "abc");
  // The cursor stays where the "-" was taken out, not at the end, so the "d" typed next lands
  // before the "c".
  EXPECT_EQ(edit.cursorPosition(), 2);
  EXPECT_EQ(parent.notices, (Notices{{5, 1}}));
  QTest::keyClicks(&edit, "d");
  EXPECT_EQ(edit.text(), "abdc");
  EXPECT_EQ(parent.notices, (Notices{{5, 1}, {5, 0}}));
  EXPECT_TRUE(edit.CheckInp());
}

TEST_F(Fields, ExtInpEdtCutsAPasteToItsLimit) {
  TExtInpEdt edit;
  edit.Init(1, 32, 10, 1, &parent);
  focus(edit);
  const QString forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  edit.insert(forty);
  EXPECT_EQ(edit.text(), forty.left(32));
  EXPECT_EQ(edit.cursorPosition(), 32);
  EXPECT_EQ(parent.notices, (Notices{{1, 2}}));
  EXPECT_EQ(beeper.beeps, Beeps{Beep::Error});
  // Going from 32 to 31 characters ends the state 2.
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(parent.notices, (Notices{{1, 2}, {1, 0}}));
  EXPECT_EQ(edit.text(), forty.left(31));
}

TEST_F(Fields, ExtInpEdtModeFortyFiveAndANewParent) {
  TExtInpEdt edit;
  // With the limit 0 and mode 45 all five characters are taken, and small letters become capitals.
  edit.Init(2, 0, 45, 1, &parent);
  focus(edit);
  QTest::keyClicks(&edit, "ab:12");
  EXPECT_EQ(edit.text(), "AB:12");
  EXPECT_TRUE(parent.notices.empty());
  EXPECT_TRUE(beeper.beeps.empty());

  testing::NoticeRecorder other;
  edit.Init(3, 0, 3, 1, &other);  // text stays until it is checked
  EXPECT_EQ(edit.text(), "AB:12");
  // CheckInp applies the new mode 3 to the old text: the colon is removed, the result is false,
  // and the notice goes to the new parent under the new id 3.
  EXPECT_FALSE(edit.CheckInp());
  EXPECT_EQ(edit.text(), "AB12");
  EXPECT_EQ(other.notices, (Notices{{3, 1}}));
  EXPECT_TRUE(parent.notices.empty());
}

TEST_F(Fields, ClockInpECorrectsClockTimesWithoutBeeping) {
  TClockInpE clock;
  clock.Init(7, 3, &parent);
  EXPECT_EQ(clock.EditMask(), "99:99:99;1;_");
  EXPECT_EQ(clock.Text(), "  :  :  ");
  EXPECT_EQ(clock.CheckInp(), 0);
  focus(clock);
  clock.setCursorPosition(0);
  // No hour begins with 7, so the digit becomes 2, the highest one possible there.
  QTest::keyClicks(&clock, "7");
  EXPECT_EQ(clock.Text(), "2 :  :  ");
  EXPECT_EQ(parent.notices, (Notices{{7, 1}}));

  clock.clear();
  clock.setCursorPosition(0);
  parent.notices.clear();
  QTest::keyClicks(&clock, "123047");
  EXPECT_EQ(clock.Text(), "12:30:40");
  // The last 7 was replaced by 0 and is left selected at position 7, so the next key overwrites
  // the correction.
  EXPECT_EQ(clock.selectionStart(), 7);
  EXPECT_EQ(parent.notices, (Notices{{7, 1}}));
  QTest::keyClick(&clock, Qt::Key_5);
  EXPECT_EQ(clock.Text(), "12:30:45");
  EXPECT_EQ(parent.notices, (Notices{{7, 1}, {7, 0}}));
  EXPECT_TRUE(beeper.beeps.empty());

  // The digits are corrected one by one: the 9 after a 2 becomes 3 and the 6 becomes 5, while the
  // 1 behind it stays.
  clock.SetText("29:61:00");
  EXPECT_EQ(clock.Text(), "23:51:00");
  EXPECT_TRUE(clock.AktError());
  // Leaving the field ends the error state and tells the parent so with state 0.
  clock.MaskEditExit();
  EXPECT_FALSE(clock.AktError());
  EXPECT_EQ(parent.notices.back(), std::make_pair(7, 0));
}

TEST_F(Fields, ClockInpEDurationsSunEntriesAndNoCheckBeforeInit) {
  TClockInpE clock;
  focus(clock);
  clock.SetEditMask("99:99:99;1;_");
  clock.setCursorPosition(0);
  QTest::keyClicks(&clock, "9999");
  EXPECT_EQ(clock.Text(), "99:99:  ");  // nothing checked before Init

  clock.clear();
  clock.Init(1, 4, &parent);
  clock.setCursorPosition(0);
  QTest::keyClicks(&clock, "000057");
  EXPECT_EQ(clock.Text(), "00:00:57");
  // With kind 4 the typed 57 is left standing and only CheckInp refuses it; 99 hours are accepted,
  // where kind 3 corrected 29 to 23.
  EXPECT_EQ(clock.CheckInp(), -1);
  clock.SetText("99:30:00");
  EXPECT_EQ(clock.CheckInp(), 0);
  EXPECT_TRUE(parent.notices.empty());

  TClockInpE sun;
  // This mask must survive the Init that follows, since "sa" could not be typed into digit places.
  sun.SetEditMask("aa:99:99;1;_");
  sun.Init(2, 3, &parent);
  focus(sun);
  sun.setCursorPosition(0);
  QTest::keyClicks(&sun, "sa");
  EXPECT_EQ(sun.Text(), "SA:  :  ");  // capitals, never corrected
  EXPECT_EQ(sun.CheckInp(), -1);
  EXPECT_TRUE(parent.notices.empty());
}

TEST_F(Fields, ClockInpCorrectsWithTheDefaultBeep) {
  TClockInp clock;
  clock.SetEditMask("99:99:99");
  focus(clock);
  clock.SetText("35:00:00");
  EXPECT_EQ(clock.Text(), "23:00:00");
  // Both hour digits were corrected, 3 to 2 and 5 to 3. The second one stays selected, and there
  // is one beep for the whole text.
  EXPECT_EQ(clock.selectionStart(), 1);
  EXPECT_EQ(clock.selectedText().size(), 1);
  EXPECT_EQ(beeper.beeps, Beeps{Beep::Default});

  clock.clear();
  beeper.beeps.clear();
  clock.setCursorPosition(0);
  QTest::keyClicks(&clock, "126");
  EXPECT_EQ(clock.Text(), "12:5 :  ");
  QTest::keyClicks(&clock, "1");  // over the selected correction
  EXPECT_EQ(clock.Text(), "12:1 :  ");
  EXPECT_EQ(beeper.beeps, Beeps{Beep::Default});
  // Leaving with the incomplete "12:1" adds an Error beep, while corrections use the Default one.
  clock.xMaskEditExit();
  EXPECT_EQ(beeper.beeps, (Beeps{Beep::Default, Beep::Error}));
}

TEST_F(Fields, FloatInpTakesTheGermanFormWhateverTheLocale) {
  // This locale writes decimals with a point, so a field that followed it would keep "12.5".
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  TFloatInp number;
  focus(number);
  const std::pair<const char*, const char*> cases[] = {
      {"12,5x", "12,5"}, {"abc", ""}, {"12.5", "125"}, {"-", "-"}, {"-0,5e3", "-0,53"}};
  for (auto [typed, shown] : cases) {
    number.clear();
    QTest::keyClicks(&number, typed);
    EXPECT_EQ(number.text(), QString::fromUtf8(shown)) << typed;
  }
  number.clear();
  // Inserted text is cut at the first bad character, so the 7 is lost with the x; typed keys are
  // refused singly, as "-0,5e3" shows.
  number.insert("12,5x7");
  EXPECT_EQ(number.text(), "12,5");
  EXPECT_EQ(number.cursorPosition(), 4);
  number.clear();
  // The exponent is accepted when it arrives in one piece, though a typed "e" is dropped.
  number.insert("1e5");
  EXPECT_EQ(number.text(), "1E5");
  EXPECT_TRUE(beeper.beeps.empty());
  // The default locale belongs to the whole process and would otherwise reach the tests that run
  // later.
  QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace shell
