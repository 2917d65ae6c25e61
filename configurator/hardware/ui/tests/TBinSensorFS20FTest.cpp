// The FS20 / EnOcean switch sensor dialog, driven as a user would, over a
// recording stand-in of the hardware window.
#include "configurator/hardware/ui/TBinSensorFS20F.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "configurator/hardware/core/LearnRun.h"
#include "configurator/hardware/core/SwitchSensorChannels.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "configurator/hardware/ui/SensorDialogs.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"
// The key dialog's header beside the FS20 and FHZ sensor dialogs' in one unit.
#include "configurator/hardware/ui/TASensorFHZF.h"
#include "configurator/hardware/ui/TBinSensorF.h"
#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using Texts = std::vector<std::string>;

// Stands in for the gateways while the dialog learns sender addresses. It logs registrations and
// withdrawals in calls, answers them with the codes a test has set, and lends out pending as the
// queue of received records. A test scripts records to arrive during the wait and then presses the
// learn button, whose handler returns when the run has ended. The grid then shows what was
// learned, while the devices get an address when their row is left or on OK.
struct LearnHardware : ModuleHardware {
  int SetValue(const std::string&, const std::string&, const std::string&, int, const std::string&,
               int) override {
    return 0;
  }
  int BuildConnectionToEnoInterface(const std::string& name, int mode) override {
    calls.push_back("eno " + name + " " + std::to_string(mode));
    return eno;
  }
  int BuildConnectionToCommonInterface(const std::string& id, int port) override {
    calls.push_back("init " + id + " " + std::to_string(port));
    return common;
  }
  // Logged as "init" with an empty id, hence the two blanks; this is how a withdrawal differs from
  // a registration in the expected lists.
  void DisConnectFromCommonInterface(int port) override { calls.push_back("init  " + std::to_string(port)); }
  PendingEvents& events() override { return pending; }
  Texts calls;
  int eno = 0, common = 0;
  PendingEvents pending;
};

// One received FS20 record: a first field, the sender's address in hex, the kind and the value of
// the key press.
std::string fs20(const std::string& hex, int value) {
  return "{\"10070\",\"" + hex + "\",\"FS20\"," + std::to_string(value) + "}";
}

class SchaltsensorenFS20 : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ctx.hardware = &hw;
    // Long enough for the scripted records, which come every 200 ms; tests that need the time-out
    // set it lower.
    ctx.learnTimeoutSeconds = 30;
  }
  // A key module of n keys ("PRESS").
  model::TPSModul* keys(int n, int assignment = 0, int sys = model::SysFHZ) {
    std::vector<std::string> channels;
    for (int i = 1; i <= n; ++i) channels.push_back(std::to_string(i));
    model::TPSModul* m = module(2401, "K" + std::to_string(++made_), channels, sys);
    m->ModID = 2401;
    m->ZInfo = assignment;
    for (auto& d : m->DeviceList) {
      d->ValueType = "PRESS";
      d->AdrS.clear();
    }
    return m;
  }
  void open(model::TPSModul* m) { show(dlg, m); }
  QTableWidget* grid() { return c<QTableWidget>("SteGrid"); }
  // Takes the row first, counted from 1, and gives the text in the Windows code page, as the
  // recorded messages are. A missing item reads as empty.
  std::string cell(int designRow, int column) {
    return platform::qt::toCp1252(
        grid()->item(designRow - 1, column) ? grid()->item(designRow - 1, column)->text() : QString());
  }
  // Records arrive one at a time, each after the wait has run a while.
  void script(std::vector<std::string> records) {
    // The callback keeps its own copy of the records and its position in them. A record is added
    // once 200 ms have passed since the last one, so records left over when a run ends are never
    // delivered.
    port.onStep = [this, records, next = std::size_t(0), at = 0LL](long long ms) mutable {
      if (next < records.size() && ms >= at + 200) {
        hw.pending.add(records[next++]);
        at = ms;
      }
    };
  }
  LearnHardware hw;
  std::unique_ptr<TBinSensorFS20F> dlg;
  int made_ = 0;
};

// As pairs, eight keys need four rows, and only the first four objects are in use. All eight are
// retyped all the same, so no unused channel keeps the settings of the other assignment.
TEST_F(SchaltsensorenFS20, KeyPairsShowHalfTheKeysAndRetypeEveryChannel) {
  model::TPSModul* m = keys(8, kKeyPairs);
  open(m);
  EXPECT_EQ(grid()->rowCount(), 4);
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Tastenpaar"));
  EXPECT_EQ(cell(4, 0), "4");
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(obj(m, i).Used, i < 4);
    EXPECT_EQ(obj(m, i).ObjTyp, "Schalter");
    EXPECT_EQ(obj(m, i).DevCode, 2);
    EXPECT_EQ(m->DeviceList[static_cast<std::size_t>(i)]->DevCode, 2);
    EXPECT_EQ(obj(m, i).AllVal, 0);
  }
  // The switch to single keys reaches the objects straight away, before OK: the eighth is used
  // again and becomes a "Taster2".
  c<QRadioButton>("RCModeRG2")->click();
  EXPECT_EQ(grid()->rowCount(), 8);
  EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Taste"));
  EXPECT_TRUE(obj(m, 7).Used);
  EXPECT_EQ(obj(m, 7).ObjTyp, "Taster2");
  EXPECT_EQ(obj(m, 7).DevCode, 1);
  EXPECT_EQ(obj(m, 7).AllVal, 3);
  // The assignment is kept in the module by OK; the close box drops it.
  dlg->close();
  // Only the assignment itself waits for OK, so after the close box the module still says pairs.
  EXPECT_EQ(m->ZInfo, kKeyPairs);
  open(m);
  c<QRadioButton>("RCModeRG2")->click();
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->ZInfo, kSingleKeys);
}

// The modules start with the pair assignment but their value types do not know one. All three rows
// are therefore shown, the choice is hidden, and OK sets ZInfo to 0.
TEST_F(SchaltsensorenFS20, HeadingsByValueTypeAndNoKeyAssignmentForOtherTypes) {
  const std::pair<const char*, const char*> cases[] = {
      {"SENSOR", "Tastenpaar"}, {"ILEVEL", "Stufe"}, {"MOTION", "Kanal "}, {"F6", "Taste"}, {"TEMP", ""}};
  for (const auto& [type, heading] : cases) {
    SCOPED_TRACE(type);
    model::TPSModul* m = keys(3, kKeyPairs);
    m->Name = std::string("M") + type;
    for (auto& d : m->DeviceList) d->ValueType = type;
    open(m);
    EXPECT_EQ(grid()->horizontalHeaderItem(0)->text(), QString::fromUtf8(heading));
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_FALSE(c<QGroupBox>("RCModeRG")->isVisible());
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(m->ZInfo, 0);
  }
}

TEST_F(SchaltsensorenFS20, AddressesShowInFs20NotationAndEmptyOnesStayEmpty) {
  model::TPSModul* m = keys(3, kSingleKeys);
  m->DeviceList[0]->AdrS = "1B2C3D";
  // Zero bytes show as 1111, and an empty address shows the same. The grid cannot tell the two
  // apart, so the dialog must not store what the cell says.
  m->DeviceList[1]->AdrS = "000000";
  open(m);
  EXPECT_EQ(cell(1, 2), "1234 1341 - 1442");
  EXPECT_EQ(cell(2, 2), "1111 1111 - 1111");
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->DeviceList[0]->AdrS, "1B2C3D");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "000000");  // a stored address stays
  EXPECT_EQ(m->DeviceList[2]->AdrS, "");        // an empty one is not made "000000"

  open(m);
  c<QPushButton>("DelAllAddrBt")->click();
  // After deletion every row shows the empty form, and OK stores empty addresses, also where
  // "000000" had been.
  EXPECT_EQ(cell(1, 2), cell(3, 2));
  c<QPushButton>("OKBtn")->click();
  for (auto& d : m->DeviceList) EXPECT_EQ(d->AdrS, "");
}

TEST_F(SchaltsensorenFS20, TheAddressEditorWorksInFs20DigitsOnlyWhenFreed) {
  model::TPSModul* m = keys(2, kSingleKeys);
  m->DeviceList[1]->AdrS = "1B2C3D";
  open(m);
  // Column first here: the address cell of channel 2. Without the check box it only gives a
  // message.
  dlg->SteGridSelectCell(2, 2);
  EXPECT_EQ(port.errors(), Texts{kManualAddressMsg});
  EXPECT_FALSE(c<TELVSpezInp>("AdrInp")->isVisible());
  port.clear();
  c<QCheckBox>("AdressEditCB")->click();
  dlg->SteGridSelectCell(2, 2);
  auto* editor = c<TELVSpezInp>("AdrInp");
  ASSERT_TRUE(editor->isVisible());
  // The editor holds the twelve digits without the blanks and the dash the grid adds.
  EXPECT_EQ(editor->Value(), QStringLiteral("123413411442"));
  editor->SetValue(QStringLiteral("444444444444"));
  dlg->SteGridSelectCell(1, 1);  // leaves the editor, stores channel 2
  EXPECT_EQ(cell(2, 2), "4444 4444 - 4444");
  // A 4 is the highest digit and stands for the bits 11, so twelve of them make FFFFFF.
  EXPECT_EQ(m->DeviceList[1]->AdrS, "FFFFFF");
  EXPECT_TRUE(port.texts().empty());
}

// An EnOcean sender's address is edited as it is stored, not in the FS20
// notation, and reaches the device when the channel is saved.
TEST_F(SchaltsensorenFS20, AnEnOceanAddressIsEditedAsItIsStored) {
  model::TPSModul* m = keys(2, kSingleKeys, model::SysEnOcean);
  for (auto& d : m->DeviceList) d->ValueType = "F6";
  m->DeviceList[0]->AdrS = "0180AB12:3";
  open(m);
  dlg->SteGridSelectCell(2, 1);
  EXPECT_EQ(port.errors(), Texts{kManualAddressMsg});
  port.clear();
  c<QCheckBox>("AdressEditCB")->click();
  dlg->SteGridSelectCell(2, 1);
  auto* editor = c<QLineEdit>("EnoAdrInp");
  ASSERT_TRUE(editor->isVisible());
  EXPECT_FALSE(c<TELVSpezInp>("AdrInp")->isVisible());
  EXPECT_EQ(editor->text(), QStringLiteral("0180AB12:3"));
  // The blanks around the address are dropped before it is shown and stored.
  editor->setText(QStringLiteral(" 0180AB99:1 "));
  dlg->SteGridSelectCell(1, 2);  // leaves the editor, stores channel 1
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(cell(1, 2), "0180AB99:1");
  EXPECT_EQ(m->DeviceList[0]->AdrS, "0180AB99:1");
  dlg->SteGridSelectCell(2, 2);
  c<QLineEdit>("EnoAdrInp")->setText(QStringLiteral("0180AB14"));
  // The editor is still open at this point. Unchecking the box must take its text over, or OK
  // would store the old address.
  c<QCheckBox>("AdressEditCB")->click();  // unchecking takes the edit over
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->DeviceList[1]->AdrS, "0180AB14");
  EXPECT_TRUE(port.texts().empty());
}

TEST_F(SchaltsensorenFS20, LearningFillsRowAfterRowAndEndsAfterTheLast) {
  addFhz("LAN", "HZ1", model::FhzKindLan);
  model::TPSModul* m = keys(3, kSingleKeys);
  open(m);
  // The second delivery holds two records joined by a semicolon. Once 222222 has filled its row,
  // 999999 from the same fetch must not fall into the next one.
  script({fs20("111111", 17), fs20("222222", 17) + ";" + fs20("999999", 17), fs20("333333", 17),
          fs20("444444", 17)});
  c<QPushButton>("RecAdrBt")->click();
  // 11 in hex is 00 01 00 01 in bits and reads 1212; likewise 22 reads 1313 and 33 reads 1414.
  EXPECT_EQ(cell(1, 2), "1212 1212 - 1212");
  EXPECT_EQ(cell(2, 2), "1313 1313 - 1313");  // the rest of that fetch was dropped
  EXPECT_EQ(cell(3, 2), "1414 1414 - 1414");
  // The run ended with the last row, so the fourth record was never delivered.
  EXPECT_EQ(hw.pending.size(), 0u);
  EXPECT_TRUE(port.texts().empty());
  EXPECT_TRUE(c<QPushButton>("RecAdrBt")->isEnabled());
  EXPECT_EQ(m->DeviceList[0]->AdrS, "111111");  // saved on moving to the next row
  EXPECT_EQ(m->DeviceList[1]->AdrS, "222222");
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->DeviceList[2]->AdrS, "333333");
  // One registration served all three rows and was withdrawn once. For a LAN interface it uses id
  // 10070 and port 12000.
  EXPECT_EQ(hw.calls, (Texts{"init 10070 12000", "init  12000"}));
}

TEST_F(SchaltsensorenFS20, AutoAssignmentIsDecidedByTheFirstPress) {
  addFhz("PC", "COM1", model::FhzKindPC);
  // The value of the first press decides: 18 and 21 mean single keys, 17 means pairs, which cuts
  // the four rows to two.
  const std::pair<int, int> cases[] = {{18, kSingleKeys}, {21, kSingleKeys}, {17, kKeyPairs}};
  for (const auto& [value, assignment] : cases) {
    SCOPED_TRACE(value);
    hw.calls.clear();
    model::TPSModul* m = keys(4, kKeysAuto);
    m->Name = "M" + std::to_string(value);
    open(m);
    EXPECT_EQ(grid()->rowCount(), 4);
    // The first record has no number as its value and must be skipped without deciding anything.
    script({"{\"10070\",\"222222\",\"FS20\",x}", fs20("111111", value)});
    // Only one usable record comes, so the next row runs into the time-out; one second keeps that
    // short.
    ctx.learnTimeoutSeconds = 1;
    c<QPushButton>("RecAdrBt")->click();
    EXPECT_EQ(grid()->rowCount(), assignment == kKeyPairs ? 2 : 4);
    EXPECT_EQ(cell(1, 2), "1212 1212 - 1212");
    EXPECT_EQ(obj(m, 0).ObjTyp, assignment == kKeyPairs ? "Schalter" : "Taster2");
    EXPECT_EQ(port.texts(), Texts{NoAddressReceivedMsg(1)});  // the second row waited in vain
    port.clear();
    c<QPushButton>("OKBtn")->click();
    // OK replaces the automatic setting with the assignment found.
    EXPECT_EQ(m->ZInfo, assignment);
    // A PC interface registers with 10071 on port 12001. The scripted records still carry 10070
    // and are accepted, so the first field does not have to match.
    EXPECT_EQ(hw.calls, (Texts{"init 10071 12001", "init  12001"}));
  }
}

TEST_F(SchaltsensorenFS20, AnotherAddressAsksAndTheSameOneOnlyBeeps) {
  addFhz("LAN", "HZ1", model::FhzKindLan);
  model::TPSModul* m = keys(2, kSingleKeys);
  m->DeviceList[0]->AdrS = "0A0B0C";
  open(m);
  // Replies are used in order: 111111 is declined and the wait goes on, then 222222 is accepted.
  port.answer(false);
  port.answer(true);
  script({fs20("111111", 17), fs20("222222", 17)});
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_EQ(port.texts(), (Texts{AddressReceivedQuestion("1212 1212 - 1212"),
                                 AddressReceivedQuestion("1313 1313 - 1313")}));
  EXPECT_EQ(cell(1, 2), "1313 1313 - 1313");
  EXPECT_EQ(cell(2, 2), "1111 1111 - 1111");  // a confirmed address ends the run
  port.clear();
  dlg->SteGridSelectCell(1, 1);
  // Row 1 already holds 222222, so its arrival raises no question and changes nothing.
  script({fs20("222222", 17), fs20("333333", 17)});
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_TRUE(port.texts().empty());
  EXPECT_EQ(cell(1, 2), "1313 1313 - 1313");
  EXPECT_EQ(hw.pending.size(), 0u);
}

TEST_F(SchaltsensorenFS20, TheProgramsTimeOutEndsTheRunAndKeepsTheFilledRows) {
  addFhz("LAN", "HZ1", model::FhzKindLan);
  model::TPSModul* m = keys(3, kSingleKeys);
  open(m);
  // The INST-TIMEOUT record comes from the program at the other end, not from the dialog's own
  // timer, and so brings a different message.
  script({fs20("111111", 17), "{\"10070\",\"\",\"INST-TIMEOUT\",0}"});
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_EQ(port.texts(), Texts{kInstTimeoutMsg});
  EXPECT_EQ(cell(1, 2), "1212 1212 - 1212");
  EXPECT_EQ(cell(2, 2), "1111 1111 - 1111");
  (void)m;
}

// The program's time-out ends the run only after the rest of its fetch:
// a key pressed in the same fetch still fills its row.
TEST_F(SchaltsensorenFS20, TheProgramsTimeOutEndsTheRunAfterTheRestOfItsFetch) {
  addFhz("LAN", "HZ1", model::FhzKindLan);
  model::TPSModul* m = keys(3, kSingleKeys);
  open(m);
  // The time-out stands before the key in the fetch, so stopping at once would lose 222222. The
  // third delivery is never made, as no further wait begins.
  script(
      {fs20("111111", 17), "{\"10070\",\"\",\"INST-TIMEOUT\",0};" + fs20("222222", 17), fs20("333333", 17)});
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_EQ(port.texts(), Texts{kInstTimeoutMsg});
  EXPECT_EQ(cell(1, 2), "1212 1212 - 1212");
  EXPECT_EQ(cell(2, 2), "1313 1313 - 1313");
  EXPECT_EQ(cell(3, 2), "1111 1111 - 1111");  // no wait for the next key
  EXPECT_TRUE(c<QPushButton>("RecAdrBt")->isEnabled());
  EXPECT_TRUE(c<QPushButton>("OKBtn")->isEnabled());
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->DeviceList[0]->AdrS, "111111");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "222222");
  EXPECT_EQ(m->DeviceList[2]->AdrS, "");
}

TEST_F(SchaltsensorenFS20, AFailedRegistrationEndsWithTheInformation) {
  model::TPSModul* m = keys(2, kSingleKeys);
  open(m);
  c<QPushButton>("RecAdrBt")->click();  // no FHZ interface at all
  // Without an interface there is nothing to register with, so the hardware is not called at all.
  EXPECT_EQ(port.texts(), Texts{kNoInterfaceConnectionMsg});
  port.clear();
  // Added while the dialog is open: the interface is looked up when the button is pressed, not
  // when the dialog opens.
  addFhz("LAN", "HZ1", model::FhzKindLan);
  hw.common = 1;
  c<QPushButton>("RecAdrBt")->click();
  // Code 1 and code 2 give different first messages, and both are followed by the one about the
  // missing connection.
  EXPECT_EQ(port.texts(), (Texts{kServerStartMsg, kNoInterfaceConnectionMsg}));
  port.clear();
  hw.common = 2;
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_EQ(port.texts(), (Texts{kGatewayConnectError, kNoInterfaceConnectionMsg}));
  dlg->close();
  EXPECT_EQ(hw.calls, (Texts{"init 10070 12000", "init 10070 12000"}));  // nothing to withdraw
}

TEST_F(SchaltsensorenFS20, EnOceanLearnsRockerButtonsThroughTheChosenGateway) {
  testing::AddEnOceanStandIn(p, "Eno", "127.0.0.1:1");
  // A gateway of another system, there to show that the box lists EnOcean ones only.
  auto hm = std::make_unique<model::THdwInterface>();
  hm->SysID = model::SysHomeMatic;
  p.HdwIfList.add("CCU", std::move(hm));
  model::TPSModul* m = keys(2, kSingleKeys, model::SysEnOcean);
  for (auto& d : m->DeviceList) d->ValueType = "F6";
  open(m);
  auto* box = c<QComboBox>("InterfCB");
  ASSERT_TRUE(c<QWidget>("pnEnoConfig")->isVisible());
  ASSERT_EQ(box->count(), 1);
  // Even a single gateway is not preselected, so the first press of the button asks for a choice.
  EXPECT_EQ(box->currentIndex(), -1);
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_EQ(port.errors(), Texts{kNoEnOceanChosenMsg});
  port.clear();
  box->setCurrentIndex(0);
  // An F6 record with value 0 is passed over; value 3 is appended to the address as ":3". The A5
  // record is skipped here, although the actuator dialog waits for just that kind, and D5 gives
  // the address without a suffix.
  script({"{Eno,0180AB12,F6,I,0,0}", "{Eno,0180AB12,F6,I,3,0}", "{Eno,0180AB13,A5,F,21.5,1}",
          "{Eno,0180AB14,D5,I,1,0}"});
  c<QPushButton>("RecAdrBt")->click();
  EXPECT_TRUE(port.texts().empty());
  EXPECT_EQ(cell(1, 2), "0180AB12:3");
  EXPECT_EQ(cell(2, 2), "0180AB14");
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->DeviceList[0]->AdrS, "0180AB12:3");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "0180AB14");
  // The name chosen in the box is handed on, once with mode 1 and once with mode 2 for the whole
  // run.
  EXPECT_EQ(hw.calls, (Texts{"eno Eno 1", "eno Eno 2"}));
}

TEST_F(SchaltsensorenFS20, TheCloseBoxDropsTheShownChannelAndOkStoresIt) {
  model::TPSModul* m = keys(2, kSingleKeys);
  // Copied, not referenced, so a change to the object would show up in the comparison.
  const std::string before = obj(m, 0).ObjDescr;
  open(m);
  c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Flur"));
  c<QLineEdit>("LocationEd")->setText(QStringLiteral("EG"));
  dlg->close();
  EXPECT_EQ(obj(m, 0).ObjDescr, before);
  EXPECT_EQ(m->DeviceList[0]->Location, "");
  open(m);
  c<QLineEdit>("ObjDescrEdt")->setText(QStringLiteral("Flur"));
  c<QLineEdit>("LocationEd")->setText(QStringLiteral("EG"));
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(obj(m, 0).ObjDescr, "Flur");
  EXPECT_EQ(m->DeviceList[0]->Location, "EG");
  EXPECT_TRUE(p.ProjectChanged);
}

TEST_F(SchaltsensorenFS20, MacroDeletionAsksForSeveralStatements) {
  model::TPSModul* m = keys(2, kSingleKeys);
  // The literals are split because a hex escape takes in every hex digit that follows: "\x1CA"
  // would be read as one character.
  obj(m, 0).AnwList = {
      "-\x1C"
      "A",
      "-\x1C"
      "B"};
  open(m);
  EXPECT_EQ(cell(1, 1), "ja");
  // Deleting more than one statement asks first, and "no" must leave both in place.
  port.answer(false);
  c<QPushButton>("DelMakroBtn")->click();
  EXPECT_EQ(obj(m, 0).AnwList.size(), 2u);
  port.answer(true);
  c<QPushButton>("DelMakroBtn")->click();
  EXPECT_TRUE(obj(m, 0).AnwList.empty());
  EXPECT_EQ(cell(1, 1), "frei");
  // The macro is gone by now, so this click gives a plain message and no third question.
  c<QPushButton>("DelMakroBtn")->click();
  EXPECT_EQ(port.texts(),
            (Texts{"Das Makro hat 2 Anweisungen, soll es wirklich gel\xF6scht werden?",
                   "Das Makro hat 2 Anweisungen, soll es wirklich gel\xF6scht werden?", kNoMacroMsg}));
}

// Checks only that registering the sensor dialogs makes this one known to the module manager; it
// is not opened.
TEST_F(SchaltsensorenFS20, TheModuleManagerOpensItForEditor2401) {
  ModuleDialogs dialogs;
  RegisterSensorDialogs(dialogs, ctx);
  EXPECT_TRUE(dialogs.has(ModuleDialog::BinSensorFS20));
}

}  // namespace
}  // namespace hardware
