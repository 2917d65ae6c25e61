/*
 * Offers one button for each of the two parts of a motion detector, opening that part's channels
 * in a dialog of its own. MotionRange derives the channels from the module's ModID, both in Init,
 * to set up the buttons, and again on a click.
 */
#include "configurator/hardware/ui/TMotionDetF.h"

#include <QPushButton>

namespace hardware {

TMotionDetF::TMotionDetF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent)
    : TCompositeModulF(ctx, dialogs, parent, "MotionDetF", QStringLiteral("Bewegungsmelder")) {
  MotionSensorBt = addPartButton("MotionSensorBt", QStringLiteral("&Bewegungssensor"));
  BrightnessSenBt = addPartButton("BrightnessSenBt", QStringLiteral("&Helligkeit"));
  connect(MotionSensorBt, &QPushButton::clicked, this, [this] { MotionSensorBtClick(); });
  connect(BrightnessSenBt, &QPushButton::clicked, this, [this] { BrightnessSenBtClick(); });
}

void TMotionDetF::Init(model::TPSModul* ActModulP) {
  // Must come first: the lines below read ModulP, which belongs to the base class.
  TCompositeModulF::Init(ActModulP);
  if (ModulP->ModID == 6512) MotionSensorBt->setText(QStringLiteral("Taster/Bewegungsmelder"));
  enableFor(MotionSensorBt, MotionRange(ModulP->ModID, MotionButton::MotionSensor));
  enableFor(BrightnessSenBt, MotionRange(ModulP->ModID, MotionButton::Brightness));
}

void TMotionDetF::MotionSensorBtClick() {
  // Unlike the brightness button, this one passes NameStep::Never.
  openPart(MotionRange(ModulP->ModID, MotionButton::MotionSensor), NameStep::Never);
}

void TMotionDetF::BrightnessSenBtClick() {
  openPart(MotionRange(ModulP->ModID, MotionButton::Brightness), NameStep::WhenListed);
}

void TMotionDetF::ChangeAddrBtClick() {
  changeAddress(DeviceAddressRule::Position, true, "Adresse");
}

}  // namespace hardware
