#pragma once
// The manual hardware assignment of the object editor without widgets: when
// it is offered, the device made for an object bound to a module, the
// device dialog's fields and their store, the value key that follows the
// object's type, and the single-device module that takes the object's name.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

inline constexpr const char* kChangeHardwareWarning =
    "Dies ist eine spezielle Option f\xFCr fortgeschrittene Benutzer.\r\xC4ndern Sie die Hardwarezuordnung "
    "nur, "
    "wenn Sie ganz genau wissen, was Sie tun, sonst funktioniert dieses Objekt nicht mehr.\rSie sollten das "
    "Projekt vorsichtshalber vor der \xC4nderung speichern. Wollen Sie die Hardwarezuordnung wirklich jetzt "
    "\xE4ndern?";
inline constexpr const char* kNewHardwareWarning =
    "Dies ist eine spezielle Option f\xFCr fortgeschrittene Benutzer.\rDieses Objekt hat bisher keine "
    "Hardwarezuordnung. Wenn eine Hardwarezuordnung vorgenommen wird, liegt es in Ihrer Verantwortung "
    "sicherzustellen, dass vorhandene Zuordnungen nicht beeintr\xE4"
    "chtigt werden.\rSie sollten das Projekt "
    "vorsichtshalber vor der \xC4nderung speichern.\rHardwarezuordnungen k\xF6nnen nicht r\xFC"
    "ckg\xE4ngig gemacht werden. Wenn Sie diesem Objekt jetzt eine Hardware zuordnen wollen, antworten Sie "
    "mit "
    "\"Ja\". Wenn Sie nicht sicher wissen, ob das richtig ist, antworten Sie mit \"Nein\".";
inline constexpr const char* kNoHardware = "Objekt ohne Hardware";

// The IP bus as the device dialog offers it and as the data files carry it.
inline constexpr int kBusIPDialog = 1000;

// "Hardwarezuordnung ändern" is offered: no device, a HomeMatic bus or a
// Shelly device.
bool OffersHardwareChange(const model::TPSObj& obj);

// A device for obj in module, not yet part of the project: the object's
// name and order number, sensor, integer value, and bus, id, interface
// and port of the module's last device (none for its first).
std::unique_ptr<model::TDevice> PrepareDevice(const model::TPSObj& obj, const model::TPSModul& module);
// Makes the prepared device the object's (obj and its editor copy work):
// the module's device count and list and DevList take it; Format 0.
model::TDevice& AttachDevice(model::Project& p, model::TPSObj& obj, model::TPSObj& work,
                             model::TPSModul& module, std::unique_ptr<model::TDevice> dev);

// The device dialog's entries.
const std::vector<std::string>& BusTypeNames();   // "BidCoS-RF" … "IP"
const std::vector<std::string>& DataTypeNames();  // "standard" … "string"
const std::vector<std::string>& ChannelTypeNames();
struct DeviceForm {
  std::string interf, moduleName, moduleAddr, addrLabel;
  std::string channel, valueKey;
  int dataType = 0, channelType = 0, busIndex = 3;
};
DeviceForm DeviceFormOf(const model::TPSModul& module, const model::TDevice& dev);
// The channel field is shown for every bus but "Shelly".
bool ChannelShown(int busIndex);
// OK: address by the bus chosen in this form, value key, data and channel
// type (also the object's), bus code.
void StoreDeviceForm(const model::TPSModul& module, model::TDevice& dev, model::TPSObj* obj,
                     const DeviceForm& f);
// Why the form cannot be stored (a HomeMatic bus needs a channel number of
// digits); empty when it can.
std::string DeviceFormError(const DeviceForm& f);

// The device's value key after a type change.
struct ValueKey {
  std::optional<std::string> valueType;
  std::optional<double> allVal;
  std::optional<std::string> special;  // the special field's new text
};
ValueKey ValueKeyByType(const model::TDevice& dev, std::string_view type);

// OK of the editor: a module with exactly one device takes the object's
// name, unless another module has it. true when it was renamed (the
// module list is told).
bool RenameSingleDeviceModule(model::Project& p, const model::TPSObj& obj);

}  // namespace logic
