/*
 * Gives a module a new address and carries it into its devices, with a dialog path that asks first
 * and hands the typed text to the same routine.
 */
#include "configurator/hardware/core/PositionAddressChange.h"

#include "configurator/hardware/core/ActuatorChannels.h"

namespace hardware {

bool ChangeAddressByPosition(model::TPSModul& module, const std::string& entry) {
  if (entry.find_first_not_of(" \t") == std::string::npos) return false;
  module.AdrS = entry;
  module.SerNo = entry;
  for (std::size_t i = 0; i < module.DeviceList.size(); ++i) {
    model::TDevice& d = *module.DeviceList[i];
    std::size_t colon = d.AdrS.find(':');
    // With entry "NEW", "OLD:12" becomes "NEW:12", "OLD:1234" is cut to "NEW:123", and a third
    // device without a colon becomes "NEW:3".
    if (colon != std::string::npos)
      d.AdrS = entry + d.AdrS.substr(colon, 4);
    else
      d.AdrS = entry + ":" + std::to_string(i + 1);
  }
  return true;
}

bool AskAddressByPosition(platform::UserPort& port, model::TPSModul& module) {
  if (!port.askYesNo(kChangeAddressQuestion)) return false;
  // The input edits a copy, so cancelling leaves the module untouched.
  std::string entry = module.AdrS;
  if (!port.input("Neue Adresse", "Adresse", entry, 88, 32)) return false;
  if (!ChangeAddressByPosition(module, entry)) {
    port.error(kInvalidAddressMsg);
    return false;
  }
  return true;
}

}  // namespace hardware
