#include "radioconf/RadioConfigF.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "format/TextLines.h"
#include "platform/Cp1252.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"

using namespace radioconf;
using platform::qt::harness::control;
using platform::qt::harness::enter;
using platform::qt::harness::mouseClick;
using platform::testing::ScriptedPort;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(ORV_SOURCE_DIR) + "/radioconf/";

std::string text(const std::string& path) {
  std::string bytes;
  format::readFileBytes(path, bytes);
  return bytes;
}

class RadioConfigFTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    std::string pattern = fs::temp_directory_path().string() + "/orv-radioconf-ui-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    folder_ = root_ + "/data/Velmorandi/BidCoS-Service/";
    conf_ = folder_ + "bidcos.conf";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    window_.reset();
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root_);
  }
  void useFixture() { fs::copy_file(kFixtures + "core/tests/fixtures/bidcos.conf", conf_); }
  TRadioConfigF& open() {
    window_ = std::make_unique<TRadioConfigF>(prompt_);
    window_->show();
    platform::qt::harness::processEvents();
    return *window_;
  }
  template <class T>
  T* c(const char* name) {
    T* w = control<T>(window_.get(), name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QStringList listTexts() {
    QStringList out;
    auto* list = c<QListWidget>("InterfacesLB");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  void chooseType(const char* type) {
    auto* cb = c<QComboBox>("InterfaceTypeCB");
    enter(cb);
    cb->setCurrentText(QString::fromLatin1(type));
    emit cb->activated(cb->currentIndex());
  }
  void type(const char* edit, const QString& value) {
    auto* ed = c<QLineEdit>(edit);
    enter(ed);
    ed->setText(value);
  }
  // The view state: list and its buttons usable, only the edit buttons not.
  void expectViewState() {
    EXPECT_FALSE(window_->Changed);
    EXPECT_TRUE(c<QListWidget>("InterfacesLB")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("NewBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("DeleteBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("CloseBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("SaveBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("CancelBt")->isEnabled());
  }
  void expectEditState() {
    EXPECT_TRUE(window_->Changed);
    EXPECT_FALSE(c<QListWidget>("InterfacesLB")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("NewBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("DeleteBt")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("CloseBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("SaveBt")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("CancelBt")->isEnabled());
  }

  std::string root_, folder_, conf_;
  ScriptedPort prompt_;
  std::unique_ptr<TRadioConfigF> window_;
};

TEST_F(RadioConfigFTest, OpensWithTheFileReadAndTheFirstInterfaceShown) {
  useFixture();
  TRadioConfigF& w = open();
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Konfiguration BidCoS-Interfaces"));
  EXPECT_EQ(w.centralWidget()->size(), QSize(536, 513));
  EXPECT_EQ(w.ProgramDataPath, root_ + "/data/Velmorandi/");
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Interface 3", "Wohnzimmer"}));
  EXPECT_EQ(c<QListWidget>("InterfacesLB")->currentRow(), 0);
  EXPECT_EQ(c<QComboBox>("LogLevelCB")->currentText(), QStringLiteral("Info"));
  EXPECT_EQ(c<QLabel>("LogFileLb")->text(),
            QString::fromStdString(root_ + "/data/Velmorandi/BidCos-Service/log"));
  EXPECT_EQ(c<QComboBox>("InterfaceTypeCB")->currentText(), QStringLiteral("LAN"));
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Abstellraum"));
  EXPECT_EQ(c<QLineEdit>("SerialNoEd")->text(), QStringLiteral("LEQ0111111"));
  EXPECT_EQ(c<QLineEdit>("IPAddressEd")->text(), QStringLiteral("10.0.0.7"));
  EXPECT_TRUE(c<QLineEdit>("IPAddressEd")->isEnabled());
  EXPECT_EQ(c<QLineEdit>("AESKeyEd")->text(), QStringLiteral("k4"));
  EXPECT_EQ(c<QLineEdit>("AESKeyEd")->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(c<QCheckBox>("AESActiveCB")->isChecked());
  EXPECT_FALSE(c<QLineEdit>("AESKeyEd")->isEnabled());
  expectViewState();

  // A USB interface disables the address.
  c<QListWidget>("InterfacesLB")->setCurrentRow(1);
  EXPECT_EQ(c<QComboBox>("InterfaceTypeCB")->currentText(), QStringLiteral("USB"));
  EXPECT_FALSE(c<QLineEdit>("IPAddressEd")->isEnabled());
  EXPECT_FALSE(c<QLabel>("IPAddressLb")->isEnabled());
  EXPECT_EQ(c<QLineEdit>("AESKeyEd")->text(), QStringLiteral("geheim2"));

  // The hidden path comes and goes with a double click on "Interfaces".
  auto* path = c<QLabel>("DataPathLb");
  EXPECT_FALSE(path->isVisible());
  EXPECT_EQ(path->text(), QString::fromStdString(conf_));
  QTest::mouseDClick(c<QLabel>("Label6"), Qt::LeftButton);
  EXPECT_TRUE(path->isVisible());
  QTest::mouseDClick(c<QLabel>("Label6"), Qt::LeftButton);
  EXPECT_FALSE(path->isVisible());
}

TEST_F(RadioConfigFTest, AddingEditingAndDeletingThroughTheControlsGivesTheGoldenFile) {
  useFixture();
  TRadioConfigF& w = open();
  auto* list = c<QListWidget>("InterfacesLB");

  list->setCurrentRow(2);
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Interface 3"));
  c<QPushButton>("DeleteBt")->click();
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Wohnzimmer"}));
  EXPECT_EQ(list->currentRow(), 0);

  list->setCurrentRow(1);
  chooseType("LAN");
  expectEditState();
  EXPECT_TRUE(c<QLineEdit>("IPAddressEd")->isEnabled());
  type("IPAddressEd", "192.168.1.60");
  mouseClick(c<QCheckBox>("AESActiveCB"));
  EXPECT_TRUE(c<QLineEdit>("AESKeyEd")->isEnabled());
  type("AESKeyEd", QStringLiteral("neuä"));
  c<QPushButton>("SaveBt")->click();
  expectViewState();
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Büro"));

  c<QPushButton>("NewBt")->click();
  expectEditState();
  EXPECT_EQ(list->selectedItems().size(), 0);
  EXPECT_TRUE(c<QLineEdit>("DescrEd")->text().isEmpty());
  chooseType("USB");
  EXPECT_FALSE(c<QLineEdit>("IPAddressEd")->isEnabled());
  type("DescrEd", "Keller");
  type("SerialNoEd", "NEQ0000001");
  mouseClick(c<QCheckBox>("AESActiveCB"));  // still ticked from "Büro"
  EXPECT_FALSE(c<QCheckBox>("AESActiveCB")->isChecked());
  c<QPushButton>("SaveBt")->click();
  expectViewState();
  EXPECT_EQ(listTexts(), (QStringList{"Abstellraum", "Büro", "Keller", "Wohnzimmer"}));
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Keller"));

  c<QComboBox>("LogLevelCB")->setCurrentText(QStringLiteral("Notiz"));
  const std::string before = text(conf_);
  c<QPushButton>("CloseBt")->click();
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(text(conf_), text(kFixtures + "tests/fixtures/edited.expected"));
  EXPECT_EQ(text(conf_ + "_save"), before);
  EXPECT_EQ(text(folder_ + "ids"), "BidCoS-Address = 4321\r\n");
}

TEST_F(RadioConfigFTest, CancelLeavesTheInterfaceAsItWasAndEndsTheEdit) {
  useFixture();
  open();
  type("DescrEd", "Anders");
  expectEditState();
  c<QPushButton>("CancelBt")->click();
  expectViewState();
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Abstellraum"));

  // Cancelling a new interface shows the first entry again.
  c<QPushButton>("NewBt")->click();
  type("DescrEd", "Neu");
  c<QPushButton>("CancelBt")->click();
  expectViewState();
  EXPECT_EQ(c<QListWidget>("InterfacesLB")->currentRow(), 0);
  EXPECT_EQ(c<QLineEdit>("DescrEd")->text(), QStringLiteral("Abstellraum"));
  EXPECT_EQ(listTexts().size(), 4);

  c<QPushButton>("CancelAllBt")->click();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(text(conf_), text(kFixtures + "core/tests/fixtures/bidcos.conf"));
  EXPECT_FALSE(fs::exists(conf_ + "_save"));
}

TEST_F(RadioConfigFTest, MessagesComeThroughThePromptWithTheirTexts) {
  using Kind = ScriptedPort::Shown;
  struct Case {
    const char* name;
    std::function<void(RadioConfigFTest&)> setUp;  // before the window opens
    std::function<void(RadioConfigFTest&)> act;    // in the window
    std::vector<std::pair<Kind, std::string>> expected;
    bool closed;
    std::function<void(RadioConfigFTest&)> check;
  } cases[] = {
      {"missing file: empty list, a new file with the defaults",
       [](RadioConfigFTest&) {},
       [](RadioConfigFTest& t) { t.c<QPushButton>("CloseBt")->click(); },
       {{Kind::Error, "Datei bidcos.conf nicht gefunden"}},
       true,
       [](RadioConfigFTest& t) {
         EXPECT_NE(text(t.conf_).find("Log Level = 6\r\n"), std::string::npos);
         EXPECT_NE(text(t.conf_).find("Listen Port = 2001\r\n"), std::string::npos);
         EXPECT_TRUE(fs::exists(t.folder_ + "ids"));
       }},
      {"listen port not 2001: a warning, written all the same",
       [](RadioConfigFTest& t) { std::ofstream(t.conf_) << "Listen Port =  2002 \nLog Level = 3\n"; },
       [](RadioConfigFTest& t) { t.c<QPushButton>("CloseBt")->click(); },
       {{Kind::Warning, "Listenport ist nicht 2001 - das ist nicht die Standardeinstellung, bitte prüfen"}},
       true,
       [](RadioConfigFTest& t) {
         EXPECT_NE(text(t.conf_).find("Listen Port = 2002\r\n"), std::string::npos);
         EXPECT_NE(text(t.conf_).find("Log Level = 3\r\n"), std::string::npos);
       }},
      {"unreadable file: refused and never overwritten",
       [](RadioConfigFTest& t) { fs::create_directories(t.conf_ + "/x"); },
       [](RadioConfigFTest& t) { t.c<QPushButton>("CloseBt")->click(); },
       {{Kind::Error, "Datei bidcos.conf konnte nicht gelesen werden"},
        {Kind::Error, "Datei bidcos.conf konnte nicht überschrieben werden"}},
       false,
       [](RadioConfigFTest& t) { EXPECT_TRUE(fs::is_directory(t.conf_ + "/x")); }},
      {"save copy cannot be written: the window stays open",
       [](RadioConfigFTest& t) {
         t.useFixture();
         fs::create_directories(t.conf_ + "_save/x");
       },
       [](RadioConfigFTest& t) { t.c<QPushButton>("CloseBt")->click(); },
       {{Kind::Error, "Datei bidcos.conf konnte nicht überschrieben werden"}},
       false,
       [](RadioConfigFTest& t) {
         EXPECT_EQ(text(t.conf_), text(kFixtures + "core/tests/fixtures/bidcos.conf"));
       }},
      {"a key with a line break or '=' is not taken",
       [](RadioConfigFTest& t) { t.useFixture(); },
       [](RadioConfigFTest& t) {
         mouseClick(t.c<QCheckBox>("AESActiveCB"));
         t.type("AESKeyEd", "abc=\nLog Level = 1");
         t.c<QPushButton>("SaveBt")->click();
         t.expectEditState();
         t.type("AESKeyEd", "abc=");
         t.c<QPushButton>("SaveBt")->click();
         t.type("IPAddressEd", "10.0.0.1\n[Interface 9]");
         t.type("AESKeyEd", "abc");
         t.c<QPushButton>("SaveBt")->click();
         t.expectEditState();
       },
       {{Kind::Error, "Der AES-Key darf keinen Zeilenumbruch und kein \"=\" enthalten"},
        {Kind::Error, "Der AES-Key darf keinen Zeilenumbruch und kein \"=\" enthalten"},
        {Kind::Error, "Die IP-Adresse darf keinen Zeilenumbruch und kein \"=\" enthalten"}},
       false,
       [](RadioConfigFTest&) {}},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    prompt_.clear();
    k.setUp(*this);
    open();
    k.act(*this);
    std::vector<std::pair<Kind, std::string>> shown;
    for (const auto& s : prompt_.shown()) shown.emplace_back(s.what, platform::cp1252ToUtf8(s.text));
    EXPECT_EQ(shown, k.expected);
    EXPECT_EQ(window_->isVisible(), !k.closed);
    k.check(*this);
  }
}

}  // namespace
