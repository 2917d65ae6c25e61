/*
 * Fills in the condition dialog as a user would and checks the statement text it builds in AktAnw,
 * from "wenn" to "dann". The same dialog also takes a finished statement apart again, so several
 * tests pass text to open() and compare what the controls show or what OK gives back. Incomplete
 * or refused input leaves AktAnw or the dialog's visibility as the evidence, with the message read
 * from the scripted port.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "configurator/logic/WennBedF.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/shell/controls/ClockInpE.h"

namespace logic::testing {
namespace {

using platform::qt::harness::typeInto;

class WennBedF : public DialogFixture {
 public:
  // An empty text starts a new condition, any other is loaded before the dialog is shown.
  // Assigning the pointer destroys the previous dialog, so an earlier returned reference must not
  // be used after this call.
  TWennBedF& open(const std::string& old = "") {
    dialog = std::make_unique<TWennBedF>(*project, port);
    dialog->Init(old);
    return show(dialog);
  }
  std::unique_ptr<TWennBedF> dialog;
};

TEST_F(WennBedF, ObjectAndOperator) {
  TWennBedF& d = open();
  expectSound(&d);
  ASSERT_TRUE(pick("ObjCB", "Keller_Licht"));
  ASSERT_TRUE(pick("VerglOp", "eingeschaltet"));
  EXPECT_FALSE(c<QComboBox>("WertCB")->isVisible());
  click("OKBtn");
  EXPECT_EQ(d.AktAnw, "wenn Keller_Licht eingeschaltet dann");
  TWennBedF& door = open();
  ASSERT_TRUE(pick("ObjCB", "Tuer"));
  // The literal is split because a hex escape takes in all hex digits that follow, and the "ff"
  // after \xF6 would become part of it. The blanks belong to the operator's own text, hence the
  // double blanks in the result.
  ASSERT_TRUE(pick("VerglOp",
                   " ge\xF6"
                   "ffnet "));
  click("OKBtn");
  EXPECT_EQ(door.AktAnw,
            "wenn Tuer  ge\xF6"
            "ffnet  dann");
}

// Either answer to the question leaves the statement empty: yes closes the dialog, no keeps it
// open so that the missing connective can be added.
TEST_F(WennBedF, SecondTermWithoutConnectiveAsksOnBothAnswers) {
  for (bool yes : {false, true}) {
    port.clear();
    TWennBedF& d = open();
    ASSERT_TRUE(pick("ObjCB", "Flurlicht"));
    ASSERT_TRUE(pick("VerglOp", "ausgeschaltet"));
    ASSERT_TRUE(pick("ObjCB2", "Tuer"));
    port.answer(yes);
    click("OKBtn");
    EXPECT_EQ(port.texts(), std::vector<std::string>{msg::kIncomplete});
    EXPECT_EQ(d.AktAnw, "");
    EXPECT_EQ(d.isVisible(), !yes);
    if (!yes) {
      typeInto(c<QComboBox>("VerknBox")->lineEdit(), "oder");
      ASSERT_TRUE(pick("VerglOp2", " geschlossen "));
      click("OKBtn");
      EXPECT_EQ(d.AktAnw, "wenn Flurlicht ausgeschaltet oder Tuer  geschlossen  dann");
    }
  }
}

TEST_F(WennBedF, SunTimesFromTheContextMenuAndTheClockStatus) {
  TWennBedF& d = open();
  ASSERT_TRUE(pick("ObjCB", "Uhrzeit"));
  ASSERT_TRUE(pick("VerglOp", "groesser"));
  auto* clock = c<shell::TClockInpE>("ClockInp");
  ASSERT_TRUE(clock->isVisible());
  clock->setFocus();
  d.findChild<QMenu*>("SunNeu")->findChild<QAction*>("SunsetMenu")->trigger();
  EXPECT_EQ(clock->Text().left(2), "SU");
  click("OKBtn");
  EXPECT_EQ(d.AktAnw, "wenn Uhrzeit groesser Sonnenuntergang dann");
  TWennBedF& again = open("wenn Uhrzeit groesser Sonnenaufgang dann");
  EXPECT_EQ(c<shell::TClockInpE>("ClockInp")->Text().left(2), "SA");
  auto* field = c<shell::TClockInpE>("ClockInp");
  // The last digit is not taken over: typing 123047 ends as 12:30:40. Clock times are written in
  // quotes, while sunrise and sunset appear as bare words.
  typeInto(field, "123047");
  EXPECT_EQ(c<QStatusBar>("StatusBar")->currentMessage(), q(msg::kInvalidTime));
  click("OKBtn");
  EXPECT_EQ(again.AktAnw, "wenn Uhrzeit groesser \"12:30:40\" dann");
}

TEST_F(WennBedF, DatesSwitchingDurationsAndRefusedValues) {
  TWennBedF& d = open();
  // Replaces the device selection that "Schaltdauer" asks for; the returned name becomes the part
  // in brackets.
  d.ChooseDevice = [&] { return std::string("Flurlicht"); };
  pick("ObjCB", "Schaltdauer");  // the device's entry takes its place
  EXPECT_EQ(c<QComboBox>("ObjCB")->currentText(), "Schaltdauer(Flurlicht)");
  ASSERT_TRUE(pick("VerglOp", "groesser"));
  typeInto(c<shell::TClockInpE>("ClockInp"), "000500");
  typeInto(c<QComboBox>("VerknBox")->lineEdit(), "und");
  ASSERT_TRUE(pick("ObjCB2", "Datum"));
  ASSERT_TRUE(pick("VerglOp2", "ist gleich"));
  c<QDateEdit>("DatePicker2")->setDate(QDate(2026, 12, 24));
  click("OKBtn");
  EXPECT_EQ(d.AktAnw,
            "wenn Schaltdauer(Flurlicht) groesser \"00:05:00\" und Datum ist gleich \"24.12.26\" dann");
  TWennBedF& typed = open();
  ASSERT_TRUE(pick("ObjCB", "Zaehler"));
  ASSERT_TRUE(pick("VerglOp", ">="));
  // A quote inside the value would end the quoted text early in the statement, so OK reports the
  // error and the dialog stays open.
  typeInto(c<QComboBox>("WertCB")->lineEdit(), "5\" dann");
  click("OKBtn");
  EXPECT_EQ(port.errors(), std::vector<std::string>{msg::kValueChars});
  EXPECT_TRUE(typed.isVisible());
}

TEST_F(WennBedF, ReopenedConditionsComeBackUnchanged) {
  // Each condition in the shared table must survive loading and OK character for character.
  for (const TableStatement& s : StatementTable()) {
    if (s.dialog != Dialog::Condition) continue;
    TWennBedF& d = open(s.text);
    click("OKBtn");
    EXPECT_EQ(d.AktAnw, s.text);
  }
  open("wenn Flurlicht eingeschaltet und Tuer  geschlossen  dann");
  EXPECT_EQ(c<QComboBox>("VerknBox")->currentText(), "und");
  EXPECT_EQ(c<QComboBox>("VerglOp2")->currentText(), " geschlossen ");
}

}  // namespace
}  // namespace logic::testing
