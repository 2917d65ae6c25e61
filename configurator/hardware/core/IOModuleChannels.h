#pragma once
// The channels of the input/output module (each a sensor input or an
// actuator output) and of the multi-I/O module (digital or frequency
// outputs, digital, frequency or analog inputs): the list texts, the kind
// switch from the channel's definition line and the dialog of each kind.
#include <string>
#include <vector>

#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/model/Project.h"

namespace hardware {

inline constexpr const char* kIOModuleHint =
    "Bitte beachten:  Bei \xC4nderungen muss die Belegung der Kan\xE4le auch in der Modulkonfiguration "
    "(WEB-UI) angepasst werden!";
inline constexpr const char* kDeviceDataError = "Error reading device data: ";

// Input/output module: "<object> - Aktor" or "<object> - Sensor" per device.
std::vector<std::string> IOChannelTexts(const model::TPSModul& module);
bool IsActuatorChannel(const model::TDevice& device);

enum class KindSwitch {
  Switched,
  NoLine,         // no file or no line: nothing happens
  NotSwitchable,  // field 2 without "V"
  NoBlock,        // the line has no block of the wanted kind
};
struct KindSwitchResult {
  KindSwitch result = KindSwitch::NoLine;
  std::string line;  // the definition line read
};
// Makes the device an actuator ("<O>" block) or a sensor ("<I>") as its
// definition line says; the device keeps its settings unless Switched.
KindSwitchResult SwitchIOChannelKind(model::Project& p, model::TDevice& device, bool actuator);
// The same on a definition line read (NoLine for an empty one).
KindSwitch SwitchIOChannelKindByLine(model::Project& p, model::TDevice& device, const std::string& line,
                                     bool actuator);
// Fields 3 to 15 of the field text (key;x;...) taken over into the device
// and its object; integer fields only when they are numbers.
void TakeOverIOChannelFields(model::Project& p, model::TDevice& device, const std::string& fields);

// Multi-I/O module: the kind letters O, K, I, F, V.
struct MultiIOKind {
  char letter;
  const char* text;
};
const std::vector<MultiIOKind>& MultiIOKinds();
// The text of a letter; empty for any other.
std::string MultiIOKindText(char letter);
// "<object> - <kind text>" of the device as the list shows it.
std::string MultiIOChannelText(const model::TDevice& device);
struct MultiIOEntry {
  std::string text;
  model::TDevice* device;
};
// Only module 6065 lists its devices (setting their TempDevListIdx); any
// other gets an empty list.
std::vector<MultiIOEntry> MultiIOChannels(model::TPSModul& module);
// The kinds the channel allows, in the order O, K, I, F, V.
std::vector<MultiIOKind> MultiIOChoices(const model::TDevice& device);
// The channel dialog of a kind letter; None for any other.
ModuleDialog MultiIOChannelDialog(char letter);
// Gives the device the kind and re-applies its definition line for it.
bool SetMultiIOKind(model::Project& p, model::TDevice& device, char letter);

}  // namespace hardware
