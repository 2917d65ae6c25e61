/*
 * Tests the text editor for statements: searching, replacing, keyboard commands, insert lists, the
 * context menu and the remembered window size. The tests open the window with given lines, act on
 * the memo AnwMBox or on the find and replace dialogs, and read the result from Lines() or from
 * the memo's text cursor. Both dialogs are TFindDialog objects that belong to the editor, so their
 * entries last from one use to the next within a test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include "configurator/logic/EditorF.h"
#include "configurator/logic/FindReplaceF.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/MachineSettings.h"

namespace logic::testing {
namespace {

using platform::qt::harness::control;
using platform::qt::harness::processEvents;
using platform::qt::harness::typeInto;

class EditorF : public DialogFixture {
 public:
  // The statement words fill the list that AnwBtnClick opens, so KeysAndInsertLists can pick
  // "einschalten" there.
  TEditorF& open(const std::vector<std::string>& lines) {
    form = std::make_unique<TEditorF>(*project);
    form->SetLines(lines);
    form->SetStatementWords({"einschalten", "ausschalten"});
    return show(form);
  }
  QPlainTextEdit* memo() { return c<QPlainTextEdit>("AnwMBox"); }
  QString selected() { return memo()->textCursor().selectedText(); }
  // Pass nullptr as replacement for the find dialog, so that no replace field is looked up. The
  // control names are asked from the dialog, since c searches the editor window.
  void fill(TFindDialog* d, const char* what, const char* with, bool wholeWord) {
    typeInto(control<QLineEdit>(d, d->controlName("FindEdit").constData()), what);
    if (with) typeInto(control<QLineEdit>(d, d->controlName("ReplaceEdit").constData()), with);
    control<QCheckBox>(d, d->controlName("WholeWordCB").constData())->setChecked(wholeWord);
  }
  void press(QPushButton* button) {
    platform::qt::harness::mouseClick(button);
    processEvents();
  }
  std::unique_ptr<TEditorF> form;
};

TEST_F(EditorF, FindFromTheStartWithAndWithoutWholeWords) {
  TEditorF& f = open({"Licht einschalten", "Lichter aus", "Licht aus"});
  expectSound(&f);
  f.SearchBtnClick();
  TFindDialog* d = f.findDialog();
  fill(d, "Licht", nullptr, false);
  press(control<QPushButton>(d, d->controlName("FindNextBtn").constData()));
  EXPECT_EQ(memo()->textCursor().selectionStart(), 0);  // a match at the very start
  press(control<QPushButton>(d, d->controlName("FindNextBtn").constData()));
  // The first line has 17 characters and one line break, so the second line starts at offset 18.
  EXPECT_EQ(memo()->textCursor().selectionStart(), 18);  // inside "Lichter"
  f.SearchBtnClick();
  control<QCheckBox>(d, d->controlName("WholeWordCB").constData())->setChecked(true);
  press(control<QPushButton>(d, d->controlName("FindNextBtn").constData()));
  press(control<QPushButton>(d, d->controlName("FindNextBtn").constData()));
  // The second line adds 11 characters and a break to 18, so the third line starts at 30.
  EXPECT_EQ(memo()->textCursor().selectionStart(), 30);  // "Lichter" skipped
  // Line and column count from 1, and the caret stands behind the five letters of the match, which
  // makes column 6.
  EXPECT_EQ(c<QLabel>("CursorPosPn")->text(), "3 / 6");
  press(
      control<QPushButton>(d, d->controlName("FindNextBtn").constData()));  // nothing more: the dialog closes
  EXPECT_FALSE(d->isVisible());
}

// The new word contains the old one, so the search has to go on behind the inserted text; starting
// inside it would find "Licht" in "Lichter" again and never end.
TEST_F(EditorF, ReplaceAllByALongerWordEndsAndUndoTakesItBack) {
  TEditorF& f = open({"Licht an", "Licht aus"});
  f.ReplaceBtnClick();
  TFindDialog* d = f.replaceDialog();
  fill(d, "Licht", "Lichter", false);
  press(control<QPushButton>(d, d->controlName("ReplaceAllBtn").constData()));
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Lichter an", "Lichter aus"}));
  // A single undo must restore both lines, so the replacements have to form one edit step.
  memo()->undo();
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"Licht an", "Licht aus"}));
  // One step: the match at the very start, then the next one.
  f.ReplaceBtnClick();
  // The dialog still holds both words from before. After the step the inserted word is selected,
  // and the next press must begin behind it to reach the second line.
  press(control<QPushButton>(d, d->controlName("ReplaceBtn").constData()));
  EXPECT_EQ(f.Lines()[0], "Lichter an");
  EXPECT_EQ(selected(), "Lichter");
  press(control<QPushButton>(d, d->controlName("ReplaceBtn").constData()));
  EXPECT_EQ(f.Lines()[1], "Lichter aus");
}

TEST_F(EditorF, KeysAndInsertLists) {
  TEditorF& f = open({"Licht an"});
  QTest::keyClick(memo(), Qt::Key_F3);  // no find text: nothing happens
  EXPECT_FALSE(memo()->textCursor().hasSelection());
  EXPECT_FALSE(f.findDialog()->isVisible());
  QTest::keyClick(memo(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(f.findDialog()->isVisible());
  QTest::keyClick(memo(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(f.replaceDialog()->isVisible());
  QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selected(), "Licht an");
  f.ObjVarsBtnClick();
  auto* objects = c<QListWidget>("ProgLB");
  EXPECT_TRUE(objects->isVisible());
  EXPECT_FALSE(objects->findItems("Flurlicht", Qt::MatchExactly).isEmpty());
  // Escape closes the open list first and leaves the editor itself open.
  QTest::keyClick(memo(), Qt::Key_Escape);
  EXPECT_FALSE(objects->isVisible());
  EXPECT_TRUE(f.isVisible());
  // The whole line is still selected from Ctrl+A; the caret at 0 makes the chosen word go in front
  // of the text, without an added blank.
  f.SetCaret(0);
  f.AnwBtnClick();
  ASSERT_TRUE(platform::qt::harness::clickItem(c<QListWidget>("ProgAnwLB"), "einschalten"));
  EXPECT_EQ(f.Lines()[0], "einschaltenLicht an");
  EXPECT_FALSE(c<QListWidget>("ProgAnwLB")->isVisible());
}

TEST_F(EditorF, PopupMenuOffersWhatTheSelectionAndUndoAllow) {
  TEditorF& f = open({"Licht an"});
  auto* menu = f.findChild<QMenu*>("PopupMenu1");
  auto enabled = [&](const char* name) { return menu->findChild<QAction*>(name)->isEnabled(); };
  // Emits the signal that a right click would cause. The entries are enabled or disabled at that
  // moment, so the request has to be repeated after a change before the states are read again.
  emit memo()->customContextMenuRequested({5, 5});
  processEvents();
  EXPECT_FALSE(enabled("MenCut"));
  EXPECT_FALSE(enabled("MenCopy"));
  EXPECT_FALSE(enabled("MenDel"));
  EXPECT_FALSE(enabled("MenUndo"));
  menu->hide();
  QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
  emit memo()->customContextMenuRequested({5, 5});
  processEvents();
  EXPECT_TRUE(enabled("MenCut"));
  menu->findChild<QAction*>("MenDel")->trigger();
  // An empty memo gives no lines at all, not one empty line.
  EXPECT_TRUE(f.Lines().empty());
  emit memo()->customContextMenuRequested({5, 5});
  processEvents();
  EXPECT_TRUE(enabled("MenUndo"));
  menu->findChild<QAction*>("MenUndo")->trigger();
  menu->hide();
  EXPECT_EQ(f.Lines(), std::vector<std::string>{"Licht an"});
}

TEST_F(EditorF, PlaceAndSizeComeBackFromTheSettings) {
  TEditorF& f = open({"x"});
  f.setGeometry(40, 50, 700, 420);
  processEvents();
  // Read back after the events have run, because the window system may change the requested
  // geometry.
  const QRect placed = f.geometry();
  f.reject();
  // The settings are saved after the editor has closed and read into a second project, so the
  // values must have passed through the stored settings and not just through memory.
  model::SaveSettingsToRegistry(*project);
  model::Project again;
  model::ReadSettingsFromRegistry(again);
  EXPECT_EQ(again.Einst.EditWinWidth, placed.width());
  EXPECT_EQ(again.Einst.EditWinHeight, placed.height());
  EXPECT_EQ(again.Einst.EditWinLeft, placed.left());
  // Not shown: the constructor alone must bring back the size.
  TEditorF reopened(again);
  EXPECT_EQ(reopened.geometry().size(), placed.size());
}

}  // namespace
}  // namespace logic::testing
