#pragma once
// The composite module dialogs without widgets: which part buttons a module
// shows, their captions and focus, and the channel dialog and range each
// part button opens.
#include <cstdint>
#include <optional>
#include <string>

#include "configurator/hardware/core/ModuleManager.h"

namespace hardware {

// A part button's channel dialog on the device indexes first..last (both
// -1: the dialog's default, all channels).
struct PartRange {
  ModuleDialog dialog = ModuleDialog::None;
  int first = -1, last = -1;
};

// The range after the device list: cut to its end; none when it lies
// wholly outside (the button is disabled).
std::optional<PartRange> ClampPartRange(const PartRange& range, std::size_t devices);

// "Modul": the three part buttons.
enum class CombiButton { Aktor, SwitchSensors, AnalogSensors, None };

struct CombiButtonState {
  bool shown = true;
  std::string caption;  // Windows-1252
};

struct CombiLayout {
  CombiButtonState aktor{true, "&Aktoren"};
  CombiButtonState switchSensors{true, "&Schaltsensoren"};
  CombiButtonState analogSensors{true, "Anal&ogsensoren"};
  CombiButton focus = CombiButton::None;
  bool ipPanel = false;  // the IP address and port of module 1001
};

CombiLayout CombiLayoutFor(std::uint32_t modId);
// The range a part button opens; none: the button opens nothing.
std::optional<PartRange> CombiRange(std::uint32_t modId, CombiButton button);

// "Wetterstation": the analog sensors (default range) and the rain detector.
enum class WeatherButton { Sensor, RainDet };
std::optional<PartRange> WeatherRange(std::uint32_t modId, WeatherButton button);

// "Bewegungsmelder": the motion sensor and the brightness.
enum class MotionButton { MotionSensor, Brightness };
std::optional<PartRange> MotionRange(std::uint32_t modId, MotionButton button);

// "Sirenen- und Blitzansteuerung": the siren / flash and the inputs.
enum class SirenButton { Aktor, Sensors };
std::optional<PartRange> SirenRange(std::uint32_t modId, SirenButton button);

// "LED Status-Anzeige": the LEDs and the keys.
enum class LedPanelButton { Aktor, SwitchSensors };
std::optional<PartRange> LedPanelRange(std::uint32_t modId, LedPanelButton button);

}  // namespace hardware

namespace hardware {

// The IP panel of module 1001: the port shown for a stored one (0: 2150),
// and OK storing the IP address and port into the module and, for system
// 10000, into its devices.
inline constexpr std::uint16_t kDefaultIpPort = 2150;
std::string ShownIpPort(std::uint16_t port);
void StoreIpPanel(model::TPSModul& module, const std::string& ipAddress, const std::string& port);

}  // namespace hardware
