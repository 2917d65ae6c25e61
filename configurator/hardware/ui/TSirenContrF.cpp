/*
 * Ties the dialog's two part buttons to device ranges looked up by the module's id, so that
 * enabling a button in Init and opening its part on a click both go by the same SirenRange entry.
 */
#include "configurator/hardware/ui/TSirenContrF.h"

#include <QPushButton>

namespace hardware {

TSirenContrF::TSirenContrF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent)
    : TCompositeModulF(ctx, dialogs, parent, "SirenContrF", QStringLiteral("Sirenen- und Blitzansteuerung")) {
  AktorBt = addPartButton("AktorBt", QStringLiteral("Sirene / &Blitz"));
  Sensoren = addPartButton("Sensoren", QStringLiteral("&Sensoren"));
  connect(AktorBt, &QPushButton::clicked, this, [this] { AktorBtClick(); });
  connect(Sensoren, &QPushButton::clicked, this, [this] { SensorenClick(); });
}

void TSirenContrF::Init(model::TPSModul* ActModulP) {
  // The base call comes first because both range lookups read ModulP, which nothing else here
  // sets.
  TCompositeModulF::Init(ActModulP);
  enableFor(AktorBt, SirenRange(ModulP->ModID, SirenButton::Aktor));
  enableFor(Sensoren, SirenRange(ModulP->ModID, SirenButton::Sensors));
}

void TSirenContrF::AktorBtClick() {
  openPart(SirenRange(ModulP->ModID, SirenButton::Aktor));
}

void TSirenContrF::SensorenClick() {
  openPart(SirenRange(ModulP->ModID, SirenButton::Sensors));
}

void TSirenContrF::ChangeAddrBtClick() {
  changeAddress(DeviceAddressRule::Suffix, true, "Adresse");
}

}  // namespace hardware
