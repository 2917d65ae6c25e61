/*
 * Tests the window that puts together one statement for an object. A test opens it for a named
 * object, picks an action and a value or types one, clicks OK and compares the statement in
 * AktAnw, whose special characters are single Latin-1 bytes. Incomplete input must either raise a
 * question or keep the window open. An old statement can be handed over on opening, and OK without
 * a change has to give it back exactly.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "configurator/logic/ObjActionF.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/shell/controls/ClockInpE.h"

namespace logic::testing {
namespace {

class ObjActionF : public DialogFixture {
 public:
  // Each call destroys the window of the call before, so a reference returned earlier must not be
  // used after it. The object "Abend" is passed to Init first, ahead of the object the statement
  // is for.
  TObjActionF& open(const char* object, const std::string& old = "") {
    dialog = std::make_unique<TObjActionF>(*project, port);
    model::PPSObj o = &Obj(*project, object);
    dialog->Init(&Obj(*project, "Abend"), o, o->ObjNam, old);
    return show(dialog);
  }
  std::unique_ptr<TObjActionF> dialog;
};

TEST_F(ObjActionF, SwitchOnForADuration) {
  // The digits are hours, minutes and seconds. Zero adds no duration, whole minutes or seconds
  // alone are written in words, and a mix such as 7 minutes 30 seconds becomes a quoted clock
  // time.
  struct Case {
    const char* typed;
    const char* statement;
  } cases[] = {{"000000", "Keller_Licht einschalten"},
               {"000045", "Keller_Licht einschalten f\xFCr 45 Sekunden"},
               {"000700", "Keller_Licht einschalten f\xFCr 7 Minuten"},
               {"000730", "Keller_Licht einschalten f\xFCr \"00:07:30\""}};
  for (const Case& k : cases) {
    TObjActionF& d = open("Keller Licht");
    expectSound(&d);
    // Blanks in an object name turn into underscores, in the label as well as in the statement.
    EXPECT_EQ(label("ObjNamLb"), "Keller_Licht");
    ASSERT_TRUE(pick("AktionCB", " einschalten"));
    auto* field = c<shell::TClockInpE>("DauerEdt");
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(label("NewValLb"), q("f\xFCr"));
    platform::qt::harness::typeInto(field, k.typed);
    click("OKBtn");
    EXPECT_EQ(d.AktAnw, k.statement) << k.typed;
  }
}

TEST_F(ObjActionF, EqualToAnotherObjectAndTheIncompleteQuestion) {
  TObjActionF& d = open("Flurlicht");
  ASSERT_TRUE(pick("AktionCB", " gleich wie "));
  EXPECT_TRUE(c<QComboBox>("NewValCB")->isVisible());
  // Without a chosen object: the question; "Nein" keeps the window open.
  port.answer(false);
  click("OKBtn");
  EXPECT_EQ(port.texts(), std::vector<std::string>{msg::kIncomplete});
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.NoExit);
  ASSERT_TRUE(pick("NewValCB", "Keller_Licht"));
  click("OKBtn");
  // Two blanks are right here: one ends the action text " gleich wie ", the other separates it
  // from the value.
  EXPECT_EQ(d.AktAnw, "Flurlicht gleich wie  Keller_Licht");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // "Ja" closes as cancelled.
  TObjActionF& again = open("Markise");
  // Moving to a position needs a position as well, so OK with nothing else chosen raises the
  // question.
  ASSERT_TRUE(pick("AktionCB", " fahren auf"));
  port.answer(true);
  click("OKBtn");
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(again.result(), QDialog::Rejected);
  EXPECT_EQ(again.AktAnw, "");
}

TEST_F(ObjActionF, ShutterStateKeepsItsBlank) {
  TObjActionF& d = open("Markise");
  ASSERT_TRUE(pick("AktionCB", " fahren auf"));
  // The entry carries its own quotes into the statement, and they hold the two words together.
  ASSERT_TRUE(pick("NewValCB", "\"halb offen\""));
  click("OKBtn");
  EXPECT_EQ(d.AktAnw, "Markise fahren auf \"halb offen\"");
}

TEST_F(ObjActionF, ThermostatValuesInGermanFormUnderTheCLocale) {
  TObjActionF& d = open("Sollwert");
  auto* values = c<QComboBox>("NewZValCB");
  EXPECT_TRUE(values->isVisible());
  EXPECT_FALSE(c<QComboBox>("AktionCB")->isVisible());
  // From 6,0 to 30,0 in steps of 0,5: 24 / 0,5 + 1 = 49 entries.
  ASSERT_EQ(values->count(), 49);
  EXPECT_EQ(values->itemText(0), "6,0");
  EXPECT_EQ(values->itemText(48), "30,0");
  EXPECT_EQ(d.StartFocus, 4);
  // Nothing chosen: a thermostat (hardware kind 10000) stays open unasked.
  click("OKBtn");
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(port.texts().empty());
  ASSERT_TRUE(pick("NewZValCB", "21,5"));
  click("OKBtn");
  EXPECT_EQ(d.AktAnw, "Sollwert setzen auf 21,5");
}

// A number object without values to offer ("Zahl") takes a typed value:
// a number in the statement form or an object whose value it takes.
TEST_F(ObjActionF, ANumberObjectTakesATypedValue) {
  // Outer blanks are trimmed. The decimal sign is a comma with a digit after it, so "12.5" and
  // "12," are refused; a text that is no number must name an existing object.
  struct Case {
    const char* typed;
    const char* statement;  // "" when refused
  } cases[] = {{"12", "Zaehler setzen auf 12"},
               {" 12,5 ", "Zaehler setzen auf 12,5"},
               {"-3", "Zaehler setzen auf -3"},
               {"Keller Licht", "Zaehler setzen auf Keller_Licht"},
               {"zw\xF6lf", ""},
               {"12.5", ""},
               {"12,", ""},
               {"", ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    // Errors pile up on the port, and each refused case expects exactly one.
    port.clear();
    TObjActionF& d = open("Zaehler");
    auto* value = c<QComboBox>("NewZValCB");
    ASSERT_TRUE(value->isVisible());
    ASSERT_TRUE(value->isEditable());
    EXPECT_FALSE(c<QComboBox>("AktionCB")->isVisible());
    value->setEditText(q(k.typed));
    click("OKBtn");
    EXPECT_EQ(d.AktAnw, k.statement);
    if (*k.statement) {
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_TRUE(port.texts().empty());
    } else {
      EXPECT_TRUE(d.isVisible()) << "the window stays on the field";
      EXPECT_EQ(port.errors(), std::vector<std::string>{msg::kNumberValue});
    }
  }
  // Opened again, the value is in the field.
  TObjActionF& d = open("Zaehler", "Zaehler setzen auf 12,5");
  EXPECT_EQ(c<QComboBox>("NewZValCB")->currentText(), "12,5");
  click("OKBtn");
  EXPECT_EQ(d.AktAnw, "Zaehler setzen auf 12,5");
}

TEST_F(ObjActionF, TwoTextLines) {
  TObjActionF& d = open("Laufschrift");
  auto* memo = c<QPlainTextEdit>("Memo");
  EXPECT_TRUE(memo->isVisible());
  QTest::keyClicks(memo, "Zeile \"1\"");
  QTest::keyClick(memo, Qt::Key_G, Qt::ControlModifier);  // character 7
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "Zeile 2");
  click("OKBtn");
  // The quotes became the character B4, and character 7 stands between the lines with no line
  // break beside it. The literal is split because the digit 1 would otherwise be read as part of
  // the hex escape.
  EXPECT_EQ(d.AktAnw,
            "Laufschrift setzen auf \"Zeile \xB4"
            "1\xB4\x07Zeile 2\"");
}

TEST_F(ObjActionF, ReopenedStatementsComeBackUnchanged) {
  for (const TableStatement& s : StatementTable()) {
    // The table also has statements for other windows; those are skipped.
    if (s.dialog != Dialog::ObjAction) continue;
    TObjActionF& d = open(s.object, s.text);
    click("OKBtn");
    EXPECT_EQ(d.AktAnw, s.text);
  }
  open("Flurlicht", "Flurlicht einschalten f\xFCr 5 Sekunden");
  EXPECT_EQ(c<QComboBox>("AktionCB")->currentText(), " einschalten");
  // The duration in words is read back into the clock field, so 5 Sekunden becomes 00:00:05.
  EXPECT_EQ(c<shell::TClockInpE>("DauerEdt")->Text(), "00:00:05");
}

}  // namespace
}  // namespace logic::testing
