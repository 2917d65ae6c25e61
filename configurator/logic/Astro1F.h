#pragma once
// "Einstellungen zu Sonnenzeiten": the location from which the engine
// computes sunrise and sunset, a correction in minutes and the earliest and
// latest time of each.
#include <QDialog>

#include "configurator/model/Records.h"

class QLineEdit;
class QSpinBox;

namespace platform {
class UserPort;
}
namespace shell {
class TClockInp;
}

namespace logic {

class TAstro1F : public QDialog {
  Q_OBJECT

 public:
  TAstro1F(model::TAstroData& astro, platform::UserPort& port, QWidget* parent = nullptr);

  bool UserGeoKo = false;  // out: a coordinate was changed

 public slots:
  void OKBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();

  model::TAstroData& astro_;
  platform::UserPort& port_;
  double AnfL = 0, AnfB = 0;
  QSpinBox* SunsetK;
  QSpinBox* SunriseK;
  shell::TClockInp* SunsetFrueh;
  shell::TClockInp* SunsetSpaet;
  shell::TClockInp* SunriseFrueh;
  shell::TClockInp* SunriseSpaet;
  QLineEdit* GeoLangEdt;
  QLineEdit* GeoBreitEdt;
};

}  // namespace logic
