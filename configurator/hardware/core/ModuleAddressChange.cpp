/*
 * Gives a module a new address and carries it over to the module's devices. Both dialog functions
 * rely on the same check of the entry, which runs before the first write, so a refused entry
 * leaves module and devices as they were.
 */
#include "configurator/hardware/core/ModuleAddressChange.h"

namespace hardware {

bool IsAddressEntry(const std::string& entered) {
  // ";" separates the fields of the project files' lines; a control
  // character would end or break one.
  for (unsigned char c : entered)
    if (c == ';' || c < 0x20) return false;
  // Fails for an empty entry as well as for one made of spaces only.
  return entered.find_first_not_of(' ') != std::string::npos;
}

bool ChangeDeviceAddresses(model::TPSModul& module, const std::string& entered, DeviceAddressRule rule) {
  if (!IsAddressEntry(entered)) return false;
  module.AdrS = entered;
  module.SerNo = entered;
  for (std::size_t i = 0; i < module.DeviceList.size(); ++i) {
    model::TDevice& d = *module.DeviceList[i];
    if (rule == DeviceAddressRule::Plain) {
      d.AdrS = entered;
      continue;
    }
    const std::size_t colon = d.AdrS.find(':');
    if (colon == std::string::npos) {
      d.AdrS = entered + ":" + (rule == DeviceAddressRule::Position ? std::to_string(i + 1) : "?");
      continue;
    }
    // Keeps the colon and up to three characters after it: with "NEW1" entered, "OLD:12" becomes
    // "NEW1:12". What stood before the colon goes, an old "@" included, so the prefix is decided
    // afresh from the device's position.
    const std::string channel = d.AdrS.substr(colon, 4);
    d.AdrS = (rule == DeviceAddressRule::AtFrom17 && i > 15 ? "@" : "") + entered + channel;
  }
  return true;
}

bool AskAddressEntry(platform::UserPort& port, const std::string& label, std::string& entered) {
  for (;;) {
    if (!port.input(kNewAddressCaption, label, entered, kAddressInputKind, kAddressMaxLength)) return false;
    if (IsAddressEntry(entered)) return true;
    port.error(kInvalidAddress);
  }
}

bool AskModuleAddress(platform::UserPort& port, model::TPSModul& module, DeviceAddressRule rule, bool warn,
                      const std::string& label) {
  if (warn && !port.askYesNo(kAddressChangeWarning)) return false;
  std::string entered = module.AdrS;
  if (!port.input(kNewAddressCaption, label, entered, kAddressInputKind, kAddressMaxLength)) return false;
  if (!ChangeDeviceAddresses(module, entered, rule)) {
    port.error(kInvalidAddress);
    return false;
  }
  return true;
}

}  // namespace hardware
