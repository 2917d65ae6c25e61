/*
 * Checks the composite module dialogs, whose part buttons open other dialogs on a range of the
 * module's devices. Most tests put a spy in place of those part dialogs, which records kind and
 * range as a short text such as "A2-3", and compare it for many module ids. Others follow the
 * module's name and the address change from the dialog's fields into the module and its devices.
 * The last test uses the registered dialogs and steers them by timer, because opening them blocks
 * the caller.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/ActuatorDialogs.h"
#include "configurator/hardware/ui/CompositeDialogs.h"
#include "configurator/hardware/ui/TBinAktorF.h"
#include "configurator/hardware/ui/TBinSensorAktorF.h"
#include "configurator/hardware/ui/TCombiModulF.h"
#include "configurator/hardware/ui/TMotionDetF.h"
#include "configurator/hardware/ui/TSirenContrF.h"
#include "configurator/hardware/ui/TWeatherModul1F.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using platform::qt::toCp1252;
using Texts = std::vector<std::string>;

// Holds one open composite dialog and the spy that stands in for its part dialogs. What the spy
// records in opened is read back through press().
class Composite : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    for (ModuleDialog kind : {ModuleDialog::BinAktor, ModuleDialog::BinSensor, ModuleDialog::AnalogSensor})
      spy.add(kind, [this](QWidget* owner, model::TPSModul& m, const DialogChoice& how) {
        // A part dialog must be owned by the composite dialog that is open at the moment, which
        // open() stores in window.
        EXPECT_EQ(owner, window);
        EXPECT_EQ(how.init, DialogInit::ModulPAndModID);
        opened.push_back(kindText(how.dialog) + std::to_string(how.minChannel) + "-" +
                         std::to_string(how.maxChannel));
        // Plays a part dialog in which the user changed the module's name, so that tests can see
        // whether the composite dialog picks it up.
        if (rename) m.Name = "renamed";
      });
  }
  static std::string kindText(ModuleDialog d) {
    // The letter comes before the range in the recorded text: A for BinAktor, B for BinSensor and
    // N for AnalogSensor, the only other kind registered with the spy.
    return d == ModuleDialog::BinAktor ? "A" : d == ModuleDialog::BinSensor ? "B" : "N";
  }
  // A module of id with count devices "X:1" ... .
  model::TPSModul* composite(int id, int count, int sys = model::SysHomeMatic,
                             const std::string& address = "X") {
    std::vector<std::string> channels;
    // Channels count from 1 but the recorded ranges from 0, so the range 2-3 means the devices
    // "X:3" and "X:4".
    for (int i = 1; i <= count; ++i) channels.push_back(std::to_string(i));
    return module(id, address, channels, sys);
  }
  template <class Dialog>
  Dialog* open(model::TPSModul* m) {
    // Replaces the dialog of an earlier call, so pointers to that dialog or its fields are dead
    // after the next open().
    dialog_ = std::make_unique<Dialog>(ctx, spy);
    auto* d = static_cast<Dialog*>(dialog_.get());
    window = d;
    d->Init(m);
    d->show();
    platform::qt::harness::processEvents();
    expectSound(d);
    return d;
  }
  // The button clicked; what it opened ("" for nothing).
  std::string press(const char* name) {
    // Clearing first makes an empty result mean that this click opened nothing, not that an
    // earlier entry was read again.
    opened.clear();
    c<QPushButton>(name)->click();
    EXPECT_LE(opened.size(), 1u);
    return opened.empty() ? std::string() : opened.front();
  }
  std::string caption(const char* name) { return toCp1252(c<QPushButton>(name)->text()); }

  ModuleDialogs spy;
  std::vector<std::string> opened;
  bool rename = false;
  std::unique_ptr<TCompositeModulF> dialog_;
};

// Every module id of the tables: the buttons shown ("-": hidden) with
// caption and what they open, and the focused button.
TEST_F(Composite, CombiButtonsByModuleId) {
  // Each button entry is the caption, "=" and the recorded range. Nothing after "=" means the
  // button is shown but opens nothing, and an empty focus means the focus is not checked.
  struct Row {
    int id;
    const char *aktor, *sw, *analog, *focus;
  };
  const Row rows[] = {
      {1001, "-", "Stati/Taster=B0-5", "Messwerte/Einstellungswerte=N6-8", ""},
      {6003, "Aktor=A0-0", "Messwerte=N1-5", "-", ""},
      {6023, "Aktor=A0-0", "Messwerte=N1-5", "-", ""},
      {6027, "Aktor=A0-0", "Messwerte=N1-5", "-", ""},
      {6028, "Aktor=A0-0", "Messwerte=N1-5", "-", ""},
      {6051, "&Aktoren=A2-3", "&Schaltsensoren=B0-1", "Anal&ogsensoren=", ""},
      {6061, "&Aktoren=A12-18", "&Schaltsensoren=B0-11", "Anal&ogsensoren=", ""},
      {6110, "&Aktoren=A2-2", "&Schaltsensoren=B0-1", "Anal&ogsensoren=", ""},
      {6210, "&Aktoren=A2-2", "&Schaltsensoren=B0-1", "Anal&ogsensoren=", ""},
      {6239, "Garagentoraktor=A1-1", "Taster=B0-0", "-", ""},
      {6240, "&Aktoren=A2-4", "Taster=B0-1", "-", ""},
      {6355, "&Aktoren=A0-0", "-", "Anal&ogsensoren=N1-1", ""},
      {6432, "Display=A2-2", "Taster=B0-1", "-", ""},
      {6433, "Display=A2-2", "Taster=B0-1", "-", ""},
      {6655, "Heizung=A1-1", "Regensensor=B0-0", "-", ""},
      {6880, "-", "Taster=B0-1", "8 Bit Daten=N2-2", ""},
      {6884, "&Aktoren=A8-15", "Taster=B0-7", "-", ""},
      {8310, "&Aktoren=A8-11", "Taster/Schalter=B0-7", "-", "AktorBt"},
      {8320, "&Aktoren=A1-1", "Taster/Schalter=B0-0", "-", "AktorBt"},
      {8700, "&Aktoren=A6-11", "Taster/Schalter=B0-5", "-", "AktorBt"},
      {8710, "&Aktoren=A4-7", "Taster/Schalter=B0-3", "-", "AktorBt"},
      {8711, "&Aktoren=A1-1", "Taster/Schalter=B0-0", "-", "AktorBt"},
      {8739, "&Aktoren=A3-4", "-", "Anal&ogsensoren=N0-2", "AktorBt"},
      {8790, "&Aktoren=A3-4", "Taster=B4-7", "Anal&ogsensoren=N0-3", "AktorBt"},
      {9490, "Aktionen=A1-1", "Status=B0-0", "-", "SwitchSensorsBt"},
      {9500, "&Aktoren=A1-2", "Kommandos=B0-0", "-", "AktorBt"},
      {20001, "&Aktoren=A0-0", "&Schaltsensoren=B1-1", "-", "AktorBt"},
      {20002, "&Aktoren=A0-0", "&Schaltsensoren=B1-1", "Anal&ogsensoren=N2-3", "AktorBt"},
      {20009, "&Aktoren=A0-0", "-", "Anal&ogsensoren=N1-2", "AktorBt"},
      {20011, "&Aktoren=A0-0", "&Schaltsensoren=B1-1", "Anal&ogsensoren=N2-3", "AktorBt"},
      {20012, "&Aktoren=A0-0", "&Schaltsensoren=B1-2", "-", "AktorBt"},
      {20013, "&Aktoren=A0-0", "&Schaltsensoren=B1-1", "Anal&ogsensoren=N2-4", "AktorBt"},
      {20020, "&Aktoren=A0-1", "&Schaltsensoren=B2-3", "Anal&ogsensoren=N4-7", "AktorBt"},
      {20021, "&Aktoren=A0-0", "&Schaltsensoren=B1-1", "Anal&ogsensoren=N2-5", "AktorBt"},
      {20022, "&Aktoren=A0-0", "&Schaltsensoren=B1-2", "Anal&ogsensoren=N3-4", "AktorBt"},
      {20023, "&Aktoren=A0-0", "&Schaltsensoren=B1-1", "Anal&ogsensoren=N2-6", "AktorBt"},
      {20101, "&Aktoren=A0-1", "&Schaltsensoren=", "Anal&ogsensoren=N2-3", "AktorBt"},
      {20130, "&Aktoren=A0-0", "&Schaltsensoren=B1-2", "Anal&ogsensoren=N3-4", "AktorBt"},
      {20201, "&Aktoren=A0-1", "&Schaltsensoren=B2-3", "Anal&ogsensoren=N2-3", "AktorBt"},
      {20301, "-", "&Schaltsensoren=B0-0", "Anal&ogsensoren=N1-2", "SwitchSensorsBt"},
      {20305, "-", "&Schaltsensoren=B0-0", "Anal&ogsensoren=N1-1", "SwitchSensorsBt"},
      {20330, "-", "&Schaltsensoren=B0-0", "Anal&ogsensoren=N1-1", "SwitchSensorsBt"},
      {20400, "-", "&Schaltsensoren=B0-0", "Anal&ogsensoren=N1-2", "SwitchSensorsBt"},
      {4711, "&Aktoren=", "&Schaltsensoren=", "Anal&ogsensoren=", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Twenty devices cover the indexes 0 to 19. The highest index in the table is 18, for 6061, so
    // no range is cut here.
    auto* d = open<TCombiModulF>(composite(row.id, 20));
    const std::pair<const char*, const char*> buttons[] = {
        {"AktorBt", row.aktor}, {"SwitchSensorsBt", row.sw}, {"AnalogSensorsBt", row.analog}};
    for (const auto& [name, expected] : buttons) {
      SCOPED_TRACE(name);
      auto* b = c<QPushButton>(name);
      EXPECT_EQ(b->isVisible(), std::string(expected) != "-");
      if (!b->isVisible()) continue;
      // Holds for entries without a range too: for the unlisted id 4711 all three buttons stay
      // enabled although a click opens nothing. A button is disabled only in the case tested next,
      // a range beyond the device list.
      EXPECT_TRUE(b->isEnabled());
      EXPECT_EQ(caption(name) + "=" + press(name), expected);
    }
    if (*row.focus) {
      ASSERT_NE(d->focusWidget(), nullptr);
      EXPECT_EQ(d->focusWidget()->objectName().toStdString(), row.focus);
    }
    EXPECT_EQ(c<QWidget>("IPPanel")->isVisible(), row.id == 1001);
  }
}

// A range that reaches past the last device is shortened, and one that starts past it disables its
// button.
TEST_F(Composite, RangesCutToTheDeviceList) {
  // Modules an import left with fewer devices than their type has.
  open<TCombiModulF>(composite(6061, 15));
  // Fifteen devices end at index 14, so the range 12-18 of this id becomes 12-14.
  EXPECT_EQ(press("AktorBt"), "A12-14");
  EXPECT_EQ(press("SwitchSensorsBt"), "B0-11");
  open<TCombiModulF>(composite(6061, 12, model::SysHomeMatic, "Y"));
  // Twelve devices end at index 11, just before the range starts at 12. The sensors' range 0-11
  // still fits whole.
  EXPECT_FALSE(c<QPushButton>("AktorBt")->isEnabled());
  EXPECT_EQ(press("SwitchSensorsBt"), "B0-11");
  open<TMotionDetF>(composite(6512, 2));
  // Two devices cut the range 0-2 to 0-1 and leave nothing for the brightness range at index 3.
  EXPECT_EQ(press("MotionSensorBt"), "B0-1");
  EXPECT_FALSE(c<QPushButton>("BrightnessSenBt")->isEnabled());
}

// Follows the name both ways: from the field into the module before a part opens, and from the
// module back into the field after it closes.
TEST_F(Composite, PartButtonsTakeOverAndShowTheName) {
  model::TPSModul* m = composite(6003, 6);
  m->ModTyp = "HM-LC-Sw1PBU-FM";
  auto* d = open<TCombiModulF>(m);
  EXPECT_EQ(d->windowTitle(), "Modul");
  auto* name = c<QLineEdit>("ModNamEd");
  name->setText(QStringLiteral("K\u00fcche"));
  rename = true;
  EXPECT_EQ(press("SwitchSensorsBt"), "N1-5");
  // The title changes from the general "Modul" to the module's type once a part has been opened.
  EXPECT_EQ(d->windowTitle(), "HM-LC-Sw1PBU-FM");
  EXPECT_EQ(name->text(), "renamed");
  // The name field's exit cleans it.
  name->setText(QStringLiteral("  \"A\" & B "));
  d->ModNamEdExit();
  // Outer blanks go, each quote becomes an acute accent and the ampersand a blank, which leaves
  // three blanks between A and B. The literal is split because "A" is a hex digit and would
  // otherwise be read as part of the \xB4 escape.
  EXPECT_EQ(toCp1252(name->text()),
            "\xB4"
            "A\xB4   B");
  d->OKBtClick();
  EXPECT_EQ(m->Name,
            "\xB4"
            "A\xB4   B");

  // "&Bewegungssensor" leaves the name alone; "&Helligkeit" takes it over.
  model::TPSModul* motion = composite(6510, 4);
  motion->Name = "BM";
  open<TMotionDetF>(motion);
  c<QLineEdit>("ModNamEd")->setText(QStringLiteral("typed"));
  EXPECT_EQ(press("MotionSensorBt"), "B0-0");
  EXPECT_EQ(motion->Name, "renamed");
  // The part dialog renamed the module, yet the field keeps the typed text, so for this button the
  // name goes neither way.
  EXPECT_EQ(c<QLineEdit>("ModNamEd")->text(), "typed");
  // With the spy no longer renaming, the name found after the next click can only come from the
  // field.
  rename = false;
  EXPECT_EQ(press("BrightnessSenBt"), "N1-1");
  EXPECT_EQ(motion->Name, "typed");
}

// Checks the dialogs with two part buttons. An id without an entry is tried for the weather and
// siren dialogs, where the click must open nothing.
TEST_F(Composite, SmallDialogsByModuleId) {
  open<TWeatherModul1F>(composite(6651, 6));
  // Both bounds are -1 here, so the text reads as -1, the dash and -1 again.
  EXPECT_EQ(press("SensorBt"), "N-1--1");
  EXPECT_EQ(press("RainDetBt"), "B3-3");
  model::TPSModul* other = composite(6652, 6);
  open<TWeatherModul1F>(other);
  c<QLineEdit>("ModNamEd")->setText(QStringLiteral("not taken"));
  EXPECT_EQ(press("SensorBt"), "");
  EXPECT_EQ(press("RainDetBt"), "");
  // The typed name must not reach the module when its id has no range, since the weather buttons
  // tie the name step to that.
  EXPECT_NE(other->Name, "not taken");

  open<TMotionDetF>(composite(6512, 4));
  EXPECT_EQ(caption("MotionSensorBt"), "Taster/Bewegungsmelder");
  EXPECT_EQ(press("MotionSensorBt"), "B0-2");
  EXPECT_EQ(press("BrightnessSenBt"), "N3-3");
  open<TMotionDetF>(composite(6515, 4));
  EXPECT_EQ(caption("MotionSensorBt"), "&Bewegungssensor");
  EXPECT_EQ(press("MotionSensorBt"), "B0-0");

  auto* siren = open<TSirenContrF>(composite(6595, 5));
  EXPECT_EQ(siren->windowTitle(), "Sirenen- und Blitzansteuerung");
  EXPECT_EQ(press("AktorBt"), "A0-1");
  EXPECT_EQ(press("Sensoren"), "B2-4");
  open<TSirenContrF>(composite(6596, 5));
  EXPECT_EQ(press("AktorBt"), "");

  open<TBinSensorAktorF>(composite(6025, 4));
  EXPECT_EQ(caption("AktorBt"), "Aktoren");
  EXPECT_EQ(press("AktorBt"), "A2-3");
  EXPECT_EQ(press("SwitchSensorsBt"), "B0-1");
  open<TBinSensorAktorF>(composite(6320, 32));
  // The caption also depends on the id: "Aktoren" for 6025 above, "&LEDs" for 6320.
  EXPECT_EQ(caption("AktorBt"), "&LEDs");
  EXPECT_EQ(press("AktorBt"), "A16-31");
  EXPECT_EQ(press("SwitchSensorsBt"), "B0-15");
}

std::vector<std::string> addresses(const model::TPSModul* m) {
  std::vector<std::string> out;
  for (const auto& d : m->DeviceList) out.push_back(d->AdrS);
  return out;
}

// Changes the module's address under devices whose old addresses differ in form, then tries a
// blank input and a refused question, neither of which may alter anything.
TEST_F(Composite, AddressChangeKeepsTheChannelPart) {
  model::TPSModul* m = composite(6051, 3);
  // The channel 12 differs from the device's position 2, which proves that the number is taken
  // from the old address. The next device has no channel part to take.
  m->DeviceList[1]->AdrS = "X:12";
  m->DeviceList[2]->AdrS = "X";
  auto* d = open<TCombiModulF>(m);
  port.answer(true);
  // Answer and input are laid down beforehand, because the click handler runs through question and
  // input without returning to the test.
  port.type("NEU");
  d->ChangeAddrBtClick();
  EXPECT_EQ(port.texts(), (Texts{kChangeAddressQuestion, "Adresse \xE4&ndern"}));
  // "X:1" becomes "NEU:1", "X:12" becomes "NEU:12", and "X" without a channel becomes "NEU:?".
  EXPECT_EQ(addresses(m), (Texts{"NEU:1", "NEU:12", "NEU:?"}));
  EXPECT_EQ(m->AdrS, "NEU");
  EXPECT_EQ(m->SerNo, "NEU");

  port.clear();
  port.answer(true);
  port.type("  ");
  d->ChangeAddrBtClick();
  // An input of blanks counts as empty and gives the error, and the earlier address stays in the
  // module and its devices.
  EXPECT_EQ(port.errors(), (Texts{kInvalidAddress}));
  EXPECT_EQ(m->AdrS, "NEU");
  EXPECT_EQ(addresses(m), (Texts{"NEU:1", "NEU:12", "NEU:?"}));
  port.clear();
  port.answer(false);  // "Nein": no input
  d->ChangeAddrBtClick();
  EXPECT_EQ(port.texts(), Texts{kChangeAddressQuestion});

  model::TPSModul* motion = composite(6510, 3);
  motion->DeviceList[2]->AdrS = "X";
  auto* md = open<TMotionDetF>(motion);
  port.clear();
  port.answer(true);
  port.type("BM");
  md->ChangeAddrBtClick();
  EXPECT_EQ(port.texts(), (Texts{kChangeAddressQuestion, "Adresse"}));
  // Unlike above, the device without a channel part gets a number here: the third device, whose
  // address was "X", ends as "BM:3".
  EXPECT_EQ(addresses(motion), (Texts{"BM:1", "BM:2", "BM:3"}));
}

// All devices of such a module share one name without a channel part, and the input is asked for
// directly.
TEST_F(Composite, ShellyDevicesGetTheNameItself) {
  model::TPSModul* m = composite(20002, 4, model::SysShelly);
  auto* d = open<TCombiModulF>(m);
  EXPECT_EQ(caption("ChangeAddrBt"), "&Ger\xE4tename");
  port.type("shelly-kueche");
  d->ChangeAddrBtClick();
  EXPECT_EQ(port.texts(), Texts{"&Ger\xE4tename"});  // no warning first
  // The parentheses matter: they make a list of four equal texts, one for each device.
  EXPECT_EQ(addresses(m), Texts(4, "shelly-kueche"));
}

// A stored port of 0 is shown as 2150 in a field that cannot be edited, and OK writes that number
// to the module and its devices.
TEST_F(Composite, IpModuleShowsAndStoresPort2150) {
  model::TPSModul* m = composite(1001, 9, model::SysIP);
  m->IPAdr = "192.168.1.20";
  m->IPPort = 0;
  auto* d = open<TCombiModulF>(m);
  // Named so as not to hide the fixture's port, which takes the answers below.
  auto* port2 = c<QLineEdit>("edPort");
  EXPECT_EQ(port2->text(), "2150");
  EXPECT_TRUE(port2->isReadOnly());
  EXPECT_EQ(c<QLineEdit>("edIPAddr")->text(), "192.168.1.20");
  c<QLineEdit>("edIPAddr")->setText(QStringLiteral("10.0.0.7"));
  port.answer(true);
  port.type("IPMOD");
  d->ChangeAddrBtClick();  // 1001: the address itself, no channel part
  // The address change reaches the devices at once, whereas the IP address and port are checked
  // only after OK.
  EXPECT_EQ(m->DeviceList[3]->AdrS, "IPMOD");
  d->OKBtClick();
  EXPECT_EQ(m->IPPort, 2150);
  EXPECT_EQ(m->IPAdr, "10.0.0.7");
  for (const auto& dev : m->DeviceList) {
    EXPECT_EQ(dev->AdrS, "IPMOD");
    EXPECT_EQ(dev->AdrSOutput, "10.0.0.7");
    EXPECT_EQ(dev->IPPort, 2150);
  }
  // Another module keeps its IP address on OK.
  model::TPSModul* plain = composite(6051, 4);
  plain->IPAdr = "kept";
  open<TCombiModulF>(plain)->OKBtClick();
  EXPECT_EQ(plain->IPAdr, "kept");
}

// Devices at the indexes 16 to 31 get an "@" before the address: index 15 gives "LED:16" and index
// 16 gives "@LED:17".
TEST_F(Composite, LedPanelMarksDevices17To32) {
  model::TPSModul* m = composite(6320, 32);
  auto* d = open<TBinSensorAktorF>(m);
  port.answer(true);
  port.type("LED");
  d->ChangeAddrBtClick();
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(m->DeviceList[static_cast<std::size_t>(i)]->AdrS,
              (i >= 16 ? "@LED:" : "LED:") + std::to_string(i + 1));
}

// Acts on the modal dialog as soon as it shows, while its caller waits.
void onDialog(const std::function<void(QDialog*)>& act) {
  // Tries again every 20 ms until a modal dialog is active. The action is copied into the timer's
  // handler because this function has returned long before it runs.
  QTimer::singleShot(20, [act] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      act(d);
    else
      onDialog(act);
  });
}

// Through the registered dialogs as the module manager opens them: "Modul"
// of a wall switch, its "&Aktoren" opening "Aktoren" on channels 3 and 4.
TEST_F(Composite, RegisteredDialogsOpenTheActuatorsOnTheRange) {
  ModuleDialogs dialogs;
  RegisterActuatorDialogs(dialogs, ctx);
  RegisterCompositeDialogs(dialogs, ctx);
  model::TPSModul* m = composite(6051, 4);
  std::string combi, actuators;
  int from = -1, to = -1;
  // Set up before the open call below, which blocks until the dialog closes; the handler then runs
  // from the event loop of that wait.
  onDialog([&](QDialog* d) {
    combi = d->windowTitle().toStdString();
    // The same order one level deeper: the click opens the second dialog and returns only when
    // that is closed, so its handler must be waiting already.
    onDialog([&](QDialog* a) {
      actuators = a->windowTitle().toStdString();
      // If another dialog opened, the cast gives null, both numbers stay at -1 and the checks at
      // the end fail.
      if (auto* f = dynamic_cast<TBinAktorF*>(a)) {
        from = f->ActChannelFrom;
        to = f->ActChannelTo;
      }
      a->done(QDialog::Rejected);
    });
    d->findChild<QPushButton*>(QStringLiteral("AktorBt"))->click();
    d->done(QDialog::Accepted);
  });
  ASSERT_TRUE(dialogs.open(nullptr, *m, DialogForEditPgm(6999)));
  EXPECT_EQ(combi, "Modul");
  EXPECT_EQ(actuators, "Aktoren");
  // These are indexes from 0, the same 2-3 that the spy records for 6051.
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 3);
}

}  // namespace
}  // namespace hardware
