/*
 * Drives the object editor TObjDefF through its own widgets and checks what it shows and what OK
 * or Cancel leaves behind in the project. A test prepares a model object, opens the window on it,
 * changes controls found by their object names, clicks a button and then reads the model object
 * again. Questions and error messages go to the scripted port, so answers must be queued before
 * the click or selection that asks. The controls of the program page do not exist until that page
 * is shown, so tests that start elsewhere switch to it before touching the memo or the variable
 * grid.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/shell/controls/ExtMemo.h"
#include "format/StatementMarks.h"
#include "platform/qt/GridEditors.h"

namespace logic::testing {
namespace {

using platform::qt::harness::processEvents;

// The window lives in a member, so a test can reopen it several times and still look at it after
// OK or Cancel has hidden it.
class ObjDefF : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    // Project code asks through the same port as the window, so one script and one error list
    // cover both.
    project->setPrompt(&port);
  }
  // Destroys the previous window first; without the reset, make_unique would build the new one
  // while the old one still exists. Widget pointers taken from an earlier opening dangle after
  // this call. The object, start record and mask are set before show, so the window comes up with
  // them.
  TObjDefF& open(const char* name, StartRecord start = {}, std::int32_t mask = 0) {
    form.reset();
    form = std::make_unique<TObjDefF>(*project, port);
    form->AktObj = &Obj(*project, name);
    form->DefStart = start;
    form->AccessMask = mask;
    form->SetViewAndVisuIdx(0, -2, -2);
    return show(form);
  }
  QString page() { return form->pages()->tabText(form->pages()->currentIndex()); }
  // The program page, as the user goes to it (its controls are made then).
  void toProgram() {
    // Index 1 is the page titled "Makro". The events are processed so that the controls made on
    // showing it exist before a test looks them up.
    form->pages()->setCurrentIndex(1);
    processEvents();
  }
  // Gives false both for a hidden tab and for a title that no tab has, so a misspelled title looks
  // like a locked page.
  bool tabShown(const char* title) {
    for (int i = 0; i < form->pages()->count(); ++i)
      if (form->pages()->tabText(i) == title) return form->pages()->isTabVisible(i);
    return false;
  }
  // Needs the program page to have been made, either by toProgram() or by a start record that
  // opens there.
  shell::TExtMemo* memo() { return c<shell::TExtMemo>("AnwMBox"); }
  void setMemo(const QString& text) { memo()->setPlainText(text); }
  // Writes name, type and start value into columns 0 to 2. The grid grows when it is too short and
  // never shrinks: row 3 in a grid of three rows makes it four rows long.
  void setVar(int row, const char* name, const char* type, const char* start) {
    QTableWidget* g = c<QTableWidget>("VGrid");
    if (g->rowCount() <= row) g->setRowCount(row + 1);
    platform::qt::setCellText(g, row, 0, name);
    platform::qt::setCellText(g, row, 1, type);
    platform::qt::setCellText(g, row, 2, start);
  }
  std::unique_ptr<TObjDefF> form;
};

TEST_F(ObjDefF, ACompileErrorOpensTheProgramAtItsLine) {
  Obj(*project, "Zaehler").AnwList = {"-Flurlicht einschalten", "-Dielenlicht einschalten", "-Quatsch",
                                      "-Keller_Licht aus"};
  // A first field of 2 leads to the program although the second field says page 1. Position 3
  // counts from one, so it means the third statement, "-Quatsch".
  TObjDefF& f = open("Zaehler", {2, 1, 3, "Zeile 3: unbekanntes Wort", 'C'});
  expectSound(&f);
  EXPECT_EQ(f.windowTitle(), "Objekt bearbeiten");
  EXPECT_GE(f.width(), 665);
  EXPECT_GE(f.height(), 500);
  EXPECT_EQ(page(), "Makro");
  EXPECT_TRUE(c<QWidget>("PgmErrPn")->isVisible());
  EXPECT_FALSE(c<QWidget>("VarDefPn")->isVisible());
  EXPECT_EQ(label("PgmErrLb"), "Zeile 3: unbekanntes Wort");
  // The selection covers the statement without its leading mark, as the memo shows the lines
  // without marks.
  EXPECT_EQ(memo()->textCursor().selectedText(), "Quatsch");
  EXPECT_FALSE(c<QPushButton>("ChangeNameBt")->isVisible());  // Mode 'C'
  // The message panel and the variable panel take turns: closing the first brings the second back.
  click("CloseMsgPanelBt");
  EXPECT_FALSE(c<QWidget>("PgmErrPn")->isVisible());
  EXPECT_TRUE(c<QWidget>("VarDefPn")->isVisible());
  click("CancelBtn");

  // A first field of 1 also opens the program but leaves the message text unshown. Position 0 ends
  // up on the first statement.
  open("Zaehler", {1, 1, 0, "nicht gezeigt", ' '});
  EXPECT_EQ(page(), "Makro");
  EXPECT_FALSE(c<QWidget>("PgmErrPn")->isVisible());
  EXPECT_EQ(memo()->textCursor().selectedText(), "Flurlicht einschalten");
  EXPECT_TRUE(c<QPushButton>("ChangeNameBt")->isVisible());
  click("CancelBtn");

  // With 0 in the first field the second one chooses the page, counted from one: 1 is "Allgemein",
  // 2 is "Makro".
  open("Zaehler", {0, 1, 0, "", ' '});
  EXPECT_EQ(page(), "Allgemein");
  // No "Zeit-Tabelle" or "Visualisierung" without their pages.
  EXPECT_EQ(form->pages()->count(), 2);
}

// Without a start page the editor opens on its first page.
TEST_F(ObjDefF, OpensOnTheFirstPage) {
  open("Zaehler");
  EXPECT_EQ(page(), "Allgemein");
  click("CancelBtn");
  open("Flurlicht");
  EXPECT_EQ(page(), "Allgemein");
  click("CancelBtn");
  // The hidden first page cannot be the opening page, so the window moves on to the next visible
  // one.
  open("Zaehler", {}, 0x20);  // "Allgemein" locked
  EXPECT_EQ(page(), "Makro");
}

// A number's start value is a number; its decimals are the ones shown.
TEST_F(ObjDefF, TheStartValueOfANumberIsANumber) {
  model::TPSObj& zaehler = Obj(*project, "Zaehler");
  // Comma and point both count as the decimal separator, and the decimals are the digits after it:
  // "19,5" has 1, "20.25" has 2, "-3" has 0. A second comma or a trailing word makes the text no
  // number.
  struct {
    const char* typed;
    bool good;
    int decimals;
  } cases[] = {{"zwanzig", false, 0}, {"20 Grad", false, 0}, {"2,5,1", false, 0},
               {"19,5", true, 1},     {"-3", true, 0},       {"20.25", true, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    // Errors pile up in the port, and OK changes the shared object, so both are reset. Otherwise
    // the exact error list and the "0" expected after a refusal would depend on the case before.
    port.clear();
    zaehler.StartVal = "0";
    zaehler.Format = 0;
    TObjDefF& f = open("Zaehler", {0, 1, 0, "", ' '});
    auto* start = c<QComboBox>("StartObjCBox");
    ASSERT_TRUE(start->isEditable());
    start->setEditText(k.typed);
    click("OKBtn");
    if (!k.good) {
      // A refused value keeps the window open on the page with the faulty field and leaves the
      // object as it was.
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(port.errors(), std::vector<std::string>{kStartValueNotNumberMsg});
      EXPECT_EQ(zaehler.StartVal, "0");
      EXPECT_EQ(page(), "Allgemein");
      // The window is still open after the refusal, so it is closed before the next case replaces
      // it.
      click("CancelBtn");
      continue;
    }
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(port.errors().empty());
    // The text is stored as typed: "19,5" keeps its comma and is not turned into a point.
    EXPECT_EQ(zaehler.StartVal, k.typed);
    format::HeaderRandom random(5);
    // The file text is built before Format is read, and both must show the same count: "19,5"
    // gives Format 1 and the entry OF=1.
    const std::string source =
        model::BuildProjectSource(*project, "/data/Haus.SPG", false, random, 1781000000);
    EXPECT_EQ(zaehler.Format, k.decimals) << "the decimals the element shows";
    EXPECT_NE(source.find("OF=" + std::to_string(k.decimals) + "\r\n"), std::string::npos);
  }
  // Other kinds keep their texts.
  EXPECT_EQ(StartValueError(Obj(*project, "Laufschrift"), "zwanzig"), "");
}

TEST_F(ObjDefF, AnInitObjectStaysOnItsProgram) {
  model::AddNewObject(*project, "*INIT", true, false)->ObjArt = 'M';
  // The start record asks for "Allgemein", yet this object opens on its program.
  TObjDefF& f = open("*INIT", {0, 1, 0, "", ' '});
  EXPECT_EQ(page(), "Makro");
  // Going to the first page by hand must not hold either. The events run before the check, so a
  // switch back that comes late is seen too.
  f.pages()->setCurrentIndex(0);
  processEvents();
  EXPECT_EQ(page(), "Makro");
}

TEST_F(ObjDefF, AccessBitsHideOrLock) {
  // 0x10 hides the program page and 0x20 the general page, and 0x30 hides both. 0x01 and 0x02 each
  // lock the type list on their own, while 0x80 touches none of the three.
  struct {
    std::int32_t mask;
    bool general, program, typeList;
  } cases[] = {{0, true, true, true},     {0x10, true, false, true}, {0x20, false, true, true},
               {0x01, true, true, false}, {0x02, true, true, false}, {0x80, true, true, true},
               {0x30, false, false, true}};
  for (const auto& k : cases) {
    open("Zaehler", {}, k.mask);
    SCOPED_TRACE(k.mask);
    EXPECT_EQ(tabShown("Allgemein"), k.general);
    EXPECT_EQ(tabShown("Makro"), k.program);
    EXPECT_EQ(c<QComboBox>("ObjTypBox")->isEnabled(), k.typeList);
    click("CancelBtn");
  }
}

TEST_F(ObjDefF, InputLockMapsBitsEightToEleven) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  // Bits 8 to 11 of 0x201 hold 2, which is the index the box shows. Choosing "Eingabe sperren"
  // puts 1 there and gives 0x101, so the box index is the stored number.
  o.BitInfos = 0x201;
  open("Zaehler", {0, 1, 0, "", ' '});
  EXPECT_EQ(c<QComboBox>("InputTypeCB")->currentIndex(), 2);
  EXPECT_TRUE(select("InputTypeCB", "Eingabe sperren"));
  click("OKBtn");
  EXPECT_EQ(o.BitInfos, 0x101);  // bit 0 kept
}

TEST_F(ObjDefF, TypeChoicesOnTheGeneralPage) {
  model::TPSObj& markise = Obj(*project, "Markise");
  markise.StartVal = "2";
  open("Markise", {0, 1, 0, "", ' '});
  // The start value is stored as the number of a state and shown as its text: "2" appears as "ganz
  // unten".
  EXPECT_EQ(c<QComboBox>("StartObjCBox")->currentText(), "ganz unten");
  EXPECT_FALSE(c<QWidget>("edVUnit")->isVisible());
  click("CancelBtn");

  model::TPSObj& zaehler = Obj(*project, "Zaehler");
  open("Zaehler", {0, 1, 0, "", ' '});
  // This type is refused outright, with a message instead of a question, and the box falls back to
  // the type the object has.
  EXPECT_TRUE(select("ObjTypBox", "Heizk\xF6perthermostat"));
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kHardwareOnlyType}));
  EXPECT_EQ(c<QComboBox>("ObjTypBox")->currentText(), "Zahl");
  // The answer is queued first because the question comes while the selection is being made.
  port.answer(true);  // the hardware kind goes
  EXPECT_TRUE(select("ObjTypBox", "Knopf"));
  EXPECT_FALSE(c<QWidget>("StartObjCBox")->isVisible());
  EXPECT_EQ(label("SpecialActionLb"), kButtonActionLabel);
  // The text typed into the special field ends up in TypInfo, and choosing the type also sets the
  // matching ObjArt, here 'B'.
  c<QLineEdit>("SpecialActionEd")->setText("Szene");
  click("OKBtn");
  EXPECT_EQ(zaehler.ObjTyp, "Knopf");
  EXPECT_EQ(zaehler.ObjArt, 'B');
  EXPECT_EQ(zaehler.TypInfo, "Szene");
}

// OK checks the chosen type once more against the object's (which the
// statement editor may have changed); a refusal keeps the window open with
// every edit and the object's type selected.
// The special field is made when a type first has one: in its row between
// the start value and the input type, and there in the tab order.
TEST_F(ObjDefF, TheSpecialFieldIsMadeInItsRowWhenATypeHasOne) {
  open("Zaehler", {0, 1, 0, "", ' '});
  // findChild gives null when no child has the name, so this tells a field not yet made from one
  // that is merely hidden.
  EXPECT_EQ(form->findChild<QWidget*>("SpecialActionEd"), nullptr);
  port.answer(true);  // the hardware kind goes
  EXPECT_TRUE(select("ObjTypBox", "Knopf"));
  auto* special = c<QLineEdit>("SpecialActionEd");
  EXPECT_TRUE(special->isVisible());
  EXPECT_EQ(label("SpecialActionLb"), kButtonActionLabel);
  int row = -1;
  QFormLayout* rows = nullptr;
  for (QFormLayout* f : form->findChildren<QFormLayout*>()) {
    QFormLayout::ItemRole role;
    // getWidgetPosition sets the row to -1 when the widget is not in that layout, so the loop
    // tries the form layouts until one reports a real row.
    f->getWidgetPosition(special, &row, &role);
    if (row >= 0) {
      rows = f;
      break;
    }
  }
  // The lines below use the layout, so a null one must end the test here.
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(rows->itemAt(1, QFormLayout::FieldRole)->widget(), c<QWidget>("StartObjCBox"));
  EXPECT_EQ(rows->itemAt(3, QFormLayout::FieldRole)->widget(), c<QWidget>("InputTypeCB"));
  // Tab from the start value reaches the special field, and from there the input type.
  const auto nextOf = [&](QWidget* from, std::initializer_list<QWidget*> among) {
    // The focus chain is a ring. The walk returns the first of the given widgets it meets, skips
    // others in between, and gives null once it is back at its start.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
      for (QWidget* x : among)
        if (w == x) return x;
    return static_cast<QWidget*>(nullptr);
  };
  QWidget* input = c<QWidget>("InputTypeCB");
  EXPECT_EQ(nextOf(c<QWidget>("StartObjCBox"), {special, input}), special);
  EXPECT_EQ(nextOf(special, {input, c<QWidget>("ObjTypBox"), c<QWidget>("ObjDescrEdt")}), input);
  EXPECT_TRUE(select("ObjTypBox", "Zahl"));
  // The field is only hidden when the type has no use for it. The widget stays, so the pointer
  // taken above is still valid.
  EXPECT_FALSE(special->isVisible());
}

// The execution panel of the program page is made when the page is first
// shown, with what was loaded and evaluated: the interval, the event boxes,
// the send box of an actuator; OK stores them.
TEST_F(ObjDefF, TheExecutionPanelMadeLateShowsTheLoadedSettings) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  // The same conversion is used for preparing and for checking, so the test relies on the list
  // index and not on the stored number.
  o.ExecTime = static_cast<std::uint16_t>(IdxToExecTime(2));
  o.ExecEvent = kExecOnChange;
  o.SendAssign = true;
  // With this hardware type the send box is offered and the receive box is not.
  o.HdwTyp = 1;
  open("Zaehler", {0, 1, 0, "", ' '});
  EXPECT_EQ(form->findChild<QWidget*>("SWCB"), nullptr);
  toProgram();
  EXPECT_EQ(c<QComboBox>("SWCB")->currentIndex(), 2);
  EXPECT_FALSE(c<QCheckBox>("ReceiveExecCB")->isVisible());  // not a sensor
  EXPECT_TRUE(c<QCheckBox>("ChangeExecCB")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("SendAssignCB")->isVisible());
  EXPECT_TRUE(c<QCheckBox>("SendAssignCB")->isChecked());
  // Only this box is changed. The interval and the change event must come back unaltered through
  // the panel that was made late.
  c<QCheckBox>("SendAssignCB")->setChecked(false);
  click("OKBtn");
  EXPECT_EQ(o.ExecTime, IdxToExecTime(2));
  EXPECT_EQ(o.ExecEvent, kExecOnChange);
  EXPECT_FALSE(o.SendAssign);
}

TEST_F(ObjDefF, ARefusedTypeChangeOnOkKeepsTheWindowOpen) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  open("Zaehler", {0, 1, 0, "", ' '});
  port.answer(true);
  EXPECT_TRUE(select("ObjTypBox", "Zeichen"));
  // The data OK will store is set back to "Zahl" behind the window's back while the type box still
  // says "Zeichen". The two now disagree, so OK has to ask again.
  form->copy()->work().ObjTyp = "Zahl";
  form->copy()->work().HdwKind = 5;
  c<QLineEdit>("ObjDescrEdt")->setText("neu");
  port.answer(false);
  click("OKBtn");
  EXPECT_TRUE(form->isVisible());
  // Two questions in all: one for the selection above and one for OK. The refusal of the second
  // puts the box back to "Zahl" but keeps the typed description.
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo).size(), 2u);
  EXPECT_EQ(c<QComboBox>("ObjTypBox")->currentText(), "Zahl");
  EXPECT_EQ(c<QLineEdit>("ObjDescrEdt")->text(), "neu");
  EXPECT_EQ(o.ObjDescr, "Zaehler");
  click("OKBtn");  // the object's own type: nothing to ask
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(o.ObjTyp, "Zahl");
  EXPECT_EQ(o.ObjArt, 'N');
  EXPECT_EQ(o.ObjDescr, "neu");
}

TEST_F(ObjDefF, OkStoresTheFieldsAndDerivesTheRoomCode) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  open("Zaehler", {0, 1, 0, "", ' '});
  EXPECT_FALSE(c<QWidget>("pnSpecVals")->isVisible());
  // The panel stays hidden until the description field is double-clicked.
  QTest::mouseDClick(c<QLineEdit>("ObjDescrEdt"), Qt::LeftButton);
  EXPECT_TRUE(c<QWidget>("pnSpecVals")->isVisible());
  c<QLineEdit>("ObjDescrEdt")->setText(" Z\"hler & Co ");
  // setText does not emit editingFinished, so the signal is sent by hand to run the cleaning of
  // the text. The quote becomes \xB4, the ampersand becomes a blank, which leaves three blanks in
  // a row, and the outer blanks go.
  emit c<QLineEdit>("ObjDescrEdt")->editingFinished();
  EXPECT_EQ(c<QLineEdit>("ObjDescrEdt")->text(), q("Z\xB4hler   Co"));
  // The literal is split because the "c" after \xFC is a hex digit and would be read as part of
  // the escape.
  c<QLineEdit>("edLocation")
      ->setText(q("K\xFC"
                  "che, Bad"));
  c<QCheckBox>("UnUsedCB")->setChecked(true);
  c<QCheckBox>("HistoryCB")->setChecked(true);
  // Set while the first window is open; the groups are chosen in the next opening.
  project->GroupList = {"Licht", "Heizung"};
  click("CancelBtn");
  open("Zaehler", {0, 1, 0, "", ' '});
  EXPECT_TRUE(select("GroupsCB", "Licht"));
  EXPECT_TRUE(select("GroupsCB", "Licht"));  // once only
  EXPECT_EQ(c<QListWidget>("GroupLB")->count(), 1);
  c<QLineEdit>("ObjDescrEdt")->setText("");
  c<QLineEdit>("edLocation")
      ->setText(q("K\xFC"
                  "che, Bad"));
  click("OKBtn");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(o.ObjDescr, "Zaehler");  // empty: the name
  // Two capital letters per room, with the umlaut written as a plain U: "K\xFC..." gives KU and
  // "Bad" gives BA.
  EXPECT_EQ(o.RoomCode, "KU,BA");
  EXPECT_EQ(o.Groups, (std::vector<std::string>{"Licht"}));
  EXPECT_TRUE(o.EditChanged);
  EXPECT_TRUE(o.Used);  // the check box of the cancelled opening is gone
  // Removing a group needs a selection.
  open("Zaehler", {0, 1, 0, "", ' '});
  c<QListWidget>("GroupLB")->clearSelection();
  click("DelGroupBt");
  EXPECT_EQ(port.errors().back(), kNoEntrySelected);
}

TEST_F(ObjDefF, CancelLeavesTheObjectButDerivesItsRoomCode) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  // The semicolon parts the place from its rooms: "Haus" becomes R=HA and the list after it
  // N=KU,BA. Without a semicolon the code is just the list of rooms.
  o.Location =
      "Haus; K\xFC"
      "che, Bad";
  o.VarList = {"Alt;Zahl;1;"};
  o.AnwList = {"-Flurlicht einschalten"};
  open("Zaehler", {0, 1, 0, "", ' '});
  port.answer(true);
  EXPECT_TRUE(select("ObjTypBox", "Zeichen"));
  EXPECT_EQ(c<QComboBox>("ObjTypBox")->currentText(), "Zeichen");
  c<QLineEdit>("ObjDescrEdt")->setText("anders");
  c<QCheckBox>("DoBeepCB")->setChecked(true);
  toProgram();
  setMemo("Dielenlicht einschalten");
  setVar(0, "Neu", "Zahl", "3");
  // By now the type, description, check box, program and variables have all been edited, so Cancel
  // has to drop changes from both pages.
  click("CancelBtn");
  EXPECT_EQ(o.ObjTyp, "Zahl");
  EXPECT_EQ(o.ObjArt, 'N');
  EXPECT_EQ(o.ValCode, 50);
  EXPECT_EQ(o.ObjDescr, "Zaehler");
  EXPECT_FALSE(o.DoBeep);
  EXPECT_EQ(o.AnwList, (std::vector<std::string>{"-Flurlicht einschalten"}));
  EXPECT_EQ(o.VarList, (std::vector<std::string>{"Alt;Zahl;1;"}));
  // The room code is the exception: it is derived from the location even when the window is
  // cancelled.
  EXPECT_EQ(o.RoomCode, "R=HA;N=KU,BA");
}

TEST_F(ObjDefF, RenamingStaysAfterCancel) {
  model::TPSObj& o = Obj(*project, "Flurlicht");
  Obj(*project, "Abend").AnwList = {"-Flurlicht einschalten"};
  open("Flurlicht", {0, 1, 0, "", ' '});
  toProgram();
  // This text is not stored yet; the rename has to change the name in the open memo as well as in
  // the project.
  setMemo("Flurlicht ausschalten");
  // Takes the place of the name dialog: it receives the current name, writes the new one into the
  // same string and returns true to accept it.
  form->AskName = [](std::string& text) {
    EXPECT_EQ(text, "Flurlicht");
    text = "Licht Flur";
    return true;
  };
  click("ChangeNameBt");
  // The blank in the entered name becomes an underscore.
  EXPECT_EQ(label("ObjNamLb"), "Licht_Flur");
  EXPECT_EQ(c<QLineEdit>("ObjDescrEdt")->text(), "Licht_Flur");
  EXPECT_EQ(memo()->toPlainText(), "Licht_Flur ausschalten");
  // The rename has already been carried out in the project, including the statements of other
  // objects, so Cancel does not undo it.
  click("CancelBtn");
  EXPECT_EQ(o.ObjNam, "Licht_Flur");
  EXPECT_EQ(Obj(*project, "Abend").AnwList[0], "-Licht_Flur einschalten");
  open("Licht_Flur", {0, 1, 0, "", ' '});
  form->AskName = [](std::string& text) {
    // Differs from the existing "Abend" only in case and still counts as taken, so names must be
    // unique regardless of case.
    text = "abend";
    return true;
  };
  click("ChangeNameBt");
  EXPECT_EQ(port.errors(), (std::vector<std::string>{"Es gibt schon ein Objekt mit diesem Namen!"}));
  EXPECT_EQ(o.ObjNam, "Licht_Flur");
}

TEST_F(ObjDefF, ProgramPageLinesAndTheKeywordCheck) {
  model::AddNewObject(*project, "Fenster_1", true, false)->DevCode = 1190;
  model::TPSObj& o = Obj(*project, "Zaehler");
  // Two hidden statements, but the list of generated lines shows only the second, without its
  // mark. The one starting with \x19 is left out of the list and must still survive OK.
  const std::string head = std::string(format::AnwHiddenMark) + "\x19SA;VW:1;BW:2";
  const std::string gen = std::string(format::AnwHiddenMark) + "Flurlicht einschalten";
  o.AnwList = {head, gen, "-\xA7x"};
  open("Zaehler", {0, 2, 0, "", ' '});
  EXPECT_EQ(page(), "Makro");
  EXPECT_FALSE(c<QPushButton>("MakroMenBtn")->isEnabled());
  ASSERT_EQ(c<QListWidget>("AutoAnwLB")->count(), 1);
  EXPECT_EQ(c<QListWidget>("AutoAnwLB")->item(0)->text(), "Flurlicht einschalten");
  // The stored \xA7 appears in the memo as \x17 and is turned back on OK, so an unedited program
  // is stored unchanged.
  EXPECT_EQ(memo()->toPlainText(), q("\x17x"));
  click("OKBtn");
  EXPECT_EQ(o.AnwList, (std::vector<std::string>{head, gen, "-\xA7x"}));

  open("Zaehler", {0, 2, 0, "", ' '});
  // Gives up the generated part: the button that was disabled becomes usable, and after the final
  // OK both hidden statements are gone.
  click("AutoToManBtn");
  EXPECT_TRUE(c<QPushButton>("MakroMenBtn")->isEnabled());
  // The name is typed with a blank, yet the message below names Fenster_1: the check runs on the
  // recognised object. The wrong keyword keeps the window open.
  setMemo(
      q("\xF6"
        "ffnen Fenster 1"));
  click("OKBtn");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(port.errors(),
            (std::vector<std::string>{"F\xFCr das Objekt Fenster_1 wird das falsche Schl\xFCsselwort \"\xF6"
                                      "ffnen\" verwendet."}));
  setMemo("Fenster_1 einschalten");
  click("OKBtn");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(o.AnwList, (std::vector<std::string>{"-Fenster_1 einschalten"}));
}

// The program page's controls are made when it is first shown or used:
// opened on "Allgemein", OK without it stores what it would have shown
// (trimmed lines, trimmed variable fields); a rename in between reaches it;
// the page shows the object's program and variables when the user goes to it.
TEST_F(ObjDefF, TheProgramPageMadeLateShowsAndStoresTheSameValues) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  Obj(*project, "Abend").AnwList = {"-Zaehler einschalten"};
  const std::string gen = std::string(format::AnwHiddenMark) + "Flurlicht einschalten";
  o.AnwList = {gen, "-Zaehler := 1  ", "-Flurlicht einschalten"};
  o.VarList = {" Alt ;Zahl; 1 ;"};
  open("Zaehler", {0, 1, 0, "", ' '});
  EXPECT_EQ(page(), "Allgemein");
  EXPECT_EQ(form->findChild<QWidget*>("AnwMBox"), nullptr);
  // The memo and grid were never made, so OK works from the loaded data and must trim it just as
  // they would: " Alt ;Zahl; 1 ;" becomes "Alt;Zahl;1;".
  click("OKBtn");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(o.AnwList, (std::vector<std::string>{gen, "-Zaehler := 1", "-Flurlicht einschalten"}));
  EXPECT_EQ(o.VarList, (std::vector<std::string>{"Alt;Zahl;1;"}));

  open("Zaehler", {0, 1, 0, "", ' '});
  form->AskName = [](std::string& text) {
    text = "Zaehler2";
    return true;
  };
  // The rename comes before the memo exists, so the text it is filled with later must already
  // carry the new name.
  click("ChangeNameBt");
  EXPECT_EQ(label("ObjNamLb"), "Zaehler2");
  toProgram();
  EXPECT_EQ(page(), "Makro");
  EXPECT_EQ(memo()->toPlainText(), "Zaehler2 := 1\nFlurlicht einschalten");
  ASSERT_EQ(c<QListWidget>("AutoAnwLB")->count(), 1);
  EXPECT_TRUE(c<QListWidget>("AutoAnwLB")->isVisible());
  EXPECT_EQ(platform::qt::cellText(c<QTableWidget>("VGrid"), 0, 0), "Alt");
  EXPECT_TRUE(c<QWidget>("VarDefPn")->isVisible());
  EXPECT_FALSE(c<QWidget>("PgmErrPn")->isVisible());
  EXPECT_EQ(label("CursorPosLb"), "1/1");
  // Replaces both typed statements by one; the generated statement is kept apart and stays in
  // front.
  setMemo("Zaehler2 := 2");
  setVar(1, "Neu", "Zahl", "3");
  click("OKBtn");
  EXPECT_EQ(o.AnwList, (std::vector<std::string>{gen, "-Zaehler2 := 2"}));
  EXPECT_EQ(o.VarList, (std::vector<std::string>{"Alt;Zahl;1;", "Neu;Zahl;3;"}));
  EXPECT_EQ(Obj(*project, "Abend").AnwList[0], "-Zaehler2 einschalten");
}

TEST_F(ObjDefF, InsertListsAndTheCaretPosition) {
  Obj(*project, "Abend").VarList = {"Runden;Zahl;0;"};
  open("Zaehler", {0, 2, 0, "", ' '});
  setMemo("a\nb");
  memo()->moveCursor(QTextCursor::End);
  // Both numbers count from one: the caret stands after the single character of the second line.
  EXPECT_EQ(label("CursorPosLb"), "2/2");
  click("ProgObjBtn");
  QListView* objects = c<QListView>("ProgLB");
  EXPECT_TRUE(objects->isVisible());
  // Variables of other objects are offered with the owner's name in front. The match must succeed
  // before its first entry is used.
  const QModelIndexList hit = objects->model()->match(objects->model()->index(0, 0), Qt::DisplayRole,
                                                      "Abend.Runden", 1, Qt::MatchExactly);
  ASSERT_EQ(hit.size(), 1);
  // The click needs a point inside the viewport, and the entry may lie outside it until the list
  // is scrolled.
  objects->scrollTo(hit[0]);
  QTest::mouseClick(objects->viewport(), Qt::LeftButton, {}, objects->visualRect(hit[0]).center());
  processEvents();
  // The click inserts at the caret without a blank in front and closes the list.
  EXPECT_EQ(memo()->toPlainText(), "a\nbAbend.Runden");
  EXPECT_FALSE(objects->isVisible());
  click("ProgAnwBtn");
  QListWidget* words = c<QListWidget>("ProgAnwLB");
  EXPECT_EQ(words->count(), 45);
  EXPECT_TRUE(words->isVisible());
  EXPECT_TRUE(platform::qt::harness::clickItem(words, words->item(0)->text()));
  processEvents();
  EXPECT_FALSE(words->isVisible());
  EXPECT_TRUE(memo()->toPlainText().endsWith(words->item(0)->text()));
}

TEST_F(ObjDefF, VariableRows) {
  model::TPSObj& o = Obj(*project, "Zaehler");
  o.VarList = {"Alt;Kontakt;offen;"};
  open("Zaehler", {0, 2, 0, "", ' '});
  QTableWidget* g = c<QTableWidget>("VGrid");
  EXPECT_EQ(g->rowCount(), 2);  // one empty row at the end
  // The type chooser over column 1, the states of a type in column 2.
  g->setFocus();
  g->setCurrentCell(0, 1);
  processEvents();
  EXPECT_TRUE(c<QComboBox>("VarTypCBox")->isVisible());
  EXPECT_EQ(c<QComboBox>("VarTypCBox")->currentText(), "Kontakt");
  // The second chooser offers the states of the type in the same row, here two for "Kontakt".
  g->setCurrentCell(0, 2);
  processEvents();
  QComboBox* states = c<QComboBox>("StartwCBox");
  EXPECT_TRUE(states->isVisible());
  EXPECT_EQ(states->count(), 2);
  EXPECT_EQ(states->currentText(), "offen");
  setVar(1, "Zaehler", "Zahl", "0");
  g->setCurrentCell(1, 2);  // "Zahl": no chooser; a row is added
  processEvents();
  EXPECT_FALSE(states->isVisible());
  EXPECT_EQ(g->rowCount(), 3);
  setVar(2, "Zeittabelle", "Zahl", "");
  // A row with a name but no type: the message when the grid is left.
  setVar(3, "ohneTyp", "", "");
  g->setFocus();
  processEvents();
  // Leaving the grid is what triggers the check, so the grid is given the focus first. The current
  // cell then jumps to the missing type in row 3, column 1.
  memo()->setFocus();
  processEvents();
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kVarTypeMissing}));
  EXPECT_EQ(g->currentRow(), 3);
  EXPECT_EQ(g->currentColumn(), 1);
  // The incomplete row is selected and removed before OK stores the rest.
  g->setCurrentCell(3, 0);
  click("DelVarBtn");
  click("OKBtn");
  EXPECT_EQ(o.VarList, (std::vector<std::string>{"Alt;Kontakt;offen;", "Zaehler;Zahl;0;"}));
  // The row named "Zeittabelle" does not go into the variable list but is stored apart in SysVars.
  EXPECT_EQ(o.SysVars, "Zeittabelle&4&1&0&1&;");
}

}  // namespace
}  // namespace logic::testing
