#pragma once
// The engine panel of the hardware window: whether the engine runs on this
// PC (PCTRActive), its version text and whether the hardware may be
// switched off.
#include <string>

namespace hardware {

struct EngineState {
  bool PCTRActive = false;
  std::string panelText = "nicht aktiv";
  bool panelLime = false;  // lime when active, red otherwise
  std::string version;
  bool hardwareSwitchEnabled = true;

  // version: nullptr when none is given.
  void SetPCTRActive(const std::string* versionText, bool mode) {
    PCTRActive = mode;
    panelLime = mode;
    hardwareSwitchEnabled = !mode;
    panelText = mode ? "aktiv" : "nicht aktiv";
    if (mode && versionText && !versionText->empty()) version = *versionText;
    if (!mode) version.clear();
  }
};

}  // namespace hardware
