#pragma once
// TColorLight, the colour light: a round lamp in the light's colour, a
// brightness track bar and on and off buttons; every change reports the
// whole light state.
#include <QPushButton>

#include "visual/LightDialogs.h"
#include "visual/Shape.h"
#include "visual/TrackElement.h"

namespace visual {

class TColorLight : public TTrackElement {
 public:
  explicit TColorLight(QWidget* owner = nullptr);

  TChangeColorLightEvent ValChanged;
  int DevCode = 0;
  int ValCode = 0;
  TShape* Shape;
  QPushButton* OnButton;
  QPushButton* OffButton;
  int State = 0;
  int ColorMode = 0;
  int Bright = 0;
  int Hue = 0;
  int Sat = 0;
  int ColorTemp = 0;
  int Color7 = 0;

  // State := val, the lamp recoloured, the track bar to Bright (shown, not
  // reported) and the value text Bright.
  void SetValue(int val);
  void SetMax(int max) {
    TB->setMaximum(max);
    UpdateTicks();
  }
  void SetMin(int) {
    TB->setMinimum(0);
    UpdateTicks();
  }
  // The lamp in the light colour (or grey when off), the track bar to Bright.
  void ShowNew();

 protected:
  void Paint(QPainter& p) override;
  void PositionChanged() override {}
  bool HasHandler() const override { return static_cast<bool>(ValChanged); }
  void Report() override;

 private:
  void recolour();
  void raise();
  void switchTo(int state);
  void lampUp();
};

}  // namespace visual
