/*
 * Ties the dialog's two part buttons to device ranges looked up by the module's id; Init enables
 * them and the clicks open them by the same WeatherRange entry.
 */
#include "configurator/hardware/ui/TWeatherModul1F.h"

#include <QPushButton>

namespace hardware {

TWeatherModul1F::TWeatherModul1F(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent)
    : TCompositeModulF(ctx, dialogs, parent, "WeatherModul1F", QStringLiteral("Wetterstation")) {
  SensorBt = addPartButton("SensorBt", QStringLiteral("A&nalogensoren"));
  RainDetBt = addPartButton("RainDetBt", QStringLiteral("&Regendetektor"));
  connect(SensorBt, &QPushButton::clicked, this, [this] { SensorBtClick(); });
  connect(RainDetBt, &QPushButton::clicked, this, [this] { RainDetBtClick(); });
}

void TWeatherModul1F::Init(model::TPSModul* ActModulP) {
  TCompositeModulF::Init(ActModulP);
  enableFor(SensorBt, WeatherRange(ModulP->ModID, WeatherButton::Sensor));
  enableFor(RainDetBt, WeatherRange(ModulP->ModID, WeatherButton::RainDet));
}

void TWeatherModul1F::SensorBtClick() {
  // WhenListed ties the name step to the id having a range: for 6652, which has none, the test
  // expects that nothing opens and the typed name is not stored in the module.
  openPart(WeatherRange(ModulP->ModID, WeatherButton::Sensor), NameStep::WhenListed);
}

void TWeatherModul1F::RainDetBtClick() {
  openPart(WeatherRange(ModulP->ModID, WeatherButton::RainDet), NameStep::WhenListed);
}

void TWeatherModul1F::ChangeAddrBtClick() {
  changeAddress(DeviceAddressRule::Suffix, true, "Adresse");
}

}  // namespace hardware
