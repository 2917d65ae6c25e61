#pragma once
// "Adresse ändern" of the composite and I/O module dialogs: the question,
// the input's limits and how every device's address follows the module's.
#include <string>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/model/Records.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr const char* kAddressChangeWarning = kChangeAddressQuestion;
inline constexpr const char* kNewAddressCaption = "Neue Adresse";
// The refusal of an entry that is no address, naming what is expected.
inline constexpr const char* kInvalidAddress =
    "Ung\xFCltige Adresse: erwartet wird die Seriennummer oder der Ger\xE4tename, nicht leer, ohne \";\" "
    "und ohne Steuerzeichen (z.B. LEQ0100001)";
inline constexpr int kAddressInputKind = 88;
inline constexpr int kAddressMaxLength = 32;

// How a device's address is made from the new module address.
enum class DeviceAddressRule {
  // ":" and up to three more characters of the old address kept, else ":?".
  Suffix,
  // As Suffix, but without ":" the device's position counted from 1.
  Position,
  // As Suffix; from the 17th device on an address with ":" gets "@" first.
  AtFrom17,
  // The new address itself, without a channel part.
  Plain,
};

// An entry that is empty or blank, or holds ";" or a control character,
// is no address.
bool IsAddressEntry(const std::string& entered);

// The module's AdrS and SerNo become entered, its devices' AdrS follow the
// rule. false, and nothing changed, when entered is no address.
bool ChangeDeviceAddresses(model::TPSModul& module, const std::string& entered, DeviceAddressRule rule);

// The input "Neue Adresse" with the label, asked again after each entry
// that is no address (refused with kInvalidAddress); false on cancel.
bool AskAddressEntry(platform::UserPort& port, const std::string& label, std::string& entered);

// The address button: the warning (when warn), the input "Neue Adresse" with
// the label (kind 88, at most 32 characters), a blank entry refused with
// "Ung\xFCltige Adresse". true when the address changed.
bool AskModuleAddress(platform::UserPort& port, model::TPSModul& module, DeviceAddressRule rule,
                      bool warn = true, const std::string& label = "Adresse");

}  // namespace hardware
