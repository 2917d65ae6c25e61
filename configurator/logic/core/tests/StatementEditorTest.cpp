/*
 * Drives the statement editor without a window: a test fills an object's AnwList, opens the editor
 * on it, edits, and ends with Ok and Close, or with Close alone to cancel. Control bytes behind
 * the leading "-" tell menu statements, generated lines and section lines apart from free text. In
 * mode 3 the editor works on one section, which belongs to a value range; in mode 0 it takes the
 * menu statements of the whole list. Scripted dialogs supply new statements, and the scripted port
 * answers questions and records messages.
 */
#include "configurator/logic/core/StatementEditor.h"

#include <gtest/gtest.h>

#include <deque>

#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/StatementLines.h"
#include "configurator/model/Operations.h"
#include "platform/testing/ScriptedPort.h"

namespace logic {
namespace {

using Lines = std::vector<std::string>;

const std::string M = "-\x1C";      // menu statement
const std::string G = "-\x17";      // generated statement
// Begins with the complete menu mark, so a plain prefix test for M matches section lines too.
const std::string S = "-\x1C\x19";  // section line
// Goes in front of the whole line, before its "-", so removing it restores the line exactly.
const std::string X = "\x18";       // mark of a line being rewritten

// Dialogs that record what they were asked and give scripted results.
struct ScriptedDialogs : StatementDialogs {
  // Results are used up from the front. An empty queue acts as a cancelled dialog, while a queued
  // empty string is an OK without a statement.
  std::deque<std::optional<std::string>> results;
  std::vector<std::pair<StatementKind, std::string>> asked;
  std::vector<std::string> objectNames;
  std::optional<std::string> next() {
    if (results.empty()) return std::nullopt;
    auto r = results.front();
    results.pop_front();
    return r;
  }
  std::optional<std::string> run(StatementKind kind, const std::string& old) override {
    asked.emplace_back(kind, old);
    return next();
  }
  std::optional<std::string> runObject(model::TPSObj& target, const std::string& name,
                                       const std::string& old) override {
    asked.emplace_back(StatementKind::Object, old);
    // Target and name are joined so that one comparison checks both.
    objectNames.push_back(target.ObjNam + "|" + name);
    return next();
  }
};

class StatementEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    project.setPrompt(&port);
    temp = model::AddNewObject(project, "Temperatur", true, false);
    temp->ObjArt = 'N';
    licht = model::AddNewObject(project, "Licht", true, false);
    macro = model::AddNewObject(project, "Abend", true, false);
    macro->ObjArt = 'M';
    // Counts the beeps, so a test can tell a refused action from one that did nothing.
    editor.beep = [this] { ++beeps; };
  }
  void openMacro(const Lines& menuTexts) {
    // Stored as the editor writes them: indented.
    Lines texts = menuTexts;
    // Lines inside a block are stored indented, so tests can pass them flat and still start from
    // what the editor would have saved.
    IndentLines(texts);
    macro->AnwList.clear();
    for (const auto& t : texts) macro->AnwList.push_back(M + t);
    // The object must be set before Init0 and Init, which read its list.
    editor.AktObjP = macro;
    editor.Init0();
    editor.Init();
  }
  void openRange(const std::string& w1, const std::string& w2) {
    editor.AktObjP = temp;
    // Mode and both values must be in place before Init, which brings the values into normal form
    // and looks for their section.
    editor.Mode = 3;
    editor.Wert1 = w1;
    editor.Wert2 = w2;
    editor.Init();
  }
  void select(std::initializer_list<int> rows) {
    // Clears every row first, so that exactly the given rows are selected, whatever Init or an
    // earlier step had marked.
    for (int i = 0; i < static_cast<int>(editor.Lines().size()); ++i) editor.SetSelected(i, false);
    for (int r : rows) editor.SetSelected(r, true);
  }

  model::Project project;
  platform::testing::ScriptedPort port;
  // Declared after project and port because it is constructed from them, and members are
  // initialised in this order.
  StatementEditorModel editor{project, port};
  ScriptedDialogs dialogs;
  model::TPSObj *temp = nullptr, *licht = nullptr, *macro = nullptr;
  int beeps = 0;
};

// Leading blanks are skipped and upper and lower case count: "wenn" begins a condition, while
// "Wenn" falls through to an object statement. The end line of a block is a condition as well.
TEST(StatementKinds, FirstMatchingBeginningDecides) {
  const std::pair<const char*, StatementKind> cases[] = {
      {"  wenn Licht eingeschaltet dann", StatementKind::Condition},
      {"wenn-Block-Ende", StatementKind::Condition},
      {"warte 5 Sekunden", StatementKind::Wait},
      {"Wave-Datei abspielen(\"a.wav\")", StatementKind::Sound},
      {"Makro aufrufen(Abend)", StatementKind::CallMacro},
      {"Makro starten(Abend)", StatementKind::StartMacro},
      {"e-mail senden(\"a\",\"b\",\"c\")", StatementKind::Email},
      {"e-mails holen", StatementKind::FetchEmail},
      {"Starte Windows-Programm(\"x\")", StatementKind::Program},
      {"NOSEND(Licht)", StatementKind::NoSend},
      {"Wenn a dann", StatementKind::Object},
      {"Licht einschalten", StatementKind::Object},
  };
  for (const auto& [text, kind] : cases) EXPECT_EQ(ClassifyStatement(text), kind) << text;
}

TEST_F(StatementEditor, RangeSectionIsAppendedInItsFiveLineFormWithNormalValues) {
  temp->AnwList = {M + "Licht einschalten", "-frei"};
  openRange("20", "25.5");
  EXPECT_EQ(editor.Wert1, "20,0");  // normal form already in Init
  EXPECT_EQ(editor.Wert2, "25,5");
  // The list holds a menu statement, but not in a section for 20,0 to 25,5, so it is not offered
  // for editing.
  EXPECT_TRUE(editor.Lines().empty());
  editor.AddStatement("Licht ausschalten");
  ASSERT_TRUE(editor.Ok());
  editor.Close();
  // The new section goes to the end. Its statement stands between the generated WENN and ENDEWENN
  // lines, and the SA and E lines enclose them.
  EXPECT_EQ(temp->AnwList, (Lines{M + "Licht einschalten", "-frei", S + "SA;VW:20,0;BW:25,5",
                                  G + "WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN", M + "Licht ausschalten",
                                  G + "ENDEWENN", S + "E"}));
  EXPECT_TRUE(project.ProjectChanged);
}

TEST_F(StatementEditor, RangeOkWithoutStatementsWritesNothingAndEmptyingRemovesTheSection) {
  temp->AnwList = {"-frei"};
  // Reset so that the check after Close sees only what this edit did.
  project.ProjectChanged = false;
  openRange("20", "25,5");
  ASSERT_TRUE(editor.Ok());
  editor.Close();
  EXPECT_EQ(temp->AnwList, Lines{"-frei"});
  // Close puts the mode back to 0, so openRange has to set it each time.
  EXPECT_EQ(editor.Mode, 0);
  EXPECT_FALSE(project.ProjectChanged);

  const Lines section{S + "SA;VW:20,0;BW:25,5", G + "WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN",
                      M + "Licht einschalten",  M + "Licht ausschalten",
                      G + "ENDEWENN",           S + "E"};
  temp->AnwList = {"-frei"};
  temp->AnwList.insert(temp->AnwList.end(), section.begin(), section.end());
  temp->AnwList.push_back("-danach");
  openRange("20,0", "25,5");
  ASSERT_EQ(editor.Lines(), (Lines{"Licht einschalten", "Licht ausschalten"}));
  select({0, 1});
  // Deleting asks first, so the answer must be waiting before the call.
  port.answer(true);
  editor.DeleteSelected();
  EXPECT_TRUE(editor.Lines().empty());
  ASSERT_TRUE(editor.Ok());
  editor.Close();
  // With no statement left, Ok drops the generated and section lines as well. The free lines
  // before and after stay where they were.
  EXPECT_EQ(temp->AnwList, (Lines{"-frei", "-danach"}));
  EXPECT_TRUE(project.ProjectChanged);
}

TEST_F(StatementEditor, CancelRestoresTheListByteForByteAndDeleteOldRemovesTheSection) {
  const Lines before{M + "Licht einschalten",
                     S + "SA;VW:20,0;BW:25,5",
                     G + "WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN",
                     M + "Licht ausschalten",
                     G + "ENDEWENN",
                     S + "E",
                     "-frei"};
  temp->AnwList = before;
  openRange("20", "25,5");
  // While the editor is open, the section's lines stay in the list with the mark in front, from
  // the SA line to the E line. The free line after it is not marked.
  EXPECT_EQ(temp->AnwList[1], X + before[1]);
  EXPECT_EQ(temp->AnwList[5], X + before[5]);
  EXPECT_EQ(temp->AnwList[6], before[6]);
  editor.AddStatement("Licht einschalten");
  // Close without Ok removes the marks and discards the added statement.
  editor.Close();
  EXPECT_EQ(temp->AnwList, before);

  // Deleting a range without showing the window.
  openRange("20", "25,5");
  // Unlike an added statement, this removal survives a Close without Ok.
  editor.DeleteOld();
  editor.Close();
  EXPECT_EQ(temp->AnwList, (Lines{M + "Licht einschalten", "-frei"}));
}

TEST_F(StatementEditor, ChangedRangeValuesAreWrittenInNormalFormAndDuplicatesRefused) {
  temp->AnwList = {S + "SA;VW:20,0;BW:25,5",
                   G + "WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN",
                   M + "Licht einschalten",
                   G + "ENDEWENN",
                   S + "E",
                   S + "SA;VW:30,0;BW:40,0",
                   G + "WENN Temperatur ZWISCHEN 30,0 UND 40,0 DANN",
                   M + "Licht ausschalten",
                   G + "ENDEWENN",
                   S + "E"};
  openRange("20", "25,5");
  // Another section already has these values: the second would never be found.
  EXPECT_FALSE(editor.Ok("30", "40"));
  // "30" and "40" match the stored 30,0 and 40,0, so values are compared in normal form. A refused
  // Ok leaves the editor open, and the next one can try other values.
  EXPECT_EQ(port.errors(), Lines{msg::kSectionExists});
  EXPECT_FALSE(editor.Ok("abc", "40"));
  EXPECT_EQ(port.errors().back(), msg::kRangeValue);
  ASSERT_TRUE(editor.Ok("7.5", "25,5"));
  editor.Close();
  EXPECT_EQ(editor.Wert1, "7,5");
  // Still two sections of five lines. The edited one was written anew at the end, so the untouched
  // one moved up to index 0.
  ASSERT_EQ(temp->AnwList.size(), 10u);
  EXPECT_EQ(temp->AnwList[0], S + "SA;VW:30,0;BW:40,0");
  EXPECT_EQ(temp->AnwList[5], S + "SA;VW:7,5;BW:25,5");
  EXPECT_EQ(temp->AnwList[6], G + "WENN Temperatur ZWISCHEN 7,5 UND 25,5 DANN");
}

TEST_F(StatementEditor, SectionWithoutEndStopsBeforeTheNextSectionAndFreeText) {
  temp->AnwList = {S + "SA;VW:20,0;BW:25,5",
                   G + "WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN",
                   M + "Licht einschalten",
                   "-frei",
                   S + "SA;VW:30,0;BW:40,0",
                   G + "WENN Temperatur ZWISCHEN 30,0 UND 40,0 DANN",
                   M + "Licht ausschalten",
                   G + "ENDEWENN",
                   S + "E"};
  // Taken before Init, which marks lines in the list itself.
  Lines before = temp->AnwList;
  openRange("20", "25,5");
  EXPECT_EQ(port.warnings(), Lines{msg::kSectionEndMissing});
  // Without its E line the section ends at the free text, so "Licht ausschalten" from the next
  // section is not picked up.
  EXPECT_EQ(editor.Lines(), Lines{"Licht einschalten"});
  ASSERT_TRUE(editor.Ok());
  editor.Close();
  // Only the three lines of the broken section are dropped. It is appended again below, now with
  // its ENDEWENN and E lines.
  Lines expected(before.begin() + 3, before.end());
  for (const auto& l : Lines{S + "SA;VW:20,0;BW:25,5", G + "WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN",
                             M + "Licht einschalten", G + "ENDEWENN", S + "E"})
    expected.push_back(l);
  EXPECT_EQ(temp->AnwList, expected);
}

TEST_F(StatementEditor, ModeZeroWritesMenuLinesFirstThenTheOthersInOrder) {
  macro->AnwList = {"-frei eins", M + "Licht einschalten", G + "ENDEWENN", M + "warte 5 Sekunden",
                    "-frei zwei"};
  Lines before = macro->AnwList;
  editor.AktObjP = macro;
  editor.Init0();
  editor.Init();
  EXPECT_EQ(editor.Lines(), (Lines{"Licht einschalten", "warte 5 Sekunden"}));
  editor.Close();
  EXPECT_EQ(macro->AnwList, before);  // mode 0 changes nothing before OK
  editor.Init();
  editor.InsertEmptyLine();  // empty lines are not written
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(macro->AnwList, (Lines{M + "Licht einschalten", M + "warte 5 Sekunden", "-frei eins",
                                   G + "ENDEWENN", "-frei zwei"}));
  // Only free text: shown empty, written back unchanged.
  macro->AnwList = {"-frei eins", "-frei zwei"};
  // Opening once more works with Init alone, since the object is still set.
  editor.Init();
  EXPECT_TRUE(editor.Lines().empty());
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(macro->AnwList, (Lines{"-frei eins", "-frei zwei"}));
}

TEST_F(StatementEditor, ConditionWrapsTheSelectionWithTheCaretOnItsLastLine) {
  openMacro({"a", "x", "y", "b"});
  editor.SetCaret(2);
  select({1, 2});
  // Queued before the call because the dialog runs inside it.
  dialogs.results.push_back("wenn Licht eingeschaltet dann");
  editor.WrapInCondition(dialogs);
  EXPECT_EQ(editor.Lines(),
            (Lines{"a", "wenn Licht eingeschaltet dann", "  x", "  y", "wenn-Block-Ende", "b"}));
  // The caret was on row 2 and moves down by one for the condition line inserted above it, so it
  // stays on the same statement.
  EXPECT_EQ(editor.Caret(), 3);
  EXPECT_EQ(editor.Lines()[3], "  y");
  EXPECT_EQ(dialogs.asked.front(), std::make_pair(StatementKind::Condition, std::string()));

  // Nothing selected: the block wraps the first line.
  openMacro({"a", "b"});
  select({});
  dialogs.results.push_back("wenn Licht eingeschaltet dann");
  editor.WrapInCondition(dialogs);
  // The inner line gains two blanks, and the end line is added without asking for it.
  EXPECT_EQ(editor.Lines(), (Lines{"wenn Licht eingeschaltet dann", "  a", "wenn-Block-Ende", "b"}));
  EXPECT_EQ(editor.Caret(), 1);

  // A cancelled dialog changes nothing.
  Lines lines = editor.Lines();
  // No result is queued any more, so the dialog acts as cancelled.
  editor.SetCaret(3);
  editor.WrapInCondition(dialogs);
  EXPECT_EQ(editor.Lines(), lines);
}

TEST_F(StatementEditor, ConditionRefusesAFourthLevel) {
  openMacro({"wenn a dann", "wenn b dann", "wenn c dann", "x", "wenn-Block-Ende", "wenn-Block-Ende",
             "wenn-Block-Ende", "y"});
  // Two blanks for each of the three levels.
  EXPECT_EQ(editor.Lines()[3], "      x");
  editor.SetCaret(0);
  select({0});
  Lines lines = editor.Lines();
  dialogs.results.push_back("wenn d dann");
  editor.WrapInCondition(dialogs);
  EXPECT_EQ(port.errors(), Lines{msg::kMaxDepth});
  // The depth is checked before the dialog opens: a block around row 0 would enclose three levels
  // and make a fourth. The queued result stays unused.
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(editor.Lines(), lines);
}

TEST_F(StatementEditor, DeletingKeepsBlocksWholeAndAsksWithTheCount) {
  openMacro({"a", "wenn b dann", "x", "wenn-Block-Ende", "c"});
  editor.SetCaret(1);
  // The condition line alone: deleting it would leave an end line without its beginning.
  select({1});
  editor.DeleteSelected();
  EXPECT_EQ(port.errors(), Lines{msg::kUnbalancedDelete});
  EXPECT_NE(std::string(msg::kUnbalancedDelete).find("cke -  Operation"), std::string::npos);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(editor.Lines().size(), 5u);

  select({1, 2, 3});
  port.answer(false);
  editor.DeleteSelected();
  // The question names the number of selected rows, here the complete block of three.
  ASSERT_EQ(port.shown().back().text,
            "Es werden die 3 markierten Anweisungen gel\xF6scht - Wollen Sie das wirklich?");
  EXPECT_EQ(editor.Lines().size(), 5u);
  // Selects the rows again, so this step does not depend on what the declined deletion left
  // selected.
  select({1, 2, 3});
  port.answer(true);
  editor.DeleteSelected();
  EXPECT_EQ(editor.Lines(), (Lines{"a", "c"}));
  // The caret stood on a deleted row and must end on one of the two that remain.
  EXPECT_GE(editor.Caret(), 0);
  EXPECT_LT(editor.Caret(), 2);
}

TEST_F(StatementEditor, MovingTakesOrdinaryLinesIntoBlocksButNeverOneBlockIntoAnother) {
  openMacro({"wenn a dann", "x", "wenn-Block-Ende", "y", "wenn b dann", "z", "wenn-Block-Ende"});
  // Row 2 is the end of the first block. Moving it down past "y" takes that line into the block,
  // and it is indented accordingly.
  editor.SetCaret(2);
  editor.MoveDown();
  EXPECT_EQ(editor.Lines(),
            (Lines{"wenn a dann", "  x", "  y", "wenn-Block-Ende", "wenn b dann", "  z", "wenn-Block-Ende"}));
  EXPECT_EQ(editor.Caret(), 3);
  EXPECT_TRUE(editor.IsSelected(3));
  EXPECT_TRUE(editor.Status().empty());
  editor.MoveDown();  // over the next condition line
  // The end line would have crossed the start of the next block. The move is refused with a status
  // text and a beep, and the caret stays.
  EXPECT_EQ(editor.Status(), msg::kBlockSwap);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(editor.Lines()[3], "wenn-Block-Ende");
  EXPECT_EQ(editor.Caret(), 3);
  editor.SetCaret(1);
  editor.MoveUp();  // an ordinary line over a condition line is allowed
  // "x" has left the block upwards and loses its indentation.
  EXPECT_EQ(editor.Lines()[0], "x");
  EXPECT_EQ(editor.Caret(), 0);
  // Row 0 is now the ordinary line "x" and gives 1. Rows 1 and 4 are both condition lines and give
  // 2.
  EXPECT_EQ(editor.CheckBlockSwap(0, 7), 1);
  EXPECT_EQ(editor.CheckBlockSwap(1, 4), 2);
}

TEST_F(StatementEditor, BlockPartnersAreMarkedFromEitherEnd) {
  openMacro({"wenn a dann", "wenn b dann", "x", "wenn-Block-Ende", "wenn-Block-Ende"});
  // Init puts the caret on the first line and marks its partner.
  EXPECT_EQ(editor.Caret(), 4);
  // The outer condition on row 0 pairs with the last end line, not with the nearer one on row 3,
  // because nested blocks are counted.
  EXPECT_EQ(editor.Selection(), (std::vector<int>{0, 4}));
  editor.SetCaret(3);
  editor.MarkBlockPartner();
  // From the inner end line the partner is searched upwards: row 1, with the caret left where it
  // was.
  EXPECT_EQ(editor.Selection(), (std::vector<int>{1, 3}));
  EXPECT_EQ(editor.Caret(), 3);
}

TEST_F(StatementEditor, NewStatementsGoBelowTheCaret) {
  openMacro({"a", "b"});
  editor.SetCaret(0);
  dialogs.results.push_back("warte 5 Sekunden");
  editor.NewStatement(dialogs, StatementKind::Wait);
  EXPECT_EQ(editor.Lines(), (Lines{"a", "warte 5 Sekunden", "b"}));
  EXPECT_EQ(editor.Caret(), 1);
  editor.SetCaret(2);
  dialogs.results.push_back("Licht einschalten");
  editor.NewObjectStatement(dialogs, *licht, "Licht");
  // With the caret on the last row, "below" means appending to the list.
  EXPECT_EQ(editor.Lines().back(), "Licht einschalten");
  EXPECT_EQ(editor.Caret(), 3);
  dialogs.results.push_back(std::string());  // OK without a statement
  editor.NewStatement(dialogs, StatementKind::CallMacro);
  EXPECT_EQ(editor.Lines().size(), 4u);
}

TEST_F(StatementEditor, EditingPicksTheDialogByTheLinesKind) {
  openMacro({"wenn a dann", "x", "wenn-Block-Ende", "e-mails holen", "Licht.Helligkeit := 5", "Quatsch"});
  editor.SetCaret(2);
  EXPECT_FALSE(editor.EditLine(dialogs, true));  // cancelled: the line stays
  EXPECT_EQ(dialogs.asked.back(), std::make_pair(StatementKind::Condition, std::string("wenn-Block-Ende")));
  EXPECT_EQ(editor.Lines()[2], "wenn-Block-Ende");
  editor.SetCaret(3);
  editor.EditLine(dialogs, true);
  // Fetching mails has nothing to edit, so a message appears instead of a dialog.
  EXPECT_EQ(port.shown().back().text, msg::kDeleteOnly);
  editor.SetCaret(4);
  dialogs.results.push_back("Licht einschalten");
  editor.EditLine(dialogs, true);
  // The text before ":=" is the name, and the part before its dot finds the object.
  EXPECT_EQ(dialogs.objectNames.back(), "Licht|Licht.Helligkeit");
  EXPECT_EQ(editor.Lines()[4], "Licht einschalten");
  std::size_t asked = dialogs.asked.size();
  editor.SetCaret(5);
  editor.EditLine(dialogs, true);  // no blank, no ":=": nothing happens
  EXPECT_EQ(dialogs.asked.size(), asked);
  // Manual changes allowed: the line is edited as text.
  EXPECT_TRUE(editor.EditLine(dialogs, false));
  // True from EditLine means that the line is open as text. FinishTextEdit then supplies the new
  // wording, and blank text removes the line, as the next step shows.
  editor.FinishTextEdit("Licht ausschalten");
  EXPECT_EQ(editor.Lines()[5], "Licht ausschalten");
  editor.FinishTextEdit("   ");
  EXPECT_EQ(editor.Lines().size(), 5u);
  editor.SetCaret(-1);
  // Drops the messages collected so far, so that the check sees only the one about the missing
  // row.
  port.clear();
  editor.EditLine(dialogs, true);
  EXPECT_EQ(port.errors(), Lines{msg::kNoEntry});
}

// "Anweisung einfügen" on an empty list has nothing to insert between: the
// status bar says how a list begins, and the list stays empty.
TEST_F(StatementEditor, InsertingIntoAnEmptyListSaysHowItBegins) {
  openMacro({});
  editor.InsertEmptyLine();
  EXPECT_TRUE(editor.Lines().empty());
  EXPECT_EQ(editor.Status(), msg::kEmptyListInsert);
}

TEST_F(StatementEditor, OptionsChangeTheObjectAtOnce) {
  openMacro({"a"});
  editor.SetDefineAsButton(true);
  EXPECT_EQ(macro->ObjTyp, "Knopf");
  editor.SetButtonText("Gute Nacht");
  // Closed without Ok, yet the button text stays: these options are not undone the way statement
  // edits are.
  editor.Close();
  EXPECT_EQ(macro->ObjDescr, "Gute Nacht");
  editor.SetDefineAsButton(false);
  EXPECT_EQ(macro->ObjTyp, "Makro");
}

TEST_F(StatementEditor, ObjectChoicesLeaveOutMacrosButtonsAndHiddenObjects) {
  model::TPSObj* hidden = model::AddNewObject(project, "Intern", true, false);
  hidden->InternObj = 2;
  model::TPSObj* unused = model::AddNewObject(project, "Alt", true, false);
  unused->Used = false;
  model::TPSObj* hdw = model::AddNewObject(project, "Gateway", true, false);
  // Left out because of its hardware type, although it is used and not internal. "Abend" from
  // SetUp is left out as a macro.
  hdw->HdwTyp = 2;
  // Not the order of creation: SetUp adds "Temperatur" before "Licht".
  std::vector<model::TPSObj*> expected{licht, temp};
  EXPECT_EQ(editor.ObjectChoices(), expected);
}

}  // namespace
}  // namespace logic
