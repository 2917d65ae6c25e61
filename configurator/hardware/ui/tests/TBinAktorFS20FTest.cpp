// The FS20 / EnOcean actuator dialog, driven as a user would, over a
// recording stand-in of the hardware window.
#include "configurator/hardware/ui/TBinAktorFS20F.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "configurator/shell/controls/CancelF.h"

namespace hardware {
namespace {

using platform::qt::harness::processEvents;
using Texts = std::vector<std::string>;

// Logs each SetValue and EnOcean connection attempt as one line of text and answers with the codes
// a test has set in result and connect. The fixture puts it into ctx.hardware, so whatever the
// dialog sends or asks to receive ends up in calls, while messages to the user are read from port.
// Tests build a module, open the dialog on it, work its controls by object name and then compare
// the module's devices with what was typed. Telegrams for the receive wait are put into pending,
// which the dialog reads through events().
struct RecordingHardware : ModuleHardware {
  int SetValue(const std::string& address, const std::string& key, const std::string& value, int type,
               const std::string& host, int port) override {
    calls.push_back(address + " " + key + " " + value + " " + std::to_string(type) + " " + host + " " +
                    std::to_string(port));
    // Logged before the code is returned, so a send that fails still counts in calls.
    return result;
  }
  int BuildConnectionToEnoInterface(const std::string& name, int mode) override {
    calls.push_back("eno " + name + " " + std::to_string(mode));
    return connect;
  }
  PendingEvents& events() override { return pending; }
  Texts calls;
  int result = 0, connect = 0;
  PendingEvents pending;
};

// Gives the two hosts different addresses, so a recorded call shows which of them the dialog
// chose: FS20 sends go to IPTaskR, EnOcean sends to IPCentr.
class AktorenFS20 : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ctx.hardware = &hw;
    p.Einst.IPCentr = "10.0.0.5";  // the central unit (EnOcean)
    p.Einst.IPTaskR = "10.0.0.7";  // the engine's host, where the FHZ programs run
  }
  void open(model::TPSModul* m) { show(dlg, m); }
  // Builds an FS20 module with one channel per address. The addresses are written over those
  // module() gave the devices, so a test decides itself whether one carries a gateway prefix such
  // as "A:".
  model::TPSModul* fs20(const std::vector<std::string>& addresses) {
    model::TPSModul* m = module(2001, "", std::vector<std::string>(addresses.size(), "1"), model::SysFHZ);
    m->ModID = 2001;
    for (std::size_t i = 0; i < addresses.size(); ++i) m->DeviceList[i]->AdrS = addresses[i];
    return m;
  }
  TELVSpezInp* address() { return c<TELVSpezInp>("AdressEd"); }
  RecordingHardware hw;
  std::unique_ptr<TBinAktorFS20F> dlg;
};

// An FS20 address is shown as base-4 digits, each raised by one: 1B is 00 01 10 11 in bits and so
// 1234, and 2C3D becomes 1341 1442. The first two bytes are the house code shared by all channels,
// the last byte belongs to the device.
TEST_F(AktorenFS20, TheHouseCodeReachesEveryChannelAndTheGatewayPrefixReturnsOnOK) {
  addFhz("FHZ1", "A", model::FhzKindLan);
  model::TPSModul* m = fs20({"1B2C3D", "A:1B2C3E"});
  open(m);
  expectSound(dlg.get());
  EXPECT_EQ(c<QLabel>("ChannelBezLb")->text(), "Kanal");
  EXPECT_EQ(c<QLabel>("InterfLb")->text(), "Gateway");
  EXPECT_FALSE(c<QPushButton>("ChangeAddrBt")->isVisible());
  EXPECT_EQ(c<QComboBox>("InterfCB")->currentText(), "FHZ1");  // the only one
  EXPECT_EQ(address()->Text(), "1234 1341 - 1442");
  address()->SetValue("444413411442");  // another house code
  // Changing the channel stores the one being left. That writes FF2C to both devices, while the
  // last bytes 3D and 3E and the prefix "A:" of the second stay as they were.
  c<QSpinBox>("AktChannelSE")->setValue(2);
  EXPECT_EQ(m->DeviceList[0]->AdrS, "FF2C3D");
  EXPECT_EQ(address()->Value(), "444413411443");  // shown without the prefix, own device address kept
  EXPECT_EQ(m->DeviceList[1]->AdrS, "A:FF2C3E");
  c<QComboBox>("InterfCB")->setCurrentText("FHZ1");
  dlg->OKBtnClick();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  // The first device had no prefix until now; OK puts the address of the chosen interface in front
  // of every channel.
  EXPECT_EQ(m->DeviceList[0]->AdrS, "A:FF2C3D");
  EXPECT_EQ(m->DeviceList[1]->AdrS, "A:FF2C3E");
  EXPECT_EQ(m->DeviceList[1]->HdwInterf, "FHZ1");
  open(m);
  EXPECT_EQ(address()->Text(), "4444 1341 - 1442");
}

TEST_F(AktorenFS20, BadAddressesAreRefusedAndNothingIsStored) {
  model::TPSModul* m = fs20({"1B2C3D"});
  open(m);
  // No interface was added, so opening already brings a message. It is cleared to keep the later
  // checks to the address error alone.
  EXPECT_EQ(port.texts(), Texts{kNoFhzInterfaceMsg});
  port.clear();
  // Five digits instead of twelve: OK reports it, does not accept the dialog and leaves the stored
  // address alone.
  address()->SetValue("12341");
  dlg->OKBtnClick();
  EXPECT_EQ(port.errors(), Texts{kInvalidAddressMsg});
  EXPECT_NE(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(m->DeviceList[0]->AdrS, "1B2C3D");

  model::TPSModul* fht = module(2801, "", {"1"}, model::SysFHZ);
  fht->ModID = 2801;
  fht->DeviceList[0]->AdrS = "0A1F";
  open(fht);
  EXPECT_EQ(address()->inputMask(), ">0000;_");
  // Module 2801 shows its two bytes as two decimal pairs instead: 0A is 10 and 1F is 31. On the
  // way back 20 and 99 become 14 and 63 in hex.
  EXPECT_EQ(address()->Value(), "1031");
  address()->SetValue("2099");
  dlg->OKBtnClick();
  EXPECT_EQ(fht->DeviceList[0]->AdrS, "1463");
  open(fht);
  // Two of the four digits are not enough, so the 1463 stored before must survive OK.
  address()->SetValue("20");
  port.clear();
  dlg->OKBtnClick();
  EXPECT_EQ(port.errors(), Texts{kInvalidAddressMsg});
  EXPECT_EQ(fht->DeviceList[0]->AdrS, "1463");
}

// "Leer" is the only interface and so is already chosen, but it has no address to use as a prefix.
// The device addresses therefore stay bare, although the interface name itself is still written to
// the devices.
TEST_F(AktorenFS20, AnInterfaceWithoutAddressIsNotAssigned) {
  addFhz("Leer", "", model::FhzKindLan);
  model::TPSModul* m = fs20({"1B2C3D", "1B2C3E"});
  open(m);
  dlg->OKBtnClick();
  EXPECT_EQ(port.errors(), (Texts{kInterfaceUndefinedMsg, kInterfaceUndefinedMsg}));  // once per device
  EXPECT_EQ(m->DeviceList[0]->AdrS, "1B2C3D");
  EXPECT_EQ(m->DeviceList[1]->HdwInterf, "Leer");
}

// The same address goes out twice, and only prefix and port follow the chosen interface: HZ1 with
// port 12000 for the LAN kind, HZ2 with 12001 for the PC kind.
TEST_F(AktorenFS20, SendingTheAddressUsesThePortOfTheInterfaceKind) {
  addFhz("LAN", "HZ1", model::FhzKindLan);
  addFhz("PC", "HZ2", model::FhzKindPC);
  model::TPSModul* m = fs20({"1B2C3D"});
  open(m);
  auto* gateway = c<QComboBox>("InterfCB");
  gateway->setCurrentText("LAN");
  dlg->SendAddrBtClick();
  gateway->setCurrentText("PC");
  dlg->SendAddrBtClick();
  EXPECT_EQ(hw.calls,
            (Texts{"HZ1:1B2C3D ISTATE 00 2 10.0.0.7 12000", "HZ2:1B2C3D ISTATE 00 2 10.0.0.7 12001"}));
  EXPECT_TRUE(c<QPushButton>("SendAddrBt")->isEnabled());
  // A result of -2 stands for a failed connection here; the call was made and is the third one
  // recorded.
  hw.result = -2;
  dlg->SendAddrBtClick();
  EXPECT_EQ(port.errors(), Texts{kGatewayConnectError});
  // With no gateway chosen the dialog stops before the hardware, which is why the count stays at
  // three.
  gateway->setCurrentIndex(-1);
  dlg->SendAddrBtClick();
  EXPECT_EQ(port.errors().back(), kNoFhzChosenMsg);
  EXPECT_EQ(hw.calls.size(), 3u);
}

class AktorenEnOcean : public AktorenFS20 {
 protected:
  // Adds an EnOcean gateway and a one-channel module with address 17. devCode decides what the
  // address button does: with 10001 it sends the number, with 10050 it waits to receive one.
  model::TPSModul* eno(int devCode) {
    auto g = std::make_unique<model::THdwInterface>();
    g->SysID = model::SysEnOcean;
    g->Name = "Eno";
    p.HdwIfList.add("Eno", std::move(g));
    model::TPSModul* m = module(14001, "", {"1"}, model::SysEnOcean);
    m->ModID = 14001;
    m->DeviceList[0]->AdrS = "17";
    obj(m, 0).DevCode = devCode;
    return m;
  }
};

TEST_F(AktorenEnOcean, WithoutAnEnOceanGatewayTheUserIsTold) {
  model::TPSModul* m = eno(10001);
  // Turns the only gateway into one of another system, so the list is not empty but holds nothing
  // the dialog may offer.
  p.HdwIfList[0].obj->SysID = model::SysHomeMatic;
  open(m);
  EXPECT_EQ(port.texts(), Texts{kNoEnOceanGatewayMsg});
  EXPECT_EQ(c<QComboBox>("InterfCB")->count(), 0);
}

TEST_F(AktorenEnOcean, SendsTheNumberToEveryReceiver) {
  open(eno(10001));
  EXPECT_TRUE(address()->inputMask().isEmpty());
  EXPECT_EQ(c<QPushButton>("SendAddrBt")->text(), "Adresse einstellen");
  dlg->SendAddrBtClick();
  // 256 is refused before any call, so only the send of 17 is recorded. FFFFFFFF is the EnOcean
  // broadcast address, hence no single receiver is named.
  address()->SetValue("256");
  dlg->SendAddrBtClick();
  EXPECT_EQ(hw.calls, Texts{"FFFFFFFF ISTATE 17 2 10.0.0.5 14000"});
  EXPECT_EQ(port.errors(), Texts{kEnOceanAddressMsg});
}

TEST_F(AktorenEnOcean, TheReceiveWaitEndsOnAnA5Telegram) {
  model::TPSModul* m = eno(10050);
  shell::TCancelF progress;
  // Hands the dialog a progress window the test owns, so its text and visibility can be read while
  // the wait is running.
  ctx.cancel = &progress;
  open(m);
  EXPECT_EQ(c<QPushButton>("SendAddrBt")->text(), "Adresse empfangen");
  c<QComboBox>("InterfCB")->setCurrentText("Eno");
  // The click below returns only when the wait is over, so everything to be seen or fed during it
  // must happen in this callback, which gets the milliseconds waited so far.
  port.onStep = [&](long long ms) {
    if (ms == 100) {
      EXPECT_TRUE(progress.isVisible());
      EXPECT_EQ(progress.TextLb->text().toStdString(),
                "Warte auf Adresse\rBitte bet\u00e4tigen Sie die entsprechende Taste des Moduls");
      EXPECT_FALSE(c<QPushButton>("OKBtn")->isEnabled());
      EXPECT_FALSE(c<QComboBox>("InterfCB")->isEnabled());
      // A D5 telegram must not end the wait; the A5 one at 200 ms does, and its second field
      // becomes the address.
      hw.pending.add("{ENO,0180AB12,D5,I,1,1}");
    }
    if (ms == 200) hw.pending.add("{ENO,0180AB13,A5,I,8,1}");
  };
  dlg->SendAddrBtClick();
  EXPECT_EQ(hw.calls, Texts{"eno Eno 1"});
  EXPECT_EQ(address()->Value(), "0180AB13");
  EXPECT_FALSE(progress.isVisible());
  EXPECT_TRUE(c<QPushButton>("OKBtn")->isEnabled());
  EXPECT_TRUE(c<QComboBox>("InterfCB")->isEnabled());
  EXPECT_TRUE(port.texts().empty());
  dlg->OKBtnClick();
  EXPECT_EQ(m->DeviceList[0]->AdrS, "0180AB13");
  EXPECT_EQ(m->DeviceList[0]->HdwInterf, "Eno");
}

TEST_F(AktorenEnOcean, TheReceiveWaitEndsOnAbbruchOrAfterItsTime) {
  open(eno(10050));
  c<QComboBox>("InterfCB")->setCurrentText("Eno");
  port.onStep = [&](long long ms) {
    if (ms == 500) {
      // No progress window was supplied through ctx this time, so the one in use is looked up
      // below the dialog.
      auto* progress = platform::qt::harness::control<shell::TCancelF>(dlg.get(), "CancelF");
      ASSERT_NE(progress, nullptr);
      progress->CancelBtClick();
    }
  };
  dlg->SendAddrBtClick();
  EXPECT_TRUE(port.texts().empty());
  // Cancelled at 500 ms, the wait still runs 250 ms more; the same 250 ms follow the full 120
  // seconds below. Cancelling gives no message and keeps the old address.
  EXPECT_EQ(port.waitedMs, 500 + 250);
  EXPECT_EQ(address()->Value(), "17");
  port.onStep = nullptr;
  // waitedMs adds up over runs, so it is reset before the second one is measured.
  port.waitedMs = 0;
  dlg->SendAddrBtClick();
  EXPECT_EQ(port.texts(), Texts{"Es wurde innerhalb von 120 Sekunden keine Adresse empfangen."});
  EXPECT_EQ(port.waitedMs, 120000 + 250);
  // A connection code other than 0 ends the attempt with an error instead of starting the wait.
  hw.connect = 1;
  port.clear();
  dlg->SendAddrBtClick();
  EXPECT_EQ(port.errors(), Texts{kGatewayConnectError});
  c<QComboBox>("InterfCB")->setCurrentIndex(-1);
  dlg->SendAddrBtClick();
  EXPECT_EQ(port.errors().back(), kNoEnOceanChosenMsg);
}

}  // namespace
}  // namespace hardware
