/*
 * Drives the macro editor window as a user would and checks both the lines it shows and the lines
 * it stores in the object. Choosing an entry in one of its boxes, or pressing a button, opens a
 * statement dialog through the editor's ExecDialog hook, which the fixture replaces with a
 * scripted run. The dialog's result comes back to the editor as statement lines in the list box.
 * OK writes them to the object's AnwList with format::AnwMark in front, while the list box shows
 * them without it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "format/StatementMarks.h"
#include "platform/qt/testing/RecordingBeeper.h"

namespace logic::testing {
namespace {

using platform::qt::harness::processEvents;
using platform::qt::harness::typeInto;
using Lines = std::vector<std::string>;

// Holds the editor under test and counts the dialogs it opened, so that a test can tell a dialog
// that was cancelled from one that never appeared.
class EditMakroF : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    form = std::make_unique<TEditMakroF>(*project, port);
  }
  // The object must be set before Init0 and Init, and a program prepared in AnwList must be in
  // place before this call to be shown.
  TEditMakroF& open(const char* object) {
    form->AktObjP = &Obj(*project, object);
    form->Init0();
    form->Init();
    return show(form);
  }
  // The next statement dialog is shown, filled by `fill` through its
  // controls and closed by its own buttons (cancelled when still open).
  void onDialog(std::function<void()> fill) {
    // While the dialog runs, window points to it, so that c, pick and click inside the script find
    // the dialog's controls. The editor is put back afterwards, because the test goes on with its
    // controls. The hook has to be installed before the action that opens the dialog, since the
    // dialog runs within that action.
    form->ExecDialog = [this, fill](QDialog& d) {
      QWidget* editor = window;
      window = &d;
      d.show();
      processEvents();
      fill();
      processEvents();
      // Without this a script that forgets to press a button would leave the dialog open; reject
      // closes it and makes the result a cancel.
      if (d.isVisible()) d.reject();
      window = editor;
      ++dialogsShown;
      return d.result();
    };
  }
  QStringList shownLines() {
    QStringList out;
    auto* list = c<QListWidget>("AnwBox");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  std::unique_ptr<TEditMakroF> form;
  int dialogsShown = 0;
};

TEST_F(EditMakroF, TheObjectListIsInGermanOrder) {
  for (const char* name : {"Zeder", "apfel", "\xD6l"})
    model::AddNewObject(*project, name, true, false)->ObjArt = 'U';
  open("Abend");
  QStringList objects;
  for (int i = 0; i < c<QComboBox>("ObjektCB")->count(); ++i)
    objects << c<QComboBox>("ObjektCB")->itemText(i);
  // Plain byte order would fail here: lower-case "apfel" would come after all capitals and "Öl"
  // after "Zeder". German order ignores the case and sorts Ö with O, between Markise and Sollwert.
  EXPECT_LT(objects.indexOf("apfel"), objects.indexOf("Dielenlicht"));
  EXPECT_LT(objects.indexOf("Markise"), objects.indexOf("\u00d6l"));
  EXPECT_LT(objects.indexOf("\u00d6l"), objects.indexOf("Sollwert"));
  EXPECT_LT(objects.indexOf("Tuer"), objects.indexOf("Zeder"));
}

TEST_F(EditMakroF, BuildsAProgramFromBothListsAndWrapsItInACondition) {
  TEditMakroF& f = open("Abend");
  expectSound(&f);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Makro-Anweisungen über Menü erstellen"));
  EXPECT_GE(f.minimumWidth(), 680);
  EXPECT_GE(f.minimumHeight(), 480);
  // Macros are not offered, objects are sorted.
  QStringList objects;
  for (int i = 0; i < c<QComboBox>("ObjektCB")->count(); ++i)
    objects << c<QComboBox>("ObjektCB")->itemText(i);
  EXPECT_FALSE(objects.contains("Abend"));
  EXPECT_LT(objects.indexOf("Dielenlicht"), objects.indexOf("Flurlicht"));

  onDialog([this] {
    // The entry begins with a blank, which separates it from the object name in the finished line
    // "Flurlicht einschalten".
    ASSERT_TRUE(pick("AktionCB", " einschalten"));
    click("OKBtn");
  });
  ASSERT_TRUE(pick("ObjektCB", "Flurlicht"));
  onDialog([this] {
    // The digits are hours, minutes and seconds, so 000005 becomes "warte 5 Sekunden".
    typeInto(c<shell::TClockInpE>("DauerEdt"), "000005");
    click("OKBtn");
  });
  ASSERT_TRUE(pick("AnwCB", "warten"));
  EXPECT_EQ(shownLines(), (QStringList{"Flurlicht einschalten", "warte 5 Sekunden"}));

  auto* list = c<QListWidget>("AnwBox");
  // The condition button wraps the selected lines: both get two blanks of indent, with a "wenn"
  // line above and a block end below.
  list->selectAll();
  processEvents();
  onDialog([this] {
    ASSERT_TRUE(pick("ObjCB", "Tuer"));
    // The literal is split because a hex escape takes in all hex digits that follow; without the
    // split the two letters f would become part of \xF6. The entry's own blanks on both sides
    // explain the double blanks in the finished line.
    ASSERT_TRUE(pick("VerglOp",
                     " ge\xF6"
                     "ffnet "));
    click("OKBtn");
  });
  click("ifBtn");
  EXPECT_EQ(shownLines(), (QStringList{q("wenn Tuer  ge\xF6"
                                         "ffnet  dann"),
                                       "  Flurlicht einschalten", "  warte 5 Sekunden", "wenn-Block-Ende"}));
  click("OKBtn");
  EXPECT_FALSE(f.isVisible());
  const std::string m = format::AnwMark;
  // The mark stands before the indent, so the two blanks belong to the text after it.
  EXPECT_EQ(Obj(*project, "Abend").AnwList,
            (Lines{m + "wenn Tuer  ge\xF6"
                       "ffnet  dann",
                   m + "  Flurlicht einschalten", m + "  warte 5 Sekunden", m + "wenn-Block-Ende"}));
}

// The editor keeps its condition dialog between uses: each use starts as
// a new dialog would, or with the condition it edits.
TEST_F(EditMakroF, AConditionDialogUsedBeforeOpensAsANewOne) {
  const std::string m = format::AnwMark;
  Obj(*project, "Abend").AnwList = {m + "Dielenlicht einschalten", m + "wenn Flurlicht eingeschaltet dann",
                                    m + "  Dielenlicht ausschalten", m + "wenn-Block-Ende"};
  open("Abend");
  auto* list = c<QListWidget>("AnwBox");
  list->setCurrentRow(0);
  processEvents();
  onDialog([this] {
    // Leaves an object and a connective behind and then cancels. If the kept dialog were not
    // reset, the next use would show "Tuer" and "und".
    ASSERT_TRUE(pick("ObjCB", "Tuer"));
    c<QComboBox>("VerknBox")->setCurrentIndex(1);  // "und"
    click("CancelBtn");
  });
  click("ifBtn");
  struct Shown {
    QString object, connective, ops;
  } shown;
  // Notes what the dialog shows on opening and cancels, so the program stays the same for the
  // checks that follow.
  auto record = [this, &shown] {
    shown.object = c<QComboBox>("ObjCB")->currentText();
    shown.connective = c<QComboBox>("VerknBox")->currentText();
    shown.ops = QString::number(c<QComboBox>("VerglOp")->count());
    click("CancelBtn");
  };
  onDialog(record);
  click("ifBtn");
  EXPECT_EQ(dialogsShown, 2);
  EXPECT_EQ(shown.object, "");
  EXPECT_EQ(shown.connective, "");
  // The comparisons depend on the chosen object, so with none chosen the box has no entries.
  EXPECT_EQ(shown.ops, "0");
  // A condition line opens it with that condition.
  onDialog(record);
  QRect r = list->visualItemRect(list->item(1));
  // Item views get mouse events on their viewport, and visualItemRect uses its coordinates. The
  // plain click comes first because Qt accepts a double click only on the item that was pressed
  // before.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  processEvents();
  EXPECT_EQ(dialogsShown, 3);
  EXPECT_EQ(shown.object, "Flurlicht");
  EXPECT_EQ(shown.connective, "");
  EXPECT_EQ(shownLines(), (QStringList{"Dielenlicht einschalten", "wenn Flurlicht eingeschaltet dann",
                                       "  Dielenlicht ausschalten", "wenn-Block-Ende"}));
  click("CancelBtn");
}

// A block end has no condition of its own, so the dialog opens without an object, although the
// "wenn" line of the same block names Flurlicht. Cancelling must leave the end line as it is.
TEST_F(EditMakroF, DoubleClickOnABlockEndOpensAnEmptyConditionAndCancelKeepsIt) {
  const std::string m = format::AnwMark;
  Obj(*project, "Abend").AnwList = {m + "wenn Flurlicht eingeschaltet dann", m + "  Dielenlicht einschalten",
                                    m + "wenn-Block-Ende"};
  open("Abend");
  QString condition;
  onDialog([this, &condition] {
    condition = c<QComboBox>("ObjCB")->currentText();
    click("CancelBtn");
  });
  auto* list = c<QListWidget>("AnwBox");
  QRect r = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  processEvents();
  EXPECT_EQ(dialogsShown, 1);
  EXPECT_EQ(condition, "");
  EXPECT_EQ(shownLines().last(), "wenn-Block-Ende");
  click("CancelBtn");
  EXPECT_EQ(Obj(*project, "Abend").AnwList.back(), m + "wenn-Block-Ende");
}

TEST_F(EditMakroF, MovingABlockLineOverAnotherShowsTheStatusText) {
  const std::string m = format::AnwMark;
  Obj(*project, "Abend").AnwList = {m + "wenn Flurlicht eingeschaltet dann", m + "wenn-Block-Ende",
                                    m + "wenn Tuer  ge\xF6"
                                        "ffnet  dann",
                                    m + "wenn-Block-Ende"};
  platform::qt::harness::RecordingBeeper beeper;
  open("Abend");
  auto* list = c<QListWidget>("AnwBox");
  // The end of the first block stands directly above the "wenn" line of the second, so moving it
  // down would swap two block lines. The editor refuses with one beep and a status text.
  platform::qt::harness::clickItem(list, "wenn-Block-Ende");
  click("MoveDownBtn");
  EXPECT_EQ(c<QStatusBar>("StatusBar")->currentMessage(), q(msg::kBlockSwap));
  EXPECT_EQ(beeper.beeps.size(), 1u);
  list->item(0)->setSelected(true);
  list->item(1)->setSelected(true);
  list->item(2)->setSelected(false);
  // The question is asked during the click, so the answer has to be waiting before it. The text
  // names the number of selected lines, and "no" keeps all four.
  port.answer(false);
  click("DelBtn");
  EXPECT_EQ(port.shown().back().text,
            "Es werden die 2 markierten Anweisungen gel\xF6scht - Wollen Sie das wirklich?");
  EXPECT_EQ(shownLines().size(), 4);
  // Confirmed, the two lines go and the rest moves up; a closed editor
  // shows no line.
  port.answer(true);
  click("DelBtn");
  EXPECT_EQ(shownLines(), (QStringList{q("wenn Tuer  ge\xF6"
                                         "ffnet  dann"),
                                       "wenn-Block-Ende"}));
  click("CancelBtn");
  EXPECT_TRUE(shownLines().isEmpty());
}

// The options panel works on the object itself and not on a copy. Ticking the box turns "Makro"
// into "Knopf" before any OK, and neither that nor the description is taken back when the editor
// is cancelled.
TEST_F(EditMakroF, OptionsTickChangesTheObjectAtOnceAndStaysOnCancel) {
  model::TPSObj& abend = Obj(*project, "Abend");
  abend.ObjTyp = "Makro";
  TEditMakroF& f = open("Abend");
  ASSERT_TRUE(c<QPushButton>("ObjOptionBtn")->isVisible());
  EXPECT_FALSE(c<QCheckBox>("NoManChangeCB")->isVisible());  // MenMakroMan off
  click("ObjOptionBtn");
  ASSERT_TRUE(c<QWidget>("OptionPnl")->isVisible());
  platform::qt::harness::mouseClick(c<QCheckBox>("DefineAsButton"));
  processEvents();
  EXPECT_EQ(abend.ObjTyp, "Knopf");
  typeInto(c<QLineEdit>("ObjDescr"), "Gute Nacht");
  click("OKPnlBtn");
  EXPECT_FALSE(c<QWidget>("OptionPnl")->isVisible());
  click("CancelBtn");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(abend.ObjTyp, "Knopf");
  EXPECT_EQ(abend.ObjDescr, "Gute Nacht");
}

TEST_F(EditMakroF, RangeModeShowsTheValuesAndKeepsItsModeWithoutShowing) {
  model::TPSObj& soll = Obj(*project, "Sollwert");
  // A line that does not belong to the range, put there to show that adding and deleting the range
  // leaves it alone.
  soll.AnwList = {"-frei"};
  form->AktObjP = &soll;
  // Mode and both values have to be set before Init, which fills the value fields from them.
  form->Mode = 3;
  form->Wert1 = "20";
  form->Wert2 = "25.5";
  form->Init();
  show(form);
  EXPECT_TRUE(c<QLineEdit>("Wert1Edt")->isVisible());
  // Shown with a decimal comma and at least one decimal: "20" becomes "20,0".
  EXPECT_EQ(c<QLineEdit>("Wert1Edt")->text(), "20,0");
  EXPECT_EQ(label("MakroNamLb"), "Sollwert Bereich von");
  onDialog([this] {
    typeInto(c<shell::TClockInpE>("DauerEdt"), "000005");
    click("OKBtn");
  });
  ASSERT_TRUE(pick("AnwCB", "warten"));
  typeInto(c<QLineEdit>("Wert2Edt"), "7.5");
  c<QLineEdit>("Wert1Edt")->setText("5");
  click("OKBtn");
  // The "-frei" line, the wait statement and four more lines that the range itself adds.
  EXPECT_EQ(soll.AnwList.size(), 6u);
  // Typed with a point, handed back with a comma.
  EXPECT_EQ(form->Wert2, "7,5");
  EXPECT_EQ(form->Mode, 3);
  // Deleting the range without showing.
  form->Wert1 = "5,0";
  form->Wert2 = "7,5";
  form->Init();
  // Removes the range that has these two values, given in the same comma form as after OK. Five of
  // the six lines go and "-frei" remains.
  form->DeleteOld();
  EXPECT_EQ(soll.AnwList, Lines{"-frei"});
}

}  // namespace
}  // namespace logic::testing
