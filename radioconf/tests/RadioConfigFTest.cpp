/*
 * Drives the configuration window through its widgets and compares the shown texts, the enabled
 * controls and the written files. The fixture makes a service folder under the test's data home, a
 * test puts a file there or leaves it out, and open() then builds the window that reads it, so the
 * files must be ready before that call. Typing or NewBt starts an edit, SaveBt or CancelBt ends
 * it, and CloseBt writes the file. Messages are collected by the scripted port, which also gives
 * the answers to questions.
 */
#include "radioconf/RadioConfigF.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "format/TextLines.h"
#include "platform/Cp1252.h"
#include "platform/qt/testing/WindowFixture.h"
#include "radioconf/InfoF.h"

using namespace radioconf;
using platform::qt::harness::choose;
using platform::qt::harness::clickItem;
using platform::qt::harness::mouseClick;
using platform::qt::harness::pressKey;
using platform::qt::harness::typeInto;
using platform::testing::ScriptedPort;
namespace fs = std::filesystem;

namespace {

// Ends at radioconf/ because the input file lies in the core tests and the expected files in this
// folder's tests.
const std::string kFixtures = std::string(ORV_SOURCE_DIR) + "/radioconf/";

// Gives the raw bytes, so comparisons also cover line ends and the encoding.
std::string text(const std::string& path) {
  std::string bytes;
  format::readFileBytes(path, bytes);
  return bytes;
}

// Every act goes through the real widgets: mouse clicks on the controls and
// on the list items' rectangles, typed keys.
class RadioConfigFTest : public platform::qt::harness::WindowFixture {
 public:
  void SetUp() override {
    WindowFixture::SetUp();
    folder_ = dataHome() + "/Velmorandi/BidCoS-Service/";
    conf_ = folder_ + "bidcos.conf";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The window goes before the base class clears up, since it was built with the port. The plain
    // pointer is cleared too, so that it does not outlive its object.
    window_.reset();
    window = nullptr;
    WindowFixture::TearDown();
  }
  // copy_file throws when the target exists, so this works once per emptied folder.
  void useFixture() { fs::copy_file(kFixtures + "core/tests/fixtures/bidcos.conf", conf_); }
  // Also replaces a window from an earlier call: the new one is built first, then the old one is
  // destroyed by the assignment.
  TRadioConfigF& open() {
    window_ = std::make_unique<TRadioConfigF>(port);
    window = window_.get();
    window_->show();
    // Lets the show and layout events run before a test clicks or measures anything.
    platform::qt::harness::processEvents();
    return *window_;
  }
  QStringList listTexts() {
    QStringList out;
    auto* list = c<QListWidget>("InterfacesLB");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  void click(const char* name) { mouseClick(c<QWidget>(name)); }
  void type(const char* edit, const QString& value) { typeInto(c<QLineEdit>(edit), value); }
  // The view state: list and its buttons usable, only the edit buttons not.
  void expectViewState() {
    EXPECT_FALSE(window_->changed());
    EXPECT_TRUE(c<QListWidget>("InterfacesLB")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("NewBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("DeleteBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("CloseBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("SaveBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("CancelBt")->isEnabled());
  }
  // The opposite of the view state: the list and CloseBt are locked, so that another interface
  // cannot be chosen and the file cannot be written from there until SaveBt or CancelBt has ended
  // the edit.
  void expectEditState() {
    EXPECT_TRUE(window_->changed());
    EXPECT_FALSE(c<QListWidget>("InterfacesLB")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("NewBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("DeleteBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("CloseBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("SaveBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("CancelBt")->isEnabled());
  }

  // folder_ ends with a slash, so file names are appended to it directly.
  std::string folder_, conf_;
  std::unique_ptr<TRadioConfigF> window_;
};

TEST_F(RadioConfigFTest, AMouseClickOnWohnzimmerAndSpeichernChangeOnlyItsDescription) {
  useFixture();
  open();
  expectSound(window_.get());
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Abstellraum"));
  ASSERT_TRUE(clickItem(c<QListWidget>("InterfacesLB"), QStringLiteral("Wohnzimmer")));
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Wohnzimmer"));
  EXPECT_EQ(c<QLineEdit>("SerialNoEd")->text(), QStringLiteral("LEQ0123456"));
  type("DescrEd", QStringLiteral("Wohnzimmer Ost"));
  expectEditState();
  click("SaveBt");
  expectViewState();
  // The list is in alphabetical order, and the changed name keeps its place at the end.
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Interface 3", "Wohnzimmer Ost"}));
  click("CloseBt");
  // No message may have come, neither on opening nor on writing.
  EXPECT_TRUE(port.shown().empty());
  EXPECT_FALSE(window_->isVisible());
  // Compares the whole file, so a change to any other entry or setting would show as well.
  EXPECT_EQ(text(conf_), text(kFixtures + "tests/fixtures/wohnzimmer.expected"));
}

TEST_F(RadioConfigFTest, OpensWithTheFileReadAndTheFirstInterfaceShown) {
  useFixture();
  TRadioConfigF& w = open();
  EXPECT_TRUE(port.shown().empty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Konfiguration BidCoS-Interfaces"));
  EXPECT_GE(w.centralWidget()->width(), 536);
  EXPECT_GE(w.centralWidget()->height(), 513);
  EXPECT_EQ(w.ProgramDataPath, dataHome() + "/Velmorandi/");
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Interface 3", "Wohnzimmer"}));
  EXPECT_EQ(c<QListWidget>("InterfacesLB")->currentRow(), 0);
  EXPECT_EQ(c<QComboBox>("LogLevelCB")->currentText(), QStringLiteral("Info"));
  EXPECT_EQ(c<QLabel>("LogFileLb")->text(),
            QString::fromStdString(dataHome() + "/Velmorandi/BidCoS-Service/log"));
  EXPECT_EQ(c<QComboBox>("InterfaceTypeCB")->currentText(), QStringLiteral("LAN"));
  EXPECT_EQ(c<QLineEdit>("SerialNoEd")->text(), QStringLiteral("LEQ0111111"));
  EXPECT_EQ(c<QLineEdit>("IPAddressEd")->text(), QStringLiteral("10.0.0.7"));
  EXPECT_TRUE(c<QLineEdit>("IPAddressEd")->isEnabled());
  // The key is filled in although AES is off and the field is locked; a stored key is not hidden
  // from the window by the missing tick.
  EXPECT_EQ(c<QLineEdit>("AESKeyEd")->text(), QStringLiteral("k4"));
  // Password mode hides the characters on the screen only; text() still gives the real key.
  EXPECT_EQ(c<QLineEdit>("AESKeyEd")->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(c<QCheckBox>("AESActiveCB")->isChecked());
  EXPECT_FALSE(c<QLineEdit>("AESKeyEd")->isEnabled());
  // Filling the controls from the file must not count as an edit, or the window would open with
  // its list locked.
  expectViewState();

  // A USB interface disables the address.
  ASSERT_TRUE(clickItem(c<QListWidget>("InterfacesLB"), QStringLiteral("Büro")));
  EXPECT_EQ(c<QComboBox>("InterfaceTypeCB")->currentText(), QStringLiteral("USB"));
  EXPECT_FALSE(c<QLineEdit>("IPAddressEd")->isEnabled());
  EXPECT_FALSE(c<QLabel>("IPAddressLb")->isEnabled());
  EXPECT_EQ(c<QLineEdit>("AESKeyEd")->text(), QStringLiteral("geheim2"));
  // Choosing another interface changes the type, the address and the key fields, and this must not
  // start an edit either.
  expectViewState();

  // The hidden path comes and goes with a double click on "Interfaces".
  auto* path = c<QLabel>("DataPathLb");
  EXPECT_FALSE(path->isVisible());
  EXPECT_EQ(path->text(), QString::fromStdString(conf_));
  QTest::mouseDClick(c<QLabel>("InterfacesCaptionLb"), Qt::LeftButton);
  EXPECT_TRUE(path->isVisible());
  expectSound(window_.get());
  QTest::mouseDClick(c<QLabel>("InterfacesCaptionLb"), Qt::LeftButton);
  EXPECT_FALSE(path->isVisible());

  // The info dialog, shown over the window.
  auto* info = window_->findChild<TInfoF*>();
  // The dialog is a child of the window from the start, so it is found by its type and needs no
  // menu or button to be made.
  ASSERT_NE(info, nullptr);
  info->show();
  platform::qt::harness::processEvents();
  EXPECT_EQ(platform::qt::harness::clippedTexts(info), QStringList());
  // The tests fetch controls by name, so a name used twice could give the wrong one.
  EXPECT_EQ(platform::qt::harness::duplicateNames(window_.get()), QStringList());
  mouseClick(platform::qt::harness::control<QPushButton>(info, "OKBt"));
  EXPECT_FALSE(info->isVisible());
}

TEST_F(RadioConfigFTest, AddingEditingAndDeletingThroughTheControlsGivesTheGoldenFile) {
  useFixture();
  TRadioConfigF& w = open();
  auto* list = c<QListWidget>("InterfacesLB");

  ASSERT_TRUE(clickItem(list, QStringLiteral("Interface 3")));
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Interface 3"));
  click("DeleteBt");
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Wohnzimmer"}));
  // After deleting, the first entry is selected, not the neighbour of the deleted one.
  EXPECT_EQ(list->currentRow(), 0);

  ASSERT_TRUE(clickItem(list, QStringLiteral("Büro")));
  // Choosing a type is enough to start an edit, and LAN unlocks the address that USB had locked.
  ASSERT_TRUE(choose(c<QComboBox>("InterfaceTypeCB"), QStringLiteral("LAN")));
  expectEditState();
  EXPECT_TRUE(c<QLineEdit>("IPAddressEd")->isEnabled());
  type("IPAddressEd", "192.168.1.60");
  click("AESActiveCB");
  EXPECT_TRUE(c<QLineEdit>("AESKeyEd")->isEnabled());
  // The umlaut makes the expected file check the encoding of the key too.
  type("AESKeyEd", QStringLiteral("neuä"));
  click("SaveBt");
  expectViewState();
  // Saving rebuilds nothing visible for the user: the edited entry is still the selected one.
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Büro"));

  click("NewBt");
  expectEditState();
  // A new interface belongs to no list entry yet, so nothing stays selected and the description
  // starts empty.
  EXPECT_EQ(list->selectedItems().size(), 0);
  EXPECT_TRUE(c<QLineEdit>("DescrEd")->text().isEmpty());
  ASSERT_TRUE(choose(c<QComboBox>("InterfaceTypeCB"), QStringLiteral("USB")));
  EXPECT_FALSE(c<QLineEdit>("IPAddressEd")->isEnabled());
  type("DescrEd", "Keller");
  type("SerialNoEd", "NEQ0000001");
  click("AESActiveCB");  // still ticked from "Büro"
  // NewBt leaves the tick as it was, so the click above takes it away instead of setting it.
  EXPECT_FALSE(c<QCheckBox>("AESActiveCB")->isChecked());
  click("SaveBt");
  expectViewState();
  // "Keller" is sorted in between "Büro" and "Wohnzimmer", not added at the end, and it becomes
  // the selected entry.
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Keller", "Wohnzimmer"}));
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Keller"));

  // The log level is not part of an interface: changing it starts no edit, so CloseBt can be used
  // right afterwards.
  ASSERT_TRUE(choose(c<QComboBox>("LogLevelCB"), QStringLiteral("Notiz")));
  expectSound(window_.get());
  // Read before closing, because the save copy must hold exactly these bytes afterwards.
  const std::string before = text(conf_);
  click("CloseBt");
  EXPECT_TRUE(port.shown().empty());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(text(conf_), text(kFixtures + "tests/fixtures/edited.expected"));
  EXPECT_EQ(text(conf_ + "_save"), before);
  // The folder had no ids file, so closing has created it with the default address.
  EXPECT_EQ(text(folder_ + "ids"), "BidCoS-Address = 4321\r\n");
}

TEST_F(RadioConfigFTest, CancelLeavesTheInterfaceAsItWasAndEndsTheEdit) {
  useFixture();
  open();
  // The first interface is already selected after opening, so typing edits "Abstellraum" without a
  // click on the list.
  type("DescrEd", "Anders");
  expectEditState();
  click("CancelBt");
  expectViewState();
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Abstellraum"));

  // Cancelling a new interface shows the first entry again.
  click("NewBt");
  type("DescrEd", "Neu");
  click("CancelBt");
  expectViewState();
  EXPECT_EQ(c<QListWidget>("InterfacesLB")->currentRow(), 0);
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Abstellraum"));
  // Still the four interfaces of the file: the cancelled one has left no entry.
  EXPECT_EQ(listTexts().size(), 4);

  // Ends without writing: the file keeps its bytes, and no save copy appears.
  click("CancelAllBt");
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(text(conf_), text(kFixtures + "core/tests/fixtures/bidcos.conf"));
  EXPECT_FALSE(fs::exists(conf_ + "_save"));
}

TEST_F(RadioConfigFTest, EscapeInTheMiddleOfAnEditAsksBeforeEndingWithoutSaving) {
  useFixture();
  open();
  type("DescrEd", "Halb fertig");
  // The answer must be set before the key is pressed, because the question is asked while the key
  // is handled.
  port.answer(false);
  pressKey(window_.get(), Qt::Key_Escape);
  EXPECT_TRUE(window_->isVisible());
  ASSERT_EQ(port.shown().size(), 1u);
  EXPECT_EQ(port.shown()[0].what, ScriptedPort::Shown::YesNo);
  EXPECT_EQ(port.shown()[0].text, kDiscardEditText);
  // After a "no" the edit goes on with the typed text still in place.
  expectEditState();
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Halb fertig"));

  port.answer(true);
  pressKey(window_.get(), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  // The list still holds the first question, so two entries mean one new question.
  EXPECT_EQ(port.shown().size(), 2u);
  EXPECT_EQ(text(conf_), text(kFixtures + "core/tests/fixtures/bidcos.conf"));

  // Without an edit Escape ends at once.
  port.clear();
  // A new window on the unchanged file, and therefore one without an edit.
  open();
  pressKey(window_.get(), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(RadioConfigFTest, MessagesComeThroughThePortWithTheirTexts) {
  using Kind = ScriptedPort::Shown;
  // One round of the table: setUp prepares the folder, act works in the open window, then the
  // messages are compared with expected in number, order, kind and text. closed tells whether the
  // window must be gone after act, and check looks at the files last.
  struct Case {
    const char* name;
    std::function<void(RadioConfigFTest&)> setUp;  // before the window opens
    std::function<void(RadioConfigFTest&)> act;    // in the window
    std::vector<std::pair<Kind, std::string>> expected;
    bool closed;
    std::function<void(RadioConfigFTest&)> check;
  } cases[] = {
      {"missing file: empty list, \"Fehler\" shown and written, a new file with the defaults",
       [](RadioConfigFTest&) {},
       [](RadioConfigFTest& t) {
         // The default level is shown as "Fehler" and is written as 6, as the check below expects.
         EXPECT_EQ(t.c<QComboBox>("LogLevelCB")->currentText(), QStringLiteral("Fehler"));
         t.click("CloseBt");
       },
       {{Kind::Error, "Datei bidcos.conf nicht gefunden"}},
       true,
       [](RadioConfigFTest& t) {
         EXPECT_NE(text(t.conf_).find("Log Level = 6\r\n"), std::string::npos);
         EXPECT_NE(text(t.conf_).find("Listen Port = 2001\r\n"), std::string::npos);
         EXPECT_TRUE(fs::exists(t.folder_ + "ids"));
       }},
      {"listen port not 2001: a warning, written all the same",
       [](RadioConfigFTest& t) { std::ofstream(t.conf_) << "Listen Port =  2002 \nLog Level = 3\n"; },
       [](RadioConfigFTest& t) { t.click("CloseBt"); },
       {{Kind::Warning, "Listenport ist nicht 2001 - das ist nicht die Standardeinstellung, bitte prüfen"}},
       true,
       [](RadioConfigFTest& t) {
         // The input has extra spaces and plain line feeds; the output has one space and CR LF, so
         // the value was read and written anew, not copied.
         EXPECT_NE(text(t.conf_).find("Listen Port = 2002\r\n"), std::string::npos);
         EXPECT_NE(text(t.conf_).find("Log Level = 3\r\n"), std::string::npos);
       }},
      {"unreadable file: refused and never overwritten",
       [](RadioConfigFTest& t) { fs::create_directories(t.conf_ + "/x"); },
       [](RadioConfigFTest& t) { t.click("CloseBt"); },
       {{Kind::Error, "Datei bidcos.conf konnte nicht gelesen werden"},
        {Kind::Error, "Datei bidcos.conf konnte nicht überschrieben werden"}},
       false,
       [](RadioConfigFTest& t) { EXPECT_TRUE(fs::is_directory(t.conf_ + "/x")); }},
      {"save copy cannot be written: the window stays open",
       [](RadioConfigFTest& t) {
         t.useFixture();
         // A folder that is not empty stands where the copy should go, so the copy fails while
         // bidcos.conf itself could still be written.
         fs::create_directories(t.conf_ + "_save/x");
       },
       [](RadioConfigFTest& t) { t.click("CloseBt"); },
       {{Kind::Error, "Datei bidcos.conf konnte nicht überschrieben werden"}},
       false,
       [](RadioConfigFTest& t) {
         EXPECT_EQ(text(t.conf_), text(kFixtures + "core/tests/fixtures/bidcos.conf"));
       }},
      {"a key with '=' or an address with a line break is not taken",
       [](RadioConfigFTest& t) { t.useFixture(); },
       [](RadioConfigFTest& t) {
         // AES is off for the first interface; the tick unlocks the key field for typing.
         t.click("AESActiveCB");
         t.type("AESKeyEd", "abc=");
         t.click("SaveBt");
         // A refused value leaves the edit open, so it can be corrected at once.
         t.expectEditState();
         // The key is made valid again, so the next refusal comes from the address alone.
         t.type("AESKeyEd", "abc");
         // A line break cannot be typed into an edit; a pasted one can.
         t.c<QLineEdit>("IPAddressEd")->setText(QStringLiteral("10.0.0.1\n[Interface 9]"));
         t.click("SaveBt");
         t.expectEditState();
       },
       {{Kind::Error, "Der AES-Key darf keinen Zeilenumbruch und kein \"=\" enthalten"},
        {Kind::Error, "Die IP-Adresse darf keinen Zeilenumbruch und kein \"=\" enthalten"}},
       false,
       [](RadioConfigFTest&) {}},
  };
  // All cases run in one test on one fixture. The folder is emptied and the port cleared each
  // time, before the window opens, because messages on opening count as well.
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    port.clear();
    k.setUp(*this);
    open();
    k.act(*this);
    std::vector<std::pair<Kind, std::string>> shown;
    // The port holds the texts in code page 1252, the table in UTF-8, so they are converted before
    // comparing.
    for (const auto& s : port.shown()) shown.emplace_back(s.what, platform::cp1252ToUtf8(s.text));
    EXPECT_EQ(shown, k.expected);
    EXPECT_EQ(window_->isVisible(), !k.closed);
    k.check(*this);
  }
}

}  // namespace
