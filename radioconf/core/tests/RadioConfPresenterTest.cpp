/*
 * Drives the presenter as the window would, against a real temporary folder, with a scripted port
 * in place of message boxes. Each test calls start first, after useFixture if it needs a file,
 * then acts and inspects results such as the selection, the panel values taken, the port's record
 * or the bytes written. A new folder per test keeps a saved file from reaching the next one.
 */
#include "radioconf/core/RadioConfPresenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "format/TextLines.h"
#include "platform/testing/ScriptedPort.h"

using namespace radioconf;
using platform::testing::ScriptedPort;
namespace fs = std::filesystem;

namespace {

// The fixture's interfaces in list order: Abstellraum (LAN), BM-|ro (USB),
// Interface 3 (LAN), Wohnzimmer (LAN).
class RadioConfPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so pattern names the created folder afterwards;
    // the slash added next is what start expects of its path.
    std::string pattern = fs::temp_directory_path().string() + "/orv-radioconf-p-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern + "/";
    fs::create_directories(root_ + "BidCoS-Service");
  }
  void TearDown() override { fs::remove_all(root_); }
  void useFixture() {
    fs::copy_file(std::string(ORV_SOURCE_DIR) + "/radioconf/core/tests/fixtures/bidcos.conf",
                  root_ + "BidCoS-Service/bidcos.conf");
  }
  std::string written() const {
    std::string bytes;
    format::readFileBytes(root_ + "BidCoS-Service/bidcos.conf", bytes);
    return bytes;
  }
  std::string root_;
  ScriptedPort port;
};

TEST_F(RadioConfPresenterTest, SavingChangesExactlyTheSelectedInterface) {
  useFixture();
  RadioConfPresenter p(port);
  p.start(root_);
  EXPECT_TRUE(port.shown().empty());
  EXPECT_EQ(p.selected(), 0);
  EXPECT_EQ(p.takePanel()->Descr, "Abstellraum");
  EXPECT_FALSE(p.takePanel());  // taken once

  const std::vector<InterfaceObj> before = p.config().interfaces.items();
  p.select(3);
  InterfaceObj panel = *p.takePanel();
  EXPECT_EQ(panel, before[3]);
  p.beginEdit();
  EXPECT_TRUE(p.editing());
  p.select(0);  // the list is closed while editing
  EXPECT_EQ(p.selected(), 3);
  panel.Descr = "Wohnzimmer Ost";
  ASSERT_TRUE(p.save(panel));
  EXPECT_FALSE(p.editing());
  // The renamed entry still sorts last, so the old list with one changed description is the full
  // expected list, and index 3 stays valid.
  std::vector<InterfaceObj> after = before;
  after[3].Descr = "Wohnzimmer Ost";
  EXPECT_EQ(p.config().interfaces.items(), after);
  EXPECT_EQ(p.selected(), 3);

  // A new interface goes to its sorted place and is selected there.
  p.newInterface(panel);
  EXPECT_EQ(p.selected(), -1);
  InterfaceObj fresh = *p.takePanel();
  EXPECT_EQ(fresh.Descr, "");
  EXPECT_EQ(fresh.AESKey, "");
  EXPECT_EQ(fresh.InterfaceType, kLanInterface);  // type and key flag stay
  EXPECT_TRUE(fresh.AESKeyActive);
  fresh.Descr = "Bad";
  ASSERT_TRUE(p.save(fresh));
  // Bad sorts after Abstellraum and before the entry starting with B and 0xFC, because a is the
  // smaller byte; hence index 1.
  EXPECT_EQ(p.selected(), 1);
  EXPECT_EQ(p.config().interfaces.at(1).Descr, "Bad");

  // A value that cannot be stored keeps the edit open.
  p.beginEdit();
  fresh.SerialNo = "a=b";
  EXPECT_FALSE(p.save(fresh));
  EXPECT_TRUE(p.editing());
  EXPECT_EQ(port.errors(),
            std::vector<std::string>{"Die Seriennummer darf keinen Zeilenumbruch und kein \"=\" enthalten"});
  // cancel must come before the remove below, which does nothing while an edit is open.
  p.cancel(fresh);
  EXPECT_EQ(p.takePanel()->SerialNo, p.config().interfaces.at(1).SerialNo);

  p.remove();
  // Four from the fixture plus Bad, less the one removed.
  EXPECT_EQ(p.config().interfaces.size(), 4);
  EXPECT_EQ(p.selected(), 0);
  EXPECT_EQ(p.logFolderText(), root_ + "BidCoS-Service/log");
}

TEST_F(RadioConfPresenterTest, WithoutAFileTheLevelShownIsFehlerAndItIsWhatIsWritten) {
  RadioConfPresenter p(port);
  p.start(root_);
  EXPECT_EQ(port.errors(), std::vector<std::string>{kNotFoundText});
  EXPECT_EQ(p.logLevelIndex(), 5);
  EXPECT_STREQ(kLogLevelNames[p.logLevelIndex()], "Fehler");
  EXPECT_EQ(p.selected(), -1);
  EXPECT_EQ(p.logFolderText(), "");
  // A missing file, unlike an unreadable one, does not block saving, so this call creates it.
  ASSERT_TRUE(p.saveAndEnd());
  EXPECT_NE(written().find("Log Level = 6\r\n"), std::string::npos);

  p.chooseLogLevel(2);
  ASSERT_TRUE(p.saveAndEnd());
  EXPECT_NE(written().find("Log Level = 3\r\n"), std::string::npos);
}

TEST_F(RadioConfPresenterTest, EndingWithoutSavingAsksOnlyWhileAnInterfaceIsEdited) {
  useFixture();
  RadioConfPresenter p(port);
  p.start(root_);
  EXPECT_TRUE(p.mayEndWithoutSaving());
  EXPECT_TRUE(port.shown().empty());

  p.beginEdit();
  port.answer(false);
  EXPECT_FALSE(p.mayEndWithoutSaving());
  port.answer(true);
  EXPECT_TRUE(p.mayEndWithoutSaving());
  // The call before beginEdit asked nothing, so the two questions are those of the edit: the first
  // answered no, the second yes.
  ASSERT_EQ(port.shown().size(), 2u);
  EXPECT_EQ(port.shown()[0].what, ScriptedPort::Shown::YesNo);
  EXPECT_EQ(port.shown()[0].text, kDiscardEditText);
}

}  // namespace
