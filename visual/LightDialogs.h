#pragma once
// The hook through which the dimmer (device code 1260) and the colour
// light reach the visualisation client's light dialogs on a lamp
// mouse-up. The client installs its dialogs; without a hook (the
// configuration program) the lamp does nothing.
#include <functional>

namespace visual {

using TChangeColorLightEvent =
    std::function<void(int State, int ColorMode, int Bright, int Hue, int Sat, int ColorTemp, int IdxVal)>;

// The fields handed to the colour-light dialog and read back after OK.
struct ColorLightDialogData {
  int DevCode = 0;
  int ValCode = 0;  // chooses the brightness range of a dimmer (1260)
  int State = 0;
  int ColorMode = 0;  // 0 colour, 1 colour temperature
  int Bright = 0;
  int Hue = 0;
  int Sat = 0;
  int ColorTemp = 0;
  int IdxVal = 0;
  // Reports while the operator moves the dialog's controls; empty for the
  // dimmer.
  TChangeColorLightEvent ValChanged;
};

class LightDialogHook {
 public:
  virtual ~LightDialogHook() = default;
  // The seven-colour dialog, modal: true on OK with the chosen colour in
  // color7.
  virtual bool SelectColor7(int& color7) = 0;
  // The colour-light dialog, modal: true on OK with the fields updated.
  virtual bool ColorLight(ColorLightDialogData& data) = 0;
};

// The installed hook (not owned), or nullptr.
LightDialogHook* InstalledLightDialogHook();
void InstallLightDialogHook(LightDialogHook* hook);

}  // namespace visual
