/*
 * Adapts the actuator dialog to modules that are addressed through a radio gateway. A device
 * address is stored as gateway prefix, colon and bare address, and the user edits the bare part
 * alone, in the notation of the device type. LoadChannel fills the view for the current channel
 * and sets the mode flags. SaveChannel converts the typed address back and notes in
 * addressRefused_ whether it was usable, which finishOK reads before it puts the chosen gateway on
 * the module's devices. The address button sends or receives, depending on the WTMode that
 * LoadChannel last set.
 */
#include "configurator/hardware/ui/TBinAktorFS20F.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "configurator/hardware/core/FhzHost.h"
#include "configurator/hardware/core/Fs20Address.h"
#include "configurator/hardware/core/InterfaceLinks.h"
#include "configurator/hardware/ui/ChannelFields.h"
#include "configurator/hardware/ui/LearnWindow.h"
#include "configurator/hardware/ui/TELVSpezInp.h"
#include "configurator/model/Fields.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/QtText.h"

namespace hardware {
namespace {

using platform::qt::fromCp1252;
using platform::qt::toCp1252;

// A stored channel address: the gateway prefix (before ":") and the rest.
std::pair<std::string, std::string> splitPrefix(const std::string& address) {
  // "AAAA:A1B203" gives "AAAA" and "A1B203"; without a colon the prefix is empty and the whole
  // text counts as the bare address.
  const std::size_t colon = address.find(':');
  if (colon == std::string::npos) return {std::string(), address};
  return {address.substr(0, colon), model::GetSepField(2, address, ':')};
}

// An empty prefix adds no colon, so an address stored without a gateway survives a split and join
// unchanged.
std::string joinPrefix(const std::string& prefix, const std::string& bare) {
  return prefix.empty() ? bare : prefix + ":" + bare;
}

}  // namespace

TBinAktorFS20F::TBinAktorFS20F(ModuleDialogContext& ctx, QWidget* parent) : TBinAktorF(ctx, parent) {
  setObjectName(QStringLiteral("BinAktorFS20F"));
  ChannelBezLb->setText(QStringLiteral("Kanal"));
  InterfLb->setText(QStringLiteral("Gateway"));
  InterfLb->show();
  InterfCB->show();
  ChangeAddrBt->hide();
  lbIPAddr->hide();
  edIPAddr->hide();
  SendAddrBt->show();
  connect(SendAddrBt, &QPushButton::clicked, this, &TBinAktorFS20F::SendAddrBtClick);
}

void TBinAktorFS20F::Init(int Modus, std::uint32_t ModID) {
  ModulID = static_cast<int>(ModID);
  if (fs20Type())
    AdressEd->Init(1, 1, this);
  else if (fhtType())
    AdressEd->Init(1, 3, this);
  TBinAktorF::Init(Modus, ModID);
  // Repeated from the constructor so that these controls end up hidden whatever the base Init did
  // to them.
  ChangeAddrBt->hide();
  lbIPAddr->hide();
  edIPAddr->hide();
}

void TBinAktorFS20F::showEvent(QShowEvent* event) {
  TBinAktorF::showEvent(event);
  // A sole gateway is preselected even when the stored name matched no entry; OK then writes it to
  // the devices.
  if (InterfCB->count() == 1) InterfCB->setCurrentIndex(0);
}

ValueList TBinAktorFS20F::valueList() const {
  return AktObj ? Fs20ActuatorValues(*AktObj) : ValueList{};
}

// The notations here must mirror those SaveChannel parses, because the shown text is what it reads
// back.
std::string TBinAktorFS20F::shownAddress(const std::string& stored) const {
  // Shown without the gateway's prefix; the model keeps it.
  const std::string bare = splitPrefix(stored).second;
  if (fs20Type()) return HexToFS20Code(bare);
  if (fhtType()) return HexAdrToDecPairs(bare);
  return bare;
}

void TBinAktorFS20F::LoadChannel() {
  TBinAktorF::LoadChannel();
  if (!AktObj) return;
  model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  IsEnOcean = AktObj->DeviceP && AktObj->DeviceP->SysID == model::SysEnOcean;
  // An object without a DeviceP therefore takes the FS20 path too.
  IsFS20 = !IsEnOcean;
  if (AktObj->DevCode == 1300) {
    if (AktObj->VisuForm.empty()) {
      int w = 0, h = 0;
      model::SetDefaultVisuForm(p_, *AktObj, 0, "Standard", 'I', false, w, h);
    }
    // The run-time panel needs both time fields in the type information; one of them is not
    // enough.
    const bool rollo =
        AktObj->TypInfo.find("2Z:") != std::string::npos && AktObj->TypInfo.find("3Z:") != std::string::npos;
    RolloPnl->setVisible(rollo);
    if (rollo) RolloLoad();
  } else {
    RolloPnl->hide();
  }
  InterfCB->clear();
  WTMode = false;
  SendAddrBt->setText(QStringLiteral("Adresse einstellen"));
  if (IsFS20) {
    SendAddrBt->setVisible(!(AktObj->DevCode >= 10001 && AktObj->DevCode <= 11999));
    if (!p_.FhzIfList.empty()) {
      for (const auto& e : p_.FhzIfList) InterfCB->addItem(fromCp1252(e.text));
      // A stored name that is not in the list gives index -1, so nothing is selected and finishOK
      // leaves the stored gateways as they are.
      InterfCB->setCurrentIndex(InterfCB->findText(fromCp1252(dev.HdwInterf), Qt::MatchExactly));
    } else if (!Channelchanging) {
      // Said only outside a channel change, so that paging through the channels does not repeat
      // it.
      ctx_.port.information(kNoFhzInterfaceMsg);
    }
  } else {
    SendAddrBt->show();
    if (!p_.HdwIfList.empty()) {
      for (const auto& e : p_.HdwIfList)
        if (e.obj && e.obj->SysID == model::SysEnOcean) InterfCB->addItem(fromCp1252(e.text));
      if (InterfCB->count() == 0 && !Channelchanging) ctx_.port.information(kNoEnOceanGatewayMsg);
      InterfCB->setCurrentIndex(InterfCB->findText(fromCp1252(dev.HdwInterf), Qt::MatchExactly));
    }
    // Both limits are included. WTMode is set in this branch alone, so FS20 channels always send.
    if (AktObj->DevCode >= 10041 && AktObj->DevCode <= 10099) {
      SendAddrBt->setText(QStringLiteral("Adresse empfangen"));
      WTMode = true;
    }
  }
}

void TBinAktorFS20F::SaveChannel() {
  model::TDevice& dev = *ModulP->DeviceList[static_cast<std::size_t>(AktDevIdx)];
  const auto [prefix, oldBare] = splitPrefix(dev.AdrS);
  const std::string typed = toCp1252(AdressEd->Value());
  // Starts from the stored address, so a refused input leaves the old one in place while the other
  // fields are still saved.
  std::string bare = oldBare;
  addressRefused_ = false;
  if (fs20Type()) {
    if (IsFS20Code(typed))
      bare = FS20CodeToHex(typed);
    else
      addressRefused_ = true;
  } else if (fhtType()) {
    // Two hurdles: the text must have the form of pairs, and the conversion itself may still yield
    // nothing.
    const auto hex = IsFhtPairs(typed) ? DecPairsToHexAdr(typed) : std::nullopt;
    if (hex)
      bare = *hex;
    else
      addressRefused_ = true;
  } else {
    bare = typed;
  }
  if (addressRefused_) ctx_.port.error(kInvalidAddressMsg);
  saveView(joinPrefix(prefix, bare));
  if (fs20Type() && !addressRefused_) {
    // The house code goes to every channel; each keeps its own address.
    const std::string house = bare.substr(0, 4);
    // With "C3D405" typed, house is "C3D4" and a channel stored as "AAAA:A1B207" becomes
    // "AAAA:C3D407". A bare address of four characters or fewer has no part of its own and becomes
    // just the house code.
    for (std::size_t i = 0; i < ModulP->CntDev && i < ModulP->DeviceList.size(); ++i) {
      model::TDevice& d = *ModulP->DeviceList[i];
      const auto [pre, own] = splitPrefix(d.AdrS);
      d.AdrS = joinPrefix(pre, house + (own.size() > 4 ? own.substr(4, 2) : std::string()));
    }
  }
  // isVisibleTo asks whether the panel would show within the dialog, so the run times are stored
  // even if the dialog itself is not on screen.
  if (AktObj && AktObj->DevCode == 1300 && RolloPnl->isVisibleTo(this)) storeRollo();
}

bool TBinAktorFS20F::finishOK() {
  // The error was already reported by SaveChannel; false keeps the dialog open for a correction.
  if (addressRefused_) return false;
  if (InterfCB->currentIndex() < 0) return true;
  const std::string name = toCp1252(InterfCB->currentText());
  for (auto& owned : ModulP->DeviceList) {
    model::TDevice& d = *owned;
    d.HdwInterf = name;
    const bool enOcean = d.SysID == model::SysEnOcean;
    if (!enOcean) {
      const model::THdwInterface* fhz = p_.FhzIfList.find(name);
      if (!fhz || fhz->HdwAddr.empty()) {
        ctx_.port.error(kInterfaceUndefinedMsg);
        continue;
      }
      // Swaps only the gateway part: with a gateway at "BBBB", "AAAA:A1B203" becomes
      // "BBBB:A1B203".
      d.AdrS = fhz->HdwAddr + ":" + splitPrefix(d.AdrS).second;
    } else {
      const model::THdwInterface* gw = p_.HdwIfList.find(name);
      if (!gw || gw->SysID != model::SysEnOcean) {
        ctx_.port.error(kInterfaceUndefinedMsg);
        d.HdwInterf.clear();
      }
    }
  }
  ModulP->HdwInterf = name;
  return true;
}

void TBinAktorFS20F::SendAddrBtClick() {
  if (WTMode)
    receiveAddress();
  else
    sendAddress();
  // Both paths can return early with controls still disabled, so they are released here for every
  // outcome.
  InterfCB->setEnabled(true);
  SendAddrBt->setEnabled(true);
}

void TBinAktorFS20F::sendAddress() {
  SendAddrBt->setEnabled(false);
  int result = 0;
  const std::string typed = toCp1252(AdressEd->Value());
  if (IsFS20) {
    if (fs20Type() && !IsFS20Code(typed)) {
      ctx_.port.error(kInvalidAddressMsg);
      return;
    }
    const std::string hex = fs20Type() ? FS20CodeToHex(typed) : typed;
    const model::THdwInterface* fhz = p_.FhzIfList.find(toCp1252(InterfCB->currentText()));
    if (InterfCB->currentIndex() < 0 || !fhz) {
      ctx_.port.error(kNoFhzChosenMsg);
      return;
    }
    const bool lan = fhz->IType == model::FhzKindLan;
    const std::string host = FhzProgramHost(p_.Einst, lan ? FhzProgram::Fhz2000 : FhzProgram::Fhz1xxx);
    // A missing hardware connection counts as -1 and is reported below like a failed transmission.
    result = ctx_.hardware ? ctx_.hardware->SetValue(fhz->HdwAddr + ":" + hex, "ISTATE", "00", 2, host,
                                                     lan ? 12000 : 12001)
                           : -1;
  } else {
    // Here the input is a plain number from 0 to 255; it is checked as a number but sent as the
    // typed text.
    const auto n = model::ParseInt(typed);
    if (!n || *n < 0 || *n > 255) {
      ctx_.port.error(kEnOceanAddressMsg);
      return;
    }
    result =
        ctx_.hardware ? ctx_.hardware->SetValue("FFFFFFFF", "ISTATE", typed, 2, p_.Einst.IPCentr, 14000) : -1;
  }
  if (result < 0)
    ctx_.port.error(kGatewayConnectError);
  else
    platform::qt::beep(platform::qt::Beep::Default);
  // The button stays disabled during this wait, so a click cannot start another transmission
  // straight away.
  ctx_.port.wait(1500);
  SendAddrBt->setEnabled(true);
  ctx_.port.wait(100);
}

void TBinAktorFS20F::receiveAddress() {
  if (!AktObj || !AktObj->DeviceP) return;
  if (IsEnOcean) {
    const std::string gateway =
        InterfCB->currentIndex() >= 0 ? toCp1252(InterfCB->currentText()) : std::string();
    if (gateway.empty()) {
      ctx_.port.error(kNoEnOceanChosenMsg);
      return;
    }
    if (!ConnectEnOceanGateway(ctx_, gateway)) return;
    // Locked so the gateway cannot be switched while listening; SendAddrBtClick unlocks it.
    InterfCB->setEnabled(false);
  }
  SendAddrBt->setEnabled(false);
  OKBtn->setEnabled(false);
  LearnWait::Outcome outcome;
  {
    LearnWindow progress(ctx_, this, kWaitForAddressText);
    StatusBar->showMessage(QStringLiteral("Warte auf Empfang"));
    outcome = progress.run(ctx_.hardware->events(), [this](const EventRecord& e) {
      // Other events are passed over. A match only fills the address field; the model changes when
      // the channel is saved.
      if (!IsEnOcean || e.key != "A5") return false;
      AdressEd->SetValue(fromCp1252(e.address));
      platform::qt::beep(platform::qt::Beep::Default);
      return true;
    });
  }
  OKBtn->setEnabled(true);
  StatusBar->clearMessage();
  if (outcome == LearnWait::Outcome::TimedOut)
    ctx_.port.information(NoAddressReceivedMsg(ctx_.learnTimeoutSeconds));
}

}  // namespace hardware
