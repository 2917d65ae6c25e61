/*
 * Runs the dialog of modules that have both LEDs and keys: two buttons lead to separate part
 * dialogs. LedPanelRange, asked with the module's ModID, supplies the channel range both for
 * enabling a button in Init and for opening its part later, so the two must keep using the same
 * LedPanelButton value.
 */
#include "configurator/hardware/ui/TBinSensorAktorF.h"

#include <QPushButton>

namespace hardware {

TBinSensorAktorF::TBinSensorAktorF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent)
    : TCompositeModulF(ctx, dialogs, parent, "BinSensorAktorF", QStringLiteral("LED Status-Anzeige")) {
  AktorBt = addPartButton("AktorBt", QStringLiteral("&LEDs"));
  SwitchSensorsBt = addPartButton("SwitchSensorsBt", QStringLiteral("&Taster"));
  connect(AktorBt, &QPushButton::clicked, this, [this] { AktorBtClick(); });
  connect(SwitchSensorsBt, &QPushButton::clicked, this, [this] { SwitchSensorsBtClick(); });
}

void TBinSensorAktorF::Init(model::TPSModul* ActModulP) {
  // The base Init has to come first, as the lines after it read ModulP.
  TCompositeModulF::Init(ActModulP);
  if (ModulP->ModID == 6025) AktorBt->setText(QStringLiteral("Aktoren"));
  enableFor(AktorBt, LedPanelRange(ModulP->ModID, LedPanelButton::Aktor));
  enableFor(SwitchSensorsBt, LedPanelRange(ModulP->ModID, LedPanelButton::SwitchSensors));
}

void TBinSensorAktorF::AktorBtClick() {
  openPart(LedPanelRange(ModulP->ModID, LedPanelButton::Aktor));
}

void TBinSensorAktorF::SwitchSensorsBtClick() {
  openPart(LedPanelRange(ModulP->ModID, LedPanelButton::SwitchSensors));
}

void TBinSensorAktorF::ChangeAddrBtClick() {
  // Module 6320 takes the AtFrom17 rule.
  changeAddress(ModulP->ModID == 6320 ? DeviceAddressRule::AtFrom17 : DeviceAddressRule::Suffix, true,
                "Adresse");
}

}  // namespace hardware
