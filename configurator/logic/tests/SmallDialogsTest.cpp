/*
 * Drives the small statement dialogs as a user would: a text goes in through Init, widgets found
 * by name are typed into or clicked, and OK leaves the resulting statement in AktAnw. The widget
 * lookups take no dialog argument, so a dialog is shown before its controls are used. Answers to
 * questions are put into the port before the click that raises the question. The loops over
 * StatementTable check that OK without any change gives back the text handed to Init. The last
 * test needs no dialog and compares the text list conversion with a plain Latin-1 one.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/MakroSelectFileF.h"
#include "configurator/logic/MakroWaitF.h"
#include "configurator/logic/SelectMakroF.h"
#include "configurator/logic/SendEmailF.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/shell/controls/ClockInpE.h"

namespace logic::testing {
namespace {

using platform::qt::harness::typeInto;
using platform::testing::ScriptedPort;

class SmallDialogs : public DialogFixture {};

TEST_F(SmallDialogs, WaitDurationsAndReopenedWaits) {
  // The digits typed fill hours, minutes and seconds. A duration of seconds alone or of whole
  // minutes gets the worded form, so 000200 gives 2 Minuten. A mixture such as 000230, or a full
  // hour, is written as a quoted clock time, and zero gives no statement at all.
  struct Case {
    const char* typed;
    const char* statement;
  } cases[] = {{"000005", "warte 5 Sekunden"},
               {"000200", "warte 2 Minuten"},
               {"000230", "warte (\"00:02:30\")"},
               {"010000", "warte (\"01:00:00\")"},
               {"000000", ""}};
  for (const Case& k : cases) {
    auto d = std::make_unique<TMakroWaitF>();
    d->Init("");
    show(d);
    expectSound(d.get());
    typeInto(c<shell::TClockInpE>("DauerEdt"), k.typed);
    click("OKBtn");
    EXPECT_EQ(d->AktAnw, k.statement) << k.typed;
  }
  for (const TableStatement& s : StatementTable()) {
    if (s.dialog != Dialog::Wait) continue;
    auto d = std::make_unique<TMakroWaitF>();
    d->Init(s.text);
    show(d);
    click("OKBtn");
    EXPECT_EQ(d->AktAnw, s.text);
  }
  auto d = std::make_unique<TMakroWaitF>();
  d->Init("warte 45 Sekunden");
  show(d);
  EXPECT_EQ(c<shell::TClockInpE>("DauerEdt")->Text(), "00:00:45");
  EXPECT_EQ(label("NewValLb"), "45 Sekunden");
  EXPECT_EQ(label("TxtWaitLb"), "warte");
}

TEST_F(SmallDialogs, WaitFieldReportsACorrectedTimeInTheStatusBar) {
  auto d = std::make_unique<TMakroWaitF>();
  d->Init("");
  show(d);
  auto* field = c<shell::TClockInpE>("DauerEdt");
  // Three digits leave the time incomplete, and the message appears while typing. MaskEditExit is
  // then called directly, in place of a change of focus, and clears it.
  typeInto(field, "007");
  EXPECT_EQ(c<QStatusBar>("StatusBar")->currentMessage(), q(msg::kInvalidTime));
  field->MaskEditExit();
  EXPECT_EQ(c<QStatusBar>("StatusBar")->currentMessage(), "");
}

TEST_F(SmallDialogs, FileStatementsAskWhenTheFileIsMissing) {
  project->Einst.SysLibDAT = dataHome();
  auto d = std::make_unique<TMakroSelectFileF>(port, project->Einst.SysLibDAT);
  d->Init(1, "");
  show(d);
  expectSound(d.get());
  EXPECT_EQ(d->windowTitle(), "Audio-Datei abspielen");
  QString folder;
  // Replaces the file dialog: it records the start folder it is offered and returns an empty
  // string, as a cancelled selection does.
  d->OpenDialog = [&](const QString& f, const QString&) {
    folder = f;
    return QString();
  };
  click("SearchBtn");
  EXPECT_EQ(folder, q(dataHome()));
  typeInto(c<QLineEdit>("DatNam"), "/nicht/da.wav");
  port.answer(false);
  click("OKBtn");
  EXPECT_EQ(d->AktAnw, "");
  // The expected list has one entry, so browsing asked nothing and OK asked once. The answer No
  // leaves AktAnw empty.
  EXPECT_EQ(port.texts(), std::vector<std::string>{msg::kMissingFile});
  d = std::make_unique<TMakroSelectFileF>(port, project->Einst.SysLibDAT);
  d->Init(1, "");
  show(d);
  typeInto(c<QLineEdit>("DatNam"), "/nicht/da.wav");
  port.answer(true);
  click("OKBtn");
  EXPECT_EQ(d->AktAnw, "Wave-Datei abspielen (\"/nicht/da.wav\")");
  // A program that exists: no question; the start folder is /usr/bin.
  port.clear();
  d = std::make_unique<TMakroSelectFileF>(port, "");
  d->Init(2, "Starte Windows-Programm (\"/usr/bin/true\")");
  show(d);
  EXPECT_EQ(d->InitDir, "/usr/bin");
  EXPECT_EQ(d->windowTitle(), "Programm starten");
  click("OKBtn");
  EXPECT_EQ(d->AktAnw, "Starte Windows-Programm (\"/usr/bin/true\")");
  EXPECT_TRUE(port.texts().empty());
}

TEST_F(SmallDialogs, MailWithTwoLinesAndTheAddressWarning) {
  auto d = std::make_unique<TSendEmailF>(port);
  d->Init("");
  show(d);
  expectSound(d.get());
  typeInto(c<QLineEdit>("emailAdr"), "haus");
  // The address is checked when the focus leaves its field, so the focus moves to the mail text
  // and the events are processed before the warnings are read.
  c<QPlainTextEdit>("MailTxtB")->setFocus();
  platform::qt::harness::processEvents();
  EXPECT_EQ(port.warnings(), std::vector<std::string>{msg::kAddressWarning});
  typeInto(c<QLineEdit>("emailAdr"), "haus@example.de");
  QTest::keyClicks(c<QPlainTextEdit>("MailTxtB"), "x");
  QTest::keyClick(c<QPlainTextEdit>("MailTxtB"), Qt::Key_Return);
  QTest::keyClicks(c<QPlainTextEdit>("MailTxtB"), "y");
  click("OKBtn");
  // The line break typed with Return is stored as the character 7, which keeps the statement on
  // one line. The second value stays empty because nothing was typed for it.
  EXPECT_EQ(d->AktAnw, "e-mail senden (\"haus@example.de\", \"\", \"x\x07y\")");
  for (const TableStatement& s : StatementTable()) {
    if (s.dialog != Dialog::Mail) continue;
    auto again = std::make_unique<TSendEmailF>(port);
    again->Init(s.text);
    show(again);
    click("OKBtn");
    EXPECT_EQ(again->AktAnw, s.text);
  }
  auto old = std::make_unique<TSendEmailF>(port);
  // This form holds address and text in one pair of quotes. The comma separates them, and the
  // character 7 becomes a line break again in the text field.
  old->Init("e-mail senden (\"a@b.de,x\x07y\")");
  show(old);
  EXPECT_EQ(c<QLineEdit>("emailAdr")->text(), "a@b.de");
  EXPECT_EQ(c<QPlainTextEdit>("MailTxtB")->toPlainText(), "x\ny");
}

TEST_F(SmallDialogs, ChoiceListsAreSortedAndLeaveOutTheEditedMacro) {
  auto d = std::make_unique<TSelectMakroF>(*project);
  // The third argument names the macro being edited, so Abend is missing from the list below. The
  // macro named in the statement is the one selected at first.
  d->Init(1, "Makro aufrufen Pruefung", "Abend");
  show(d);
  expectSound(d.get());
  auto* list = c<QListWidget>("MakroLB");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  EXPECT_EQ(items, (QStringList{"Laufschrift", "Morgen", "Pruefung", "Szene", "Tuer", "Zaehler"}));
  EXPECT_EQ(list->currentItem()->text(), "Pruefung");
  EXPECT_EQ(d->windowTitle(), "Makro aufrufen");
  platform::qt::harness::clickItem(list, "Morgen");
  click("OKBtn");
  EXPECT_EQ(d->AktAnw, "Makro aufrufen Morgen");
  // Nothing to choose.
  model::Project empty;
  auto none = std::make_unique<TSelectMakroF>(empty);
  none->Init(2, "", "");
  show(none);
  EXPECT_EQ(label("Txt1Lb"), q(msg::kNoMacro));
  EXPECT_FALSE(c<QListWidget>("MakroLB")->isVisible());
  EXPECT_FALSE(c<QPushButton>("CancelBtn")->isVisible());
  click("OKBtn");
  EXPECT_EQ(none->AktAnw, "");
  for (const TableStatement& s : StatementTable()) {
    if (s.dialog != Dialog::Choice) continue;
    auto again = std::make_unique<TSelectMakroF>(*project);
    again->Init(s.mode, s.text, "");
    show(again);
    click("OKBtn");
    EXPECT_EQ(again->AktAnw, s.text);
  }
}

// Long lists converted once are kept: an equal list gets the same texts, a
// list with one text changed, shorter or longer converts afresh; so does a
// kept list again after four others have replaced it.
TEST(DialogTexts, KeptListsFollowTheirTexts) {
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("Licht_" + std::to_string(i));
  // The literal is split because a hex escape takes in every hex digit that follows it, and the c
  // of the next part is one.
  names[5] =
      "K\xFC"
      "che";
  const auto expected = [](const std::vector<std::string>& v) {
    QStringList t;
    for (const std::string& s : v) t << QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    return t;
  };
  EXPECT_EQ(qTexts(names), expected(names));
  EXPECT_EQ(qTexts(names), expected(names));
  names[99] = "Bad";
  EXPECT_EQ(qTexts(names), expected(names));
  names.pop_back();
  EXPECT_EQ(qTexts(names), expected(names));
  names.push_back("Bad");
  names.push_back("Flur");
  EXPECT_EQ(qTexts(names), expected(names));
  // The copy keeps this list while four others of 70 texts each are converted, so the same
  // contents can be asked for again afterwards.
  const std::vector<std::string> first = names;
  for (int other = 0; other < 4; ++other) {
    std::vector<std::string> o(70, "Objekt_" + std::to_string(other));
    EXPECT_EQ(qTexts(o), expected(o));
  }
  EXPECT_EQ(qTexts(first), expected(first));
  const std::vector<std::string> shortList = {"\xC4nderung", "Licht_1"};
  EXPECT_EQ(qTexts(shortList), expected(shortList));
  // The second overload takes a count and an accessor. The lambda names its return type so that it
  // hands out a reference to the element; with a deduced type it would return a copy.
  EXPECT_EQ(qTexts(shortList.size(), [&](std::size_t i) -> const std::string& { return shortList[i]; }),
            expected(shortList));
}

}  // namespace
}  // namespace logic::testing
