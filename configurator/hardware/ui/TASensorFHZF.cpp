/*
 * Adapts the general analog sensor dialog to modules whose address is held for the module as a
 * whole. The constructor adds its widgets to the form the base class has built; Init picks the
 * address input by module number and then runs the base Init. ShowChannel turns the first device's
 * stored address into its shown form, and SaveChannel writes the input back to each device of the
 * module. WaitForAddrBtClick fills the same address field from received events, so a learnt
 * address reaches the model only through SaveChannel.
 */
#include "configurator/hardware/ui/TASensorFHZF.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "configurator/hardware/core/AnalogSensorRanges.h"
#include "configurator/hardware/core/LearnRun.h"
#include "configurator/hardware/ui/LearnWindow.h"
#include "configurator/model/Operations.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

// The text is read as UTF-8 because callers pass umlauts. The returned widget owns label and box
// through its layout, so hiding it hides both.
QWidget* labelled(const char* label, QSpinBox* box) {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(new QLabel(QString::fromUtf8(label)));
  l->addWidget(box);
  l->addStretch();
  return w;
}

}  // namespace

TASensorFHZF::TASensorFHZF(ModuleDialogContext& ctx, QWidget* parent)
    : TAnalogSensorF(ctx, parent), learning(ctx.project, ctx.hardware, ctx.port) {
  setObjectName(QStringLiteral("ASensorFHZF"));
  setWindowTitle(QStringLiteral("Sensoren FHZ"));
  ObjNamEdt->Init(1, 32, 10, 1, this);
  InterfLb->hide();
  InterfCB->hide();
  ChangeAddrBt->hide();
  AddrCB = new QComboBox;
  AddrCB->setObjectName(QStringLiteral("AddrCB"));
  for (int i = 1; i <= 8; ++i) AddrCB->addItem(QString::number(i));
  AddrCB->hide();
  WaitForAddrBt = new QPushButton(QStringLiteral("&Adresse empfangen"));
  WaitForAddrBt->setObjectName(QStringLiteral("WaitForAddrBt"));
  CounterConstSE = new QSpinBox;
  CounterConstSE->setObjectName(QStringLiteral("CounterConstSE"));
  CounterConstSE->setRange(0, 100000);
  MilliLiterCounterSE = new QSpinBox;
  MilliLiterCounterSE->setObjectName(QStringLiteral("MilliLiterCounterSE"));
  MilliLiterCounterSE->setRange(0, 100000);
  CounterConstPn = labelled("Zählerkonstante", CounterConstSE);
  CounterConstPn->setObjectName(QStringLiteral("CounterConstPn"));
  RainPnl = labelled("ml je Zähleinheit", MilliLiterCounterSE);
  RainPnl->setObjectName(QStringLiteral("RainPnl"));
  CounterConstPn->hide();
  RainPnl->hide();
  auto* row = new QWidget;
  auto* rl = new QHBoxLayout(row);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addWidget(AddrCB);
  rl->addWidget(WaitForAddrBt);
  rl->addWidget(CounterConstPn);
  rl->addWidget(RainPnl);
  rl->addStretch();
  // The cast holds because the base class's buildForm installs a QVBoxLayout on the dialog.
  static_cast<QBoxLayout*>(layout())->insertWidget(2, row);
  connect(WaitForAddrBt, &QPushButton::clicked, this, &TASensorFHZF::WaitForAddrBtClick);
  connect(ChannelCB, qOverload<int>(&QComboBox::activated), this, [this] { RainPnl->hide(); });
}

// The value name wins. With a channel range nothing else is tried, and an empty result makes the
// base Init leave the channel out of the box.
std::string TASensorFHZF::channelEntry(const model::TDevice& d, bool range) const {
  if (!d.ValueName.empty()) return d.ValueName;
  // A channel without value name is shown by its object type; the model
  // stays as it is.
  if (range || !d.ObjP) return std::string();
  return d.ObjP->ObjTyp.empty() ? d.ObjP->ObjNam : d.ObjP->ObjTyp;
}

int TASensorFHZF::Init(int Modus, std::uint32_t ModID) {
  const int id = static_cast<int>(ModID);
  if (IsWeatherModule(id)) {
    AddrCB->show();
    AdressEd->hide();
    lbAddr->hide();
    WaitForAddrBt->hide();
    AddrCB->clear();
    // Module 2910 offers 0 and 1 with 1 preselected; the other weather modules offer 1 to 8 with 5
    // preselected.
    if (id == 2910) {
      AddrCB->addItems({QStringLiteral("0"), QStringLiteral("1")});
      AddrCB->setCurrentIndex(1);
    } else {
      for (int i = 1; i <= 8; ++i) AddrCB->addItem(QString::number(i));
      AddrCB->setCurrentText(QStringLiteral("5"));
    }
  }
  ModulID = id;
  // Both members are set before the base Init, because that calls ShowChannel, and the override
  // here stops early while inited_ is false.
  inited_ = true;
  const int result = TAnalogSensorF::Init(Modus, ModID);
  // The type as the catalogue names it; without an entry the module's own.
  const int rec = model::ModuleRecIndexByModID(p_, ModID);
  if (rec >= 0) ModTypLb->setText(fromCp1252(p_.ModuleCatalog[static_cast<std::size_t>(rec)].ModulTyp));
  return result;
}

void TASensorFHZF::ShowChannel() {
  TAnalogSensorF::ShowChannel();
  if (!AktObj || !inited_) return;
  AnalogPn->setVisible(!(AktObj->ObjArt == 'U' || (ModulID >= 2750 && ModulID <= 2769)));
  const std::string first = ModulP->DeviceList.empty() ? std::string() : ModulP->DeviceList[0]->AdrS;
  // The station number is the fourth character: an address "abc5" selects 5. Text that matches no
  // entry leaves the preselection.
  if (IsWeatherModule(ModulID) && first.size() >= 4) AddrCB->setCurrentText(fromCp1252(first.substr(3, 1)));
  AdressEd->setText(fromCp1252(ShownFhzAddress(ModulID, first)));
  CounterConstPn->setVisible(ModulID == 2765);
  if (ModulID == 2765) {
    if (AktObj->AllVal == 0) AktObj->AllVal = 75;
    CounterConstSE->setValue(CounterConstant(AktObj->AllVal));
  }
  model::TDevice* dev = AktObj->DeviceP;
  const std::string type = dev ? dev->ValueType : std::string();
  RainPnl->setVisible(type == "RAIN_COUNTER");
  if (type == "RAIN_COUNTER" && !dev->IData.empty()) MilliLiterCounterSE->setValue(dev->IData[0]);
  const std::string unit = ValueUnit(type, true);
  if (!unit.empty()) {
    EinheitLb->setText(fromCp1252(unit));
    ValNameLb->setText(QStringLiteral("Werte in "));
  }
}

void TASensorFHZF::SaveChannel() {
  if (!AktObj) return;
  const std::string interf = AktObj->DeviceP ? AktObj->DeviceP->HdwInterf : std::string();
  std::vector<std::string> before;
  // The old addresses are kept because each new one below is built from the typed text and the
  // device's own earlier address, and the base save handles the address too.
  for (auto& d : ModulP->DeviceList) before.push_back(d->AdrS);
  TAnalogSensorF::SaveChannel();
  if (AktObj->DeviceP) AktObj->DeviceP->HdwInterf = interf;  // no interface box here
  const std::string typed = toCp1252(AdressEd->text());
  for (std::size_t i = 0; i < ModulP->DeviceList.size(); ++i) {
    model::TDevice& d = *ModulP->DeviceList[i];
    if (IsWeatherModule(ModulID))
      d.AdrS = WeatherAddress(ModulID, toCp1252(AddrCB->currentText()));
    else
      d.AdrS = StoredFhzAddress(ModulID, PaddedEsAddress(ModulID, typed), before[i]);
  }
  if (AktObj->DeviceP && AktObj->DeviceP->ValueType == "RAIN_COUNTER")
    StoreRainMillilitres(*AktObj->DeviceP, MilliLiterCounterSE->value());
}

void TASensorFHZF::store() {
  // The base store sets stored_, so it has to be tested before that call; a second store then does
  // not run AllValOnOK again.
  if (stored_) return;
  TAnalogSensorF::store();
  if (AktObj) AllValOnOK(ModulID, CounterConstSE->value(), AktObj->AllVal);
}

void TASensorFHZF::WaitForAddrBtClick() {
  if (!AktObj || !ctx_.hardware) return;
  if (!learning.prepare([this](const std::string& t) { StatusBar->showMessage(fromCp1252(t)); })) return;
  // Both buttons stay off while events are awaited, so neither a second wait nor OK can start from
  // them.
  WaitForAddrBt->setEnabled(false);
  OKBtn->setEnabled(false);
  const std::string old = toCp1252(AdressEd->text());
  const bool hms = ModulID >= 2700 && ModulID <= 2749;
  LearnWait::Outcome outcome;
  {
    // The inner block destroys the window before the buttons come back. The literals are split
    // after \xFC because the following b, e and f would be read as further hex digits.
    LearnWindow progress(ctx_, this,
                         hms ? "Warte auf Adresse\rBitte legen Sie nun die Batterien ein"
                             : "Warte auf Adresse\rBitte \xFC"
                               "berpr\xFC"
                               "fen Sie, ob das Ger\xE4t in Betrieb ist.");
    StatusBar->showMessage(QStringLiteral("Warte auf Empfang"));
    outcome = progress.run(ctx_.hardware->events(), [&](const EventRecord& e) {
      const LearnStep s = FhzSensorLearnStep(e, ModulID, old);
      if (!s.match) return false;
      if (!s.info.empty()) ctx_.port.information(s.info);
      if (!s.cell.empty()) AdressEd->setText(fromCp1252(s.cell));
      // The learnt value goes straight into the device, unlike the address; list and count are
      // both set to one entry.
      if (s.iData && AktObj->DeviceP) {
        AktObj->DeviceP->IData.assign(1, *s.iData);
        AktObj->DeviceP->IDataCount = 1;
      }
      if (s.beep) platform::qt::beep(platform::qt::Beep::Default);
      return s.done;
    });
  }
  WaitForAddrBt->setEnabled(true);
  OKBtn->setEnabled(true);
  StatusBar->clearMessage();
  if (outcome == LearnWait::Outcome::TimedOut)
    ctx_.port.information(NoAddressReceivedMsg(ctx_.learnTimeoutSeconds));
}

void TASensorFHZF::AdressEdEnter() {
  if (ModulID < 2750 || ModulID > 2769) TAnalogSensorF::AdressEdEnter();
}

void TASensorFHZF::done(int result) {
  // accept and reject both end in done, so learning is closed whichever way the dialog goes.
  learning.close();
  TAnalogSensorF::done(result);
}

}  // namespace hardware
