// The FHZ analog sensor dialog: weather station, HMS and ES/EM addresses,
// the counter constant, the rain millilitres and the learnt address.
#include "configurator/hardware/ui/TASensorFHZF.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "configurator/hardware/core/LearnRun.h"
#include "configurator/hardware/ui/SensorDialogs.h"
#include "configurator/hardware/ui/tests/ActuatorFixture.h"

namespace hardware {
namespace {

using Texts = std::vector<std::string>;

struct FhzHardware : ModuleHardware {
  int SetValue(const std::string&, const std::string&, const std::string&, int, const std::string&,
               int) override {
    return 0;
  }
  int BuildConnectionToEnoInterface(const std::string&, int) override { return 2; }
  int BuildConnectionToCommonInterface(const std::string& id, int port) override {
    calls.push_back("init " + id + " " + std::to_string(port));
    return 0;
  }
  // Logs the same word with an empty id, hence the two spaces: port 12000 gives "init  12000".
  void DisConnectFromCommonInterface(int port) override { calls.push_back("init  " + std::to_string(port)); }
  PendingEvents& events() override { return pending; }
  Texts calls;
  PendingEvents pending;
};

class SensorenFHZ : public testing::ActuatorFixture {
 protected:
  void SetUp() override {
    ActuatorFixture::SetUp();
    ctx.hardware = &hw;
    ctx.learnTimeoutSeconds = 5;
  }
  // Makes one channel per entry of types, named "1", "2" and so on. The value name starts equal to
  // the value type, so a test of a missing name has to clear it itself.
  model::TPSModul* fhz(int id, const std::vector<std::string>& types) {
    std::vector<std::string> channels;
    for (std::size_t i = 1; i <= types.size(); ++i) channels.push_back(std::to_string(i));
    model::TPSModul* m = module(id, "F" + std::to_string(id), channels, model::SysFHZ);
    m->ModID = static_cast<std::uint32_t>(id);
    for (std::size_t i = 0; i < types.size(); ++i) {
      m->DeviceList[i]->ValueType = types[i];
      m->DeviceList[i]->ValueName = types[i];
      m->DeviceList[i]->ObjP->ObjArt = 'N';
    }
    return m;
  }
  FhzHardware hw;
  std::unique_ptr<TASensorFHZF> dlg;
};

TEST_F(SensorenFHZ, AWeatherStationNamedByNumberGivesEveryChannelItsAddress) {
  model::TPSModul* m = fhz(2910, {"TEMPERATURE", "HUMIDITY", "RAIN_COUNTER"});
  show(dlg, m);
  auto* box = c<QComboBox>("AddrCB");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentText(), QStringLiteral("1"));
  EXPECT_FALSE(c<QPushButton>("WaitForAddrBt")->isVisible());
  c<QPushButton>("OKBtn")->click();
  // Number 1 is stored as "WS71" on all three channels, while module 2920 below shows "WS13" as 3:
  // the last digit is the number in the box and the part before it differs between the modules.
  for (auto& d : m->DeviceList) EXPECT_EQ(d->AdrS, "WS71");
}

TEST_F(SensorenFHZ, TheRainCounterKeepsItsMillilitresAndTheCounterConstantItsAllVal) {
  model::TPSModul* rain = fhz(2920, {"RAIN_COUNTER"});
  rain->DeviceList[0]->AdrS = "WS13";  // the box shows the number
  show(dlg, rain);
  EXPECT_EQ(c<QComboBox>("AddrCB")->currentText(), QStringLiteral("3"));
  c<QSpinBox>("MilliLiterCounterSE")->setValue(295);
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(rain->DeviceList[0]->IData, std::vector<int>{295});
  EXPECT_EQ(rain->DeviceList[0]->AdrS, "WS13");

  model::TPSModul* em = fhz(2765, {"ENKWH"});
  show(dlg, em);
  // The test has set no constant, so 75 is what the dialog offers by itself; the new value goes to
  // the channel's object, not to the device.
  EXPECT_EQ(c<QSpinBox>("CounterConstSE")->value(), 75);
  c<QSpinBox>("CounterConstSE")->setValue(120);
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(em->DeviceList[0]->ObjP->AllVal, 120);
}

TEST_F(SensorenFHZ, AnHmsModuleLearnsItsAddressFromItsOwnInstallMessage) {
  auto f = std::make_unique<model::THdwInterface>();
  f->IType = model::FhzKindLan;
  p.FhzIfList.add("LAN", std::move(f));
  model::TPSModul* m = fhz(2703, {"TEMPERATURE"});
  // The model holds the address as hexadecimal text and the field shows it in decimal, so "00FF"
  // appears as 255.
  m->DeviceList[0]->AdrS = "00FF";
  show(dlg, m);
  EXPECT_EQ(c<QLineEdit>("AdressEd")->text(), QStringLiteral("255"));
  // The lambda keeps its own step counter: the first message arrives at the third step of the wait
  // and the second at the sixth. Both carry address 1A2B, which is 4096 + 2560 + 32 + 11 = 6699 in
  // the field.
  port.onStep = [this, n = 0](long long) mutable {
    if (++n == 3) hw.pending.add("{\"10070\",\"1A2B\",\"INSTHMS\",2}");
    if (n == 6) hw.pending.add("{\"10070\",\"1A2B\",\"INSTHMS\",3}");
  };
  c<QPushButton>("WaitForAddrBt")->click();
  EXPECT_TRUE(port.texts().empty());
  EXPECT_EQ(c<QLineEdit>("AdressEd")->text(), QStringLiteral("6699"));
  c<QPushButton>("OKBtn")->click();
  EXPECT_EQ(m->DeviceList[0]->AdrS, "1A2B");
  // The registration uses id 10070, the same id that heads the messages, and is withdrawn with an
  // empty id on the same port.
  EXPECT_EQ(hw.calls, (Texts{"init 10070 12000", "init  12000"}));
}

TEST_F(SensorenFHZ, TheTypeLabelNamesTheCatalogueTypeOfTheModuleId) {
  model::TModuleRec rec;
  rec.ModID = 2703;
  rec.ModulTyp = "HMS100T";
  p.ModuleCatalog.push_back(rec);
  const std::pair<int, const char*> cases[] = {{2703, "HMS100T"}, {2705, "own type"}};  // no entry: its own
  for (const auto& [id, shown] : cases) {
    SCOPED_TRACE(id);
    model::TPSModul* m = fhz(id, {"TEMPERATURE"});
    // Both modules get the same type text, so the label can show "HMS100T" only if the catalogue
    // entry takes precedence over it.
    m->ModTyp = "own type";
    show(dlg, m);
    EXPECT_EQ(c<QLabel>("ModTypLb")->text(), QString::fromUtf8(shown));
    dlg->close();
  }
}

TEST_F(SensorenFHZ, ChannelsWithoutValueNameShowTheirTypeWithoutChangingTheModel) {
  model::TPSModul* m = fhz(2750, {"ENKWH", "ENKWHAV"});
  // With the value name empty the box falls back to the object's type, "Zahl", and not to the
  // value type "ENKWHAV". The fallback is for display only, so the name must still be empty
  // afterwards.
  m->DeviceList[1]->ValueName.clear();
  m->DeviceList[1]->ObjP->ObjTyp = "Zahl";
  show(dlg, m);
  auto* box = c<QComboBox>("ChannelCB");
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), QStringLiteral("Zahl"));
  EXPECT_TRUE(m->DeviceList[1]->ValueName.empty());
  EXPECT_FALSE(c<QWidget>("AnalogPn")->isVisible());  // ES/EM modules have no ranges
  ModuleDialogs dialogs;
  RegisterSensorDialogs(dialogs, ctx);
  EXPECT_TRUE(dialogs.has(ModuleDialog::ASensorFHZ));
}

}  // namespace
}  // namespace hardware
